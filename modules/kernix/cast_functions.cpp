// cast and as_of: a new wrapper of the destination type for the managed object behind a source.
#include "cast_support.hpp"
#include "identifiers.hpp"
#include "kernix_addon.hpp"
#include "kernix_functions.hpp"
#include "owned_ref.hpp"

namespace {

// After dst_type._cast_to failed for a managed source: ask the source to convert itself to the
// destination's managed type, and reinterpret what it gives as the destination type.
PyObject* cast_from_source(PyObject* dst_type, PyObject* unwrapped) {
    OwnedRef converted;
    {
        OwnedRef type_object(PyObject_CallMethodNoArgs(dst_type, PyWrpIdCastMeth_TypeOf));
        if (!type_object) return nullptr;
        converted.reset(kernix_call_cast_builtin(unwrapped, PyWrpIdCastMeth_CastFrom, type_object.get()));
    }
    if (!converted) return nullptr;
    if (!kernix_cast_succeeded(converted.get())) return kernix_raise_unable_to_cast(unwrapped, dst_type);
    return PyObject_CallMethodOneArg(dst_type, PyWrpIdCastMeth_ReInterpretObj,
                                     kernix_cast_item(converted.get()));
}

}  // namespace

PyObject* kernix_cast(PyObject*, PyObject* const* args, Py_ssize_t nargs) {
    if (!kernix_check_two_args(nargs, "cast")) return nullptr;
    PyObject* const dst_type = args[0];
    PyObject* const object = args[1];
    if (!kernix_require_type(dst_type, TypeArgWording::quoted) ||
        !kernix_require_castable_type(dst_type)) {
        return nullptr;
    }
    PyShSourceObject source;
    if (!kernix_expand_wrapper_source(object, &source)) return nullptr;

    OwnedRef cast(kernix_call_cast_builtin(dst_type, PyWrpIdCastMeth_CastTo, source.unwrapped));
    if (!cast) return nullptr;
    if (kernix_cast_succeeded(cast.get())) return Py_NewRef(kernix_cast_item(cast.get()));
    // A null reference that the type refuses cannot convert itself.
    if (source.unwrapped == Py_None) return kernix_raise_unable_to_cast(Py_None, dst_type);
    return cast_from_source(dst_type, source.unwrapped);
}

PyObject* kernix_as_of(PyObject*, PyObject* const* args, Py_ssize_t nargs) {
    if (!kernix_check_two_args(nargs, "as_of")) return nullptr;
    PyObject* const object = args[0];
    PyObject* const dst_type = args[1];
    PyShSourceObject source;
    if (!kernix_expand_wrapper_source(object, &source)) return nullptr;
    if (!kernix_require_type(dst_type, TypeArgWording::quoted) ||
        !kernix_require_castable_type(dst_type)) {
        return nullptr;
    }
    OwnedRef cast(kernix_call_cast_builtin(dst_type, PyWrpIdCastMeth_CastAs, source.unwrapped));
    if (!cast) return nullptr;
    if (kernix_cast_succeeded(cast.get())) return Py_NewRef(kernix_cast_item(cast.get()));
    return kernix_raise_unable_to_cast(source.unwrapped, dst_type);
}
