// brevon.speculo's generic instantiations (speculo_generic.cpp): the submodule set-up, the array
// types and converters of Type (C6480AB9) and String (CBE911FC), their validity queries and the
// iteration slots of their Iterable kinds.
#pragma once

#include <string>

#include "brevon_abi.hpp"
#include "python.hpp"

// "brevon.speculo._tamblo._generic": a new reference, or NULL with ImportError.
PyObject* wrpPygn_mlit_FFFFFFFF_generic_wrappers();

PyTypeObject* wrpPygn_array_C6480AB9_type();
PyTypeObject* wrpPygn_array_CBE911FC_type();

int wrpPygn_conv_py_to_clr_array_C6480AB9(PyObject* object, VariantArg* out);
int wrpPygn_conv_py_to_clr_array_CBE911FC(PyObject* object, VariantArg* out);

bool wrpPygn_is_not_valid_array_C6480AB9(std::string& message);
bool wrpPygn_is_not_valid_array_CBE911FC(std::string& message);
bool wrpPygn_is_not_valid_iterable_C6480AB9(std::string& message);
bool wrpPygn_is_not_valid_iterable_CBE911FC(std::string& message);
bool wrpPygn_is_not_valid_iter_C6480AB9(std::string& message);
bool wrpPygn_is_not_valid_iter_CBE911FC(std::string& message);

PyObject* wrpPygn_bltp_iterable_C6480AB9_iter(PyObject* self);
PyObject* wrpPygn_bltp_iterable_CBE911FC_iter(PyObject* self);

// A managed array result (the handle taken over) as a new wrapper of the array type; None for null.
PyObject* wrpPygn_conv_clr_to_py_array_C6480AB9(void* handle);
PyObject* wrpPygn_conv_clr_to_py_array_CBE911FC(void* handle);

// The argument-only array of Object (F372CE9B): its converter and validity query.
int wrpPygn_conv_py_to_clr_array_F372CE9B(PyObject* object, VariantArg* out);
bool wrpPygn_is_not_valid_array_F372CE9B(std::string& message);

// The module's per-element callback tables, in the order its interop assembly reads them: the
// list tables of Object and Type, then their sequence tables.
const void* const* get_all_pygn_generic_callbacks();
