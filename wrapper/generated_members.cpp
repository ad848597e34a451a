/*
 * Readies the generated types and enumerations of a namespace, publishes them in its Python
 * module, and supplies the argument converters and small helpers that generated members call.
 * Set-up runs from wrp_setup_namespace through wrp_publish_namespace to the steps for a single
 * enumeration or type; the first failure stops it with an error set. The order matters, because
 * publishing writes into type dictionaries that exist only once the types are ready. The
 * converters answer 1 with the target filled or 0 for failure, and some first swap the argument
 * for an interim object that has to outlive the call.
 */
#include "generated_members.hpp"

#include "error_bridge.hpp"
#include "identifiers.hpp"
#include "module_helpers.hpp"

PyObject* wrp_constructed(PyObject* self, void* handle) {
    // On an error the object keeps the handle it had, and a handle that came with the error is
    // freed.
    if (PyErr_Occurred()) {
        if (handle != nullptr) fn_free_clr_handle(handle);
        return nullptr;
    }
    // A second __init__ on the same object finds a handle already stored; it is freed before being
    // replaced, or it would leak.
    if (void* previous = clr_handle(self)) fn_free_clr_handle(previous);
    set_clr_handle(self, handle);
    Py_RETURN_NONE;
}

int wrp_refuse_deletion(const char* name, PyObject* error) {
    PyErr_Format(error, "can't delete attribute '%s'", name);
    return -1;
}

// Uses up the caller's descriptor reference on success and failure alike. Null is accepted and
// reported as a failure, so the result of a descriptor constructor can be passed in unchecked. The
// type must be ready, since its tp_dict is written directly.
int wrp_install_attribute(PyTypeObject* type, const char* name, PyObject* descriptor) {
    if (descriptor == nullptr || PyDict_SetItemString(type->tp_dict, name, descriptor) < 0) {
        Py_XDECREF(descriptor);
        PyShlErr_TypeInitializationInternalError(kInitEnumBuiltin, type->tp_name, name);
        return -1;
    }
    Py_DECREF(descriptor);
    // Writing to tp_dict directly bypasses the interpreter's attribute cache, which must be told
    // or lookups could go on giving the old answer.
    PyType_Modified(type);
    return 0;
}

int wrp_translate_exact(const PyShClassInfo& info, PyObject* object, void** handle) {
    if (object == Py_None) {
        *handle = nullptr;
        return 1;
    }
    // Compares the type by identity, so an instance of a subclass is refused. The handle still
    // belongs to the object and is valid only as long as the object keeps it.
    if (Py_TYPE(object) == info.type) {
        *handle = clr_handle(object);
        return 1;
    }
    PyErr_Format(PyExc_TypeError, "can't build %s value from '%s'", info.class_name,
                 Py_TYPE(object)->tp_name);
    return 0;
}

namespace {

// The object a castable class or enumeration member stands for, through its built-in method; NULL
// (with no error pending) when it has none or the call fails, so the object itself is converted.
PyObject* interim_of(PyObject* object, PyObject* method) {
    PyObject* converted = PyObject_CallMethodNoArgs(object, method);
    // A failed call isn't final: the error is dropped so that the caller can try the original
    // object with no exception pending.
    if (converted == nullptr) PyErr_Clear();
    return converted;
}

int convert_interim(const PyShClassInfo& info, PyObject* object, PyInterimArg* target,
                    PyObject* interim) {
    if (interim != nullptr) {
        // The target takes over the interim reference, which keeps the interim alive after this
        // call while its handle is in use. Anything left there by an earlier conversion is
        // released.
        Py_XSETREF(target->interim, interim);
        object = interim;
    }
    return wrp_conv_class(info, object, &target->handle);
}

}  // namespace

int wrp_conv_interim_type(const PyShClassInfo& info, PyObject* object, PyInterimArg* target) {
    PyObject* interim = nullptr;
    // Only a Python class that isn't already an instance of the wrapped type is replaced. Any
    // marker value will do here, whereas wrp_conv_interim_enum insists on Ellipsis.
    if (object != Py_None && !PyObject_TypeCheck(object, info.type) && PyType_Check(object)) {
        PyObject* marker = PyObject_GetAttr(object, PyWrpIdMarkattr_BrevonClrCastableObj);
        if (marker != nullptr) {
            Py_DECREF(marker);
            interim = interim_of(object, PyWrpIdCastMeth_TypeOf);
        } else {
            PyErr_Clear();
        }
    }
    return convert_interim(info, object, target, interim);
}

int wrp_conv_interim_enum(const PyShClassInfo& info, PyObject* object, PyInterimArg* target) {
    PyObject* interim = nullptr;
    if (object != Py_None && !PyObject_TypeCheck(object, info.type)) {
        // The marker is read from the object's class because the object is a member, not the
        // enumeration itself.
        PyObject* marker = PyObject_GetAttr(reinterpret_cast<PyObject*>(Py_TYPE(object)),
                                            PyWrpIdMarkattr_BrevonClrCastableObj);
        if (marker == nullptr) {
            PyErr_Clear();
        } else {
            if (marker == Py_Ellipsis) interim = interim_of(object, PyWrpIdCastMeth_AsUniEnum);
            Py_DECREF(marker);
        }
    }
    return convert_interim(info, object, target, interim);
}

// Tries the cheap cases first: None, then an instance of the wrapped type or a subclass, whose
// handle is used directly. Anything else goes through the general conversion and is accepted only
// if the host says it is assignable. The target is written only on success.
int wrp_conv_object(const PyShClassInfo& info, PyObject* object, VariantArg* target) {
    if (object == Py_None) {
        target->kind = 0;
        target->value = nullptr;
        return 1;
    }
    if (PyObject_TypeCheck(object, info.type)) {
        target->kind = 0;
        target->value = clr_handle(object);
        return 1;
    }
    VariantArg candidate{0, nullptr};
    if (fn_conv_py_obj_to_clr_gen_not_null_handle(object, &candidate)) {
        // Must come before the entry is fetched: binding stops at the first missing entry, so an
        // invalid type may have a null pointer here.
        if (raise_if_invalid(info.state())) return 0;
        // The info passed in must have this built-in, in its VariantArg form; an index of -1 would
        // read outside the table.
        const bool assignable = reinterpret_cast<bool (*)(VariantArg*)>(
            info.host().entry(static_cast<std::size_t>(info.builtins[kBtpIsAssignable])))(&candidate);
        if (PyErr_Occurred()) return 0;
        if (assignable) {
            *target = candidate;
            return 1;
        }
    }
    PyErr_Format(PyExc_TypeError, "can't build %s value from '%s'", info.class_name,
                 Py_TYPE(object)->tp_name);
    return 0;
}

namespace {

int fail(PyObject* module) {
    Py_DECREF(module);
    return -1;
}

// The set of the type's interfaces under one of the two interface markers.
int set_interfaces(PyTypeObject* type, PyObject* marker, const PyShNamespaceType& entry, int code) {
    PyObject* set = PySet_New(nullptr);
    bool stored = set != nullptr;
    for (std::size_t i = 0; stored && i < entry.interface_count; ++i) {
        stored = PySet_Add(set, reinterpret_cast<PyObject*>(entry.interfaces[i])) == 0;
    }
    stored = stored && PyDict_SetItem(type->tp_dict, marker, set) == 0;
    Py_XDECREF(set);
    if (!stored) {
        PyShlErr_TypeInitializationInternalError(code, type->tp_name);
        return -1;
    }
    PyType_Modified(type);
    return 0;
}

// A module attribute, or for a nested class an item of its enclosing class's dictionary.
int add_type(PyObject* module, const PyShNamespaceType& entry) {
    PyTypeObject* type = entry.type;
    if (entry.outer != nullptr) {
        if (PyDict_SetItemString(entry.outer->tp_dict, entry.name, reinterpret_cast<PyObject*>(type)) < 0) {
            PyShlErr_TypeInitializationInternalError(kInitAddType, entry.outer->tp_name, type->tp_name);
            return -1;
        }
        PyType_Modified(entry.outer);
        return 0;
    }
    // PyModule_AddObject takes over a reference only when it succeeds, so one is added beforehand
    // and dropped again by hand on failure.
    Py_INCREF(type);
    if (PyModule_AddObject(module, entry.name, reinterpret_cast<PyObject*>(type)) < 0) {
        Py_DECREF(type);
        PyShlErr_TypeInitializationInternalError(kInitAddType, PyModule_GetName(module),
                                                 type->tp_name);
        return -1;
    }
    return 0;
}

// Registers, marks and publishes one type, then runs its post-registration step and adds its
// capsule.
int publish_type(PyObject* module, const PyShNamespaceType& entry) {
    PyTypeObject* type = entry.type;
    PyWrpTypesMap::get_instance().add(std::u16string(entry.full_name), type);
    if (entry.interface_count > 0 &&
        (set_interfaces(type, PyWrpIdMarkattr_AdditionalInterfaces, entry, kInitAdditionalInterfacesMarker) < 0 ||
         set_interfaces(type, PyWrpIdMarkattr_ImplicitInterfaces, entry, kInitImplicitInterfacesMarker) < 0)) {
        return -1;
    }
    // Each generated type gets exactly one of the two host markers, chosen by its table entry.
    const bool marked = entry.marker == PyShHostMarker::ellipsis ? fn_set_stc_type_host_markattr(type)
                                                                  : fn_set_obj_type_host_markattr(type);
    if (!marked) {
        PyShlErr_TypeInitializationInternalError(kInitHostMarker, type->tp_name);
        return -1;
    }
    if (!fn_set_castable_type_markattr(type, Py_None)) {
        PyShlErr_TypeInitializationInternalError(kInitCastableMarker, type->tp_name);
        return -1;
    }
    if (add_type(module, entry) < 0) return -1;
    // Runs after the type has been marked and added, so the step can rely on both; the capsule
    // follows only if it succeeds.
    if (entry.post_registration != nullptr && entry.post_registration() < 0) return -1;
    if (entry.capsule_name != nullptr) {
        // The capsule stores the address of the table and of the name, not copies, so both must
        // live as long as the capsule does.
        for (int i = 0; i < 3; ++i) entry.capsule_table[i] = entry.capsule_entries[i];
        PyObject* capsule = PyCapsule_New(entry.capsule_table, entry.capsule_name, nullptr);
        if (capsule == nullptr || PyModule_AddObject(module, entry.capsule_attribute, capsule) < 0) {
            Py_XDECREF(capsule);
            PyShlErr_ModuleInitializationInternalError(kInitAddCapsule, PyModule_GetName(module),
                                                       entry.capsule_name);
            return -1;
        }
    }
    return 0;
}

}  // namespace

namespace {

// Builds one enumeration's class and adds it to the module (which takes the reference).
int publish_enum(PyObject* module, const PyShNamespaceEnum& entry) {
    PyObject* enum_class = entry.build();
    if (enum_class == nullptr) {
        PyShlErr_TypeInitializationInternalError(kInitCreateEnum, entry.full_name);
        return -1;
    }
    // On success the module holds the only counted reference from the build, which also keeps the
    // borrowed info.enum_class pointer valid.
    if (PyModule_AddObject(module, entry.name, enum_class) < 0) {
        Py_DECREF(enum_class);
        PyShlErr_TypeInitializationInternalError(kInitAddType, PyModule_GetName(module),
                                                 entry.full_name);
        return -1;
    }
    return 0;
}

}  // namespace

// PyType_Ready returns at once for a type that is already ready, so a type may pass through here
// twice.
int wrp_ready_type(PyTypeObject* type) {
    if (PyType_Ready(type) < 0) {
        PyShlErr_TypeInitializationInternalError(kInitReadyType, type->tp_name);
        return -1;
    }
    return 0;
}

// All types are made ready before the first is published, because a nested class is written into
// the dictionary of its enclosing class. Enumerations come before types, so their classes exist
// when the types' post-registration steps run. A failure undoes nothing that was already
// published.
int wrp_publish_namespace(PyObject* module, const PyShNamespaceEnum* enums, std::size_t enum_count,
                          const PyShNamespaceType* types, std::size_t count,
                          PyShReadyStep ready_first, PyShReadyStep ready_own) {
    if (ready_first != nullptr && ready_first() < 0) return -1;
    for (std::size_t i = 0; i < count; ++i) {
        if (wrp_ready_type(types[i].type) < 0) return -1;
    }
    if (ready_own != nullptr && ready_own() < 0) return -1;
    for (std::size_t i = 0; i < enum_count; ++i) {
        if (publish_enum(module, enums[i]) < 0) return -1;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (publish_type(module, types[i]) < 0) return -1;
    }
    return 0;
}

int wrp_add_descriptor_types(PyObject* module) {
    // The descriptor types must be ready before they can be added to the module.
    if (PyShDescr_ReadyTypes(PyModule_GetName(module)) < 0) return -1;
    if (PyShModule_AddType(module, PyShDescr_GetFieldDescrType(), "_FieldDescrType") < 0) return -1;
    return PyShModule_AddType(module, PyShDescr_GetMixMethodDescrType(), "_MixMethodDescrType");
}

int wrp_add_submodules(PyObject* module, const PyShSubmodule* submodules, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        PyObject* child = submodules[i].setup();
        if (child == nullptr) return -1;  // the set-up raised its own error
        if (PyModule_AddObject(module, submodules[i].attribute, child) < 0) {
            const char* child_name = PyModule_GetName(child);
            // The name serves only the error text, so a failed lookup is cleared and the attribute
            // name stands in.
            if (child_name == nullptr) {
                PyErr_Clear();
                child_name = submodules[i].attribute;
            }
            PyShlErr_ModuleInitializationInternalError(kInitAddSubmodule, PyModule_GetName(module),
                                                       child_name);
            Py_DECREF(child);
            return -1;
        }
    }
    return 0;
}

PyObject* wrp_setup_namespace(PyModuleDef* definition, const PyShNamespaceEnum* enums,
                              std::size_t enum_count, const PyShNamespaceType* types,
                              std::size_t count, bool root, const PyShSubmodule* submodules,
                              std::size_t submodule_count, PyShReadyStep ready_first) {
    PyObject* module = PyModule_Create2(definition, 1013);
    if (module == nullptr) {
        PyShlErr_ModuleInitializationInternalError(kInitCreateSubmodule, definition->m_name);
        return nullptr;
    }
    // Only a root module gets the descriptor types and submodules, both before its own types; for
    // any other module the submodule arguments are ignored.
    if (root && (wrp_add_descriptor_types(module) < 0 ||
                 wrp_add_submodules(module, submodules, submodule_count) < 0)) {
        fail(module);
        return nullptr;
    }
    if (wrp_publish_namespace(module, enums, enum_count, types, count, ready_first) < 0) {
        fail(module);
        return nullptr;
    }
    return module;
}
