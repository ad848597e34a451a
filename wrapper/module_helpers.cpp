/*
 * Connects a wrapper module to what it depends on and tags its types so that they can be
 * recognised later. The import functions hand the caller a new reference, or leave an exception
 * pending and return null. The marker functions all go through set_marker and get_marker, which
 * work on one type's own tp_dict, so a tag is not inherited by subclasses. Setters store a
 * singleton, a type or a set of types, and the matching tests compare by identity or look in the
 * set. A type needs its tp_dict before it can be tagged, and PyType_Ready in PyShModule_AddType
 * provides one.
 */
#include "module_helpers.hpp"

#include "error_bridge.hpp"
#include "identifiers.hpp"
#include "version_attr.hpp"

PyObject* PyShImport_ImportType(const char* module_name, PyObject* attribute_name) {
    PyObject* module = PyImport_ImportModule(module_name);
    if (module == nullptr) {
        PyShlErr_UnableToImportModule(module_name);
        return nullptr;
    }
    PyObject* attribute = PyObject_GetAttr(module, attribute_name);
    // The attribute is a reference of its own, so the module can be released before the outcome is
    // checked, once for both paths.
    Py_DECREF(module);
    if (attribute == nullptr) PyShlErr_UnableToImportType(attribute_name, module_name);
    return attribute;
}

namespace {

// The dependency's version attribute, or NULL (with no error pending) when it is missing or is no
// version record that may be read as one.
PyObject* get_version_record(PyObject* module, PyObject* name) {
    PyObject* attribute = PyObject_GetAttr(module, name);
    if (attribute == nullptr) {
        // Any failed lookup counts as a missing attribute, not just AttributeError; the caller
        // raises its own ImportError instead.
        PyErr_Clear();
        return nullptr;
    }
    if (!PyShVersionAttr_IsVersionRecord(attribute)) {
        Py_DECREF(attribute);
        return nullptr;
    }
    return attribute;
}

}  // namespace

PyObject* PyShImport_ImportRefModule(const char* importer_name, const char* dependency_name,
                                     int major, int minor, int patch, int sub) {
    PyObject* module = PyImport_ImportModule(dependency_name);
    if (module == nullptr) {
        PyShlErr_DependencyImportError(dependency_name);
        return nullptr;
    }
    const int ref[4] = {major, minor, patch, sub};
    PyObject* version = get_version_record(module, PyWrpIdOwn_Version);
    if (version == nullptr) {
        PyErr_Format(PyExc_ImportError,
                     "Unable to import module dependencies. Cannot import the %s module. The %s "
                     "module found does not have 'VERSION' attribute to check version "
                     "compatibility.",
                     dependency_name, dependency_name);
        Py_DECREF(module);
        return nullptr;
    }
    if (PyShVersionAttr_Compare(ref, version) > 0) {
        PyErr_Format(PyExc_ImportError,
                     "Unable to import module dependencies. Cannot import the %s module. The %s "
                     "module found has a version ('%U') that is lower than the referenced version "
                     "of that module ('%i.%i.%i.%i').",
                     dependency_name, dependency_name, PyShVersionAttr_GetView(version), major,
                     minor, patch, sub);
        // The message reads the record's text, so the record is released only after formatting.
        Py_DECREF(version);
        Py_DECREF(module);
        return nullptr;
    }
    PyObject* threshold = get_version_record(module, PyWrpIdOwn_BackwardCompatibilityThreshold);
    if (threshold == nullptr) {
        PyErr_Format(PyExc_ImportError,
                     "Unable to import module dependencies. Cannot import the %s module. The %s "
                     "module found does not have 'BACKWARD_COMPATIBILITY_THRESHOLD' attribute to "
                     "check version compatibility.",
                     dependency_name, dependency_name);
        Py_DECREF(version);
        Py_DECREF(module);
        return nullptr;
    }
    if (PyShVersionAttr_Compare(ref, threshold) < 0) {
        PyErr_Format(PyExc_ImportError,
                     "Unable to import module dependencies. Cannot import the %s module. The "
                     "installed version of the module ('%U') is not compatible with the referenced "
                     "vesion of the module ('%i.%i.%i.%i'). The installed version of the module is "
                     "not compatible with the module versions < '%U'. Update dendend module '%s' "
                     "to a latest version.",
                     dependency_name, PyShVersionAttr_GetView(version), major, minor, patch, sub,
                     PyShVersionAttr_GetView(threshold), importer_name);
        Py_DECREF(threshold);
        Py_DECREF(version);
        Py_DECREF(module);
        return nullptr;
    }
    // Both records served only the comparisons; the module's reference alone passes to the caller.
    Py_DECREF(threshold);
    Py_DECREF(version);
    return module;
}

int PyShModule_AddType(PyObject* module, PyTypeObject* type, const char* attribute_name) {
    if (PyType_Ready(type) < 0) {
        PyShlErr_TypeInitializationInternalError(kInitReadyType, type->tp_name);
        return -1;
    }
    // Taken before the store, so that a failing name lookup cannot replace the store's error.
    const char* module_name = PyModule_Check(module) ? PyModule_GetName(module) : nullptr;
    // The name is used only in the error text, so an object that is no module, or a module whose
    // name cannot be read, is described by its type's name.
    if (module_name == nullptr) {
        PyErr_Clear();
        module_name = Py_TYPE(module)->tp_name;
    }
    // PyModule_AddObject takes over a reference only when it succeeds. The one added here is for
    // the module, and the failure branch has to give it back.
    Py_INCREF(type);
    if (PyModule_AddObject(module, attribute_name, reinterpret_cast<PyObject*>(type)) < 0) {
        PyShlErr_TypeInitializationInternalError(kInitAddType, module_name, type->tp_name);
        Py_DECREF(type);
        return -1;
    }
    return 0;
}

namespace {

// Stores a marker in the type's own dictionary.
bool set_marker(PyTypeObject* type, PyObject* name, PyObject* value) {
    // Writing to tp_dict directly avoids type attribute assignment, which static types refuse. The
    // dictionary takes its own reference to the value and replaces an earlier one under the same
    // name.
    if (PyDict_SetItem(type->tp_dict, name, value) < 0) return false;
    // A direct write goes unnoticed by the interpreter's attribute cache; without this call,
    // lookups on the type or its subclasses could return stale results.
    PyType_Modified(type);
    return true;
}

// The marker from the type's own dictionary (borrowed), not through its bases; NULL when absent.
// The lookup never raises and leaves a pending error as it was.
PyObject* get_marker(PyTypeObject* type, PyObject* name) {
    // A type that has not been readied may have no dictionary yet, which reads as no marker.
    return type->tp_dict != nullptr ? PyDict_GetItem(type->tp_dict, name) : nullptr;
}

}  // namespace

// None marks kind 0 and Ellipsis kind 1 under the same key, so a type carries one of them at a
// time and a later call replaces the earlier.
bool fn_set_obj_type_host_markattr(PyTypeObject* type) {
    return set_marker(type, PyWrpIdMarkattr_BrevonClrHost, Py_None);
}

bool fn_set_stc_type_host_markattr(PyTypeObject* type) {
    return set_marker(type, PyWrpIdMarkattr_BrevonClrHost, Py_Ellipsis);
}

// An absent marker is a null pointer, which never equals None, so untagged types and those marked
// with Ellipsis both answer false.
bool fn_is_refobj_has_host_markattr(PyObject* object) {
    return get_marker(Py_TYPE(object), PyWrpIdMarkattr_BrevonClrHost) == Py_None;
}

// Writes kind only when it answers true; otherwise the caller's variable keeps its old value.
bool fn_is_instance_has_host_markattr(PyObject* object, int* kind) {
    PyObject* marker = get_marker(Py_TYPE(object), PyWrpIdMarkattr_BrevonClrHost);
    if (marker == Py_None) {
        *kind = 0;
        return true;
    }
    if (marker == Py_Ellipsis) {
        *kind = 1;
        return true;
    }
    return false;
}

bool fn_set_castable_type_markattr(PyTypeObject* type, PyObject* value) {
    return set_marker(type, PyWrpIdMarkattr_BrevonClrCastableObj, value);
}

// The list must hold at least count PyTypeObject pointers, since nothing else marks its end.
// Duplicates collapse in the set, and a count of 0 stores an empty set, which the membership test
// answers like an absent marker.
bool fn_set_any_ifcs_markattr(PyTypeObject* type, PyObject* marker_name, int count, va_list types) {
    PyObject* set = PySet_New(nullptr);
    if (set == nullptr) return false;
    for (int i = 0; i < count; ++i) {
        PyObject* interface_type = reinterpret_cast<PyObject*>(va_arg(types, PyTypeObject*));
        if (PySet_Add(set, interface_type) < 0) {
            Py_DECREF(set);
            return false;
        }
    }
    const bool stored = set_marker(type, marker_name, set);
    // After a successful store the dictionary holds its own reference; after a failed one this
    // release frees the set.
    Py_DECREF(set);
    return stored;
}

bool fn_set_additional_ifcs_markattr(PyTypeObject* type, int count, ...) {
    va_list types;
    va_start(types, count);
    // The result is held in a variable because va_end must run before the return.
    const bool stored =
        fn_set_any_ifcs_markattr(type, PyWrpIdMarkattr_AdditionalInterfaces, count, types);
    va_end(types);
    return stored;
}

// Each call stores a fresh set, so a second call for the same type replaces the first list instead
// of extending it.
bool fn_set_implicit_ifcs_markattr(PyTypeObject* type, int count, ...) {
    va_list types;
    va_start(types, count);
    const bool stored =
        fn_set_any_ifcs_markattr(type, PyWrpIdMarkattr_ImplicitInterfaces, count, types);
    va_end(types);
    return stored;
}

bool fn_contains_any_ifc_markattr(PyTypeObject* type, PyObject* marker_name,
                                  PyTypeObject* interface_type) {
    PyObject* set = get_marker(type, marker_name);
    if (set == nullptr || !PySet_Check(set)) return false;
    const int found = PySet_Contains(set, reinterpret_cast<PyObject*>(interface_type));
    // A failed lookup counts as not found, and its error is dropped so that a false answer leaves
    // no exception from it behind.
    if (found < 0) PyErr_Clear();
    // PySet_Contains answers 1, 0 or -1; a plain conversion to bool would turn the failure value
    // into true.
    return found == 1;
}

// Takes an instance and looks at its exact type, whereas the implicit test below takes the type
// itself.
bool fn_contains_additional_ifc_markattr(PyObject* object, PyTypeObject* interface_type) {
    return fn_contains_any_ifc_markattr(Py_TYPE(object), PyWrpIdMarkattr_AdditionalInterfaces,
                                        interface_type);
}

bool fn_contains_implicit_ifc_markattr(PyTypeObject* type, PyTypeObject* interface_type) {
    return fn_contains_any_ifc_markattr(type, PyWrpIdMarkattr_ImplicitInterfaces, interface_type);
}

bool fn_set_external_ancestor_markattr(PyTypeObject* type, PyTypeObject* ancestor) {
    return set_marker(type, PyWrpIdMarkattr_ExternalAncestor, reinterpret_cast<PyObject*>(ancestor));
}

// Matches only the very type that was stored, not its bases or subclasses. The type passed in must
// not be null, because an absent marker is null too and would compare equal.
bool fn_has_external_ancestor_markattr(PyObject* object, PyTypeObject* type) {
    return get_marker(Py_TYPE(object), PyWrpIdMarkattr_ExternalAncestor) ==
           reinterpret_cast<PyObject*>(type);
}

void* const* PyShImport_CapsuleTable(const char* capsule_name) {
    // The capsule name is a dotted path, module and then attribute, and must equal the name stored
    // inside the capsule for the import to succeed.
    auto* const table = static_cast<void* const*>(PyCapsule_Import(capsule_name, 0));
    if (table == nullptr) PyShlErr_CapsuleImportError(capsule_name);
    return table;
}
