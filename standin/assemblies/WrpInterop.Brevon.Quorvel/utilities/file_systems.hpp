// The files of a file-system object (file_systems.cpp), for the entries that read or write a file
// through the file system of their options, and the file-name argument of such entries.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "brevon_abi.hpp"

namespace quorvel_standin {

// The name of a file argument, or nothing after raising ArgumentNullException for None.
std::optional<std::u16string> file_name_argument(const PyStringArg* name);

// The bytes of the named file of the file system of the handle; nothing after raising.
std::optional<std::vector<uint8_t>> read_from_file_system(void* file_system, const std::u16string& name);
// Keeps the bytes as the named file of the file system of the handle; false after raising.
bool write_to_file_system(void* file_system, const std::u16string& name, const std::vector<uint8_t>& bytes);

}  // namespace quorvel_standin
