// _brevon_probe: a test-only hosting module. It imports brevon.vacuon with the version check, joins
// the runtime with its own interop assembly (binding its own exchange and object hosts) and lets
// the tests drive the error bridge, the module helpers and the version type from Python.
#include <vector>

#include "cast_result_api.hpp"
#include "clr_host_start.hpp"
#include "error_bridge.hpp"
#include "exchange_host.hpp"
#include "identifiers.hpp"
#include "module_helpers.hpp"
#include "static_callbacks.hpp"
#include "strings.hpp"
#include "version_attr.hpp"
#include "probe_groups.hpp"

namespace {

constexpr const char* kModuleName = "_brevon_probe";

const PyShCastOpResultApi* g_cast_api = nullptr;

// format_error(exception): raises it (with its traceback, if any) and hands it to the callback
// through which managed code takes a Python error as text; the text, or None for -1.
PyObject* probe_format_error(PyObject*, PyObject* exception) {
    PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(exception)), exception);
    PyObject* owner = nullptr;
    PyStringArg view{};
    if (fn_catch_and_clear_py_error(&owner, &view) != 0) {
        if (PyErr_Occurred()) return nullptr;
        Py_RETURN_NONE;
    }
    if (PyErr_Occurred()) {
        Py_DECREF(owner);
        PyErr_SetString(PyExc_AssertionError, "an error stayed pending");
        return nullptr;
    }
    PyObject* text = PyUnicode_FromKindAndData(view.unit_size, view.data, view.length);
    Py_DECREF(owner);
    return text;
}

// catch_nothing(): the callback with no error pending.
PyObject* probe_catch_nothing(PyObject*, PyObject*) {
    PyObject* owner = nullptr;
    PyStringArg view{};
    return PyLong_FromLong(fn_catch_and_clear_py_error(&owner, &view));
}

// clr_exception(type_name, message): what a managed exception leaves pending; None stands for null.
PyObject* probe_clr_exception(PyObject*, PyObject* args) {
    PyObject *type_name, *message;
    if (!PyArg_ParseTuple(args, "OO", &type_name, &message)) return nullptr;
    on_clr_exception(type_name == Py_None ? nullptr : Py_NewRef(type_name),
                     message == Py_None ? nullptr : Py_NewRef(message));
    return nullptr;
}

// module_init_error(module_name, code, cause): the initialiser's failure, chained onto cause.
PyObject* probe_module_init_error(PyObject*, PyObject* args) {
    const char* name;
    int code;
    PyObject* cause;
    if (!PyArg_ParseTuple(args, "siO", &name, &code, &cause)) return nullptr;
    if (cause != Py_None) PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(cause)), cause);
    PyShlErr_ModulePyInitError(name, code);
    return nullptr;
}

// enum_init_error(message, enum_name)
PyObject* probe_enum_init_error(PyObject*, PyObject* args) {
    const char *message, *name;
    if (!PyArg_ParseTuple(args, "ss", &message, &name)) return nullptr;
    PyShlErr_EnumTypeInitialization(message, name);
    return nullptr;
}

// import_ref_module(dependency, major, minor, patch, sub)
PyObject* probe_import_ref_module(PyObject*, PyObject* args) {
    const char* dependency;
    int major, minor, patch, sub;
    if (!PyArg_ParseTuple(args, "siiii", &dependency, &major, &minor, &patch, &sub)) return nullptr;
    return PyShImport_ImportRefModule(kModuleName, dependency, major, minor, patch, sub);
}

// import_type(module, attribute)
PyObject* probe_import_type(PyObject*, PyObject* args) {
    const char* module;
    PyObject* attribute;
    if (!PyArg_ParseTuple(args, "sU", &module, &attribute)) return nullptr;
    return PyShImport_ImportType(module, attribute);
}

// add_type(module): adds this module's version type to another module object.
PyObject* probe_add_type(PyObject*, PyObject* module) {
    if (PyShModule_AddType(module, PyShVersionAttr_GetType(nullptr), "_ModuleVersionType") < 0) {
        return nullptr;
    }
    Py_RETURN_NONE;
}

// make_version(major, minor, patch, sub, text): a record of this module's _ModuleVersionType.
PyObject* probe_make_version(PyObject*, PyObject* args) {
    int major, minor, patch, sub;
    const char* text;
    if (!PyArg_ParseTuple(args, "iiiis", &major, &minor, &patch, &sub, &text)) return nullptr;
    return PyShVersionAttr_Create(major, minor, patch, sub, text);
}

// version_compare(major, minor, patch, sub, version)
PyObject* probe_version_compare(PyObject*, PyObject* args) {
    int ref[4];
    PyObject* version;
    if (!PyArg_ParseTuple(args, "iiiiO", &ref[0], &ref[1], &ref[2], &ref[3], &version)) {
        return nullptr;
    }
    if (!PyShVersionAttr_IsVersionRecord(version)) {
        PyErr_SetString(PyExc_TypeError, "not a version record");
        return nullptr;
    }
    return PyLong_FromLong(PyShVersionAttr_Compare(ref, version));
}

// cast_result(success, item): made through the collector module's capsule.
PyObject* probe_cast_result(PyObject*, PyObject* args) {
    int success;
    PyObject* item;
    if (!PyArg_ParseTuple(args, "pO", &success, &item)) return nullptr;
    return g_cast_api->create(success, item);
}

PyObject* probe_is_cast_result(PyObject*, PyObject* object) {
    return PyBool_FromLong(g_cast_api->is_type(object));
}

// set_markers(type, host_kind, castable): host_kind 0 class, 1 struct; castable may be NULL-ish None.
PyObject* probe_markers(PyObject*, PyObject* args) {
    PyObject *object, *interface_type;
    if (!PyArg_ParseTuple(args, "OO", &object, &interface_type)) return nullptr;
    int kind = -1;
    const bool has_host = fn_is_instance_has_host_markattr(object, &kind);
    return Py_BuildValue("(NiNN)", PyBool_FromLong(has_host), kind,
                         PyBool_FromLong(fn_is_refobj_has_host_markattr(object)),
                         PyBool_FromLong(PyType_Check(interface_type) &&
                                         fn_contains_implicit_ifc_markattr(
                                             Py_TYPE(object),
                                             reinterpret_cast<PyTypeObject*>(interface_type))));
}

// Builds a str through the managed-string builders from code units (a list of ints).
PyObject* build_from_units(PyObject* units, bool unraisable) {
    const Py_ssize_t count = PyList_Size(units);
    if (count < 0) return nullptr;
    std::u16string text;
    for (Py_ssize_t i = 0; i < count; ++i) {
        const long unit = PyLong_AsLong(PyList_GET_ITEM(units, i));
        if (unit == -1 && PyErr_Occurred()) return nullptr;
        text.push_back(static_cast<char16_t>(unit));
    }
    const auto length = static_cast<int32_t>(text.size());
    if (!unraisable) return fn_conv_clr_string_to_py_string(text.data(), length);
    PyObject* result = fn_conv_clr_string_to_py_unraisable(text.data(), length);
    if (result == nullptr && PyErr_Occurred()) {
        PyErr_SetString(PyExc_AssertionError, "an error stayed pending");
        return nullptr;
    }
    if (result == nullptr) Py_RETURN_NONE;
    return result;
}

PyObject* probe_build_str(PyObject*, PyObject* units) { return build_from_units(units, false); }
PyObject* probe_build_unraisable(PyObject*, PyObject* units) {
    return build_from_units(units, true);
}

// build_unraisable_of_negative_length(count): the unraisable builder handed a negative unit count,
// which no decoding can take: None once the failure has gone to the unraisable hook.
PyObject* probe_build_unraisable_of_negative_length(PyObject*, PyObject* count_object) {
    const long count = PyLong_AsLong(count_object);
    if (count == -1 && PyErr_Occurred()) return nullptr;
    if (count >= 0 || count < INT32_MIN) {
        PyErr_SetString(PyExc_ValueError, "a negative 32-bit count is needed");
        return nullptr;
    }
    const char16_t unit = u'x';
    PyObject* result = fn_conv_clr_string_to_py_unraisable(&unit, static_cast<int32_t>(count));
    if (result == nullptr && PyErr_Occurred()) {
        PyErr_SetString(PyExc_AssertionError, "an error stayed pending");
        return nullptr;
    }
    if (result == nullptr) Py_RETURN_NONE;
    return result;
}

// type_name(handle): the exchange host's name of a managed object, through the UTF-16 builder.
PyObject* probe_type_name(PyObject*, PyObject* handle_number) {
    void* handle = PyLong_AsVoidPtr(handle_number);
    if (handle == nullptr && PyErr_Occurred()) return nullptr;
    void* name = ExchangeHost::get_instance()->get_type_name(handle);
    if (PyErr_Occurred()) {
        fn_release_u16_buffer(name);
        return nullptr;
    }
    if (name == nullptr) Py_RETURN_NONE;
    const U16Buffer& text = *static_cast<U16Buffer*>(name);
    PyObject* result =
        fn_conv_clr_string_to_py_string(text.data(), static_cast<int32_t>(text.size()));
    fn_release_u16_buffer(name);
    return result;
}

PyMethodDef g_core_methods[] = {
    {"format_error", probe_format_error, METH_O, nullptr},
    {"catch_nothing", probe_catch_nothing, METH_NOARGS, nullptr},
    {"clr_exception", probe_clr_exception, METH_VARARGS, nullptr},
    {"module_init_error", probe_module_init_error, METH_VARARGS, nullptr},
    {"enum_init_error", probe_enum_init_error, METH_VARARGS, nullptr},
    {"import_ref_module", probe_import_ref_module, METH_VARARGS, nullptr},
    {"import_type", probe_import_type, METH_VARARGS, nullptr},
    {"add_type", probe_add_type, METH_O, nullptr},
    {"make_version", probe_make_version, METH_VARARGS, nullptr},
    {"version_compare", probe_version_compare, METH_VARARGS, nullptr},
    {"cast_result", probe_cast_result, METH_VARARGS, nullptr},
    {"is_cast_result", probe_is_cast_result, METH_O, nullptr},
    {"markers", probe_markers, METH_VARARGS, nullptr},
    {"build_str", probe_build_str, METH_O, nullptr},
    {"build_unraisable", probe_build_unraisable, METH_O, nullptr},
    {"build_unraisable_of_negative_length", probe_build_unraisable_of_negative_length, METH_O,
     nullptr},
    {"type_name", probe_type_name, METH_O, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

}  // namespace

const PyMethodDef* const probe_method_groups[] = {
    g_core_methods, probe_number_methods, probe_text_methods, probe_descriptor_methods,
    probe_echo_methods, probe_argument_methods, probe_wrapper_methods,
    probe_stream_methods, probe_protocol_methods, probe_generic_methods, probe_guard_methods,
};

namespace {

// All groups in one table, as the module definition wants it.
std::vector<PyMethodDef> g_all_methods;

PyModuleDef g_probe_module = {
    PyModuleDef_HEAD_INIT, kModuleName, nullptr, -1, nullptr, nullptr, nullptr, nullptr, nullptr,
};

PyMethodDef* collect_methods() {
    if (g_all_methods.empty()) {
        for (const PyMethodDef* group : probe_method_groups) {
            for (; group->ml_name != nullptr; ++group) g_all_methods.push_back(*group);
        }
        g_all_methods.push_back({nullptr, nullptr, 0, nullptr});
    }
    return g_all_methods.data();
}

}  // namespace

PyMODINIT_FUNC PyInit__brevon_probe() {
    fn_intern_identifiers();
    PyObject* vacuon =
        PyShImport_ImportRefModule(kModuleName, "brevon.vacuon", 22, 11, 0, 0);
    if (vacuon == nullptr) {
        PyShlErr_ModulePyInitError(kModuleName, kInitCollectorModule);
        return nullptr;
    }
    Py_DECREF(vacuon);
    g_cast_api = static_cast<const PyShCastOpResultApi*>(PyCapsule_Import(kCastResultCapsuleName, 0));
    if (g_cast_api == nullptr) {
        PyShlErr_CapsuleImportError(kCastResultCapsuleName);
        PyShlErr_ModulePyInitError(kModuleName, kInitCollectorModule);
        return nullptr;
    }
    // The static list lets the managed side build and read Python values (the Echo class).
    ClrHostStartOptions options;
    options.hand_over_callback_lists = true;
    options.static_callbacks = get_all_py_wrapper_callbacks();
    options.generic_callbacks = nullptr;
    if (initialize_clr_host("3.1", "WrpInterop.Brevon.Probe", false, "brevon", "probe", options) <
        0) {
        PyShlErr_ModulePyInitError(kModuleName, kInitHostStart);
        return nullptr;
    }
    g_probe_module.m_methods = collect_methods();
    PyObject* module = PyModule_Create(&g_probe_module);
    if (module == nullptr) {
        PyShlErr_ModulePyInitError(kModuleName, kInitModuleCreation);
        return nullptr;
    }
    const PyShModuleVersion version = {{22, 11, 0, 0}, "22.11.0.0"};
    const PyShModuleVersion threshold = {{22, 6, 0, 0}, "22.6.0.0"};
    if (PyShModule_AddVersionAttributes(module, kModuleName, "_brevon_probe._ModuleVersionType",
                                        version, &threshold) < 0) {
        Py_DECREF(module);
        return nullptr;
    }
    return module;
}
