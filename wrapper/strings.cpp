#include "strings.hpp"

#include <cstring>
#include <new>

#include "identifiers.hpp"

namespace {

// Fails with the converters' common text for an object of the wrong type.
int fail_type(const char* format, PyObject* object) {
    PyErr_Format(PyExc_TypeError, format, Py_TYPE(object)->tp_name);
    return 0;
}

// True for a code unit that only forms a character together with another one.
inline bool is_surrogate(Py_UCS4 unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

}  // namespace

int fn_conv_py_string_to_clr_string(PyObject* object, PyStringArg* view) {
    if (object == Py_None) {
        view->length = -1;
        return 1;
    }
    return fn_conv_py_string_to_clr_string_value(object, view);
}

int fn_conv_py_string_to_clr_string_value(PyObject* str, PyStringArg* view) {
    // The view reads the str's storage directly, so anything else must be refused first.
    if (!PyUnicode_Check(str)) return fail_type("can't build String from '%s'", str);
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
    const Py_ssize_t length = PyUnicode_GET_LENGTH(str);
    if (length > INT32_MAX) {
        // The managed length is 32 bits wide; a cut length would lend a wrong string.
        PyErr_SetString(PyExc_OverflowError, "string is too long");
        return 0;
    }
    view->length = static_cast<int32_t>(length);
    view->unit_size = kind;
    view->data = PyUnicode_DATA(str);
    return 1;
}

int fn_read_py_string(PyObject* str, PyStringArg* view) {
    return fn_conv_py_string_to_clr_string_value(str, view);
}

namespace {

// The general path of the Char converter: encodes as UTF-16 with a byte-order mark (native order)
// and takes the one code unit after the mark. It gives the interpreter's own error for a lone
// surrogate and refuses every str that is not exactly one code unit long.
int char_from_utf16_encoding(PyObject* str, char16_t* target) {
    PyObject* encoded = PyUnicode_AsUTF16String(str);
    if (encoded == nullptr) {
        if (!PyErr_Occurred()) {
            PyErr_SetString(PyExc_TypeError, "cannot convert unicode object to byte string");
        }
        return 0;
    }
    int result = 0;
    if (!PyBytes_Check(encoded)) {
        fail_type("converted string must be bytes-like object, not '%s'", encoded);
    } else if (PyBytes_GET_SIZE(encoded) != 2 * static_cast<Py_ssize_t>(sizeof(char16_t))) {
        PyErr_SetString(PyExc_TypeError, "string must contain one UTF-16 code unit");
    } else {
        std::memcpy(target, PyBytes_AS_STRING(encoded) + sizeof(char16_t), sizeof(char16_t));
        result = 1;
    }
    Py_DECREF(encoded);
    return result;
}

}  // namespace

int fn_conv_py_string_to_clr_char(PyObject* object, char16_t* target) {
    if (!PyUnicode_Check(object)) return fail_type("can't build Char from '%s'", object);
    if (PyUnicode_READY(object) != 0) {
        PyErr_SetString(PyExc_TypeError, "unicode object is not ready");
        return 0;
    }
    // The common case needs no encoding: one character of the Basic Multilingual Plane that is not
    // a surrogate is its own UTF-16 code unit. Everything else takes the encoder's path, which
    // gives the exact errors.
    if (PyUnicode_GET_LENGTH(object) == 1) {
        const Py_UCS4 character = PyUnicode_READ_CHAR(object, 0);
        if (character <= 0xFFFF && !is_surrogate(character)) {
            *target = static_cast<char16_t>(character);
            return 1;
        }
    }
    return char_from_utf16_encoding(object, target);
}

void fn_release_u16_buffer(void* buffer) { delete static_cast<U16Buffer*>(buffer); }

namespace {

// Decodes managed UTF-16 text. A managed string may hold any code units, lone surrogates too, so
// every one must reach Python: valid pairs join into their character, and a lone surrogate
// ("surrogatepass", consulted only when the decoder meets one) comes back as the same code point,
// so that the same code units always give the same str.
PyObject* decode_utf16(const char16_t* data, int32_t count) {
    if (count < 0) {
        PyErr_Format(PyExc_SystemError, "managed string of negative length %d", count);
        return nullptr;
    }
    if (count == 0) return PyUnicode_New(0, 0);
    int byte_order = -1;  // little-endian
    return PyUnicode_DecodeUTF16(reinterpret_cast<const char*>(data),
                                 static_cast<Py_ssize_t>(count) * 2, "surrogatepass", &byte_order);
}

}  // namespace

PyObject* fn_conv_clr_string_to_py_string(const char16_t* data, int32_t count) {
    return decode_utf16(data, count);
}

// One code unit is its own code point, a lone surrogate included (as decode_utf16 gives it).
PyObject* fn_conv_clr_char_to_py_string(char16_t unit) { return PyUnicode_FromOrdinal(unit); }

PyObject* fn_write_py_char(char16_t unit) { return fn_conv_clr_char_to_py_string(unit); }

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
