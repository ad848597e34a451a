// _brevon_forms: a test-only hosting module generated from tests/codegen/forms/forms.api, whose
// generic instantiations cover the element forms. It starts like _brevon_scheme and then adds
// `_tamblo` with `_interop` and its generated `_generic` submodule, handing its per-element
// callback table to the host.
#include "_brevon_forms_generic.hpp"
#include "_brevon_forms_glue.hpp"
#include "clr_host_start.hpp"
#include "error_bridge.hpp"
#include "generated_class.hpp"
#include "identifiers.hpp"
#include "module_helpers.hpp"
#include "reflection_capsules.hpp"
#include "static_callbacks.hpp"
#include "tamblo_setup.hpp"
#include "version_attr.hpp"

namespace {

constexpr const char* kModuleName = "_brevon_forms";

PyObject* fail(int code, PyObject* module = nullptr) {
    Py_XDECREF(module);
    PyShlErr_ModulePyInitError(kModuleName, code);
    return nullptr;
}

}  // namespace

PyMODINIT_FUNC PyInit__brevon_forms() {
    fn_intern_identifiers();
    PyObject* vacuon = PyShImport_ImportRefModule(kModuleName, "brevon.vacuon", 22, 11, 0, 0);
    if (vacuon == nullptr) return fail(kInitCollectorModule);
    Py_DECREF(vacuon);
    if (PyShImport_ReflectionConverters(kModuleName) < 0) return fail(kInitDependencyModule);
    if (import_cast_result_api() < 0) return fail(kInitCollectorModule);

    ClrHostStartOptions options;
    options.hand_over_callback_lists = true;
    options.static_callbacks = get_all_py_wrapper_callbacks();
    options.generic_callbacks = get_all_pygn_generic_callbacks();
    if (initialize_clr_host("3.1", "WrpInterop.Brevon.Forms", false, "brevon", "forms", options) <
        0) {
        return fail(kInitHostStart);
    }

    PyObject* module = wrpPy_mlit_F0F0F0F0__brevon_forms();
    if (module == nullptr) return fail(kInitRootNamespace);
    if (wrpPye_mlit_FFFFFFFF_common_wrappers(module, wrpPygn_mlit_FFFFFFFF_generic_wrappers) ==
        nullptr) {
        return fail(kInitTambloSubmodules, module);
    }
    const PyShModuleVersion version = {{22, 11, 0, 0}, "22.11.0.0"};
    const PyShModuleVersion threshold = {{22, 6, 0, 0}, "22.6.0.0"};
    if (PyShModule_AddVersionAttributes(module, kModuleName, "_brevon_forms._ModuleVersionType",
                                        version, &threshold) < 0) {
        Py_DECREF(module);
        return nullptr;
    }
    return module;
}
