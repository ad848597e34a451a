// _CastOpResultType, the result of every cast built-in of every module, and the capsule through
// which other modules make and recognise it.
#pragma once

#include "python.hpp"

extern "C" {
PyObject* PyShCastOpResult_New(int success, PyObject* item);
int PyShCastOpResult_IsType(PyObject* object);
}

// Adds _CastOpResultType and the capsule "_C_APIF" to the module; 0, or -1 with ImportError.
int PyShAddOn_Init(PyObject* module);
