// _brevon_scheme: a test-only hosting module generated from tests/scheme/scheme.api. It starts the
// way every hosting module past the reflection module does: the collector module, then
// brevon.speculo and the reflection converters from its capsules, the collector's cast-result
// API, its own host with the static callback list, its namespace and its version attributes.
#include "clr_host_start.hpp"
#include "error_bridge.hpp"
#include "generated_class.hpp"
#include "identifiers.hpp"
#include "module_helpers.hpp"
#include "_brevon_scheme_glue.hpp"
#include "reflection_capsules.hpp"
#include "static_callbacks.hpp"
#include "version_attr.hpp"

namespace {

constexpr const char* kModuleName = "_brevon_scheme";

PyObject* fail(int code) {
    PyShlErr_ModulePyInitError(kModuleName, code);
    return nullptr;
}

}  // namespace

PyMODINIT_FUNC PyInit__brevon_scheme() {
    fn_intern_identifiers();
    PyObject* vacuon = PyShImport_ImportRefModule(kModuleName, "brevon.vacuon", 22, 11, 0, 0);
    if (vacuon == nullptr) return fail(kInitCollectorModule);
    Py_DECREF(vacuon);
    if (PyShImport_ReflectionConverters(kModuleName) < 0) return fail(kInitDependencyModule);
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
