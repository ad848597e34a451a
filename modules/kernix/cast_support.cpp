/*
 * Validates the inputs of the casting functions and wraps their calls to Python-level cast
 * methods. A cast first passes the argument checks, then the method call, whose result must pass
 * the collector module's type test before its fields are read as a C struct. Failures leave a
 * Python exception set, so a caller can return NULL at once.
 */
#include "cast_support.hpp"

#include "cast_result_api.hpp"
#include "error_bridge.hpp"
#include "kernix_addon.hpp"
#include "owned_ref.hpp"

namespace {

// Read only after the collector module's own type test has accepted the object.
const PyShCastOpResult* as_record(PyObject* cast_result) {
    return reinterpret_cast<const PyShCastOpResult*>(cast_result);
}

// Valid only for a type object, so kernix_require_type has to accept the argument before it gets
// here.
const char* type_name_of(PyObject* type) { return reinterpret_cast<PyTypeObject*>(type)->tp_name; }

}  // namespace

bool kernix_check_two_args(Py_ssize_t given, const char* function) {
    if (given == 2) return true;
    PyErr_Format(PyExc_TypeError, "%s() takes exactly 2 positional arguments (%i given)", function,
                 static_cast<int>(given));
    return false;
}

bool kernix_require_type(PyObject* argument, TypeArgWording wording) {
    if (PyType_Check(argument)) return true;
    PyErr_Format(PyExc_TypeError,
                 wording == TypeArgWording::quoted
                     ? "Argument 'type' must be %.200s object, not '%.200s'"
                     : "Argument type must be %.200s object, not '%.200s'",
                 "type", Py_TYPE(argument)->tp_name);
    return false;
}

bool kernix_require_castable_type(PyObject* type) {
    // Zero means the marker is absent and gets the ValueError below. A negative result skips that
    // branch, so the lookup's own error is not overwritten, and still returns false.
    const int found = fn_lookup_castable_marker(type, nullptr);
    if (found == 0) {
        PyErr_Format(PyExc_ValueError, "Argument 'type' must be wrapper-type, not '%.200s' type",
                     type_name_of(type));
    }
    return found > 0;
}

bool kernix_expand_wrapper_source(PyObject* object, PyShSourceObject* source) {
    // Only 1 counts as success; any other result goes on to raise, with or without an error
    // already pending.
    if (fn_try_expand_src_obj(object, source) == 1) return true;
    // The expansion's own failure stays visible as the cause of the error raised here.
    if (PyErr_Occurred()) {
        PyShlErr_ChainFormat(PyExc_ValueError, "Argument must be a wrapper-type object, not '%.200s'",
                             Py_TYPE(object)->tp_name);
    } else {
        PyErr_Format(PyExc_ValueError, "Argument must be a wrapper-type object, not '%.200s'",
                     Py_TYPE(object)->tp_name);
    }
    return false;
}

PyObject* kernix_call_cast_builtin(PyObject* owner, PyObject* method, PyObject* argument) {
    OwnedRef result(argument != nullptr ? PyObject_CallMethodOneArg(owner, method, argument)
                                        : PyObject_CallMethodNoArgs(owner, method));
    if (!result) return nullptr;
    // The function pointer is null until PyShAddOn_AcceptMaintCaps has run. A rejected object is
    // released by the OwnedRef on return, after the message has read its type name.
    if (!PyShCastOpResult_IsType(result.get())) {
        PyErr_Format(PyExc_TypeError,
                     "The %U method is expected to return a 'cast' operation result , not '%.200s'",
                     method, Py_TYPE(result.get())->tp_name);
        return nullptr;
    }
    return result.release();
}

// The test is for identity with True, so another truthy value in the field counts as a failed
// cast.
bool kernix_cast_succeeded(PyObject* cast_result) { return as_record(cast_result)->success == Py_True; }

// The item is borrowed from the result object. A caller that returns it must take its own
// reference before releasing the result, as kernix_cast and kernix_as_of do.
PyObject* kernix_cast_item(PyObject* cast_result) { return as_record(cast_result)->item; }

PyObject* kernix_raise_unable_to_cast(PyObject* source, PyObject* dst_type) {
    OwnedRef description(fn_get_unable_cast_obj_str(source));
    // Without a description no ValueError is raised, and the error state stays as the description
    // call left it.
    if (description) {
        PyErr_Format(PyExc_ValueError, "Unable to cast %U to %.200s type", description.get(),
                     type_name_of(dst_type));
    }
    return nullptr;
}
