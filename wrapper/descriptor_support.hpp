// What the descriptor types and the method-object type share: the "__doc__" rule and the test that
// an object may be passed as the method's self.
#pragma once

#include "python.hpp"

namespace descriptor_support {

// The definition's doc text when it is present and not empty, else None; a new reference.
PyObject* doc_or_none(const char* doc);

// True when the object is of the owner type or a subtype; else false with TypeError
// "descriptor '%s' for '%.100s' objects doesn't apply to a '%.100s' object".
bool check_applies(const char* name, PyTypeObject* owner, PyObject* object);

}  // namespace descriptor_support
