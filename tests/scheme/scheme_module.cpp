// _brevon_scheme: a test-only hosting module generated from tests/scheme/scheme.api. It starts the
// way every hosting module past the reflection module does: the collector module, then
// brevon.speculo and the reflection converters from its capsules, the collector's cast-result
// API, its own host with the static callback list, its namespace and its version attributes.
#include "_brevon_scheme_glue.hpp"
#include "error_bridge.hpp"
#include "hosting_module.hpp"
#include "identifiers.hpp"
#include "reflection_capsules.hpp"


namespace {

constexpr const char* kModuleName = "_brevon_scheme";

}  // namespace

PyMODINIT_FUNC PyInit__brevon_scheme() {
    fn_intern_identifiers();
    if (PyShHosting_ImportCollector(kModuleName) < 0) return nullptr;
    if (PyShImport_ReflectionConverters(kModuleName) < 0) {
        PyShlErr_ModulePyInitError(kModuleName, kInitDependencyModule);
        return nullptr;
    }
    // No generic instantiations and no `_tamblo` in this module.
    if (PyShHosting_StartHost(kModuleName, "WrpInterop.Brevon.Scheme", "scheme", nullptr) < 0) {
        return nullptr;
    }
    return PyShHosting_Finish(kModuleName, wrpPy_mlit_5C4E3E00__brevon_scheme(), nullptr);
}
