/*
 * Fetches items for readers and stores, adds or removes items for list callbacks, with each
 * function checking its pointers before it touches the Python container. The functions that change
 * a list own the item they receive, so every path, refusals included, must release it or hand it
 * on exactly once. Failures come back as NULL or a negative code with the Python error left
 * pending, which gn_item_failure then reads to choose its code.
 */
#include "generic_item_operations.hpp"

#include "bytes.hpp"
#include "callback_support.hpp"
#include "identifiers.hpp"

namespace generic_kinds {

PyObject* gn_list_item(PyObject* list, int32_t index, const void* out) {
    if (fn_clbk_is_null(out, "item record") || fn_clbk_is_null(list, "list")) return nullptr;
    return PyList_GetItem(list, static_cast<Py_ssize_t>(index));
}

PyObject* gn_sequence_item(PyObject* sequence, int32_t index, PyObject** keep, const void* out) {
    // Checked alone and first because the next line writes through it; a refusal by the later
    // checks still leaves the slot null.
    if (fn_clbk_is_null(keep, "keep slot")) return nullptr;
    *keep = nullptr;
    if (fn_clbk_is_null(out, "item record") || fn_clbk_is_null(sequence, "sequence")) return nullptr;
    return PySequence_GetItem(sequence, static_cast<Py_ssize_t>(index));
}

PyObject* gn_iterator_item(PyObject* iterator, PyObject** keep, const void* out) {
    if (fn_clbk_is_null(keep, "keep slot")) return nullptr;
    *keep = nullptr;
    if (fn_clbk_is_null(out, "item record") || fn_clbk_is_null(iterator, "iterator")) return nullptr;
    // PyIter_Next calls the type's next slot without testing for it, so a non-iterator must be
    // refused here.
    if (!PyIter_Check(iterator)) {
        PyErr_Format(PyExc_TypeError, "'%.200s' object is not an iterator", Py_TYPE(iterator)->tp_name);
        return nullptr;
    }
    PyObject* item = PyIter_Next(iterator);
    // An item that arrives with an error pending is dropped, so a non-null result means success.
    if (item != nullptr && PyErr_Occurred()) Py_CLEAR(item);
    return item;
}

int32_t gn_item_failure() { return fn_clbk_index_failure(); }

int gn_read_bytes(PyObject* item, void* view, PyBytesArg* out) {
    if (fn_clbk_is_null(view, "buffer view")) return 0;
    return fn_conv_py_bytes_to_clr_bytes_value(item, static_cast<Py_buffer*>(view), out);
}

namespace {

// The list and the item both present; otherwise the item is released and false returned.
bool has_list_and_item(PyObject* list, PyObject* item) {
    if (fn_clbk_missing_item(item)) return false;
    if (!fn_clbk_is_null(list, "list")) return true;
    Py_DECREF(item);
    return false;
}

}  // namespace

int32_t gn_list_set_item(PyObject* list, int32_t index, PyObject* item) {
    if (!has_list_and_item(list, item)) return -1;
    // The list store takes the item over in every outcome.
    if (PyList_SetItem(list, static_cast<Py_ssize_t>(index), item) < 0) return fn_clbk_index_failure();
    return 0;
}

int32_t gn_list_add(PyObject* list, PyObject* item) {
    if (!has_list_and_item(list, item)) return -1;
    const int appended = PyList_Append(list, item);
    // PyList_Append takes its own reference, so ours goes whether or not it succeeded.
    Py_DECREF(item);
    return appended < 0 ? -1 : 0;
}

int32_t gn_list_insert(PyObject* list, int32_t index, PyObject* item) {
    if (!has_list_and_item(list, item)) return -1;
    // PyList_Insert clamps the index: in a list of 3, 10 appends and -1 inserts before the last
    // item.
    const int inserted = PyList_Insert(list, static_cast<Py_ssize_t>(index), item);
    Py_DECREF(item);
    return inserted < 0 ? fn_clbk_index_failure() : 0;
}

int32_t gn_list_remove(PyObject* list, PyObject* item) {
    PyObject* result = fn_clbk_call_with_item(list, PyWrpIdList_Remove, item);
    if (result == nullptr) return fn_clbk_clear_not_found() ? 0 : -1;
    Py_DECREF(result);
    return 1;
}

}  // namespace generic_kinds
