// brevon.vacuon: the first hosting module of every process. It starts the runtime, hands the
// managed side the interpreter-lock callbacks, runs the maintenance host until interpreter exit and
// owns the cast-result type.
#include "cast_result.hpp"
#include "clr_host_start.hpp"
#include "error_bridge.hpp"
#include "identifiers.hpp"
#include "maintenance_host.hpp"
#include "version_attr.hpp"

namespace {

constexpr const char* kModuleName = "brevon.vacuon";

PyMethodDef g_vacuon_methods[] = {{nullptr, nullptr, 0, nullptr}};

// The size of -1 declares that the module keeps global state and does not support
// sub-interpreters, in line with the static types and hosts it uses.
PyModuleDef g_vacuon_module = {
    PyModuleDef_HEAD_INIT, kModuleName, nullptr, -1, g_vacuon_methods,
    nullptr,               nullptr,     nullptr, nullptr,
};

}  // namespace

// The order matters: the runtime must be up before the maintenance host can bind its managed entry
// points, and that host needs the module object to add its trigger type to.
PyMODINIT_FUNC PyInit_vacuon() {
    fn_intern_identifiers();
    ClrHostStartOptions options;
    options.bind_object_host = false;
    if (initialize_clr_host("3.1", "Brevon.Vacuon", false, "brevon", "vacuon", options) < 0) {
        PyShlErr_ModulePyInitError(kModuleName, kInitHostStart);
        return nullptr;
    }
    // The second argument is the Python C API version the module is built for; the interpreter
    // warns if it does not match its own.
    PyObject* module = PyModule_Create2(&g_vacuon_module, 1013);
    if (module == nullptr) {
        PyShlErr_ModulePyInitError(kModuleName, kInitModuleCreation);
        return nullptr;
    }
    if (initialize_maintenance_host(module) < 0) {
        PyShlErr_ModulePyInitError(kModuleName, kInitMaintenanceHost);
        Py_DECREF(module);
        return nullptr;
    }
    const PyShModuleVersion version = {{22, 11, 0, 0}, "22.11.0.0"};
    const PyShModuleVersion threshold = {{22, 6, 0, 0}, "22.6.0.0"};
    // From here on a failure only drops the module, because the exit finalizer is already armed
    // and will join the running host.
    if (PyShAddOn_Init(module) < 0 ||
        PyShModule_AddVersionAttributes(module, kModuleName, "brevon.vacuon._ModuleVersionType",
                                        version, &threshold) < 0) {
        Py_DECREF(module);
        return nullptr;
    }
    return module;
}
