// The stand-in's own scene file (scene_file.cpp), for the entries that read or write it elsewhere:
// the options forms of a scene's open and save.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "brevon_abi.hpp"
#include "standin/object.hpp"

namespace quorvel_standin {

// The scene file of the scene, naming the format of the handle `format` (or null), else the file
// name's, else the default format; none after raising (NotSupportedException for PDF, HTML5 and
// Draco, whose scenes are not written; ExportException for a scene the file cannot keep).
std::vector<uint8_t> scene_file_bytes(const si::Ref<>& scene, void* format, const std::u16string& file_name);
// Replaces the scene's content by that of the scene file; false after raising ImportException.
bool open_scene_file(const si::Ref<>& scene, const std::vector<uint8_t>& bytes);
// The bytes of a local file; false after raising.
bool read_local_file(const PyStringArg* file_name, std::vector<uint8_t>* bytes);
// Saves the scene of the handle into a local file as the format of the handle `format` (or null).
void save_local_file(void* scene, const PyStringArg* file_name, void* format);

}  // namespace quorvel_standin
