// The managed Guid and the UUID of the standard module uuid. The record holds the UUID's bytes_le.
#pragma once

#include "brevon_abi.hpp"
#include "python.hpp"

// An instance of UUID gives its bytes_le; anything else TypeError "can't build Guid from '<type>'".
// Converter convention of o_and_converter.hpp.
int fn_conv_py_uuid_to_clr_guid(PyObject* object, Guid* target);
// Copies bytes_le without the type test. It reports nothing: when the attribute is missing or is no
// 16-byte bytes, the target is zeroed and the Python error stays pending.
void fn_conv_py_uuid_to_clr_guid_value(PyObject* uuid, Guid* target);
// UUID(bytes_le=<the 16 bytes>); a new reference or NULL.
PyObject* fn_conv_clr_guid_to_py_uuid(const Guid* guid);

extern "C" {
// Read callback: fn_conv_py_uuid_to_clr_guid_value.
void fn_read_py_guid(PyObject* uuid, Guid* target);
// Write callback: fn_conv_clr_guid_to_py_uuid.
PyObject* fn_write_py_guid(const Guid* guid);
}
