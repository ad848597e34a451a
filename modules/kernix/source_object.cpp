#include "source_object.hpp"

#include "brevon_abi.hpp"
#include "clr_object.hpp"
#include "identifiers.hpp"
#include "kernix_addon.hpp"
#include "object_host.hpp"

int fn_lookup_castable_marker(PyObject* type, PyObject** marker) {
    PyObject* value = PyObject_GetAttr(type, PyWrpIdMarkattr_BrevonClrCastableObj);
    if (value == nullptr) {
        // Only a missing attribute means "not castable"; any other failure of the lookup (a
        // metaclass whose __getattr__ raises) is a real error and is not hidden.
        if (!PyErr_ExceptionMatches(PyExc_AttributeError)) return -1;
        PyErr_Clear();
        return 0;
    }
    if (marker != nullptr) {
        *marker = value;
    } else {
        Py_DECREF(value);
    }
    return 1;
}

int fn_try_expand_src_obj(PyObject* object, PyShSourceObject* source) {
    source->unwrapped = nullptr;
    source->owned.reset(nullptr);
    if (object == Py_None) {
        source->unwrapped = Py_None;
        return 1;
    }
    PyObject* marker = nullptr;
    const int found = fn_lookup_castable_marker(reinterpret_cast<PyObject*>(Py_TYPE(object)), &marker);
    if (found <= 0) return found;
    PyObject* unwrap_method = nullptr;
    if (marker == Py_Ellipsis) {
        unwrap_method = PyWrpIdCastMeth_AsUniEnum;
    } else if (marker == Py_True) {
        unwrap_method = PyWrpIdCastMeth_AsUniObj;
    }
    Py_DECREF(marker);
    if (unwrap_method == nullptr) {
        source->unwrapped = object;
        return 1;
    }
    source->owned.reset(PyObject_CallMethodNoArgs(object, unwrap_method));
    if (!source->owned) return -1;
    source->unwrapped = source->owned.get();
    return 1;
}

namespace {

// The managed type name of a wrapper of any module, or NULL (no error pending) when the object is
// no wrapper or the object host cannot tell.
PyObject* managed_type_name(PyObject* object) {
    VariantArg value = {};
    if (!fn_conv_py_obj_to_clr_gen_handle(object, &value)) return nullptr;
    PyObject* name = nullptr;
    const int32_t found = ObjectHost::get_instance()->get_type_name(&value, &name);
    if (found == 0 || PyErr_Occurred() || name == nullptr || !PyUnicode_Check(name)) {
        Py_XDECREF(name);
        PyErr_Clear();
        return nullptr;
    }
    return name;
}

}  // namespace

PyObject* fn_get_unable_cast_obj_str(PyObject* object) {
    if (object == Py_None) return PyUnicode_FromFormat("%S", object);
    if (PyObject* name = managed_type_name(object)) {
        PyObject* text = PyUnicode_FromFormat("a '%U' .Net object", name);
        Py_DECREF(name);
        return text;
    }
    return PyUnicode_FromFormat("a %s object", Py_TYPE(object)->tp_name);
}
