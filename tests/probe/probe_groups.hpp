// The test hooks of the probe module come in groups, one file each; every group is a method table
// ended by a null entry.
#pragma once

#include "python.hpp"

extern PyMethodDef probe_number_methods[];      // probe_numbers.cpp: booleans, integers, floats, decimals, GUIDs
extern PyMethodDef probe_text_methods[];        // probe_text.cpp: strings, characters, bytes, dates and times
extern PyMethodDef probe_descriptor_methods[];  // probe_descriptors.cpp: member descriptors and method objects
