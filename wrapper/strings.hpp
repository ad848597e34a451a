// Text and bytes between Python and managed code, and the object-API callbacks.
#pragma once

#include <string>

#include "brevon_abi.hpp"
#include "python.hpp"

// Lends a str (or str subclass) as a view of its canonical storage; 1, or 0 with TypeError.
int fn_conv_py_string_to_clr_string_value(PyObject* str, PyStringArg* view);

// The native UTF-16 string object that fn_create_u16_buffer makes and its native caller owns.
using U16Buffer = std::u16string;
// Releases what fn_create_u16_buffer made (null ignored).
void fn_release_u16_buffer(void* buffer);

extern "C" {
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
