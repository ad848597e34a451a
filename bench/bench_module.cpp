// _brevon_bench: the benchmark module generated from bench/bench.api. It starts the way
// brevon.speculo does: the collector module with its version check, the collector's cast-result
// API, its own host with the static callback list, its namespace, `_tamblo` (whose `_interop` readies
// the stream wrapper type of its stream results) and its version attributes. It imports no
// reflection converters: the benchmark never calls get_type() or the cast built-ins.
#include "_brevon_bench_generic.hpp"
#include "_brevon_bench_glue.hpp"
#include "hosting_module.hpp"
#include "identifiers.hpp"


namespace {

constexpr const char* kModuleName = "_brevon_bench";

}  // namespace

PyMODINIT_FUNC PyInit__brevon_bench() {
    fn_intern_identifiers();
    if (PyShHosting_ImportCollector(kModuleName) < 0 ||
        PyShHosting_StartHost(kModuleName, "WrpInterop.Brevon.Bench", "bench",
                              get_all_pygn_generic_callbacks()) < 0) {
        return nullptr;
    }
    return PyShHosting_Finish(kModuleName, wrpPy_mlit_BE7C0000__brevon_bench(),
                              wrpPygn_mlit_FFFFFFFF_generic_wrappers);
}
