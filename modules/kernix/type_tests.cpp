// is_typeof_eq, is_assignable and type_of: type queries that use the cast built-ins of castable
// types and fall back to Python's own tests for everything else.
#include "brevon_abi.hpp"
#include "cast_support.hpp"
#include "clr_object.hpp"
#include "error_bridge.hpp"
#include "identifiers.hpp"
#include "kernix_addon.hpp"
#include "kernix_functions.hpp"
#include "object_host.hpp"
#include "owned_ref.hpp"

namespace {

// 1 when the source expanded and the type is castable, so that the managed test applies; 0 for the
// plain Python test; -1 with an error pending.
int use_managed_test(int expanded, PyObject* type) {
    // Both callers return on a negative expansion before they get here, so this test only has to
    // separate 1 from 0. A -1 let through would come out as 0 and start the plain test with an
    // error still pending.
    if (expanded != 1) return 0;
    // The null marker asks only whether the type is castable, so there is no reference to release.
    return fn_lookup_castable_marker(type, nullptr);
}

void raise_not_a_type_wrapper(PyObject* result) {
    constexpr const char* kText =
        "The %U method is expected to return an object of the wrapper-type of .Net System.Type, "
        "not '%.200s'";
    // PyErr_Format would replace an exception that is already set, so a pending one goes through
    // the chaining call instead.
    if (PyErr_Occurred()) {
        PyShlErr_ChainFormat(PyExc_TypeError, kText, PyWrpIdCastMeth_TypeOf, Py_TYPE(result)->tp_name);
    } else {
        PyErr_Format(PyExc_TypeError, kText, PyWrpIdCastMeth_TypeOf, Py_TYPE(result)->tp_name);
    }
}

// Whether the managed type of the unwrapped object is exactly the target type's managed type.
PyObject* fn_do_is_typeof_eq(PyObject* target_type, PyObject* unwrapped) {
    // The OwnedRef holds the type wrapper until the function returns, so the object that the
    // handle was taken from outlives the managed call.
    OwnedRef type_object(PyObject_CallMethodNoArgs(target_type, PyWrpIdCastMeth_TypeOf));
    if (!type_object) return nullptr;
    void* type_handle = nullptr;
    // A refused conversion and a null handle end in the same TypeError, whether or not the
    // converter left an error.
    if (!fn_conv_py_obj_to_clr_refobj_not_null_handle(type_object.get(), &type_handle) ||
        type_handle == nullptr) {
        raise_not_a_type_wrapper(type_object.get());
        return nullptr;
    }
    VariantArg value = {};
    if (!fn_conv_py_obj_to_clr_gen_handle(unwrapped, &value)) {
        PyErr_Format(PyExc_ValueError, "Argument type must be a wrapper-type object, not '%.200s'",
                     Py_TYPE(unwrapped)->tp_name);
        return nullptr;
    }
    // The answer is read in a fixed order: -2 first, because its report can chain a pending error,
    // then any pending error, then other negative values. With nothing pending, -1 becomes a
    // SystemError, 0 gives False and 1 gives True.
    const int32_t answer = ObjectHost::get_instance()->is_type_of(type_handle, &value);
    if (answer == -2) {
        raise_not_a_type_wrapper(type_object.get());
        return nullptr;
    }
    if (PyErr_Occurred()) return nullptr;
    if (answer < 0) {
        // A NULL result without an exception would break the rule of the C API, so an error is set
        // here.
        PyErr_SetString(PyExc_SystemError, "the managed type test failed without reporting an error");
        return nullptr;
    }
    return PyBool_FromLong(answer != 0);
}

}  // namespace

PyObject* kernix_is_typeof_eq(PyObject*, PyObject* const* args, Py_ssize_t nargs) {
    if (!kernix_check_two_args(nargs, "is_typeof_eq")) return nullptr;
    PyObject* const object = args[0];
    PyObject* const origin_type = args[1];
    PyShSourceObject source;
    const int expanded = fn_try_expand_src_obj(object, &source);
    // The expansion's failure is tested first, so the type check does not run with an error
    // pending.
    if (expanded < 0 || !kernix_require_type(origin_type, TypeArgWording::plain)) return nullptr;
    const int managed = use_managed_test(expanded, origin_type);
    if (managed < 0) return nullptr;
    if (managed) return fn_do_is_typeof_eq(origin_type, source.unwrapped);
    // This compares the original object's type by identity, so a subclass does not match: True
    // against int gives False.
    return PyBool_FromLong(Py_TYPE(object) == reinterpret_cast<PyTypeObject*>(origin_type));
}

PyObject* kernix_is_assignable(PyObject*, PyObject* const* args, Py_ssize_t nargs) {
    if (!kernix_check_two_args(nargs, "is_assignable")) return nullptr;
    PyObject* const object = args[0];
    PyObject* const dst_type = args[1];
    PyShSourceObject source;
    const int expanded = fn_try_expand_src_obj(object, &source);
    if (expanded < 0 || !kernix_require_type(dst_type, TypeArgWording::plain)) return nullptr;
    const int managed = use_managed_test(expanded, dst_type);
    if (managed < 0) return nullptr;
    if (managed) {
        OwnedRef answer(
            PyObject_CallMethodOneArg(dst_type, PyWrpIdCastMeth_IsAssignable, source.unwrapped));
        if (!answer) return nullptr;
        // Only a real bool passes; a truthy value such as 1 is refused with TypeError.
        if (!PyBool_Check(answer.get())) {
            PyErr_Format(PyExc_TypeError, "The %U method is expected to return a bool, not '%.200s'",
                         PyWrpIdCastMeth_IsAssignable, Py_TYPE(answer.get())->tp_name);
            return nullptr;
        }
        // release() hands the reference to the caller; otherwise the OwnedRef would drop it on
        // return.
        return answer.release();
    }
    // Unlike the identity test of is_typeof_eq, this accepts subclasses: True against int gives
    // True. A result of -1 leaves its error pending.
    const int is_instance = PyObject_IsInstance(object, dst_type);
    return is_instance < 0 ? nullptr : PyBool_FromLong(is_instance);
}

PyObject* kernix_type_of(PyObject*, PyObject* ptype) {
    // The type check comes first, so the castable check is reached only with an argument that
    // passed it.
    if (!kernix_require_type(ptype, TypeArgWording::plain) || !kernix_require_castable_type(ptype)) {
        return nullptr;
    }
    return PyObject_CallMethodNoArgs(ptype, PyWrpIdCastMeth_TypeOf);
}
