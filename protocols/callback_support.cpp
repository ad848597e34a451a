#include "callback_support.hpp"

#include <limits>

bool fn_clbk_is_null(const void* object, const char* what) {
    if (object != nullptr) return false;
    if (!PyErr_Occurred()) PyErr_Format(PyExc_SystemError, "managed code passed a null %s", what);
    return true;
}

int32_t fn_clbk_index_failure() { return PyErr_ExceptionMatches(PyExc_IndexError) ? -2 : -1; }

int32_t fn_clbk_int32_count(Py_ssize_t count, const char* what) {
    if (count < 0) {
        if (!PyErr_Occurred()) PyErr_Format(PyExc_SystemError, "negative %s %zd", what, count);
        return -1;
    }
    if (count > std::numeric_limits<int32_t>::max()) {
        PyErr_Format(PyExc_OverflowError, "%s too big to convert to '%s'", what, "Int32");
        return -1;
    }
    return static_cast<int32_t>(count);
}

bool fn_clbk_negative_count(int64_t count) {
    if (count >= 0) return false;
    PyErr_Format(PyExc_ValueError, "negative count %lld", static_cast<long long>(count));
    return true;
}
