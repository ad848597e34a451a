// _brevon_spaces: a test-only hosting module generated from tests/spaces/spaces.api and the
// namespace description it names. It starts like _brevon_scheme and adds `_tamblo`, whose
// `_interop` holds the protocol type that the submodule's classes name among their interfaces.
// Path's sliceable indexer needs a length, which the modules take from a collection protocol: here
// it is the object's `count`.
#include "_brevon_spaces_generic.hpp"
#include "_brevon_spaces_glue.hpp"
#include "error_bridge.hpp"
#include "hosting_module.hpp"
#include "identifiers.hpp"
#include "reflection_capsules.hpp"
#include "shapes_glue.hpp"

namespace {

constexpr const char* kModuleName = "_brevon_spaces";

Py_ssize_t path_length(PyObject* self) {
    PyObject* count = PyObject_GetAttrString(self, "count");
    if (count == nullptr) return -1;
    const Py_ssize_t length = PyLong_AsSsize_t(count);
    Py_DECREF(count);
    return length;
}

}  // namespace

PyMODINIT_FUNC PyInit__brevon_spaces() {
    fn_intern_identifiers();
    wrpPy_tyds_5A5E1003_Path.tp_as_sequence->sq_length = path_length;
    if (PyShHosting_ImportCollector(kModuleName) < 0) return nullptr;
    if (PyShImport_ReflectionConverters(kModuleName) < 0) {
        PyShlErr_ModulePyInitError(kModuleName, kInitDependencyModule);
        return nullptr;
    }
    if (PyShHosting_StartHost(kModuleName, "WrpInterop.Brevon.Spaces", "spaces",
                              get_all_pygn_generic_callbacks()) < 0) {
        return nullptr;
    }
    return PyShHosting_Finish(kModuleName, wrpPy_mlit_5A5E0000__brevon_spaces(),
                              wrpPygn_mlit_FFFFFFFF_generic_wrappers);
}
