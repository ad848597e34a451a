// What the constructors of the value types share: they look at the positional arguments only and
// report a wrong count or wrong argument types with their own texts.
#pragma once

#include "python.hpp"

namespace limnar_values {

// AttributeError with the count in the type's text ("... (%zd given)"); -1.
inline int refuse_argument_count(const char* text, Py_ssize_t count) {
    PyErr_Format(PyExc_AttributeError, text, count);
    return -1;
}

// TypeError with the argument's type name in the text ("... (got type '%s')"); -1.
inline int refuse_argument(const char* text, PyObject* argument) {
    PyErr_Format(PyExc_TypeError, text, Py_TYPE(argument)->tp_name);
    return -1;
}

// TypeError with both arguments' type names ("... (got type '%s and %s')"); -1.
inline int refuse_arguments(const char* text, PyObject* first, PyObject* second) {
    PyErr_Format(PyExc_TypeError, text, Py_TYPE(first)->tp_name, Py_TYPE(second)->tp_name);
    return -1;
}

}  // namespace limnar_values
