/*
 * Checks argument counts and converts an optional size, leaving a Python exception set on failure.
 * The two functions signal failure in opposite ways: true for a bad count, 0 for a bad size.
 */
#include "stream_arguments.hpp"

namespace stream_arguments {

bool check_count_out_of_range(Py_ssize_t given, const char* name, int minimum, int maximum) {
    if (given >= minimum && given <= maximum) return false;
    const bool too_few = given < minimum;
    const int bound = too_few ? minimum : maximum;
    // Bounds 0 and 1 with 2 given read "takes at most 1 argument (2 given)".
    const char* quantity = minimum == maximum ? "exactly" : too_few ? "at least" : "at most";
    PyErr_Format(PyExc_TypeError, "%.150s%s takes %s %d argument%s (%zd given)",
                 name != nullptr ? name : "function", name != nullptr ? "()" : "", quantity, bound,
                 bound == 1 ? "" : "s", given);
    return true;
}

int optional_size(PyObject* args, Py_ssize_t* target) {
    // The access is unchecked, so the tuple must already be known to hold an item.
    PyObject* object = PyTuple_GET_ITEM(args, 0);
    if (object == Py_None) return 1;
    if (!PyIndex_Check(object)) {
        PyErr_Format(PyExc_TypeError, "argument should be integer or None, not '%.200s'",
                     Py_TYPE(object)->tp_name);
        return 0;
    }
    const Py_ssize_t value = PyNumber_AsSsize_t(object, PyExc_OverflowError);
    // -1 is also a valid size; only a pending exception makes it a failure.
    if (value == -1 && PyErr_Occurred()) return 0;
    *target = value;
    return 1;
}

}  // namespace stream_arguments
