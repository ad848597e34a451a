// The test hooks of the probe module come in groups, one file each; every group is a method table
// ended by a null entry.
#pragma once

#include "python.hpp"

extern PyMethodDef probe_number_methods[];      // probe_numbers.cpp: booleans, integers, floats, decimals, GUIDs
extern PyMethodDef probe_text_methods[];        // probe_text.cpp: strings, characters, bytes, dates and times
extern PyMethodDef probe_descriptor_methods[];  // probe_descriptors.cpp: member descriptors and method objects
extern PyMethodDef probe_echo_methods[];        // probe_echo.cpp: round trips through the managed side, table layout
extern PyMethodDef probe_argument_methods[];    // probe_arguments.cpp: variant, by-reference, nullable, count, index
extern PyMethodDef probe_wrapper_methods[];     // probe_wrappers.cpp: wrappers of this module's class and struct kinds
extern PyMethodDef probe_stream_methods[];      // probe_streams.cpp: stream wrapper, stream converter, callback tables
extern PyMethodDef probe_generic_methods[];   // probe_generic_callbacks.cpp: per-element callbacks of generic collections
extern PyMethodDef probe_protocol_methods[];    // probe_protocols.cpp: buffer view lending, protocol converters
extern PyMethodDef probe_guard_methods[];       // probe_guarded_callbacks.cpp: the table entries with an error pending
