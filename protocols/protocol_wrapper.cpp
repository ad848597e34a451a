/*
 * Carries out the casts, comparisons, argument conversion and validity checks that the protocol
 * wrapper types share. Each operation on a particular protocol takes its PyShProtocolInfo, which
 * supplies the type, the state, the host's entry table and the positions of the built-in entries.
 * Managed entries are called by position through builtin(), after wrp_protocol_invalidate has
 * found the type valid. Afterwards both the status and the pending Python error are examined,
 * since either can report a failure. A cast that merely does not apply gives an ordinary
 * failed-cast result, while a real failure returns NULL or a failure code with an error pending.
 */
#include "protocol_wrapper.hpp"

#include "identifiers.hpp"
#include "module_helpers.hpp"
#include "protocol_entries.hpp"
#include "type_registry.hpp"

bool wrp_host_not_valid(const GeneratedHostTable& host, std::string* message) {
    // `message` may be null when the caller wants only the answer, and it is left unchanged when
    // the host is valid.
    if (!host.is_not_valid()) return false;
    if (message != nullptr) *message = host.error_msg();
    return true;
}

bool wrp_protocol_invalidate(const PyShProtocolInfo& info) { return raise_if_invalid(info.state()); }

void wrp_protocol_ensure_error(const char* what, long status) {
    if (!PyErr_Occurred()) {
        PyErr_Format(PyExc_SystemError, "%s failed with status %ld and no error", what, status);
    }
}

namespace {

// The cast is unchecked: Function must match the signature of the entry at `index`, and the host
// must have bound completely, or the pointer is not usable.
template <typename Function>
Function builtin(const PyShProtocolInfo& info, short index) {
    return reinterpret_cast<Function>(info.host().entry(static_cast<std::size_t>(index)));
}

PyObject* failed_cast() { return wrp_failed_cast(); }
PyObject* wrap_type_handle(void* type_handle) { return wrp_wrap_type_handle(type_handle); }

// Whether the managed side deems the two protocol types of the same prototype: 1 yes, 0 no, -1
// with an error pending. `type` is the Python Type of the other operand's class.
int same_proto_type(const PyShProtocolInfo& info, PyObject* type) {
    void* type_handle = nullptr;
    // The converter is itself a pointer that may be null, so it is tested before the call. The
    // TypeError below is set only when no other error is pending.
    if (wrpPyl_trancaps_py_to_clr_C08ECFAB_Type == nullptr ||
        !wrpPyl_trancaps_py_to_clr_C08ECFAB_Type(type, &type_handle)) {
        if (!PyErr_Occurred()) {
            PyErr_Format(PyExc_TypeError, "_type_of() of '%.100s' gave no .Net Type",
                         Py_TYPE(type)->tp_name);
        }
        return -1;
    }
    if (wrp_protocol_invalidate(info)) return -1;
    const int32_t same =
        builtin<Btp_AreSameProtoType>(info, info.builtins.are_same_proto_type)(type_handle);
    // A managed exception can accompany a non-negative answer, so the pending error is tested too.
    if (same < 0 || PyErr_Occurred()) {
        wrp_protocol_ensure_error("btp_AreSameProtoType", same);
        return -1;
    }
    return same > 0 ? 1 : 0;
}

// The source of a cast: None passes a null handle when `none_casts`, else it is no wrapper.
PyObject* cast_with(const PyShProtocolInfo& info, short entry, PyObject* object,
                    bool none_casts = true) {
    if (wrp_protocol_invalidate(info)) return nullptr;
    VariantArg source{0, nullptr};
    const int converted = none_casts ? fn_conv_py_obj_to_clr_gen_handle(object, &source)
                                     : fn_conv_py_obj_to_clr_gen_not_null_handle(object, &source);
    // An object the converter does not accept yields a failed-cast result here, without a managed
    // call.
    if (!converted) return failed_cast();
    void* out = nullptr;
    const int32_t status = builtin<ProtoBtp_Cast>(info, entry)(&source, &out);
    return wrp_protocol_cast_result(info, status, out);
}

// The managed answer whether a wrapper's object is assignable to the protocol: 1, 0, or -1 with an
// error pending.
int assignable(const PyShProtocolInfo& info, VariantArg* candidate) {
    // The caller must have checked validity first. Any non-zero answer without an error becomes 1,
    // so -1 from this function means only a pending error.
    const int32_t answer = builtin<ProtoBtp_IsAssignable>(info, info.builtins.is_assignable)(candidate);
    if (PyErr_Occurred()) return -1;
    return answer != 0 ? 1 : 0;
}

}  // namespace

PyObject* wrp_protocol_cast_result(const PyShProtocolInfo& info, int32_t status, void* out) {
    if (status == 0 || status == -1 || PyErr_Occurred()) {
        // No Python object will take over a handle written alongside a failure, so it is freed
        // here.
        if (out != nullptr) fn_free_clr_handle(out);
        // Status 0 alone is a cast that does not apply. Status 0 with an error pending, or status
        // -1, goes on to return NULL.
        if (status == 0 && !PyErr_Occurred()) return failed_cast();
        wrp_protocol_ensure_error("the cast", status);
        return nullptr;
    }
    PyObject* item = fn_conv_clr_clsobj_to_py_clsobj(out, info.type());
    if (item == nullptr) return nullptr;
    PyObject* result = g_cast_result_api.create(status, item);
    // Drops this function's own reference, whether or not create succeeded.
    Py_DECREF(item);
    return result;
}

PyObject* wrp_protocol_richcompare(const PyShProtocolInfo& info, PyObject* self, PyObject* other,
                                   int op) {
    PyObject* other_type = reinterpret_cast<PyObject*>(Py_TYPE(other));
    // The marker is looked up on the class, not the instance. NotImplemented lets Python try the
    // other operand's comparison.
    if (!PyObject_HasAttr(other_type, PyWrpIdMarkattr_BrevonClrCastableObj)) Py_RETURN_NOTIMPLEMENTED;
    PyObject* type = PyObject_CallMethodNoArgs(other_type, PyWrpIdCastMeth_TypeOf);
    if (type == nullptr) return nullptr;
    const int same = same_proto_type(info, type);
    // Released only now, because same_proto_type reads the Type out of this object, and before the
    // branches so that each path drops it.
    Py_DECREF(type);
    if (same < 0) return nullptr;
    // A class written in Python may carry the marker and a _type_of(); its instances hold no
    // handle to compare.
    int kind = 0;
    if (same == 0 || !fn_is_any_module_clr_instance(other, &kind)) Py_RETURN_NOTIMPLEMENTED;
    return wrapClrObject_tp_richcompare(clr_handle(self), clr_handle(other), op);
}

PyObject* wrp_protocol_type_of(const PyShProtocolInfo& info) {
    if (wrp_protocol_invalidate(info)) return nullptr;
    void* type_handle = nullptr;
    const int32_t status = builtin<ProtoBtp_TypeOf>(info, info.builtins.type_of)(&type_handle);
    // For this entry 0 means failure, unlike the casts, where it means that the cast does not
    // apply.
    if (status == 0 || PyErr_Occurred()) {
        if (type_handle != nullptr) fn_free_clr_handle(type_handle);
        wrp_protocol_ensure_error("btp_TypeOf", status);
        return nullptr;
    }
    return wrap_type_handle(type_handle);
}

PyObject* wrp_protocol_cast_to(const PyShProtocolInfo& info, PyObject* object) {
    return cast_with(info, info.builtins.cast_to, object);
}

PyObject* wrp_protocol_cast_as(const PyShProtocolInfo& info, PyObject* object) {
    return cast_with(info, info.builtins.cast_as, object);
}

PyObject* wrp_generic_cast_as(const PyShProtocolInfo& info, PyObject* object) {
    return cast_with(info, info.builtins.cast_as, object, /*none_casts=*/false);
}

// The result is fixed and needs no info, so no validity check or managed call takes place.
PyObject* wrp_protocol_cast_from() { return failed_cast(); }

PyObject* wrp_protocol_is_assignable(const PyShProtocolInfo& info, PyObject* object) {
    // Checked before the object is looked at, so an invalid type raises even for an object that
    // would give False, such as None.
    if (wrp_protocol_invalidate(info)) return nullptr;
    VariantArg candidate{0, nullptr};
    if (!fn_conv_py_obj_to_clr_gen_not_null_handle(object, &candidate)) Py_RETURN_FALSE;
    const int answer = assignable(info, &candidate);
    if (answer < 0) return nullptr;
    return PyBool_FromLong(answer);
}

PyObject* wrp_protocol_refuse_reinterpret(const PyShProtocolInfo& info, PyObject* object) {
    PyErr_Format(PyExc_TypeError, "cannot convert from  '%.100s' to '%.100s'",
                 Py_TYPE(object)->tp_name, info.type()->tp_name);
    return nullptr;
}

// Goes from the cheapest test to the dearest: None, the exact type, a marked class of this module,
// then the managed question. `target` is written only on success.
int wrp_protocol_convert(const PyShProtocolInfo& info, PyObject* object, VariantArg* target) {
    if (object == Py_None) {
        target->kind = 0;
        target->value = nullptr;
        return 1;
    }
    PyTypeObject* type = info.type();
    // An exact comparison is enough, since these types do not allow subclassing.
    if (Py_TYPE(object) == type) {
        target->kind = 0;
        target->value = clr_handle(object);
        return 1;
    }
    int kind = 0;
    // The marker attribute for this type spares a marked class the managed call.
    if (fn_is_this_module_clr_instance(object, &kind) &&
        fn_contains_additional_ifc_markattr(object, type)) {
        target->kind = kind;
        target->value = clr_handle(object);
        return 1;
    }
    VariantArg candidate{0, nullptr};
    if (fn_conv_py_obj_to_clr_gen_not_null_handle(object, &candidate)) {
        // Validity matters only from here on, as the paths above make no managed call.
        if (wrp_protocol_invalidate(info)) return 0;
        const int answer = assignable(info, &candidate);
        if (answer < 0) return 0;
        if (answer == 1) {
            *target = candidate;
            return 1;
        }
    } else if (info.fallback != nullptr) {
        // Reached only by objects that are no wrapper; a wrapper that is not assignable goes
        // straight to the TypeError. With lend_as_python_list as the fallback, a list gives kind 2
        // and a tuple kind 3. The object is lent without a new reference, so the caller must keep
        // it alive while `target` is in use.
        if (const int32_t lent_kind = info.fallback(object)) {
            target->kind = lent_kind;
            target->value = object;
            return 1;
        }
    }
    // `cannot_build` serves as the format string, so it must hold exactly one %s.
    PyErr_Format(PyExc_TypeError, info.cannot_build, Py_TYPE(object)->tp_name);
    return 0;
}

// The name and the method table are stored as pointers, so both must outlive the type. The result
// still needs PyType_Ready before use.
PyTypeObject wrp_protocol_type_object(const char* attribute_name, newfunc tp_new,
                                      richcmpfunc tp_richcompare, PyMethodDef* methods) {
    PyTypeObject type = {PyVarObject_HEAD_INIT(nullptr, 0)};
    type.tp_name = attribute_name;
    type.tp_basicsize = sizeof(PyClrObject);
    type.tp_flags = Py_TPFLAGS_DEFAULT;
    type.tp_dealloc = wrapClrObject_tp_dealloc;
    type.tp_hash = wrapClrObject_hash;
    type.tp_richcompare = tp_richcompare;
    type.tp_methods = methods;
    type.tp_init = wrapClrObject_tp_init_fault;
    type.tp_new = tp_new;
    return type;
}
