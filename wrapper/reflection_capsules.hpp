// The reflection converters of brevon.speculo as the other hosting modules take them: the module is
// imported with the version check and the entries of its three capsules are copied into this
// module's converter pointers (the reflection module sets them to its own functions instead).
#pragma once

#include "clr_object.hpp"
#include "python.hpp"

// Entry 0 of "brevon.speculo._C_APIT_Type": a Python object to a managed Type handle, a class given
// in place of a type through its _type_of() (kept alive in the interim record); 1, or 0 with an
// error. Null until the capsules are imported.
using PyShInterimConverterFn = int (*)(PyObject* object, PyInterimArg* target);
extern PyShInterimConverterFn wrpPyl_convcaps_py_to_clr_C08ECFAB_Type;
// The "O&" converter of a generated member's Type parameter: entry 0 of the capsule above.
int wrpPyl_conv_py_to_clr_reflection_type(PyObject* object, PyInterimArg* target);

// Imports brevon.speculo on behalf of `importer_name`, checking its version against 22.11.0.0, then
// the capsules "brevon.speculo._C_APIT_Type" (entries 0, 1 and 2), "..._C_APIT_Object" (entries 1
// and 2) and "..._C_APIT_Enum" (entry 1), in that order. 0, or -1 with ImportError: the dependency's
// own, or "can't import capsule '%s'" chained to the cause; entries copied before a missing capsule
// keep their values. The module stays imported through the interpreter's table; no reference is
// kept and nothing is freed.
int PyShImport_ReflectionConverters(const char* importer_name);
