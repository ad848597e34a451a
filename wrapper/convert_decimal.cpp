/*
 * Turns Python decimals, ints and floats into the managed Decimal and builds Python Decimals from
 * it. The general converter picks a path by type; a Decimal object is first turned into its tuple,
 * so both decimal forms meet in build_decimal, which decides from digit count and exponent alone
 * how many digits to keep before any digit is read. The digits then reach a DecimalArgOutBuilder
 * in chunks between its begin and end calls, and the end call can still refuse the value. Ints and
 * floats go to the builder directly.
 */
#include "convert_decimal.hpp"

#include <algorithm>

#include "decimal_builders.hpp"
#include "decimal_tuple.hpp"
#include "identifiers.hpp"
#include "standard_types.hpp"

namespace {

constexpr const char* kManagedName = "Decimal";
constexpr int64_t kMaxDigits = DecimalArgOutBuilder::kMaxDigits;  // 29
constexpr int64_t kMaxScale = brevon_abi::kDecimalMaxScale;        // 28
// Nine digits are the most that fit a uint32_t whatever their values: 999999999 fits, 9999999999
// does not.
constexpr Py_ssize_t kChunkDigits = 9;

// Returns 0, the converters' failure result, so that callers can return the call itself.
int raise_too_large() {
    PyErr_SetString(PyExc_OverflowError, "value too large for .Net decimal");
    return 0;
}

// Feeds the first `count` digits to the builder: full chunks of nine, then the rest as one chunk.
// 1, or 0 with ValueError for an item that is no digit.
int accept_digits(DecimalArgOutBuilder& builder, PyObject* digits, Py_ssize_t count) {
    Py_ssize_t first = 0;
    for (; first + kChunkDigits <= count; first += kChunkDigits) {
        const int64_t chunk = get_mantissa_group(digits, first, first + kChunkDigits);
        if (chunk < 0) return 0;
        builder.accept_decimal_mantissa(static_cast<uint32_t>(chunk), kChunkDigits);
    }
    if (first < count) {
        const int64_t chunk = get_mantissa_group(digits, first, count);
        if (chunk < 0) return 0;
        builder.accept_decimal_mantissa(static_cast<uint32_t>(chunk),
                                        static_cast<int32_t>(count - first));
    }
    return 1;
}

// The digits and exponent of a finite tuple into the builder; 1, 0 with an error set.
int build_decimal(DecimalArgOutBuilder& builder, int sign, int64_t exponent, PyObject* digits) {
    // The test below lets two digits with exponent 27 pass (29 integer digits) and refuses
    // exponent 28. A lone digit skips it whatever its exponent and is left to the builder.
    const int64_t count = PyTuple_GET_SIZE(digits);
    // More than 29 integer digits can never fit.
    if (count >= 2 && exponent > kMaxDigits - count) return raise_too_large();

    int64_t kept = count;
    int64_t last_exponent = exponent;
    int32_t rounding_position = -1;
    if (exponent <= -(kMaxScale + 1)) {
        // More than 28 digits behind the point: keep 28, reading one more to round on.
        const int64_t dropped = -kMaxScale - exponent;
        // With five digits and exponent -30, two are dropped and three kept, and the fourth is
        // read to round on.
        kept = std::max<int64_t>(count - dropped, 0);
        last_exponent = -kMaxScale;
        // Positions count from 1. When count equals dropped, nothing is kept but the first digit
        // still rounds; with fewer digits the position stays -1 and none are read.
        if (count >= dropped) rounding_position = static_cast<int32_t>(kept + 1);
    }
    if (kept > kMaxDigits) {
        // More than 29 significant digits: keep 29, reading the 30th to round on.
        rounding_position = kMaxDigits + 1;
        // Each integer digit cut off raises the exponent by one: 35 digits with exponent -10
        // become 29 with exponent -4, still 25 in front of the point.
        last_exponent += kept - kMaxDigits;
    }
    // The rounding digit lies one past the kept ones, so it widens the read; at most 30 digits are
    // fed.
    const int64_t to_read = std::max<int64_t>(std::min(kept, kMaxDigits), rounding_position);

    builder.begin_accept_decimal(sign, last_exponent, rounding_position);
    if (!accept_digits(builder, digits, static_cast<Py_ssize_t>(to_read))) return 0;
    return builder.end_accept_decimal() ? 1 : raise_too_large();
}

}  // namespace

// Digits are never negative, so -1 can only mean an error. The nine-digit limit is what keeps the
// cast to uint32_t in accept_digits lossless.
int64_t get_mantissa_group(PyObject* digits, Py_ssize_t first, Py_ssize_t end) {
    int64_t value = 0;
    for (Py_ssize_t i = first; i < end; ++i) {
        const int digit = PyShDecimal_ReadDigit(digits, i);
        if (digit < 0) return -1;
        value = value * 10 + digit;
    }
    return value;
}

int fn_conv_py_decimal_tuple_to_clr_decimal(PyObject* tuple, Decimal* target) {
    DecimalArgOutBuilder builder(target);
    PyShDecimalHead head;
    if (!PyShDecimal_ReadHead(tuple, kManagedName, &head)) return 0;
    PyObject* digits = PyShDecimal_ReadDigits(tuple);
    if (digits == nullptr) return 0;
    const int result = build_decimal(builder, head.sign, head.exponent, digits);
    // Released on success and failure alike, since build_decimal only reads the tuple.
    Py_DECREF(digits);
    return result;
}

int fn_conv_py_decimal_obj_to_clr_decimal(PyObject* decimal, Decimal* target) {
    PyObject* tuple = PyObject_CallMethodNoArgs(decimal, PyWrpIdDecimal_AsTuple);
    if (tuple == nullptr) return 0;
    const int result = fn_conv_py_decimal_tuple_to_clr_decimal(tuple, target);
    Py_DECREF(tuple);
    return result;
}

int fn_conv_py_long_to_clr_decimal(PyObject* integer, Decimal* target) {
    DecimalArgOutBuilder builder(target);
    const long long value = PyLong_AsLongLong(integer);
    // -1 is both a valid value and the error mark, so only a pending exception tells them apart.
    if (value != -1 || !PyErr_Occurred()) {
        const bool negative = value < 0;
        // Negating in unsigned arithmetic also covers -2^63, whose magnitude does not fit a signed
        // 64-bit integer.
        const uint64_t magnitude =
            negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
        return builder.accept_long(magnitude, negative);
    }
    // The error of the signed attempt must go first: 2^64 - 1 equals the error mark of the
    // unsigned reading and would otherwise be taken for a failure.
    PyErr_Clear();
    const unsigned long long unsigned_value = PyLong_AsUnsignedLongLong(integer);
    if (unsigned_value == static_cast<unsigned long long>(-1) && PyErr_Occurred()) return 0;
    return builder.accept_long(unsigned_value, false);
}

int fn_conv_py_float_to_clr_decimal(PyObject* real, Decimal* target) {
    const double value = PyFloat_AsDouble(real);
    if (value == -1.0 && PyErr_Occurred()) return 0;
    DecimalArgOutBuilder builder(target);
    switch (builder.accept_double(value)) {
        case 0:
            return 1;
        case -1:
            PyErr_SetString(PyExc_TypeError, "can't build Decimal from NaN");
            return 0;
        default:
            return raise_too_large();
    }
}

int fn_conv_py_decimal_to_clr_decimal(PyObject* object, Decimal* target) {
    int is_instance = PyShStdType_IsInstance(object, PyShStdType_DecimalTuple);
    // A negative answer is a failed test, which ends the conversion here instead of trying the
    // next type.
    if (is_instance != 0) {
        return is_instance < 0 ? 0 : fn_conv_py_decimal_tuple_to_clr_decimal(object, target);
    }
    is_instance = PyShStdType_IsInstance(object, PyShStdType_Decimal);
    if (is_instance != 0) {
        return is_instance < 0 ? 0 : fn_conv_py_decimal_obj_to_clr_decimal(object, target);
    }
    // bool is a subclass of int, so it needs explicit exclusion; it then falls through to the
    // TypeError.
    if (PyLong_Check(object) && !PyBool_Check(object)) {
        return fn_conv_py_long_to_clr_decimal(object, target);
    }
    if (PyFloat_Check(object)) return fn_conv_py_float_to_clr_decimal(object, target);
    PyErr_Format(PyExc_TypeError, "can't build Decimal from '%s'", Py_TYPE(object)->tp_name);
    return 0;
}

PyObject* fn_conv_clr_decimal_to_py_decimal(const Decimal* record) {
    PyObject* decimal_type = PyShStdType_Decimal();
    if (decimal_type == nullptr) return nullptr;
    const DecimalArgInBuilder parts(record);
    const auto length = static_cast<Py_ssize_t>(parts.mantissa_length());
    PyObject* digits = PyTuple_New(length);
    if (digits == nullptr) return nullptr;
    for (Py_ssize_t i = 0; i < length; ++i) {
        PyObject* digit = PyLong_FromLong(parts.mantissa_cbegin()[i]);
        if (digit == nullptr) {
            // Slots not yet filled are NULL, which tuple deallocation accepts.
            Py_DECREF(digits);
            return nullptr;
        }
        PyTuple_SET_ITEM(digits, i, digit);
    }
    // The N format hands over the reference to digits, so it is not released afterwards. The outer
    // parentheses make the argument tuple, the inner ones its single argument: digits 1, 2, 3 with
    // scale 2 give Decimal((0, (1, 2, 3), -2)), which is 1.23.
    PyObject* value = Py_BuildValue("((lNl))", static_cast<long>(parts.sign()), digits,
                                    -static_cast<long>(parts.exponent()));
    if (value == nullptr) return nullptr;
    PyObject* result = PyObject_Call(decimal_type, value, nullptr);
    Py_DECREF(value);
    return result;
}

extern "C" {

int fn_read_py_decimal(PyObject* object, Decimal* target) {
    return fn_conv_py_decimal_to_clr_decimal(object, target);
}

// Goes straight to the tuple reading, without the type tests of fn_read_py_decimal.
int fn_read_py_decimal_tuple(PyObject* tuple, Decimal* target) {
    return fn_conv_py_decimal_tuple_to_clr_decimal(tuple, target);
}

PyObject* fn_write_py_decimal(const Decimal* record) {
    return fn_conv_clr_decimal_to_py_decimal(record);
}

}  // extern "C"
