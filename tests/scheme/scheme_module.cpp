// _brevon_scheme: a test-only hosting module generated from tests/scheme/scheme.api. It starts the
// way every hosting module past the reflection module does: the collector module, then
// brevon.speculo and the Type and Object converters from its capsules, the collector's cast-result
// API, its own host with the static callback list, its namespace and its version attributes.
#include "clr_host_start.hpp"
#include "error_bridge.hpp"
#include "generated_class.hpp"
#include "identifiers.hpp"
#include "module_helpers.hpp"
#include "_brevon_scheme_glue.hpp"
#include "static_callbacks.hpp"
#include "version_attr.hpp"

namespace {

constexpr const char* kModuleName = "_brevon_scheme";
constexpr const char* kTypeCapsule = "brevon.speculo._C_APIT_Type";
constexpr const char* kObjectCapsule = "brevon.speculo._C_APIT_Object";

PyObject* fail(int code) {
    PyShlErr_ModulePyInitError(kModuleName, code);
    return nullptr;
}

// The three entries of a reflection capsule (0 Python to managed, 1 managed to Python, 2 strict
// translation); null with ImportError when the capsule is missing.
void* const* import_capsule(const char* name) {
    auto* const table = static_cast<void* const*>(PyCapsule_Import(name, 0));
    if (table == nullptr) PyShlErr_CapsuleImportError(name);
    return table;
}

// Copies the reflection converters this module's built-ins call; the pointers are never freed.
int import_reflection_converters() {
    void* const* type = import_capsule(kTypeCapsule);
    if (type == nullptr) return -1;
    void* const* object = import_capsule(kObjectCapsule);
    if (object == nullptr) return -1;
    wrpPyl_convcaps_clr_to_py_C08ECFAB_Type = reinterpret_cast<ClrTypeToPyConverter>(type[1]);
    wrpPyl_trancaps_py_to_clr_C08ECFAB_Type = reinterpret_cast<PyShTranslateFn>(type[2]);
    wrpPyl_convcaps_clr_to_py_359C4ED8_Object = reinterpret_cast<PyShClrToPyFn>(object[1]);
    wrpPyl_trancaps_py_to_clr_359C4ED8_Object = reinterpret_cast<PyShTranslateFn>(object[2]);
    return 0;
}

}  // namespace

PyMODINIT_FUNC PyInit__brevon_scheme() {
    fn_intern_identifiers();
    PyObject* vacuon = PyShImport_ImportRefModule(kModuleName, "brevon.vacuon", 22, 11, 0, 0);
    if (vacuon == nullptr) return fail(kInitCollectorModule);
    Py_DECREF(vacuon);
    PyObject* speculo = PyShImport_ImportRefModule(kModuleName, "brevon.speculo", 22, 11, 0, 0);
    if (speculo == nullptr) return fail(kInitDependencyModule);
    Py_DECREF(speculo);
    if (import_reflection_converters() < 0) return fail(kInitDependencyModule);
    if (import_cast_result_api() < 0) return fail(kInitCollectorModule);

    ClrHostStartOptions options;
    options.hand_over_callback_lists = true;
    options.static_callbacks = get_all_py_wrapper_callbacks();
    options.generic_callbacks = nullptr;  // no generic instantiations in this module
    if (initialize_clr_host("3.1", "WrpInterop.Brevon.Scheme", false, "brevon", "scheme",
                            options) < 0) {
        return fail(kInitHostStart);
    }

    PyObject* module = wrpPy_mlit_5C4E3E00__brevon_scheme();
    if (module == nullptr) return fail(kInitRootNamespace);
    const PyShModuleVersion version = {{22, 11, 0, 0}, "22.11.0.0"};
    const PyShModuleVersion threshold = {{22, 6, 0, 0}, "22.6.0.0"};
    if (PyShModule_AddVersionAttributes(module, kModuleName, "_brevon_scheme._ModuleVersionType",
                                        version, &threshold) < 0) {
        Py_DECREF(module);
        return nullptr;
    }
    return module;
}
