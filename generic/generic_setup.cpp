#include "generic_setup.hpp"

#include "module_helpers.hpp"
#include "protocol_types.hpp"
#include "tamblo_setup.hpp"
#include "type_registry.hpp"

namespace {

// The interop interfaces a generic type of the kind implements.
int mark(PyTypeObject* type, PyShGenericType::Kind kind) {
    if (kind == PyShGenericType::Kind::array) {
        PyTypeObject* const interfaces[] = {wrpPye_ilist_wrapper_type(), wrpPye_icol_wrapper_type(),
                                            wrpPye_iterable_wrapper_type()};
        return wrpPye_mark_wrapper_type(type, interfaces, 3);
    }
    PyTypeObject* const interfaces[] = {wrpPye_idisposable_wrapper_type(), wrpPye_iter_wrapper_type()};
    return wrpPye_mark_wrapper_type(type, interfaces, 2);
}

}  // namespace

PyObject* wrpPygn_build_generic_module(PyModuleDef* definition, const PyShGenericType* types,
                                       std::size_t count) {
    PyObject* module = wrpPye_new_plain_module(definition);
    if (module == nullptr) return nullptr;
    for (std::size_t i = 0; i < count; ++i) {
        if (wrpPye_ready_named_type(types[i].type(), definition->m_name, types[i].short_name) < 0) {
            Py_DECREF(module);
            return nullptr;
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        PyTypeObject* type = types[i].type();
        if (mark(type, types[i].kind) < 0 ||
            PyShModule_AddType(module, type, types[i].short_name) < 0) {
            Py_DECREF(module);
            return nullptr;
        }
    }
    return module;
}
