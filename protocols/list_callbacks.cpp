// The list table: reading and changing a Python list item by item, filling a fast list, and
// wrapping managed list handles.
#include "callback_guard.hpp"
#include "callback_support.hpp"
#include "clr_object.hpp"
#include "convert_variant.hpp"
#include "identifiers.hpp"
#include "lent_items.hpp"
#include "protocol_callbacks.hpp"
#include "protocol_types.hpp"
#include "type_registry.hpp"

namespace {

// The item is borrowed from the list, yet Python code can run while managed code reads the record,
// so it is held until the lending call returns.
int32_t fn_clbk_olist_get_item(PyObject* list, int32_t index, VariantArg* value) {
    if (fn_clbk_is_null(value, "value record") || fn_clbk_is_null(list, "list")) return -1;
    PyObject* item = PyList_GetItem(list, index);
    if (item == nullptr) return fn_clbk_index_failure();
    if (!fn_conv_py_variant_to_clr_variant(item, value)) return -1;
    return fn_keep_lent_item(Py_NewRef(item)) ? 0 : -1;
}

int32_t fn_clbk_olist_set_item(PyObject* list, int32_t index, PyObject* item) {
    if (fn_clbk_missing_item(item)) return -1;
    if (fn_clbk_is_null(list, "list")) {
        Py_DECREF(item);
        return -1;
    }
    // The list operation takes the item over in every outcome.
    if (PyList_SetItem(list, index, item) < 0) return fn_clbk_index_failure();
    return 0;
}

int32_t fn_clbk_olist_add(PyObject* list, PyObject* item) {
    if (fn_clbk_missing_item(item)) return -1;
    if (fn_clbk_is_null(list, "list")) {
        Py_DECREF(item);
        return -1;
    }
    const int appended = PyList_Append(list, item);
    Py_DECREF(item);
    if (appended < 0) return -1;
    return fn_clbk_int32_count(PyList_GET_SIZE(list), "length");
}

int32_t fn_clbk_olist_insert(PyObject* list, int32_t index, PyObject* item) {
    if (fn_clbk_missing_item(item)) return -1;
    if (fn_clbk_is_null(list, "list")) {
        Py_DECREF(item);
        return -1;
    }
    const int inserted = PyList_Insert(list, index, item);
    Py_DECREF(item);
    return inserted < 0 ? fn_clbk_index_failure() : 0;
}

int32_t fn_clbk_olist_remove(PyObject* list, PyObject* item) {
    PyObject* result = fn_clbk_call_with_item(list, PyWrpIdList_Remove, item);
    if (result == nullptr) return -1;  // an absent item's ValueError stays pending
    Py_DECREF(result);
    return 0;
}

int32_t fn_clbk_olist_contains(PyObject* list, PyObject* item) {
    return fn_clbk_list_contains(list, item);
}

int32_t fn_clbk_olist_index_of(PyObject* list, PyObject* item) {
    return fn_clbk_list_index_of(list, item);
}

// The slot of a fast list takes the reference over; managed code fills each slot exactly once.
// The entry has no way to report a failure: an item offered to a list with no item array (an empty
// fast list) is released instead of stored.
void fn_clbk_olist_set_fast_item(PyObject** items, int32_t index, PyObject* item) {
    if (items == nullptr || index < 0) {
        Py_XDECREF(item);
        return;
    }
    items[index] = item;
}

// A new wrapper of the type owning the handle; NULL with the handle released when it cannot be
// made (an unusable type raises its validity error; a type that this module never set up, as a
// module without `_tamblo` has, cannot make objects at all).
PyObject* write_wrapper(void* handle, PyTypeObject* type) {
    if ((type->tp_flags & Py_TPFLAGS_READY) == 0) {
        if (handle != nullptr) fn_free_clr_handle(handle);
        PyErr_Format(PyExc_NotImplementedError, "the %s type is not available", type->tp_name);
        return nullptr;
    }
    return fn_py_clr_type_generic_new(handle, type);
}

PyObject* fn_clbk_olist_write_clr_ilist(void* handle) {
    return write_wrapper(handle, wrpPye_ilist_wrapper_type());
}

PyObject* fn_clbk_olist_write_clr_arrlist(void* handle) {
    return write_wrapper(handle, wrpPye_arrlist_wrapper_type());
}

PyObject* fn_clbk_olist_write_clr_array(void* handle) {
    return write_wrapper(handle, wrpPye_array_wrapper_type());
}

}  // namespace

// Every entry but the fast list's store, which only stores the item it takes over, is guarded
// (callback_guard.hpp); the items passed in are taken over in every outcome.
const PyOlistCallbacks m_py_olist_callbacks = {
    PyShGuarded<fn_clbk_olist_get_item, PyShFails<-1>>,
    PyShGuarded<fn_clbk_olist_set_item, PyShFailsReleasingItem<-1, 2>>,
    PyShGuarded<fn_clbk_olist_add, PyShFailsReleasingItem<-1, 1>>,
    PyShGuarded<fn_clbk_olist_insert, PyShFailsReleasingItem<-1, 2>>,
    PyShGuarded<fn_clbk_olist_remove, PyShFailsReleasingItem<-1, 1>>,
    PyShGuarded<fn_clbk_olist_contains, PyShFailsReleasingItem<-1, 1>>,
    PyShGuarded<fn_clbk_olist_index_of, PyShFailsReleasingItem<-2, 1>>,
    fn_clbk_olist_set_fast_item,
    PyShGuarded<fn_clbk_olist_write_clr_ilist, PyShFailsReleasingHandle<nullptr, 0>>,
    PyShGuarded<fn_clbk_olist_write_clr_arrlist, PyShFailsReleasingHandle<nullptr, 0>>,
    PyShGuarded<fn_clbk_olist_write_clr_array, PyShFailsReleasingHandle<nullptr, 0>>,
    nullptr,
};
