// Whole-stream reads and writes for the entries that take a stream argument (a VariantArg from the
// module's stream converter): a managed memory stream (kind 0) or a Python binary stream (kind 2),
// read and written through the module's raw I/O callbacks.
#pragma once

#include <cstdint>
#include <vector>

#include "brevon_abi.hpp"

namespace si::interop {

// Appends what is left of the stream to *bytes. False after raising (a null or unreadable stream)
// or with the Python error of a failed read pending.
bool read_stream(const VariantArg* stream, std::vector<uint8_t>* bytes);
// Writes every byte. False after raising or with the Python error of a failed write pending.
bool write_stream(const VariantArg* stream, const std::vector<uint8_t>& bytes);

}  // namespace si::interop
