// Properties that hold a List<String> of their own: set from a managed list, a Python list or a
// sequence (read item by item through the module's callbacks; None clears it), read back as the
// managed list itself.
#pragma once

#include "brevon_abi.hpp"

namespace quorvel_standin {

// The list kept under the property, in `out` (no list when none is kept).
void get_string_list(void* self, const char* type, const char* entry, const char* property, PyCollectionArg* out);
// Keeps a new list of the value's strings under the property (None: no list).
void set_string_list(void* self, const char* type, const char* entry, const char* property, VariantArg* value);

}  // namespace quorvel_standin
