// brevon.fluxet: the I/O module. It hosts no managed runtime and calls no managed code; it offers
// BufferStream, which the stream converters of the other modules accept as a stream, and the
// FileAccess, FileMode and SeekOrigin enumerations.
#include "buffer_stream.hpp"
#include "error_bridge.hpp"
#include "identifiers.hpp"
#include "io_enumerations.hpp"
#include "module_helpers.hpp"
#include "version_attr.hpp"

namespace {

constexpr const char* kModuleName = "brevon.fluxet";

PyModuleDef g_fluxet_module = {
    PyModuleDef_HEAD_INIT, kModuleName, nullptr, -1, nullptr, nullptr, nullptr, nullptr, nullptr,
};

// Builds each enumeration (-1013) and adds it under its class name (-1014); 0 or -1.
int add_enumerations(PyObject* module) {
    for (const IoEnumeration& enumeration : kIoEnumerations) {
        PyObject* enum_class = build_io_enumeration(enumeration, kModuleName);
        if (enum_class == nullptr) {
            PyShlErr_TypeInitializationInternalError(kInitCreateEnum, enumeration.full_name);
            return -1;
        }
        if (PyModule_AddObject(module, enumeration.name, enum_class) < 0) {
            Py_DECREF(enum_class);
            PyShlErr_TypeInitializationInternalError(kInitAddType, kModuleName,
                                                     enumeration.full_name);
            return -1;
        }
    }
    return 0;
}

}  // namespace

PyMODINIT_FUNC PyInit_fluxet() {
    fn_intern_identifiers();
    PyObject* module = PyModule_Create2(&g_fluxet_module, 1013);
    if (module == nullptr) {
        PyShlErr_ModuleInitializationInternalError(kInitModuleCreation, kModuleName);
        return nullptr;
    }
    const PyShModuleVersion version = {{22, 11, 0, 0}, "22.11.0.0"};
    if (PyShModule_AddType(module, PyShlBufferStream_GetType(), "BufferStream") < 0 ||
        add_enumerations(module) < 0 ||
        PyShModule_AddVersionAttributes(module, kModuleName, "brevon.fluxet._ModuleVersionType",
                                        version, nullptr) < 0) {
        Py_DECREF(module);
        return nullptr;
    }
    return module;
}
