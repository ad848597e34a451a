// The steps that every hosting module's initialiser shares, each reporting its own failure as the
// module initialiser's ImportError (PyShlErr_ModulePyInitError with the step's code):
//
//     PyShHosting_ImportCollector(name)          brevon.vacuon with the version check, then its
//                                                cast-result constructor
//     PyShHosting_StartHost(name, assembly, ...) the runtime host with the module's interop
//                                                assembly and both callback lists
//     PyShHosting_Finish(name, root, generic)    the root namespace, `_tamblo` (with `_interop` and
//                                                the generic submodule) and the version attributes
//
// A module's own steps (the reflection converters, say) go between them in the order it needs.
#pragma once

#include "python.hpp"
#include "tamblo_setup.hpp"
#include "version_attr.hpp"

// 0, or -1 with the initialiser's error (collector module).
int PyShHosting_ImportCollector(const char* module_name);

// Starts the host for the interop assembly, under the domain "brevon" with `domain_suffix`, handing
// over the static callback list and the module's generic table (null: none). 0, or -1 with the
// initialiser's error (host start).
int PyShHosting_StartHost(const char* module_name, const char* assembly, const char* domain_suffix,
                          const void* const* generic_callbacks);

// Completes the module from its root namespace (a new reference, or NULL after its set-up failed):
// `_tamblo` when `build_generic` is given (its `_generic` set-up), then VERSION (22.11.0.0 unless
// given) and the threshold 22.6.0.0 under "<module>._ModuleVersionType". The module, or NULL with the
// initialiser's error.
PyObject* PyShHosting_Finish(const char* module_name, PyObject* root, PyShGenericSetupFn build_generic);
PyObject* PyShHosting_Finish(const char* module_name, PyObject* root, PyShGenericSetupFn build_generic,
                             const PyShModuleVersion& version);
