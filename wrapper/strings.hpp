// Text and bytes between Python and managed code, and the object-API callbacks.
#pragma once

#include <string>

#include "brevon_abi.hpp"
#include "python.hpp"

// "O&" converter of a String parameter: None lends length -1 (the other fields stay as they are),
// a str or str subclass is lent by the value form; 1, or 0 with TypeError.
int fn_conv_py_string_to_clr_string(PyObject* object, PyStringArg* view);
// Lends a str (or str subclass) as a view of its canonical storage, nothing copied; 1, or 0 with
// TypeError (OverflowError for a str longer than the 32-bit length can describe).
int fn_conv_py_string_to_clr_string_value(PyObject* str, PyStringArg* view);

// "O&" converter of a Char parameter: a str of exactly one UTF-16 code unit; 1, or 0 with an error.
int fn_conv_py_string_to_clr_char(PyObject* object, char16_t* target);
// One managed code unit as a new one-character str (a lone surrogate as its own code point).
PyObject* fn_conv_clr_char_to_py_string(char16_t unit);

// The native UTF-16 string object that fn_create_u16_buffer makes and its native caller owns.
using U16Buffer = std::u16string;
// Releases what fn_create_u16_buffer made (null ignored).
void fn_release_u16_buffer(void* buffer);

extern "C" {
// Read callback: the value form for managed code.
int fn_read_py_string(PyObject* str, PyStringArg* view);
// Write callback: fn_conv_clr_char_to_py_string for managed code.
PyObject* fn_write_py_char(char16_t unit);

PyObject* fn_conv_clr_string_to_py_string(const char16_t* data, int32_t count);
PyObject* fn_conv_clr_string_to_py_unraisable(const char16_t* data, int32_t count);
void* fn_create_u16_buffer(const char16_t* data, int32_t count);
PyObject* fn_conv_clr_bytes_to_py_bytes(const uint8_t* data, int32_t length);

PyObject* fn_get_py_none();
void fn_xinc_ref(PyObject* object);
void fn_xdec_ref(PyObject* object);
}

// The module's object-API table handed to the managed side at host start.
extern const PyObjApiCallbacks m_py_obj_api_callbacks;
