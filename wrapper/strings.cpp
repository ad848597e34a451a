#include "strings.hpp"

#include <new>

#include "identifiers.hpp"

int fn_conv_py_string_to_clr_string_value(PyObject* str, PyStringArg* view) {
    if (PyUnicode_READY(str) != 0) {
        PyErr_SetString(PyExc_TypeError, "unicode object is not ready");
        return 0;
    }
    const int kind = PyUnicode_KIND(str);
    if (kind != PyUnicode_1BYTE_KIND && kind != PyUnicode_2BYTE_KIND &&
        kind != PyUnicode_4BYTE_KIND) {
        PyErr_Format(PyExc_TypeError, "unknown unicode encoding '%i'", kind);
        return 0;
    }
    view->length = static_cast<int32_t>(PyUnicode_GET_LENGTH(str));
    view->unit_size = kind;
    view->data = PyUnicode_DATA(str);
    return 1;
}

void fn_release_u16_buffer(void* buffer) { delete static_cast<U16Buffer*>(buffer); }

namespace {

// Decodes managed UTF-16 text. The error-handler name is empty, not "strict", so an unpaired
// surrogate fails with the interpreter's error for an unknown handler.
PyObject* decode_utf16(const char16_t* data, int32_t count) {
    if (count < 0) {
        PyErr_Format(PyExc_SystemError, "managed string of negative length %d", count);
        return nullptr;
    }
    if (count == 0) return PyUnicode_New(0, 0);
    int byte_order = -1;  // little-endian
    return PyUnicode_DecodeUTF16(reinterpret_cast<const char*>(data),
                                 static_cast<Py_ssize_t>(count) * 2, "", &byte_order);
}

}  // namespace

PyObject* fn_conv_clr_string_to_py_string(const char16_t* data, int32_t count) {
    return decode_utf16(data, count);
}

PyObject* fn_conv_clr_string_to_py_unraisable(const char16_t* data, int32_t count) {
    PyObject* text = decode_utf16(data, count);
    if (text == nullptr) PyErr_WriteUnraisable(PyWrpIdTraceBack_FormatExceptionWarning);
    return text;
}

void* fn_create_u16_buffer(const char16_t* data, int32_t count) {
    try {
        if (data == nullptr || count <= 0) return new U16Buffer();
        return new U16Buffer(data, static_cast<std::size_t>(count));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

PyObject* fn_conv_clr_bytes_to_py_bytes(const uint8_t* data, int32_t length) {
    if (length < 0) {
        PyErr_Format(PyExc_SystemError, "managed byte array of negative length %d", length);
        return nullptr;
    }
    return PyByteArray_FromStringAndSize(reinterpret_cast<const char*>(data), length);
}

PyObject* fn_get_py_none() { Py_RETURN_NONE; }
void fn_xinc_ref(PyObject* object) { Py_XINCREF(object); }
void fn_xdec_ref(PyObject* object) { Py_XDECREF(object); }

const PyObjApiCallbacks m_py_obj_api_callbacks = {fn_get_py_none, fn_xinc_ref, fn_xdec_ref};
