// Values of managed type Object crossing between the module and the stand-in's collections: a
// VariantArg read into a ManagedValue through the module's read callbacks (the way managed code
// unboxes a parameter of type Object), and a ManagedValue built into a new Python object through
// the module's write callbacks and builders.
#pragma once

#include "brevon_abi.hpp"
#include "callback_tables.hpp"
#include "standin/sequence_objects.hpp"

namespace si::interop {

// The value the record describes: None, a wrapper's object, a str, a bool, an int or a float.
// Other kinds (bytes, decimals, date-times, Python lists, ...) raise NotSupportedException: the
// stand-in's collections do not hold them. False when the value could not be read (a managed
// exception raised, or the read callback's Python error pending).
bool read_managed_value(const VariantArg* record, ManagedValue* value);

// A GUID through the read callback, which answers nothing: true when it was read. A read that
// failed left its Python error pending, and the module's callbacks fail at once while one is (a
// write callback then answers NULL), so the read is confirmed by a write that cannot fail
// otherwise. Every read of a GUID goes through here, so that no entry goes on with a failed one.
bool read_python_guid(const PyReadCallbacks& read, brevon_abi::PyObj* uuid, Guid* guid);

// A new Python object for the value (a managed object as a new wrapper of a handle of its own), or
// null with a Python error pending or a managed exception raised.
brevon_abi::PyObj* new_py_value(const ManagedValue& value);

}  // namespace si::interop
