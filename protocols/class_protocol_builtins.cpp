/*
 * Runs the managed type checks and casts of the class kinds by fetching a function pointer from
 * the host table and calling it on a bare handle. The Python-facing functions first run the
 * validity check, so no entry is fetched from a host that failed it, then extract the handle, then
 * make the managed call. An unsuitable object gives False or a failed cast in the first two, but
 * raises in the reinterpreting one.
 */
#include "class_protocol_builtins.hpp"

#include "builtin_entries.hpp"
#include "type_registry.hpp"

bool wrp_class_protocol_assignable(const PyShProtocolInfo& info, void* handle) {
    const auto is_assignable = reinterpret_cast<Btp_IsAssignableInt32>(
        info.host().entry(static_cast<std::size_t>(info.builtins.is_assignable)));
    return is_assignable(handle) != 0;
}

PyObject* wrp_class_protocol_is_assignable(const PyShProtocolInfo& info, PyObject* object) {
    if (wrp_protocol_invalidate(info)) return nullptr;
    void* handle = nullptr;
    if (!fn_conv_py_obj_to_clr_refobj_not_null_handle(object, &handle)) Py_RETURN_FALSE;
    const bool assignable = wrp_class_protocol_assignable(info, handle);
    // The managed call may have raised while still returning a number, and returning a bool with
    // an error pending would break Python's calling convention.
    if (PyErr_Occurred()) return nullptr;
    return PyBool_FromLong(assignable);
}

PyObject* wrp_generic_class_cast_as(const PyShProtocolInfo& info, PyObject* object) {
    if (wrp_protocol_invalidate(info)) return nullptr;
    void* handle = nullptr;
    if (!fn_conv_py_obj_to_clr_refobj_not_null_handle(object, &handle)) return wrp_failed_cast();
    const auto cast_as = reinterpret_cast<Btp_CastAsHandle>(
        info.host().entry(static_cast<std::size_t>(info.builtins.cast_as)));
    void* out = nullptr;
    const int32_t status = cast_as(handle, &out);
    return wrp_protocol_cast_result(info, status, out);
}

PyObject* wrp_class_protocol_reinterpret(const PyShProtocolInfo& info,
                                         std::size_t reinterpret_entry, PyObject* object) {
    if (wrp_protocol_invalidate(info)) return nullptr;
    void* handle = nullptr;
    // The translator is a function pointer that can still be null; that case ends in the same
    // TypeError as a refused object. Whatever error the translator left is cleared so that the
    // message is uniform.
    if (wrpPyl_trancaps_py_to_clr_359C4ED8_Object == nullptr ||
        !wrpPyl_trancaps_py_to_clr_359C4ED8_Object(object, &handle)) {
        PyErr_Clear();
        PyErr_Format(PyExc_TypeError,
                     "_reinterpret_obj() expects a .Net Object argument, got a %.100s object",
                     Py_TYPE(object)->tp_name);
        return nullptr;
    }
    const auto reinterpret =
        reinterpret_cast<Btp_ReInterpretObj>(info.host().entry(reinterpret_entry));
    void* out = nullptr;
    const int32_t status = reinterpret(handle, &out);
    // A nonzero status is success, yet a pending error overrides it. A handle may have been
    // written even so, and it is freed here because no wrapper will take it over.
    if (status == 0 || PyErr_Occurred()) {
        if (out != nullptr) fn_free_clr_handle(out);
        wrp_protocol_ensure_error("btp_ReInterpretObj", status);
        return nullptr;
    }
    return fn_conv_clr_clsobj_to_py_clsobj(out, info.type());
}
