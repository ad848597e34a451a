// Start-up helpers shared by every module: dependency import with the version check, imports of
// standard types, adding types, and the marker attributes that let any module recognise the
// wrapper types of every other module.
#pragma once

#include <cstdarg>

#include "python.hpp"

// A new reference to module.attribute, or NULL with ImportError chained onto the cause.
PyObject* PyShImport_ImportType(const char* module_name, PyObject* attribute_name);

// Imports a dependency and checks its VERSION and _BACKWARD_COMPATIBILITY_THRESHOLD against the
// version the importer was built against; a new reference, or NULL with ImportError.
PyObject* PyShImport_ImportRefModule(const char* importer_name, const char* dependency_name,
                                     int major, int minor, int patch, int sub);

// Readies the type (-1015) and adds it to the module under the name (-1014); 0 or -1.
int PyShModule_AddType(PyObject* module, PyTypeObject* type, const char* attribute_name);
// The table of function pointers of a dependency's capsule (borrowed, never freed); null with
// ImportError "can't import capsule '%s'" chained to the interpreter's error.
void* const* PyShImport_CapsuleTable(const char* capsule_name);

bool fn_set_obj_type_host_markattr(PyTypeObject* type);
bool fn_set_stc_type_host_markattr(PyTypeObject* type);
bool fn_is_refobj_has_host_markattr(PyObject* object);
// kind: 0 class wrapper, 1 struct wrapper.
bool fn_is_instance_has_host_markattr(PyObject* object, int* kind);
bool fn_set_castable_type_markattr(PyTypeObject* type, PyObject* value);
bool fn_set_additional_ifcs_markattr(PyTypeObject* type, int count, ...);
bool fn_set_implicit_ifcs_markattr(PyTypeObject* type, int count, ...);
bool fn_set_any_ifcs_markattr(PyTypeObject* type, PyObject* marker_name, int count, va_list types);
bool fn_contains_additional_ifc_markattr(PyObject* object, PyTypeObject* interface_type);
bool fn_contains_implicit_ifc_markattr(PyTypeObject* type, PyTypeObject* interface_type);
bool fn_contains_any_ifc_markattr(PyTypeObject* type, PyObject* marker_name,
                                  PyTypeObject* interface_type);
bool fn_set_external_ancestor_markattr(PyTypeObject* type, PyTypeObject* ancestor);
bool fn_has_external_ancestor_markattr(PyObject* object, PyTypeObject* type);
