// brevon.limnar: the drawing module. Its start-up takes the reflection module's converters, then
// the collector module's cast-result constructor, starts its host with the drawing interop
// assembly, sets up the root namespace and adds `_tamblo` and the version attributes.
#include "error_bridge.hpp"
#include "hosting_module.hpp"
#include "identifiers.hpp"
#include "limnar_generic.hpp"
#include "reflection_capsules.hpp"
#include "root_namespace.hpp"

namespace {

constexpr const char* kModuleName = "brevon.limnar";

}  // namespace

int wrpPyl_ciap_09723943_limnar() { return PyShImport_ReflectionConverters(kModuleName); }

PyMODINIT_FUNC PyInit_limnar() {
    fn_intern_identifiers();
    // Nothing of this module runs before the reflection converters are in place.
    if (wrpPyl_ciap_09723943_limnar() < 0) {
        PyShlErr_ModulePyInitError(kModuleName, kInitDependencyModule);
        return nullptr;
    }
    if (PyShHosting_ImportCollector(kModuleName) < 0 ||
        PyShHosting_StartHost(kModuleName, "WrpInterop.Brevon.Limnar", "limnar",
                              get_all_pygn_generic_callbacks()) < 0) {
        return nullptr;
    }
    // _tamblo with _interop and _generic (the instantiations limnar.api lists).
    return PyShHosting_Finish(kModuleName, wrpPy_mlit_09723943_limnar(),
                              wrpPygn_mlit_FFFFFFFF_generic_wrappers);
}
