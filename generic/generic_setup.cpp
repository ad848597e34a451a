#include "generic_setup.hpp"

#include "module_helpers.hpp"
#include "protocol_types.hpp"
#include "tamblo_setup.hpp"
#include "type_registry.hpp"

namespace {

// The interfaces a generic type of the kind implements: for the Array and List kinds the interop
// list, collection and iterable types (and the IList type of the same element where there is one),
// for the IList and ICol kinds the interop iterable type, for the Iter kind the interop disposable
// and iterator types.
int mark(const PyShGenericType& generic) {
    PyTypeObject* type = generic.type();
    switch (generic.kind) {
        case PyShGenericType::Kind::array:
        case PyShGenericType::Kind::list: {
            PyTypeObject* const interfaces[] = {wrpPye_ilist_wrapper_type(), wrpPye_icol_wrapper_type(),
                                                wrpPye_iterable_wrapper_type(),
                                                generic.ilist != nullptr ? generic.ilist() : nullptr};
            return wrpPye_mark_wrapper_type(type, interfaces, generic.ilist != nullptr ? 4 : 3);
        }
        case PyShGenericType::Kind::ilist:
        case PyShGenericType::Kind::icol: {
            PyTypeObject* const interfaces[] = {wrpPye_iterable_wrapper_type()};
            return wrpPye_mark_wrapper_type(type, interfaces, 1);
        }
        case PyShGenericType::Kind::iter:
            break;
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
        if (mark(types[i]) < 0 ||
            PyShModule_AddType(module, type, types[i].short_name) < 0) {
            Py_DECREF(module);
            return nullptr;
        }
    }
    return module;
}
