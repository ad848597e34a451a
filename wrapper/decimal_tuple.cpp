/*
 * Reads the attributes of a decimal tuple into plain C numbers, or leaves a Python exception
 * pending. PyShDecimal_ReadHead takes the exponent first, since a str there marks NaN or infinity,
 * and then the sign. PyShDecimal_ReadDigits checks once that the digits are a tuple, which
 * PyShDecimal_ReadDigit relies on for its unchecked item access.
 */
#include "decimal_tuple.hpp"

#include "identifiers.hpp"

namespace {

// The texts the interpreter's own decimal module uses for the same malformed tuples.
constexpr const char* kBadSign = "sign must be an integer with the value 0 or 1";
constexpr const char* kBadDigits = "coefficient must be a tuple of digits";

}  // namespace

bool is_non_convertable_py_decimal(PyObject* exponent, const char* managed_name) {
    if (PyLong_Check(exponent)) return false;
    if (!PyUnicode_Check(exponent)) {
        PyErr_Format(PyExc_TypeError, "unknown exponent type '%s'", Py_TYPE(exponent)->tp_name);
        return true;
    }
    if (PyUnicode_CompareWithASCIIString(exponent, "F") == 0) {
        PyErr_Format(PyExc_OverflowError, "value too large for .Net '%s'", managed_name);
    } else if (PyUnicode_CompareWithASCIIString(exponent, "n") == 0 ||
               PyUnicode_CompareWithASCIIString(exponent, "N") == 0) {
        PyErr_SetString(PyExc_OverflowError, "value is not a number");
    } else {
        PyErr_Format(PyExc_TypeError, "can't build '%s' from exponent value '%U'", managed_name,
                     exponent);
    }
    return true;
}

int PyShDecimal_ReadHead(PyObject* tuple, const char* managed_name, PyShDecimalHead* head) {
    PyObject* exponent = PyObject_GetAttr(tuple, PyWrpIdDecimal_Exponent);
    if (exponent == nullptr) return 0;
    if (is_non_convertable_py_decimal(exponent, managed_name)) {
        Py_DECREF(exponent);
        return 0;
    }
    head->exponent = PyLong_AsLongLong(exponent);
    Py_DECREF(exponent);
    // -1 is also a valid exponent, as in 1.5 with digits (1, 5), so only a pending exception marks
    // a failure.
    if (head->exponent == -1 && PyErr_Occurred()) return 0;

    PyObject* sign = PyObject_GetAttr(tuple, PyWrpIdDecimal_Sign);
    if (sign == nullptr) return 0;
    // A sign that is no int becomes -1 without an exception, while one too large for a long gives
    // -1 with OverflowError; both end as the same ValueError below.
    const long value = PyLong_Check(sign) ? PyLong_AsLong(sign) : -1;
    Py_DECREF(sign);
    if (value == 0 || value == 1) {
        head->sign = static_cast<int>(value);
        return 1;
    }
    if (!PyErr_Occurred() || PyErr_ExceptionMatches(PyExc_OverflowError)) {
        PyErr_Clear();
        PyErr_SetString(PyExc_ValueError, kBadSign);
    }
    return 0;
}

PyObject* PyShDecimal_ReadDigits(PyObject* tuple) {
    PyObject* digits = PyObject_GetAttr(tuple, PyWrpIdDecimal_Digits);
    // A missing attribute returns NULL here with its error already pending.
    if (digits == nullptr || PyTuple_Check(digits)) return digits;
    Py_DECREF(digits);
    PyErr_SetString(PyExc_ValueError, kBadDigits);
    return nullptr;
}

int PyShDecimal_ReadDigit(PyObject* digits, Py_ssize_t index) {
    // The item is borrowed and the index is not checked: it must lie within the tuple.
    PyObject* item = PyTuple_GET_ITEM(digits, index);
    if (!PyLong_Check(item)) {
        PyErr_SetString(PyExc_ValueError, kBadDigits);
        return -1;
    }
    int overflow = 0;
    // An int too large for a long is reported through the flag without an exception, so it gets
    // the same ValueError as 10 or -1.
    const long digit = PyLong_AsLongAndOverflow(item, &overflow);
    if (overflow == 0 && digit >= 0 && digit <= 9) return static_cast<int>(digit);
    if (!PyErr_Occurred()) PyErr_SetString(PyExc_ValueError, kBadDigits);
    return -1;
}
