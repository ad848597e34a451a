// brevon.speculo: the managed Type, Enum and Object, which every module's get_type(), _type_of() and
// _as_uni_enum() return, and the capsules through which the other modules convert them.
#include "clr_host_start.hpp"
#include "error_bridge.hpp"
#include "generated_class.hpp"
#include "identifiers.hpp"
#include "module_helpers.hpp"
#include "reflection_capsules.hpp"
#include "speculo_generic.hpp"
#include "speculo_glue.hpp"
#include "static_callbacks.hpp"
#include "tamblo_setup.hpp"
#include "version_attr.hpp"

namespace {

constexpr const char* kModuleName = "brevon.speculo";

PyObject* fail(const char* step_module, int code, PyObject* module = nullptr) {
    Py_XDECREF(module);
    PyShlErr_ModulePyInitError(step_module, code);
    return nullptr;
}

// Inside this module the reflection converters are its own functions.
void use_own_reflection_converters() {
    wrpPyl_convcaps_clr_to_py_C08ECFAB_Type = wrpPy_conv_clr_to_py_C08ECFAB_Type;
    wrpPyl_convcaps_py_to_clr_C08ECFAB_Type = wrpPy_conv_py_to_clr_C08ECFAB_Type;
    wrpPyl_trancaps_py_to_clr_C08ECFAB_Type = wrpPy_tran_py_to_clr_C08ECFAB_Type;
    wrpPyl_trancaps_py_to_clr_359C4ED8_Object = wrpPy_tran_py_to_clr_359C4ED8_Object;
    wrpPyl_convcaps_clr_to_py_359C4ED8_Object = wrpPy_conv_clr_to_py_359C4ED8_Object;
}

}  // namespace

PyMODINIT_FUNC PyInit_speculo() {
    fn_intern_identifiers();
    PyObject* vacuon = PyShImport_ImportRefModule(kModuleName, "brevon.vacuon", 22, 11, 0, 0);
    if (vacuon == nullptr) return fail(kModuleName, kInitCollectorModule);
    Py_DECREF(vacuon);
    if (import_cast_result_api() < 0) return fail(kModuleName, kInitCollectorModule);

    ClrHostStartOptions options;
    options.hand_over_callback_lists = true;
    options.static_callbacks = get_all_py_wrapper_callbacks();
    options.generic_callbacks = get_all_pygn_generic_callbacks();
    if (initialize_clr_host("3.1", "WrpInterop.Brevon.Speculo", false, "brevon", "speculo",
                            options) < 0) {
        return fail(kModuleName, kInitHostStart);
    }
    use_own_reflection_converters();

    PyObject* module = wrpPy_mlit_C6067AD5_speculo();
    if (module == nullptr) return fail(kModuleName, kInitRootNamespace);
    // _tamblo with _interop and _generic (the arrays of Type and String and their iterators).
    if (wrpPye_mlit_FFFFFFFF_common_wrappers(module, wrpPygn_mlit_FFFFFFFF_generic_wrappers) ==
        nullptr) {
        return fail(kModuleName, kInitTambloSubmodules, module);
    }
    const PyShModuleVersion version = {{22, 11, 0, 0}, "22.11.0.0"};
    const PyShModuleVersion threshold = {{22, 6, 0, 0}, "22.6.0.0"};
    if (PyShModule_AddVersionAttributes(module, kModuleName, "brevon.speculo._ModuleVersionType",
                                        version, &threshold) < 0) {
        Py_DECREF(module);
        return nullptr;
    }
    return module;
}
