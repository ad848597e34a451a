// brevon.speculo: the managed Type, Enum and Object, which every module's get_type(), _type_of() and
// _as_uni_enum() return, and the capsules through which the other modules convert them.
#include "generated_class.hpp"
#include "hosting_module.hpp"
#include "identifiers.hpp"
#include "reflection_capsules.hpp"
#include "speculo_generic.hpp"
#include "speculo_glue.hpp"

namespace {

constexpr const char* kModuleName = "brevon.speculo";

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
    if (PyShHosting_ImportCollector(kModuleName) < 0 ||
        PyShHosting_StartHost(kModuleName, "WrpInterop.Brevon.Speculo", "speculo",
                              get_all_pygn_generic_callbacks()) < 0) {
        return nullptr;
    }
    use_own_reflection_converters();
    // _tamblo with _interop and _generic (the arrays of Type and String and their iterators).
    return PyShHosting_Finish(kModuleName, wrpPy_mlit_C6067AD5_speculo(),
                              wrpPygn_mlit_FFFFFFFF_generic_wrappers);
}
