// Test hooks of the member descriptors and method objects: a class whose dictionary holds one
// descriptor of each kind over small functions that report what they received.
#include <cstring>

#include "descriptors.hpp"
#include "probe_groups.hpp"

namespace {

constexpr const char* kModuleName = "_brevon_probe";

int g_setter_calls = 0;

// Static field getter: the closure's text; the descriptor must pass no object. A NULL closure fails.
PyObject* get_text(PyObject* self, void* closure) {
    if (self != nullptr) {
        PyErr_SetString(PyExc_AssertionError, "a static field getter received an object");
        return nullptr;
    }
    if (closure == nullptr) {
        PyErr_SetString(PyExc_LookupError, "the field has no value");
        return nullptr;
    }
    return PyUnicode_FromString(static_cast<const char*>(closure));
}

// A setter that a static field must never call.
int set_text(PyObject*, PyObject*, void*) {
    ++g_setter_calls;
    return 0;
}

PyObject* self_or_none(PyObject* self) { return Py_NewRef(self != nullptr ? self : Py_None); }

// (self or None,)
PyObject* receive_none(PyObject* self, PyObject*) {
    return Py_BuildValue("(N)", self_or_none(self));
}

// (self or None, argument)
PyObject* receive_one(PyObject* self, PyObject* argument) {
    return Py_BuildValue("(NO)", self_or_none(self), argument);
}

// (self or None, positional tuple, keyword dictionary or None)
PyObject* receive_any(PyObject* self, PyObject* args, PyObject* kwargs) {
    return Py_BuildValue("(NON)", self_or_none(self), args, self_or_none(kwargs));
}

// The same report from a vector form: (self or None, positional tuple, keyword dictionary or None).
PyObject* receive_vector(PyObject* self, PyObject* const* args, Py_ssize_t nargs,
                         PyObject* kwnames) {
    PyObject* positional = PyTuple_New(nargs);
    if (positional == nullptr) return nullptr;
    for (Py_ssize_t k = 0; k < nargs; ++k) PyTuple_SET_ITEM(positional, k, Py_NewRef(args[k]));
    PyObject* keywords = nullptr;
    if (kwnames != nullptr && PyTuple_GET_SIZE(kwnames) != 0) {
        keywords = PyDict_New();
        for (Py_ssize_t k = 0; keywords != nullptr && k < PyTuple_GET_SIZE(kwnames); ++k) {
            if (PyDict_SetItem(keywords, PyTuple_GET_ITEM(kwnames, k), args[nargs + k]) < 0) {
                Py_CLEAR(keywords);
            }
        }
        if (keywords == nullptr) {
            Py_DECREF(positional);
            return nullptr;
        }
    }
    return Py_BuildValue("(NNN)", self_or_none(self), positional,
                         keywords != nullptr ? keywords : Py_NewRef(Py_None));
}

PyCFunction any_arguments(PyCFunctionWithKeywords function) {
    return reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(function));
}

PyCFunction vector_arguments() {
    return reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(receive_vector));
}

PyGetSetDef g_fields[] = {
    {"answer", get_text, set_text, "The answer.", const_cast<char*>("forty-two")},
    {"quiet", get_text, set_text, "", const_cast<char*>("hush")},
    {"broken", get_text, nullptr, nullptr, nullptr},
};

PyMethodDef g_static_methods[] = {
    {"static_none", receive_none, METH_STATIC | METH_NOARGS, "A static method."},
    {"static_one", receive_one, METH_STATIC | METH_O, nullptr},
    {"static_any", any_arguments(receive_any), METH_STATIC | METH_VARARGS | METH_KEYWORDS, ""},
    {"static_vector", vector_arguments(), METH_STATIC | METH_FASTCALL | METH_KEYWORDS, nullptr},
};

PyMethodDef g_instance_methods[] = {
    {"inst_none", receive_none, METH_NOARGS, "An instance method."},
    {"inst_one", receive_one, METH_O, nullptr},
    // No flags: the function takes the positional tuple and the keywords.
    {"inst_any", any_arguments(receive_any), 0, nullptr},
    {"inst_vector", vector_arguments(), METH_FASTCALL | METH_KEYWORDS, nullptr},
};

PyMethodDef g_mixed_class_form = {"mixed", receive_one, METH_STATIC | METH_O, "Class form."};
PyMethodDef g_mixed_instance_form = {"mixed", receive_none, METH_NOARGS, "Instance form."};
PyMethodDef g_mixed_vector_class_form = {"mixed_vector", vector_arguments(),
                                         METH_STATIC | METH_FASTCALL | METH_KEYWORDS, nullptr};
PyMethodDef g_mixed_vector_instance_form = {"mixed_vector", vector_arguments(),
                                            METH_FASTCALL | METH_KEYWORDS, nullptr};

const PyMethodDef* find_method(const char* name) {
    for (const PyMethodDef& definition : g_static_methods) {
        if (std::strcmp(definition.ml_name, name) == 0) return &definition;
    }
    for (const PyMethodDef& definition : g_instance_methods) {
        if (std::strcmp(definition.ml_name, name) == 0) return &definition;
    }
    if (std::strcmp(name, "mixed_class") == 0) return &g_mixed_class_form;
    if (std::strcmp(name, "mixed_instance") == 0) return &g_mixed_instance_form;
    PyErr_Format(PyExc_KeyError, "no method definition '%s'", name);
    return nullptr;
}

bool ready_types() { return PyShDescr_ReadyTypes(kModuleName) == 0; }

// Stores a new descriptor in the type's dictionary; false with an error.
bool install(PyTypeObject* type, const char* name, PyObject* descriptor) {
    if (descriptor == nullptr) return false;
    const int stored = PyDict_SetItemString(type->tp_dict, name, descriptor);
    Py_DECREF(descriptor);
    return stored == 0;
}

PyType_Slot g_host_slots[] = {{0, nullptr}};
PyType_Spec g_host_spec = {
    "_brevon_probe.DescriptorHost", 0, 0, Py_TPFLAGS_DEFAULT | Py_TPFLAGS_BASETYPE, g_host_slots,
};

// descriptor_host(): a new subclassable class holding the fields answer, quiet and broken, the
// static methods static_*, the instance methods inst_* and the mixed methods mixed and
// mixed_vector (the latter's two forms are vector forms).
PyObject* probe_descriptor_host(PyObject*, PyObject*) {
    if (!ready_types()) return nullptr;
    PyObject* host = PyType_FromSpec(&g_host_spec);
    if (host == nullptr) return nullptr;
    auto* type = reinterpret_cast<PyTypeObject*>(host);
    bool installed = true;
    for (const PyGetSetDef& field : g_fields) {
        installed = installed && install(type, field.name, PyShDescr_NewStaticField(type, &field));
    }
    for (const PyMethodDef& method : g_static_methods) {
        installed = installed &&
                    install(type, method.ml_name, PyShDescr_NewStaticMethod(type, &method));
    }
    for (const PyMethodDef& method : g_instance_methods) {
        installed = installed &&
                    install(type, method.ml_name, PyShDescr_NewInstanceMethod(type, &method));
    }
    installed = installed &&
                install(type, "mixed",
                        PyShDescr_NewMixedMethod(type, &g_mixed_class_form, &g_mixed_instance_form));
    installed = installed && install(type, "mixed_vector",
                                     PyShDescr_NewMixedMethod(type, &g_mixed_vector_class_form,
                                                              &g_mixed_vector_instance_form));
    if (!installed) {
        Py_DECREF(host);
        return nullptr;
    }
    PyType_Modified(type);
    return host;
}

// method_object(owner, definition_name, bound=None): PyShCMethod_New; None stands for no object.
// Definition names: the static_*, inst_* names, mixed_class and mixed_instance.
PyObject* probe_method_object(PyObject*, PyObject* args) {
    PyObject *owner, *bound = Py_None;
    const char* name;
    if (!PyArg_ParseTuple(args, "O!s|O", &PyType_Type, &owner, &name, &bound)) return nullptr;
    if (!ready_types()) return nullptr;
    const PyMethodDef* definition = find_method(name);
    if (definition == nullptr) return nullptr;
    return PyShCMethod_New(reinterpret_cast<PyTypeObject*>(owner), definition,
                           bound == Py_None ? nullptr : bound);
}

// function_address(definition_name): the address of the definition's function, for the hash.
PyObject* probe_function_address(PyObject*, PyObject* name) {
    const char* text = PyUnicode_AsUTF8(name);
    if (text == nullptr) return nullptr;
    const PyMethodDef* definition = find_method(text);
    if (definition == nullptr) return nullptr;
    return PyLong_FromVoidPtr(reinterpret_cast<void*>(definition->ml_meth));
}

// published_descriptor_types(): the two types a module's root set-up publishes.
PyObject* probe_published_descriptor_types(PyObject*, PyObject*) {
    if (!ready_types()) return nullptr;
    return Py_BuildValue("(OO)", PyShDescr_GetFieldDescrType(), PyShDescr_GetMixMethodDescrType());
}

// field_setter_calls(): how often any field setter ran.
PyObject* probe_field_setter_calls(PyObject*, PyObject*) { return PyLong_FromLong(g_setter_calls); }

}  // namespace

PyMethodDef probe_descriptor_methods[] = {
    {"descriptor_host", probe_descriptor_host, METH_NOARGS, nullptr},
    {"method_object", probe_method_object, METH_VARARGS, nullptr},
    {"function_address", probe_function_address, METH_O, nullptr},
    {"published_descriptor_types", probe_published_descriptor_types, METH_NOARGS, nullptr},
    {"field_setter_calls", probe_field_setter_calls, METH_NOARGS, nullptr},
    {nullptr, nullptr, 0, nullptr},
};
