// _brevon_forms: a test-only hosting module generated from tests/codegen/forms/forms.api, whose
// generic instantiations cover the element forms. It starts like _brevon_scheme and then adds
// `_tamblo` with `_interop` and its generated `_generic` submodule, handing its per-element
// callback table to the host.
#include "_brevon_forms_generic.hpp"
#include "_brevon_forms_glue.hpp"
#include "error_bridge.hpp"
#include "hosting_module.hpp"
#include "identifiers.hpp"
#include "reflection_capsules.hpp"


namespace {

constexpr const char* kModuleName = "_brevon_forms";

}  // namespace

PyMODINIT_FUNC PyInit__brevon_forms() {
    fn_intern_identifiers();
    if (PyShHosting_ImportCollector(kModuleName) < 0) return nullptr;
    if (PyShImport_ReflectionConverters(kModuleName) < 0) {
        PyShlErr_ModulePyInitError(kModuleName, kInitDependencyModule);
        return nullptr;
    }
    if (PyShHosting_StartHost(kModuleName, "WrpInterop.Brevon.Forms", "forms",
                              get_all_pygn_generic_callbacks()) < 0) {
        return nullptr;
    }
    return PyShHosting_Finish(kModuleName, wrpPy_mlit_F0F0F0F0__brevon_forms(),
                              wrpPygn_mlit_FFFFFFFF_generic_wrappers);
}
