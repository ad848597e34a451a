// _brevon_bench: the benchmark module generated from bench/bench.api. It starts the way
// brevon.speculo does: the collector module with its version check, the collector's cast-result
// API, its own host with the static callback list, its namespace, `_tamblo` (whose `_interop` readies
// the stream wrapper type of its stream results) and its version attributes. It imports no
// reflection converters: the benchmark never calls get_type() or the cast built-ins.
#include "_brevon_bench_generic.hpp"
#include "_brevon_bench_glue.hpp"
#include "clr_host_start.hpp"
#include "error_bridge.hpp"
#include "generated_class.hpp"
#include "identifiers.hpp"
#include "module_helpers.hpp"
#include "static_callbacks.hpp"
#include "tamblo_setup.hpp"
#include "version_attr.hpp"

namespace {

constexpr const char* kModuleName = "_brevon_bench";

PyObject* fail(int code, PyObject* module = nullptr) {
    Py_XDECREF(module);
    PyShlErr_ModulePyInitError(kModuleName, code);
    return nullptr;
}

}  // namespace

PyMODINIT_FUNC PyInit__brevon_bench() {
    fn_intern_identifiers();
    PyObject* vacuon = PyShImport_ImportRefModule(kModuleName, "brevon.vacuon", 22, 11, 0, 0);
    if (vacuon == nullptr) return fail(kInitCollectorModule);
    Py_DECREF(vacuon);
    if (import_cast_result_api() < 0) return fail(kInitCollectorModule);

    ClrHostStartOptions options;
    options.hand_over_callback_lists = true;
    options.static_callbacks = get_all_py_wrapper_callbacks();
    options.generic_callbacks = get_all_pygn_generic_callbacks();
    if (initialize_clr_host("3.1", "WrpInterop.Brevon.Bench", false, "brevon", "bench",
                            options) < 0) {
        return fail(kInitHostStart);
    }

    PyObject* module = wrpPy_mlit_BE7C0000__brevon_bench();
    if (module == nullptr) return fail(kInitRootNamespace);
    if (wrpPye_mlit_FFFFFFFF_common_wrappers(module, wrpPygn_mlit_FFFFFFFF_generic_wrappers) ==
        nullptr) {
        return fail(kInitTambloSubmodules, module);
    }
    const PyShModuleVersion version = {{22, 11, 0, 0}, "22.11.0.0"};
    const PyShModuleVersion threshold = {{22, 6, 0, 0}, "22.6.0.0"};
    if (PyShModule_AddVersionAttributes(module, kModuleName, "_brevon_bench._ModuleVersionType",
                                        version, &threshold) < 0) {
        Py_DECREF(module);
        return nullptr;
    }
    return module;
}
