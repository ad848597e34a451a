// The predefined file formats: one object per format for the process, so that two reads of a
// static format compare equal and a saved scene can name the format it was saved in.
#pragma once

#include <string>

#include "standin/object.hpp"

namespace quorvel_standin {

// The format of that static name ("GLTF2"), or an empty reference.
si::Ref<> format_named(const std::string& name);
// The static name of a format object, or "" for another object.
std::string name_of_format(const si::Object* format);
// The first format whose extension ends the file name (case ignored), or an empty reference.
si::Ref<> format_of_file_name(const std::u16string& file_name);

}  // namespace quorvel_standin
