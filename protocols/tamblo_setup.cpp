/*
 * Builds the `_tamblo` tree under a class-wrapping module and prepares the wrapper types in it.
 * The common set-up attaches an empty `_tamblo` first, then adds `_interop`, filled from a fixed
 * table of types, and `_generic`, made by the caller's function. A table row is named and readied,
 * marked if it is a wrapper, and then added to `_interop`. The first failure ends the set-up and
 * travels up as -1 or NULL.
 */
#include "tamblo_setup.hpp"

#include <array>
#include <set>
#include <string>

#include "error_bridge.hpp"
#include "module_helpers.hpp"
#include "protocol_types.hpp"

namespace {

// One type of `_interop`.
struct InteropType {
    const char* attribute;
    PyTypeObject* (*type)();
    // A protocol wrapper: marked as a class wrapper and castable. The buffer view is only readied
    // and added.
    bool wrapper;
    // The protocol types it builds on: its additional and its implicit interfaces.
    std::array<PyTypeObject* (*)(), 3> interfaces;
};

// The types of `_interop` in the order of the set-up.
const InteropType kInteropTypes[] = {
    {"_IDisposableWrapper", wrpPye_idisposable_wrapper_type, true, {}},
    {"_IterWrapper", wrpPye_iter_wrapper_type, true, {}},
    {"_IterableWrapper", wrpPye_iterable_wrapper_type, true, {}},
    {"_IColWrapper", wrpPye_icol_wrapper_type, true, {wrpPye_iterable_wrapper_type}},
    {"_IListWrapper", wrpPye_ilist_wrapper_type, true,
     {wrpPye_iterable_wrapper_type, wrpPye_icol_wrapper_type}},
    {"_RoColBaseWrapper", wrpPye_rocolbase_wrapper_type, true,
     {wrpPye_iterable_wrapper_type, wrpPye_icol_wrapper_type}},
    {"_ColBaseWrapper", wrpPye_colbase_wrapper_type, true,
     {wrpPye_iterable_wrapper_type, wrpPye_icol_wrapper_type, wrpPye_ilist_wrapper_type}},
    {"_ArrayWrapper", wrpPye_array_wrapper_type, true,
     {wrpPye_iterable_wrapper_type, wrpPye_icol_wrapper_type, wrpPye_ilist_wrapper_type}},
    {"_ArrListWrapper", wrpPye_arrlist_wrapper_type, true,
     {wrpPye_iterable_wrapper_type, wrpPye_icol_wrapper_type, wrpPye_ilist_wrapper_type}},
    {"_ShlBufferView", wrpPye_shlbuffer_view_type, false, {}},
    {"_StreamWrapper", wrpPye_stream_wrapper_type, true, {wrpPye_idisposable_wrapper_type}},
};

// Names that types and module definitions point to for the life of the process.
const char* lasting_name(const std::string& name) {
    // The set is never freed, so the pointers stay valid even during process exit. Its nodes do
    // not move on later inserts, and a repeated name gives back the pointer of the first copy.
    static auto* names = new std::set<std::string>();
    return names->insert(name).first->c_str();
}

int fail_type(int code, PyTypeObject* type) {
    PyShlErr_TypeInitializationInternalError(code, type->tp_name);
    return -1;
}

// Names and readies the type, marks it and adds it to `_interop`.
int publish(PyObject* interop, const char* interop_name, const InteropType& row) {
    PyTypeObject* type = row.type();
    // A type that is ready already passes with 0 and keeps its earlier name, but is still marked
    // and added below.
    if (wrpPye_ready_named_type(type, interop_name, row.attribute) < 0) return -1;
    if (row.wrapper) {
        PyTypeObject* interfaces[3] = {};
        int count = 0;
        for (auto interface : row.interfaces) {
            // Places a row leaves out are null and are skipped: `_IColWrapper` ends with count 1,
            // `_ArrayWrapper` with 3.
            if (interface != nullptr) interfaces[count++] = interface();
        }
        if (wrpPye_mark_wrapper_type(type, interfaces, count) < 0) return -1;
    }
    return PyShModule_AddType(interop, type, row.attribute);
}

// Adds `child` (taken over) to `parent` under `attribute`; 0, or -1 with ImportError -1002.
int add_submodule(PyObject* parent, const char* parent_name, PyObject* child, const char* attribute) {
    // A builder that failed hands its null straight in; its own error is kept and nothing is
    // added.
    if (child == nullptr) return -1;
    // PyModule_AddObject takes the reference over only on success. After a failure the child is
    // released here, and only once its name has been reported, because that text belongs to the
    // child.
    if (PyModule_AddObject(parent, attribute, child) < 0) {
        const char* child_name = PyModule_GetName(child);
        if (child_name == nullptr) {
            PyErr_Clear();
            child_name = attribute;
        }
        PyShlErr_ModuleInitializationInternalError(kInitAddSubmodule, parent_name, child_name);
        Py_DECREF(child);
        return -1;
    }
    return 0;
}

}  // namespace

PyModuleDef wrpPye_plain_module_definition(const char* name) {
    return {PyModuleDef_HEAD_INIT, name, nullptr, -1, nullptr, nullptr, nullptr, nullptr, nullptr};
}

PyObject* wrpPye_new_plain_module(PyModuleDef* definition) {
    PyObject* module = PyModule_Create2(definition, 1013);
    if (module == nullptr) {
        PyShlErr_ModuleInitializationInternalError(kInitCreateSubmodule, definition->m_name);
    }
    return module;
}

PyObject* wrpPye_mlit_FFFFFFFF_interop_wrappers(const char* hosting_module_name) {
    // The module object keeps a pointer to its definition, so the definition must be static. The
    // null name is replaced before the module is created.
    static PyModuleDef definition = wrpPye_plain_module_definition(nullptr);
    definition.m_name = lasting_name(std::string(hosting_module_name) + "._tamblo._interop");
    PyObject* interop = wrpPye_new_plain_module(&definition);
    if (interop == nullptr) return nullptr;
    // The interfaces a row names stand in earlier rows, so they are ready before they are passed
    // to the markers. A new row must keep to that order.
    for (const InteropType& row : kInteropTypes) {
        if (publish(interop, definition.m_name, row) < 0) {
            Py_DECREF(interop);
            return nullptr;
        }
    }
    return interop;
}

PyObject* wrpPye_mlit_FFFFFFFF_common_wrappers(PyObject* module, PyShGenericSetupFn build_generic) {
    const char* module_name = PyModule_GetName(module);
    if (module_name == nullptr) {
        PyShlErr_ModuleInitializationInternalError(kInitCreateSubmodule, "_tamblo");
        return nullptr;
    }
    static PyModuleDef definition = wrpPye_plain_module_definition(nullptr);
    definition.m_name = lasting_name(std::string(module_name) + "._tamblo");
    PyObject* tamblo = wrpPye_new_plain_module(&definition);
    if (tamblo == nullptr) return nullptr;
    // On failure the reference is still held here and must be dropped; on success it has passed to
    // `module`.
    if (PyModule_AddObject(module, "_tamblo", tamblo) < 0) {
        PyShlErr_ModuleInitializationInternalError(kInitAddSubmodule, module_name, definition.m_name);
        Py_DECREF(tamblo);
        return nullptr;
    }
    // From here on the module owns `_tamblo`.
    if (add_submodule(tamblo, definition.m_name, wrpPye_mlit_FFFFFFFF_interop_wrappers(module_name),
                      "_interop") < 0 ||
        add_submodule(tamblo, definition.m_name, build_generic(), "_generic") < 0) {
        // `_tamblo` is not released here, since that would drop the reference `module` holds. When
        // `_interop` fails, build_generic() is not called at all.
        return nullptr;
    }
    return tamblo;
}

int wrpPye_ready_named_type(PyTypeObject* type, const char* module_name, const char* attribute) {
    if ((type->tp_flags & Py_TPFLAGS_READY) != 0) return 0;
    // The name must be set before PyType_Ready, and fail_type() reports it too. For a static type
    // Python takes `__module__` from the text before the last dot and `__name__` from the rest.
    type->tp_name = lasting_name(std::string(module_name) + "." + attribute);
    return PyType_Ready(type) < 0 ? fail_type(kInitReadyType, type) : 0;
}

int wrpPye_mark_wrapper_type(PyTypeObject* type, PyTypeObject* const* interfaces, int count) {
    if (count > 0) {
        // The markers take a count and exactly four types, so unused places go in as null: one
        // interface gives count 1 and three nulls.
        PyTypeObject* set[4] = {};
        for (int k = 0; k < count && k < 4; ++k) set[k] = interfaces[k];
        if (!fn_set_additional_ifcs_markattr(type, count, set[0], set[1], set[2], set[3])) {
            return fail_type(kInitAdditionalInterfacesMarker, type);
        }
        if (!fn_set_implicit_ifcs_markattr(type, count, set[0], set[1], set[2], set[3])) {
            return fail_type(kInitImplicitInterfacesMarker, type);
        }
    }
    // A type without interfaces, such as `_IterWrapper`, gets only this marker and the next.
    if (!fn_set_obj_type_host_markattr(type)) return fail_type(kInitHostMarker, type);
    if (!fn_set_castable_type_markattr(type, Py_None)) return fail_type(kInitCastableMarker, type);
    return 0;
}
