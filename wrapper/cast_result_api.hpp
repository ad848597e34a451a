// The entries of the collector module's capsule "brevon.vacuon._C_APIF", which every other module
// copies: the cast-result constructor and its type test.
#pragma once

#include "python.hpp"

typedef PyObject* (*PyShCastOpResult_NewFn)(int success, PyObject* item);
typedef int (*PyShCastOpResult_IsTypeFn)(PyObject* object);

constexpr const char kCastResultCapsuleName[] = "brevon.vacuon._C_APIF";

// The record of a _CastOpResultType object: `success` (True or False) and `item` (None when the
// cast failed). Other modules read it only after the collector module's type test accepted it.
struct PyShCastOpResult {
    PyObject_HEAD
    PyObject* success;
    PyObject* item;
};

struct PyShCastOpResultApi {
    PyShCastOpResult_NewFn create;      // entry 0
    PyShCastOpResult_IsTypeFn is_type;  // entry 1
};
static_assert(sizeof(PyShCastOpResultApi) == 2 * sizeof(void*), "a table of two entries");
