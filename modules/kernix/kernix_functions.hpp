// The five functions of brevon.kernix. The four with two arguments take them positionally
// (METH_FASTCALL); type_of takes exactly one (METH_O).
#pragma once

#include "python.hpp"

PyObject* kernix_cast(PyObject* module, PyObject* const* args, Py_ssize_t nargs);
PyObject* kernix_as_of(PyObject* module, PyObject* const* args, Py_ssize_t nargs);
PyObject* kernix_is_assignable(PyObject* module, PyObject* const* args, Py_ssize_t nargs);
PyObject* kernix_is_typeof_eq(PyObject* module, PyObject* const* args, Py_ssize_t nargs);
PyObject* kernix_type_of(PyObject* module, PyObject* ptype);
