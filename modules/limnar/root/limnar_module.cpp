// brevon.limnar: the drawing module. Its start-up takes the reflection module's converters, then
// the collector module's cast-result constructor, starts its host with the drawing interop
// assembly, sets up the root namespace and adds `_tamblo` and the version attributes.
#include "clr_host_start.hpp"
#include "error_bridge.hpp"
#include "generated_class.hpp"
#include "identifiers.hpp"
#include "limnar_generic.hpp"
#include "module_helpers.hpp"
#include "reflection_capsules.hpp"
#include "root_namespace.hpp"
#include "static_callbacks.hpp"
#include "tamblo_setup.hpp"
#include "version_attr.hpp"

namespace {

constexpr const char* kModuleName = "brevon.limnar";

PyObject* fail(int code, PyObject* module = nullptr) {
    Py_XDECREF(module);
    PyShlErr_ModulePyInitError(kModuleName, code);
    return nullptr;
}

// brevon.vacuon with the version check, and the cast-result constructor from its capsule; the
// module reference is dropped once the capsule has been read. 0, or -1 with ImportError.
int import_collector() {
    PyObject* vacuon = PyShImport_ImportRefModule(kModuleName, "brevon.vacuon", 22, 11, 0, 0);
    if (vacuon == nullptr) return -1;
    const int result = import_cast_result_api();
    Py_DECREF(vacuon);
    return result;
}

}  // namespace

int wrpPyl_ciap_09723943_limnar() { return PyShImport_ReflectionConverters(kModuleName); }

PyMODINIT_FUNC PyInit_limnar() {
    fn_intern_identifiers();
    // Nothing of this module runs before the reflection converters are in place.
    if (wrpPyl_ciap_09723943_limnar() < 0) return fail(kInitDependencyModule);
    if (import_collector() < 0) return fail(kInitCollectorModule);

    ClrHostStartOptions options;
    options.hand_over_callback_lists = true;
    options.static_callbacks = get_all_py_wrapper_callbacks();
    options.generic_callbacks = get_all_pygn_generic_callbacks();
    if (initialize_clr_host("3.1", "WrpInterop.Brevon.Limnar", false, "brevon", "limnar",
                            options) < 0) {
        return fail(kInitHostStart);
    }

    PyObject* module = wrpPy_mlit_09723943_limnar();
    if (module == nullptr) return fail(kInitRootNamespace);
    // _tamblo with _interop and _generic (the instantiations limnar.api lists).
    if (wrpPye_mlit_FFFFFFFF_common_wrappers(module, wrpPygn_mlit_FFFFFFFF_generic_wrappers) ==
        nullptr) {
        return fail(kInitTambloSubmodules, module);
    }
    const PyShModuleVersion version = {{22, 11, 0, 0}, "22.11.0.0"};
    const PyShModuleVersion threshold = {{22, 6, 0, 0}, "22.6.0.0"};
    if (PyShModule_AddVersionAttributes(module, kModuleName, "brevon.limnar._ModuleVersionType",
                                        version, &threshold) < 0) {
        Py_DECREF(module);
        return nullptr;
    }
    return module;
}
