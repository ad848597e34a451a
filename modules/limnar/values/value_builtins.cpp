/*
 * Turns the status, handle and pending Python error left by a managed call into a Python result.
 * Casts go through value_cast_outcome, where zero is an ordinary failed cast; other calls go
 * through value_status_succeeded, where zero is an error. A handle given to these helpers is
 * either passed on to its wrapper or freed.
 */
#include "value_builtins.hpp"

namespace limnar_values {

int value_cast_outcome(int32_t status) {
    // A pending exception outranks the status, so even a status of 1 counts as an error here.
    if (PyErr_Occurred()) return -1;
    if (status == 0) return 0;
    if (status < 0) {
        PyErr_Format(PyExc_SystemError, "cast failed with status %d and no error set", status);
        return -1;
    }
    return 1;
}

PyObject* value_cast_success(int32_t status, PyObject* item) {
    if (item == nullptr) return nullptr;
    PyObject* result = g_cast_result_api.create(status, item);
    // The item's reference was handed over by the caller, so it is dropped whether or not create
    // succeeded.
    Py_DECREF(item);
    return result;
}

bool value_status_succeeded(int32_t status, const char* builtin) {
    if (PyErr_Occurred()) return false;
    if (status == 0) {
        PyErr_Format(PyExc_SystemError, "%s() failed with no error set", builtin);
        return false;
    }
    return true;
}

PyObject* value_handle_result(int32_t status, void* handle, PyObject* (*wrap)(void*),
                              const char* builtin) {
    if (!value_status_succeeded(status, builtin)) {
        // On failure no wrapper takes the handle over, so it must be freed here or it would leak.
        if (handle != nullptr) fn_free_clr_handle(handle);
        return nullptr;
    }
    return wrap(handle);
}

PyObject* value_wrap_object_handle(void* handle) {
    if (wrpPyl_convcaps_clr_to_py_359C4ED8_Object == nullptr) {
        if (handle != nullptr) fn_free_clr_handle(handle);
        PyErr_SetString(PyExc_TypeError, "the managed Object wrapper is not available");
        return nullptr;
    }
    return wrpPyl_convcaps_clr_to_py_359C4ED8_Object(handle);
}

bool value_translate_type_argument(PyObject* object, void** type) {
    if (wrpPyl_trancaps_py_to_clr_C08ECFAB_Type != nullptr &&
        wrpPyl_trancaps_py_to_clr_C08ECFAB_Type(object, type)) {
        return true;
    }
    // The translation may have left its own exception; it is dropped so that callers see one
    // uniform TypeError.
    PyErr_Clear();
    PyErr_Format(PyExc_TypeError, "_cast_from() expects a .Net Type argument, got a %.100s object",
                 Py_TYPE(object)->tp_name);
    return false;
}

}  // namespace limnar_values
