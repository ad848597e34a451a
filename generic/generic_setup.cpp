#include "generic_setup.hpp"

#include <set>
#include <string>

#include "error_bridge.hpp"
#include "module_helpers.hpp"
#include "protocol_types.hpp"
#include "tamblo_setup.hpp"
#include "type_registry.hpp"

namespace {

const char* lasting_name(const std::string& name) {
    static auto* names = new std::set<std::string>();
    return names->insert(name).first->c_str();
}

int fail_type(int code, PyTypeObject* type) {
    PyShlErr_TypeInitializationInternalError(code, type->tp_name);
    return -1;
}

int mark(PyTypeObject* type, PyShGenericType::Kind kind) {
    bool additional = false;
    bool implicit = false;
    if (kind == PyShGenericType::Kind::array) {
        additional = fn_set_additional_ifcs_markattr(type, 3, wrpPye_ilist_wrapper_type(),
                                                     wrpPye_icol_wrapper_type(),
                                                     wrpPye_iterable_wrapper_type());
        implicit = additional && fn_set_implicit_ifcs_markattr(type, 3, wrpPye_ilist_wrapper_type(),
                                                               wrpPye_icol_wrapper_type(),
                                                               wrpPye_iterable_wrapper_type());
    } else {
        additional = fn_set_additional_ifcs_markattr(type, 2, wrpPye_idisposable_wrapper_type(),
                                                     wrpPye_iter_wrapper_type(), nullptr);
        implicit = additional && fn_set_implicit_ifcs_markattr(type, 2,
                                                               wrpPye_idisposable_wrapper_type(),
                                                               wrpPye_iter_wrapper_type(), nullptr);
    }
    if (!additional) return fail_type(kInitAdditionalInterfacesMarker, type);
    if (!implicit) return fail_type(kInitImplicitInterfacesMarker, type);
    if (!fn_set_obj_type_host_markattr(type)) return fail_type(kInitHostMarker, type);
    if (!fn_set_castable_type_markattr(type, Py_None)) return fail_type(kInitCastableMarker, type);
    return 0;
}

}  // namespace

PyObject* wrpPygn_build_generic_module(PyModuleDef* definition, const PyShGenericType* types,
                                       std::size_t count) {
    PyObject* module = wrpPye_new_plain_module(definition);
    if (module == nullptr) return nullptr;
    for (std::size_t i = 0; i < count; ++i) {
        PyTypeObject* type = types[i].type();
        if ((type->tp_flags & Py_TPFLAGS_READY) != 0) continue;
        type->tp_name =
            lasting_name(std::string(definition->m_name) + "." + types[i].short_name);
        if (PyType_Ready(type) < 0) {
            fail_type(kInitReadyType, type);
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
