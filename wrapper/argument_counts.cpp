/*
 * Checks argument counts and converts index arguments, setting a Python error on failure; the
 * count check answers true for a bad count, whereas the converters answer 1 for success and 0 for
 * failure.
 */
#include "argument_counts.hpp"

bool fn_check_args_count_out_of_range(Py_ssize_t given, const char* name, Py_ssize_t minimum,
                                      Py_ssize_t maximum) {
    if (given >= minimum && given <= maximum) return false;
    const bool too_few = given < minimum;
    const Py_ssize_t bound = too_few ? minimum : maximum;
    // With bounds 1 and 2 and 3 given, this reads "takes at most 2 arguments (3 given)".
    PyErr_Format(PyExc_TypeError, "%.150s%s takes %s %d argument%s (%zd given)",
                 name != nullptr ? name : "function", name != nullptr ? "()" : "",
                 minimum == maximum ? "exactly" : (too_few ? "at least" : "at most"),
                 static_cast<int>(bound), bound == 1 ? "" : "s", given);
    return true;
}

int fn_conv_py_obj_to_ssize_t(PyObject* object, Py_ssize_t* target) {
    if (!PyIndex_Check(object)) {
        PyErr_Format(PyExc_TypeError, "argument should be integer or None, not '%.200s'",
                     Py_TYPE(object)->tp_name);
        return 0;
    }
    const Py_ssize_t value = PyNumber_AsSsize_t(object, PyExc_OverflowError);
    // -1 is also a valid index, so only a pending error marks failure; the target then stays
    // unwritten.
    if (value == -1 && PyErr_Occurred()) return 0;
    *target = value;
    return 1;
}

int fn_conv_py_optional_to_ssize_t(PyObject* args, Py_ssize_t* target) {
    if (PyTuple_GET_SIZE(args) == 0) return 1;  // no argument: the caller's default
    PyObject* item = PyTuple_GET_ITEM(args, 0);
    // None leaves the target untouched too, so the caller must initialise it beforehand.
    return item == Py_None ? 1 : fn_conv_py_obj_to_ssize_t(item, target);
}
