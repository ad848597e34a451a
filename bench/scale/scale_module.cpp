// _brevon_scale: the scale benchmark's synthetic module, generated from the description that
// bench/scale_description.py writes. It starts as the benchmark module does: the collector, its own
// host with the generic callbacks, its namespace and `_tamblo` with the generic submodule.
#include "_brevon_scale_generic.hpp"
#include "_brevon_scale_glue.hpp"
#include "hosting_module.hpp"
#include "identifiers.hpp"

namespace {

constexpr const char* kModuleName = "_brevon_scale";

}  // namespace

PyMODINIT_FUNC PyInit__brevon_scale() {
    fn_intern_identifiers();
    if (PyShHosting_ImportCollector(kModuleName) < 0 ||
        PyShHosting_StartHost(kModuleName, "WrpInterop.Brevon.Scale", "scale",
                              get_all_pygn_generic_callbacks()) < 0) {
        return nullptr;
    }
    return PyShHosting_Finish(kModuleName, wrpPy_mlit_5CA1E000__brevon_scale(),
                              wrpPygn_mlit_FFFFFFFF_generic_wrappers);
}
