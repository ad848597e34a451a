// The submodule `_tamblo` of every class-wrapping module, with its submodules `_interop` (the
// protocol wrappers and the buffer view) and `_generic` (the module's generic collection wrappers).
// The modules are attributes of their parents only, never entered into sys.modules.
#pragma once

#include "python.hpp"

// Builds the module's `_generic` submodule: a new reference, or NULL with ImportError.
using PyShGenericSetupFn = PyObject* (*)();

// A plain module as the definition names it (no functions, no documentation, state size -1, API
// version 1013): a new reference, or NULL with ImportError -1003.
PyObject* wrpPye_new_plain_module(PyModuleDef* definition);
// The definition of such a module; `name` must live as long as the module.
PyModuleDef wrpPye_plain_module_definition(const char* name);

// Names the type "<module_name>.<attribute>" (a name kept for the life of the process) and readies
// it, unless it is ready already; 0, or -1 with ImportError -1015.
int wrpPye_ready_named_type(PyTypeObject* type, const char* module_name, const char* attribute);
// Marks a class wrapper type of `_interop` or `_generic`: both interface sets (the same up to four
// types), the class host marker and the castable marker None; 0, or -1 with the marker's
// ImportError (-1017, -1018, -1016, -1021).
int wrpPye_mark_wrapper_type(PyTypeObject* type, PyTypeObject* const* interfaces, int count);

// `<hosting module>._tamblo._interop`: a new reference, or NULL with ImportError.
PyObject* wrpPye_mlit_FFFFFFFF_interop_wrappers(const char* hosting_module_name);

// Adds `_tamblo` to `module` and fills it with `_interop` and the `_generic` that build_generic
// makes. Answers `_tamblo`, which the module owns through its attribute (no reference for the
// caller), or NULL with ImportError; after a failure `module` may hold a partly filled `_tamblo`,
// which releasing the module frees.
PyObject* wrpPye_mlit_FFFFFFFF_common_wrappers(PyObject* module, PyShGenericSetupFn build_generic);
