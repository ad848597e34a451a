// The standard classes that the value converters test against and build: decimal.Decimal,
// decimal.DecimalTuple and uuid.UUID.
//
// Each is looked up through PyShImport_ImportType the first time it is needed and then kept (a
// strong reference) for the life of the process, so a converter on the hot path pays one pointer
// load instead of an import. A failed lookup is not remembered: that call fails with the lookup's
// ImportError and the next call tries again.
#pragma once

#include "python.hpp"

// Borrowed references, or NULL with the lookup's error set.
PyObject* PyShStdType_Decimal();
PyObject* PyShStdType_DecimalTuple();
PyObject* PyShStdType_Uuid();

// PyObject_IsInstance against one of the classes above: 1, 0, or -1 with an error set (a failed
// lookup included).
int PyShStdType_IsInstance(PyObject* object, PyObject* (*standard_type)());
