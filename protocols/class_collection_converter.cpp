/*
 * Turns a Python argument into the kind and pointer that managed code receives, trying the
 * cheapest and most specific match first. List and sequence objects are stored without an added
 * reference, so the caller must keep them alive while the target is in use.
 */
#include "class_collection_type.hpp"
#include "list_core/list_support.hpp"

namespace {

int pass(int32_t kind, void* value, VariantArg* target) {
    target->kind = kind;
    target->value = value;
    return 1;
}

}  // namespace

int wrp_class_collection_convert(const PyShProtocolInfo& info, PyObject* object,
                                 VariantArg* target) {
    if (object == Py_None) return pass(0, nullptr, target);
    if (info.type != nullptr && PyObject_TypeCheck(object, info.type())) {
        return pass(0, clr_handle(object), target);
    }
    void* handle = nullptr;
    if (fn_conv_py_obj_to_clr_refobj_not_null_handle(object, &handle)) {
        if (wrp_protocol_invalidate(info)) return 0;
        const bool assignable = wrp_class_protocol_assignable(info, handle);
        // The truth value cannot carry a failure, so the error is tested first. A wrapper that is
        // refused goes on to the TypeError, never to the list or sequence branches.
        if (PyErr_Occurred()) return 0;
        if (assignable) return pass(0, handle, target);
    } else if (PyList_Check(object)) {
        return pass(2, object, target);
    } else if (list_core::is_sized_sequence(object)) {
        return pass(3, object, target);
    }
    PyErr_Format(PyExc_TypeError, info.cannot_build, Py_TYPE(object)->tp_name);
    return 0;
}
