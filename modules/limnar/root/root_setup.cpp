// The set-up of the root namespace System.Drawing as brevon.limnar: the module, the descriptor
// types, the namespace submodules, then every type readied (the classes of the description, then
// the value types), then what the description publishes (the enumerations, then the classes with
// their markers, registry entries and capsules), then the value types with their capsules.

#include <iterator>

#include "generated_members.hpp"
#include "limnar_glue.hpp"
#include "root_namespace.hpp"
#include "tamblo_setup.hpp"
#include "value_types.hpp"

namespace {

constexpr const char* kModuleName = "brevon.limnar";

PyModuleDef g_definition = wrpPye_plain_module_definition(kModuleName);

// The namespace submodules, in the order they are added.
const PyShSubmodule kSubmodules[] = {
    {"text", wrpPy_mlit_3A1BBD3C_text},
    {"drawing2d", wrpPy_mlit_39D8A1A4_drawing2d},
    {"design", wrpPy_mlit_CD55C243_design},
    {"printing", wrpPy_mlit_AE3B1D40_printing},
    {"imaging", wrpPy_mlit_15548CFB_imaging},
};

}  // namespace

PyObject* wrpPy_mlit_09723943_limnar() {
    PyObject* module = wrpPye_new_plain_module(&g_definition);
    if (module == nullptr) return nullptr;
    if (wrp_add_descriptor_types(module) < 0 ||
        wrp_add_submodules(module, kSubmodules, std::size(kSubmodules)) < 0 ||
        wrpPy_mlct_09723943_limnar(module, wrpPy_limnar_values_ready) < 0 ||
        wrpPy_limnar_values_publish(module) < 0) {
        Py_DECREF(module);
        return nullptr;
    }
    return module;
}
