/*
 * Runs the shared steps of a hosting module's initialisation: importing the collector module,
 * starting the runtime host, then attaching submodules and version attributes to the root
 * namespace. The import and host steps answer 0 or -1, and their failures go through fail, which
 * raises the error for the step's code. The finishing step owns the root reference and returns it,
 * or null.
 */
#include "hosting_module.hpp"

#include <string>

#include "clr_host_start.hpp"
#include "error_bridge.hpp"
#include "generated_class.hpp"
#include "module_helpers.hpp"
#include "static_callbacks.hpp"
#include "version_attr.hpp"

namespace {

int fail(const char* module_name, int code) {
    PyShlErr_ModulePyInitError(module_name, code);
    return -1;
}

}  // namespace

int PyShHosting_ImportCollector(const char* module_name) {
    PyObject* vacuon = PyShImport_ImportRefModule(module_name, "brevon.vacuon", 22, 11, 0, 0);
    if (vacuon == nullptr) return fail(module_name, kInitCollectorModule);
    const int imported = import_cast_result_api();
    // Dropped before the result is tested, so both outcomes release it.
    Py_DECREF(vacuon);
    return imported < 0 ? fail(module_name, kInitCollectorModule) : 0;
}

int PyShHosting_StartHost(const char* module_name, const char* assembly, const char* domain_suffix,
                          const void* const* generic_callbacks) {
    ClrHostStartOptions options;
    options.hand_over_callback_lists = true;
    options.static_callbacks = get_all_py_wrapper_callbacks();
    options.generic_callbacks = generic_callbacks;
    if (initialize_clr_host("3.1", assembly, false, "brevon", domain_suffix, options) < 0) {
        return fail(module_name, kInitHostStart);
    }
    return 0;
}

PyObject* PyShHosting_Finish(const char* module_name, PyObject* root,
                             PyShGenericSetupFn build_generic) {
    const PyShModuleVersion version = {{22, 11, 0, 0}, "22.11.0.0"};
    return PyShHosting_Finish(module_name, root, build_generic, version);
}

// Takes over the caller's reference to root: each failure after the null test releases it, and
// success hands it back.
PyObject* PyShHosting_Finish(const char* module_name, PyObject* root,
                             PyShGenericSetupFn build_generic, const PyShModuleVersion& version) {
    if (root == nullptr) {
        fail(module_name, kInitRootNamespace);
        return nullptr;
    }
    // A null build_generic skips this step without an error.
    if (build_generic != nullptr &&
        wrpPye_mlit_FFFFFFFF_common_wrappers(root, build_generic) == nullptr) {
        Py_DECREF(root);
        fail(module_name, kInitTambloSubmodules);
        return nullptr;
    }
    const PyShModuleVersion threshold = {{22, 6, 0, 0}, "22.6.0.0"};
    // The version type keeps its name's text for the life of the process; one module per library.
    static const std::string version_type = std::string(module_name) + "._ModuleVersionType";
    // This failure doesn't pass through fail, so the exception reaches the caller as the call left
    // it.
    if (PyShModule_AddVersionAttributes(root, module_name, version_type.c_str(), version,
                                        &threshold) < 0) {
        Py_DECREF(root);
        return nullptr;
    }
    return root;
}
