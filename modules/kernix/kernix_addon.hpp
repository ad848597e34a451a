// What brevon.kernix adds on top of the shared core: the collector module's cast-result type test
// and the names of the cast built-ins it calls.
#pragma once

#include "cast_result_api.hpp"
#include "python.hpp"

// Entry 1 of "brevon.vacuon._C_APIF": true exactly for a _CastOpResultType object.
extern PyShCastOpResult_IsTypeFn PyShCastOpResult_IsType;

// The cast built-ins every castable wrapper type offers (besides "_type_of" and "_as_uni_enum",
// which the shared identifiers hold).
#define KERNIX_CAST_METHOD_NAMES(X)                           \
    X(PyWrpIdCastMeth_CastTo, "_cast_to")                     \
    X(PyWrpIdCastMeth_CastFrom, "_cast_from")                 \
    X(PyWrpIdCastMeth_CastAs, "_cast_as")                     \
    X(PyWrpIdCastMeth_ReInterpretObj, "_reinterpret_obj")     \
    X(PyWrpIdCastMeth_AsUniObj, "_as_uni_obj")                \
    X(PyWrpIdCastMeth_IsAssignable, "_is_assignable")

#define KERNIX_DECLARE_NAME(name, text) extern PyObject* name;
KERNIX_CAST_METHOD_NAMES(KERNIX_DECLARE_NAME)
#undef KERNIX_DECLARE_NAME

// Makes the six names (once for the life of the process) and sets the module docstring; 0, or -1
// with the interpreter's error set.
int PyShAddOn_Init(PyObject* module);
// Keeps the type test (entry 1) of the collector module's capsule table.
void PyShAddOn_AcceptMaintCaps(const PyShCastOpResultApi* table);
