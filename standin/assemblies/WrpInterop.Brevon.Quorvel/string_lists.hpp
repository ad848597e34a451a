// Properties that hold a List<String>: set from a managed list (kept itself), a Python list or a
// sequence (a new list of its items, read one by one through the module's callbacks; None clears
// it), read back as the managed list itself.
#pragma once

#include "brevon_abi.hpp"

namespace quorvel_standin {

// The list kept under the property, in `out` (no list when none is kept).
void get_string_list(void* self, const char* type, const char* entry, const char* property, PyCollectionArg* out);
// Keeps the value's list under the property (None: no list).
void set_string_list(void* self, const char* type, const char* entry, const char* property, VariantArg* value);

}  // namespace quorvel_standin
