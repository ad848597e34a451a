// The argument-count check and the index conversions of the protocol methods. They need nothing of
// the host, so the I/O module, which hosts no runtime, uses them too.
#pragma once

#include "python.hpp"

// True, with TypeError set, when the count lies outside [minimum, maximum].
bool fn_check_args_count_out_of_range(Py_ssize_t given, const char* name, Py_ssize_t minimum,
                                      Py_ssize_t maximum);
int fn_conv_py_obj_to_ssize_t(PyObject* object, Py_ssize_t* target);
int fn_conv_py_optional_to_ssize_t(PyObject* args, Py_ssize_t* target);
