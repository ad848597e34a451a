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

// `<hosting module>._tamblo._interop`: a new reference, or NULL with ImportError.
PyObject* wrpPye_mlit_FFFFFFFF_interop_wrappers(const char* hosting_module_name);

// Adds `_tamblo` to `module` and fills it with `_interop` and the `_generic` that build_generic
// makes. Answers `_tamblo`, which the module owns through its attribute (no reference for the
// caller), or NULL with ImportError; after a failure `module` may hold a partly filled `_tamblo`,
// which releasing the module frees.
PyObject* wrpPye_mlit_FFFFFFFF_common_wrappers(PyObject* module, PyShGenericSetupFn build_generic);
