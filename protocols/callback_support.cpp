/*
 * Checks and searches that callbacks from managed code run on Python objects, with the outcome
 * folded into integer codes beside a pending Python error. The list searches call the list's own
 * method and read a ValueError as an answer, while the sequence searches walk the elements
 * themselves. Both paths consume the item reference they are given, so a caller must not release
 * it afterwards. Results are narrowed from Py_ssize_t to 32 bits last, once failure has been told
 * apart from "not found".
 */
#include "callback_support.hpp"

#include <limits>

#include "argument_counts.hpp"
#include "identifiers.hpp"

bool fn_clbk_is_null(const void* object, const char* what) {
    if (object != nullptr) return false;
    if (!PyErr_Occurred()) PyErr_Format(PyExc_SystemError, "managed code passed a null %s", what);
    return true;
}

// Meant for use straight after a failed call, while its error is still pending; the error is only
// inspected and stays set for the caller.
int32_t fn_clbk_index_failure() { return PyErr_ExceptionMatches(PyExc_IndexError) ? -2 : -1; }

int32_t fn_clbk_int32_count(Py_ssize_t count, const char* what) {
    // A negative count is usually the -1 of a failed size call, whose own error says more than a
    // new SystemError, so that one is kept.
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

bool fn_clbk_missing_item(PyObject* item) { return fn_clbk_is_null(item, "item"); }

PyObject* fn_clbk_call_with_item(PyObject* list, PyObject* method, PyObject* item) {
    if (fn_clbk_missing_item(item)) return nullptr;
    if (fn_clbk_is_null(list, "list")) {
        // Past the null test the item is owned here, so this early return has to release it as the
        // normal path does.
        Py_DECREF(item);
        return nullptr;
    }
    PyObject* result = PyObject_CallMethodOneArg(list, method, item);
    Py_DECREF(item);
    return result;
}

bool fn_clbk_clear_not_found() {
    // Any other exception stays pending, which lets callers report it as a failure instead of an
    // absent item.
    if (!PyErr_ExceptionMatches(PyExc_ValueError)) return false;
    PyErr_Clear();
    return true;
}

int32_t fn_clbk_int32_index(PyObject* result) {
    Py_ssize_t index = 0;
    const int converted = fn_conv_py_obj_to_ssize_t(result, &index);
    // The number is already in index, so the reference can go before either check and no return
    // path leaks it.
    Py_DECREF(result);
    if (!converted) return -2;
    // For example, 3000000000 is above 2147483647, so it gives IndexError and -2 instead of
    // wrapping to a negative index.
    if (index < std::numeric_limits<int32_t>::min() ||
        index > std::numeric_limits<int32_t>::max()) {
        PyErr_Format(
            PyExc_IndexError,
            index < 0 ? "%s too small to convert to '%s'" : "%s too big to convert to '%s'",
            "index", "Int32");
        return -2;
    }
    return static_cast<int32_t>(index);
}

namespace {

// The flag matters when a comparison changes the sequence. If three elements shrink to one during
// step 0, a fresh length ends the walk at index 1 as not found; the old length 3 makes it fetch
// index 1, which normally fails with IndexError.
Py_ssize_t search(PyObject* sequence, PyObject* item, bool length_each_step) {
    Py_ssize_t length = PySequence_Size(sequence);
    for (Py_ssize_t index = 0;; ++index) {
        // Tested inside the loop so that it covers both the first length and each one read again
        // at the end of a step.
        if (length < 0) return kClbkSearchFailed;
        if (index >= length) return kClbkNotFound;
        PyObject* element = PySequence_GetItem(sequence, index);
        if (element == nullptr) {
            if (!PyErr_Occurred()) PyErr_SetString(PyExc_IndexError, "item is null");
            return kClbkSearchFailed;
        }
        // RichCompareBool takes identity as equality before calling ==, so a NaN object is found
        // when that same object is searched for.
        const int equal = PyObject_RichCompareBool(element, item, Py_EQ);
        Py_DECREF(element);
        if (equal < 0) return kClbkSearchFailed;
        if (equal > 0) return index;
        if (length_each_step) length = PySequence_Size(sequence);
    }
}

}  // namespace

Py_ssize_t fn_clbk_search_sequence(PyObject* sequence, PyObject* item, bool length_each_step) {
    if (fn_clbk_missing_item(item)) return kClbkSearchFailed;
    // Starting from failure gives a null sequence the right answer while the item is still
    // released below.
    Py_ssize_t found = kClbkSearchFailed;
    if (!fn_clbk_is_null(sequence, "sequence")) found = search(sequence, item, length_each_step);
    Py_DECREF(item);
    return found;
}

int32_t fn_clbk_int32_found(Py_ssize_t found) {
    // Only the upper bound needs a test: the search's negative answers are -1 and -2, and both
    // fit.
    if (found > std::numeric_limits<int32_t>::max()) {
        PyErr_Format(PyExc_IndexError, "%s too big to convert to '%s'", "index", "Int32");
        return -2;
    }
    return static_cast<int32_t>(found);
}

int32_t fn_clbk_list_contains(PyObject* list, PyObject* item) {
    PyObject* result = fn_clbk_call_with_item(list, PyWrpIdList_Index, item);
    // Only whether list.index succeeded matters here; the position is dropped unread, so one
    // beyond 32 bits still counts as contained.
    if (result == nullptr) return fn_clbk_clear_not_found() ? 0 : -1;
    Py_DECREF(result);
    return 1;
}

int32_t fn_clbk_list_index_of(PyObject* list, PyObject* item) {
    PyObject* result = fn_clbk_call_with_item(list, PyWrpIdList_Index, item);
    // -1 is taken by "not found" here, so failure moves to -2, unlike the membership test where -1
    // is the failure.
    if (result == nullptr) return fn_clbk_clear_not_found() ? -1 : -2;
    return fn_clbk_int32_index(result);
}

int32_t fn_clbk_sequence_contains(PyObject* sequence, PyObject* item) {
    const Py_ssize_t found = fn_clbk_search_sequence(sequence, item, true);
    if (found == kClbkSearchFailed) return -1;
    return found == kClbkNotFound ? 0 : 1;
}

int32_t fn_clbk_sequence_index_of(PyObject* sequence, PyObject* item) {
    const Py_ssize_t found = fn_clbk_search_sequence(sequence, item, false);
    if (found == kClbkSearchFailed) return -2;
    return fn_clbk_int32_found(found);
}
