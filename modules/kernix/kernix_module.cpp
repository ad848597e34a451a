// brevon.kernix: casting, reinterpreting and testing wrapper objects of any module through the
// cast built-ins of their types.
#include "cast_result_api.hpp"
#include "clr_host_start.hpp"
#include "error_bridge.hpp"
#include "identifiers.hpp"
#include "kernix_addon.hpp"
#include "kernix_functions.hpp"
#include "module_helpers.hpp"
#include "version_attr.hpp"

namespace {

constexpr const char* kModuleName = "brevon.kernix";

// CPython takes the first line, up to the "--" marker, as the function's text signature and shows
// only the rest as its docstring. It recognises the signature only if it starts with the name in
// the method table.
PyDoc_STRVAR(kCastDoc,
             "cast(dst_type, obj)\n--\n\n"
             "Casts or converts a wrapper-object to a type\n\n"
             "The function returns a new wrapper-object of 'dst_type' created for the\n"
             "underlying .Net object of the Python object 'obj'. If 'obj' cannot be\n"
             "cast to 'dst_type', an error occurs. Unlike the 'as_of' function, this\n"
             "function converts 'obj' to 'dst_type' with respect to internal methods\n"
             "possibly defined in 'dst_type' for explicit conversions between\n"
             "'dst_type' and the original'obj' type\n\n");

// The order is the reverse of cast: the object comes first and the type second, as kernix_as_of
// reads them.
PyDoc_STRVAR(kAsOfDoc,
             "as_of(obj, dst_type)\n--\n\n"
             "Reinterprets 'obj' as an object of 'dst_type'\n\n"
             "The function returns a new wrapper-object of 'dst_type' created for the\n"
             "underlying .Net object of the Python object 'obj'. If 'obj' cannot be\n"
             "cast to 'dst_type', an error occurs. Unlike the ':func:`cast`' function\n"
             ", this function converts 'obj' to 'dst_type' without regard to internal\n"
             "methods possibly defined in 'dst_type' for explicit conversions between\n"
             "'dst_type'and the original type of 'obj'\n\n");

PyDoc_STRVAR(kIsAssignableDoc,
             "is_assignable(obj, dst_type)\n--\n\n"
             "Returns True if 'obj' can be cast to 'dst_type' with the 'as_of'\n"
             "function, otherwise False\n\n");

PyDoc_STRVAR(kIsTypeofEqDoc,
             "is_typeof_eq(obj, origin_type)\n--\n\n"
             "Returns True if the original wrapper-type of the underlying .Net object\n"
             "of the Python object 'obj' is 'origin_type' otherwise False\n\n");

PyDoc_STRVAR(kTypeOfDoc,
             "type_of(ptype)\n--\n\n"
             "Returns a wrapper-object representing the underlying .Net type for\n"
             "a ptype\n\n");

// METH_FASTCALL functions receive a C array and a count instead of a tuple, so their signature
// differs from PyCFunction and needs the cast. The interpreter does not check that count, so each
// such function must do it before reading args. With METH_O the interpreter itself enforces the
// single argument, and the signature fits as it is.
PyMethodDef g_kernix_methods[] = {
    {"cast", _PyCFunction_CAST(kernix_cast), METH_FASTCALL, kCastDoc},
    {"as_of", _PyCFunction_CAST(kernix_as_of), METH_FASTCALL, kAsOfDoc},
    {"is_assignable", _PyCFunction_CAST(kernix_is_assignable), METH_FASTCALL, kIsAssignableDoc},
    {"is_typeof_eq", _PyCFunction_CAST(kernix_is_typeof_eq), METH_FASTCALL, kIsTypeofEqDoc},
    {"type_of", kernix_type_of, METH_O, kTypeOfDoc},
    {nullptr, nullptr, 0, nullptr},
};

// The size of -1 says that the module keeps its state in C globals, here the type-test pointer and
// the interned names, and so cannot have separate copies per sub-interpreter. The definition must
// be static because the module object keeps pointing at it.
PyModuleDef g_kernix_module = {
    PyModuleDef_HEAD_INIT, kModuleName, nullptr, -1, g_kernix_methods,
    nullptr,               nullptr,     nullptr, nullptr,
};

// Reports the start-up step that failed by its code and gives NULL, so that PyInit_kernix can
// return the call directly.
PyObject* fail(int code) {
    PyShlErr_ModulePyInitError(kModuleName, code);
    return nullptr;
}

// Imports the collector module with the version check and keeps the type test of its cast-result
// capsule; 0, or -1 with an error pending.
int import_collector_module() {
    PyObject* vacuon = PyShImport_ImportRefModule(kModuleName, "brevon.vacuon", 22, 11, 0, 0);
    if (vacuon == nullptr) return -1;
    // The capsule is found by its full name, and that name is the only check on what the pointer
    // refers to. The cast therefore relies on both modules being built with the same layout of
    // PyShCastOpResultApi.
    const auto* table =
        static_cast<const PyShCastOpResultApi*>(PyCapsule_Import(kCastResultCapsuleName, 0));
    // The module reference is not needed for the capsule lookup. Dropping it before the test of
    // table covers success and failure with one release.
    Py_DECREF(vacuon);
    if (table == nullptr) {
        PyShlErr_CapsuleImportError(kCastResultCapsuleName);
        return -1;
    }
    PyShAddOn_AcceptMaintCaps(table);
    return 0;
}

}  // namespace

PyMODINIT_FUNC PyInit_kernix() {
    fn_intern_identifiers();
    // The import and the host start come before the module object exists, so a failure in either
    // has nothing to release here.
    if (import_collector_module() < 0) return fail(kInitCollectorModule);

    // The casting helpers hand over the callbacks up to the object API and need the object host.
    const ClrHostStartOptions options;
    if (initialize_clr_host("3.1", "WrpInterop.Brevon.Kernix", false, "brevon", "kernix", options) <
        0) {
        return fail(kInitHostStart);
    }
    PyObject* module = PyModule_Create(&g_kernix_module);
    if (module == nullptr) return fail(kInitModuleCreation);

    const PyShModuleVersion version = {{22, 11, 0, 0}, "22.11.0.0"};
    const PyShModuleVersion threshold = {{22, 6, 0, 0}, "22.6.0.0"};
    // The steps run left to right and stop at the first failure. PyShAddOn_Init has to succeed
    // before the module is handed out, because the cast functions pass the interned names straight
    // to method calls. Unlike the earlier steps, a failure here does not go through fail, so the
    // error of the failing step is left as it is.
    if (PyShAddOn_Init(module) < 0 ||
        PyShModule_AddVersionAttributes(module, kModuleName, "brevon.kernix._ModuleVersionType",
                                        version, &threshold) < 0) {
        Py_DECREF(module);
        return nullptr;
    }
    return module;
}
