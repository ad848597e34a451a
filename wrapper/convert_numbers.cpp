#include "convert_numbers.hpp"

#include <cfloat>
#include <cmath>
#include <limits>
#include <type_traits>

#include "decimal_tuple.hpp"
#include "identifiers.hpp"
#include "standard_types.hpp"

// The interpreter's "long" readings are 64 bits wide, as the managed kinds need.
static_assert(sizeof(long) == 8 && sizeof(long long) == 8, "LP64 platform expected");

namespace {

// The managed name of each native kind, as every message gives it.
template <typename T>
struct ClrNumberKind;

#define BREVON_INTEGER_KIND_NAME(converter, type, managed_name) \
    template <>                                                 \
    struct ClrNumberKind<type> {                                \
        static constexpr const char* name = managed_name;       \
    };
BREVON_CLR_INTEGER_KINDS(BREVON_INTEGER_KIND_NAME)
#undef BREVON_INTEGER_KIND_NAME

template <>
struct ClrNumberKind<float> {
    static constexpr const char* name = "Single";
};
template <>
struct ClrNumberKind<double> {
    static constexpr const char* name = "Double";
};

int raise_cant_build(const char* managed_name, PyObject* object) {
    PyErr_Format(PyExc_TypeError, "can't build '%s' from '%s'", managed_name,
                 Py_TYPE(object)->tp_name);
    return 0;
}

int raise_int_too_small(const char* managed_name) {
    PyErr_Format(PyExc_OverflowError, "%s too small to convert to '%s'", "value", managed_name);
    return 0;
}

int raise_int_too_big(const char* managed_name) {
    PyErr_Format(PyExc_OverflowError, "%s too big to convert to '%s'", "value", managed_name);
    return 0;
}

int raise_decimal_too_small(const char* managed_name) {
    PyErr_Format(PyExc_OverflowError, "value too small for '%s'", managed_name);
    return 0;
}

int raise_decimal_too_large(const char* managed_name) {
    PyErr_Format(PyExc_OverflowError, "value too large for '%s'", managed_name);
    return 0;
}

// An int (or subclass): the native reading of the kind's signedness, then the kind's range.
template <typename T>
int convert_int(PyObject* object, T* target) {
    using Limits = std::numeric_limits<T>;
    constexpr bool kNarrow = sizeof(T) < sizeof(long long);
    if constexpr (std::is_signed_v<T>) {
        const long long value = kNarrow ? PyLong_AsLong(object) : PyLong_AsLongLong(object);
        if (value == -1 && PyErr_Occurred()) return 0;
        if constexpr (kNarrow) {
            if (value < Limits::min()) return raise_int_too_small(ClrNumberKind<T>::name);
            if (value > Limits::max()) return raise_int_too_big(ClrNumberKind<T>::name);
        }
        *target = static_cast<T>(value);
    } else {
        const unsigned long long value =
            kNarrow ? PyLong_AsUnsignedLong(object) : PyLong_AsUnsignedLongLong(object);
        if (value == static_cast<unsigned long long>(-1) && PyErr_Occurred()) return 0;
        if constexpr (kNarrow) {
            if (value > Limits::max()) return raise_int_too_big(ClrNumberKind<T>::name);
        }
        *target = static_cast<T>(value);
    }
    return 1;
}

// A float: truncated toward zero. A NaN or a truncation outside the kind would have no defined
// native value, so it raises OverflowError instead.
template <typename T>
int convert_float(double value, T* target) {
    using Limits = std::numeric_limits<T>;
    // Both bounds are exact doubles: the minimum is 0 or a negative power of two, and the
    // exclusive upper bound (maximum + 1) is a power of two.
    constexpr double kLower = static_cast<double>(Limits::min());
    constexpr double kUpperExclusive = 2.0 * static_cast<double>(T{1} << (Limits::digits - 1));
    if (std::isnan(value)) {
        PyErr_SetString(PyExc_OverflowError, "value is not a number");
        return 0;
    }
    const double truncated = std::trunc(value);
    if (truncated < kLower) return raise_int_too_small(ClrNumberKind<T>::name);
    if (truncated >= kUpperExclusive) return raise_int_too_big(ClrNumberKind<T>::name);
    *target = static_cast<T>(truncated);
    return 1;
}

// Decimal.as_tuple() converted as a decimal tuple.
template <typename T>
int convert_decimal_object(PyObject* object, T* target) {
    PyObject* tuple = PyObject_CallMethodNoArgs(object, PyWrpIdDecimal_AsTuple);
    if (tuple == nullptr) return 0;
    const int result = fn_conv_py_decimal_tuple_to_clr_int(tuple, target);
    Py_DECREF(tuple);
    return result;
}

template <typename T>
int conv_py_to_clr_integer(PyObject* object, T* target) {
    // A bool is an int to the interpreter but never a managed integer.
    if (!PyBool_Check(object)) {
        if (PyLong_Check(object)) return convert_int(object, target);
        if (PyFloat_Check(object)) return convert_float(PyFloat_AS_DOUBLE(object), target);
    }
    int is_instance = PyShStdType_IsInstance(object, PyShStdType_DecimalTuple);
    if (is_instance != 0) {
        return is_instance < 0 ? 0 : fn_conv_py_decimal_tuple_to_clr_int(object, target);
    }
    is_instance = PyShStdType_IsInstance(object, PyShStdType_Decimal);
    if (is_instance != 0) return is_instance < 0 ? 0 : convert_decimal_object(object, target);
    return raise_cant_build(ClrNumberKind<T>::name, object);
}

// Builds an integer of the kind T decimal digit by decimal digit. Every step is checked before it
// is taken (against the kind's limit / 10 and limit % 10), so the value never leaves the kind. A
// step answers 0 when taken, else the side on which it would leave: 1 above the maximum, -1 below
// the minimum.
template <typename T>
class DigitAccumulator {
public:
    // value * 10 + digit, or value * 10 - digit for a negative value.
    int push_digit(int digit, bool negative) {
        if constexpr (std::is_signed_v<T>) {
            if (negative) {
                if (value_ < kMin / 10 || (value_ == kMin / 10 && -digit < kMin % 10)) return -1;
                value_ = value_ * 10 - digit;
                return 0;
            }
        }
        if (value_ > kMax / 10 || (value_ == kMax / 10 && Wide(digit) > kMax % 10)) return 1;
        value_ = value_ * 10 + Wide(digit);
        return 0;
    }

    int times_ten() {
        if (value_ > kMax / 10) return 1;
        if constexpr (std::is_signed_v<T>) {
            if (value_ < kMin / 10) return -1;
        }
        value_ *= 10;
        return 0;
    }

    bool is_zero() const { return value_ == 0; }
    T get() const { return static_cast<T>(value_); }

private:
    using Wide = std::conditional_t<std::is_signed_v<T>, int64_t, uint64_t>;
    static constexpr Wide kMax = std::numeric_limits<T>::max();
    static constexpr Wide kMin = std::numeric_limits<T>::min();
    Wide value_ = 0;
};

// A double narrowed to single precision, rounded to nearest. Beyond the largest single the cast
// itself would be undefined in C++, so the rounding is spelled out: values below the midpoint
// between the largest single and 2^128 round down to it, the rest saturate to infinity.
float narrow_to_single(double value) {
    constexpr double kLargest = FLT_MAX;
    constexpr double kOverflowMidpoint = 0x1.ffffffp+127;
    const double magnitude = std::fabs(value);
    if (!(magnitude > kLargest)) return static_cast<float>(value);  // NaN included
    const float saturated = magnitude < kOverflowMidpoint ? FLT_MAX : HUGE_VALF;
    return value < 0 ? -saturated : saturated;
}

template <typename F>
F from_double(double value) {
    if constexpr (std::is_same_v<F, float>) {
        return narrow_to_single(value);
    } else {
        return value;
    }
}

}  // namespace

int fn_conv_py_bool_to_clr_bool(PyObject* object, bool* target) {
    if (!PyBool_Check(object)) {
        PyErr_Format(PyExc_TypeError, "can't build bool from '%s'", Py_TYPE(object)->tp_name);
        return 0;
    }
    *target = object == Py_True;
    return 1;
}

#define BREVON_DEFINE_INTEGER_CONVERTER(converter, type, managed_name) \
    int converter(PyObject* object, type* target) {                    \
        return conv_py_to_clr_integer(object, target);                 \
    }
BREVON_CLR_INTEGER_KINDS(BREVON_DEFINE_INTEGER_CONVERTER)
#undef BREVON_DEFINE_INTEGER_CONVERTER

template <typename T>
int fn_conv_py_decimal_tuple_to_clr_int(PyObject* tuple, T* target) {
    const char* name = ClrNumberKind<T>::name;
    PyShDecimalHead head;
    if (!PyShDecimal_ReadHead(tuple, name, &head)) return 0;
    if constexpr (std::is_unsigned_v<T>) {
        if (head.sign == 1) return raise_decimal_too_small(name);
    }
    PyObject* digits = PyShDecimal_ReadDigits(tuple);
    if (digits == nullptr) return 0;
    const Py_ssize_t count = PyTuple_GET_SIZE(digits);

    // Only the digits in front of the point count; the others are truncated away.
    DigitAccumulator<T> value;
    int range = 0;
    if (head.exponent > -static_cast<int64_t>(count)) {
        const Py_ssize_t integer_digits =
            head.exponent < 0 ? count + static_cast<Py_ssize_t>(head.exponent) : count;
        for (Py_ssize_t i = 0; i < integer_digits && range == 0; ++i) {
            const int digit = PyShDecimal_ReadDigit(digits, i);
            if (digit < 0) {
                Py_DECREF(digits);
                return 0;
            }
            range = value.push_digit(digit, head.sign == 1);
        }
        // A zero stays zero whatever the exponent, so a huge exponent costs nothing.
        for (int64_t exponent = head.exponent; exponent > 0 && range == 0 && !value.is_zero();
             --exponent) {
            range = value.times_ten();
        }
    }
    Py_DECREF(digits);
    if (range > 0) return raise_decimal_too_large(name);
    if (range < 0) return raise_decimal_too_small(name);
    *target = value.get();
    return 1;
}

#define BREVON_INSTANTIATE_DECIMAL_TUPLE_CONVERTER(converter, type, managed_name) \
    template int fn_conv_py_decimal_tuple_to_clr_int<type>(PyObject*, type*);
BREVON_CLR_INTEGER_KINDS(BREVON_INSTANTIATE_DECIMAL_TUPLE_CONVERTER)
#undef BREVON_INSTANTIATE_DECIMAL_TUPLE_CONVERTER

template <typename F>
int fn_conv_py_float_to_clr_float(PyObject* object, F* target) {
    if (PyFloat_Check(object)) {
        *target = from_double<F>(PyFloat_AS_DOUBLE(object));
        return 1;
    }
    if (PyBool_Check(object) || !PyLong_Check(object)) {
        return raise_cant_build(ClrNumberKind<F>::name, object);
    }
    const long long value = PyLong_AsLongLong(object);
    if (value != -1 || !PyErr_Occurred()) {
        *target = static_cast<F>(value);
        return 1;
    }
    PyErr_Clear();
    const unsigned long long unsigned_value = PyLong_AsUnsignedLongLong(object);
    if (unsigned_value == static_cast<unsigned long long>(-1) && PyErr_Occurred()) return 0;
    *target = static_cast<F>(unsigned_value);
    return 1;
}

template int fn_conv_py_float_to_clr_float<float>(PyObject*, float*);
template int fn_conv_py_float_to_clr_float<double>(PyObject*, double*);

extern "C" {

bool fn_read_py_bool(PyObject* object) { return PyObject_IsTrue(object) != 0; }

int fn_read_py_vers_long(PyObject* object, int64_t* target) {
    // A native long and a long long are the same 64 bits here, so one signed reading decides
    // between Int32 and Int64.
    const long long value = PyLong_AsLongLong(object);
    if (value != -1 || !PyErr_Occurred()) {
        *target = value;
        return value >= std::numeric_limits<int32_t>::min() &&
                       value <= std::numeric_limits<int32_t>::max()
                   ? 1
                   : 2;
    }
    PyErr_Clear();
    const unsigned long long unsigned_value = PyLong_AsUnsignedLongLong(object);
    if (unsigned_value != static_cast<unsigned long long>(-1) || !PyErr_Occurred()) {
        *target = static_cast<int64_t>(unsigned_value);
        return 3;
    }
    PyErr_Clear();
    PyErr_Format(PyExc_TypeError, "can't build integer value from '%s'",
                 Py_TYPE(object)->tp_name);
    return 0;
}

int fn_read_py_double(PyObject* object, double* target) {
    const double value = PyFloat_AsDouble(object);
    if (value == -1.0 && PyErr_Occurred()) return 0;
    *target = value;
    return 1;
}

PyObject* fn_write_py_bool(uint32_t value) { return PyBool_FromLong(value != 0); }
PyObject* fn_write_py_long(int32_t value) { return PyLong_FromLong(value); }
PyObject* fn_write_py_ulong(uint32_t value) { return PyLong_FromUnsignedLong(value); }
PyObject* fn_write_py_longlong(int64_t value) { return PyLong_FromLongLong(value); }
PyObject* fn_write_py_ulonglong(uint64_t value) { return PyLong_FromUnsignedLongLong(value); }
PyObject* fn_write_py_double(double value) { return PyFloat_FromDouble(value); }

}  // extern "C"
