// Values of managed type Object crossing between the module and the stand-in's collections: a
// VariantArg read into a ManagedValue through the module's read callbacks (the way managed code
// unboxes a parameter of type Object), and a ManagedValue built into a new Python object through
// the module's write callbacks and builders.
#pragma once

#include "brevon_abi.hpp"
#include "standin/sequence_objects.hpp"

namespace si::interop {

// The value the record describes: None, a wrapper's object, a str, a bool, an int or a float.
// Other kinds (bytes, decimals, date-times, Python lists, ...) raise NotSupportedException: the
// stand-in's collections do not hold them. False when the value could not be read (a managed
// exception raised, or the read callback's Python error pending).
bool read_managed_value(const VariantArg* record, ManagedValue* value);

// A new Python object for the value (a managed object as a new wrapper of a handle of its own), or
// null with a Python error pending or a managed exception raised.
brevon_abi::PyObj* new_py_value(const ManagedValue& value);

}  // namespace si::interop
