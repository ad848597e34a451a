// Test hooks of the arguments that are not plain values: the variant classification, by-reference
// and nullable parameters (with Int32 elements, as generated code fills them), the argument count
// and the index converters.
#include "argument_counts.hpp"
#include "convert_numbers.hpp"
#include "convert_variant.hpp"
#include "o_and_converter.hpp"
#include "probe_groups.hpp"

namespace {

// What an element target holds before any input is converted: generated code's default.
constexpr int32_t kUntouched = -99;

// variant(object) -> (kind, the value: the object itself as True, else the handle as an int)
PyObject* probe_variant(PyObject*, PyObject* args) {
    VariantArg variant{-1, nullptr};
    if (!PyArg_ParseTuple(args, "O&", PyShOAnd<fn_conv_py_variant_to_clr_variant>, &variant)) {
        return nullptr;
    }
    if (variant.value == PyTuple_GET_ITEM(args, 0)) {
        return Py_BuildValue("(iO)", variant.kind, Py_True);
    }
    return Py_BuildValue("(iN)", variant.kind, PyLong_FromVoidPtr(variant.value));
}

// byref_int32(argument[, output]) -> the Int32 the managed call would receive. With an output, it
// is then pushed into the list as generated code does after the call.
PyObject* probe_byref_int32(PyObject*, PyObject* args) {
    int32_t value = kUntouched;
    PyParamByRef parameter{nullptr, PyShOAnd<fn_conv_py_long_to_clr_int32>, &value};
    PyObject* output = nullptr;
    if (!PyArg_ParseTuple(args, "O&|O", PyShOAnd<fn_conv_py_parbyref_to_clr_parbyref>,
                          &parameter, &output)) {
        return nullptr;
    }
    if (output != nullptr && fn_push_parbyref_outvalue(parameter.list, Py_NewRef(output)) < 0) {
        return nullptr;
    }
    return PyLong_FromLong(value);
}

// nullable_int32(argument) -> (has value, the Int32 target)
PyObject* probe_nullable_int32(PyObject*, PyObject* args) {
    int32_t value = kUntouched;
    PyNullableArg parameter{0, PyShOAnd<fn_conv_py_long_to_clr_int32>, &value};
    if (!PyArg_ParseTuple(args, "O&", PyShOAnd<fn_conv_py_nullable_to_clr_nullable>,
                          &parameter)) {
        return nullptr;
    }
    return Py_BuildValue("(Ni)", PyBool_FromLong(parameter.has_value), value);
}

// check_args_count(given, name or None, minimum, maximum) -> False, or the TypeError
PyObject* probe_check_args_count(PyObject*, PyObject* args) {
    Py_ssize_t given, minimum, maximum;
    const char* name;
    if (!PyArg_ParseTuple(args, "nznn", &given, &name, &minimum, &maximum)) return nullptr;
    if (!fn_check_args_count_out_of_range(given, name, minimum, maximum)) Py_RETURN_FALSE;
    if (!PyErr_Occurred()) {
        PyErr_SetString(PyExc_AssertionError, "out of range with no error set");
    }
    return nullptr;
}

// to_ssize(object) -> the signed size
PyObject* probe_to_ssize(PyObject*, PyObject* args) {
    Py_ssize_t value = kUntouched;
    if (!PyArg_ParseTuple(args, "O&", PyShOAnd<fn_conv_py_obj_to_ssize_t>, &value)) return nullptr;
    return PyLong_FromSsize_t(value);
}

// optional_ssize(*args) -> the target after item 0 of the arguments (the default is -99)
PyObject* probe_optional_ssize(PyObject*, PyObject* args) {
    Py_ssize_t value = kUntouched;
    if (!fn_conv_py_optional_to_ssize_t(args, &value)) return nullptr;
    return PyLong_FromSsize_t(value);
}

}  // namespace

PyMethodDef probe_argument_methods[] = {
    {"variant", probe_variant, METH_VARARGS, nullptr},
    {"byref_int32", probe_byref_int32, METH_VARARGS, nullptr},
    {"nullable_int32", probe_nullable_int32, METH_VARARGS, nullptr},
    {"check_args_count", probe_check_args_count, METH_VARARGS, nullptr},
    {"to_ssize", probe_to_ssize, METH_VARARGS, nullptr},
    {"optional_ssize", probe_optional_ssize, METH_VARARGS, nullptr},
    {nullptr, nullptr, 0, nullptr},
};
