// brevon.quorvel: the 3D module. Its start-up takes the drawing module's and the reflection
// module's converters, then the collector module's cast-result constructor, starts its host with
// the 3D interop assembly, sets up the root namespace and adds `_tamblo` and the version
// attributes (22.12.0.0).
#include "drawing_capsules.hpp"
#include "error_bridge.hpp"
#include "hosting_module.hpp"
#include "identifiers.hpp"
#include "quorvel_generic.hpp"
#include "reflection_capsules.hpp"
#include "root_namespace.hpp"

namespace {

constexpr const char* kModuleName = "brevon.quorvel";

}  // namespace

int wrpPyl_ciap_1A881341_quorvel() {
    if (PyShImport_DrawingConverters(kModuleName) < 0) return -1;
    return PyShImport_ReflectionConverters(kModuleName);
}

PyMODINIT_FUNC PyInit_quorvel() {
    fn_intern_identifiers();
    // Nothing of this module runs before the drawing and reflection converters are in place.
    if (wrpPyl_ciap_1A881341_quorvel() < 0) {
        PyShlErr_ModulePyInitError(kModuleName, kInitDependencyModule);
        return nullptr;
    }
    if (PyShHosting_ImportCollector(kModuleName) < 0 ||
        PyShHosting_StartHost(kModuleName, "WrpInterop.Brevon.Quorvel", "quorvel",
                              get_all_pygn_generic_callbacks()) < 0) {
        return nullptr;
    }
    const PyShModuleVersion version = {{22, 12, 0, 0}, "22.12.0.0"};
    return PyShHosting_Finish(kModuleName, wrpPy_mlit_1A881341_quorvel(),
                              wrpPygn_mlit_FFFFFFFF_generic_wrappers, version);
}
