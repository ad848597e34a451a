// Booleans, integers and floats between Python and the managed primitive types.
//
// Converters follow o_and_converter.hpp: int converter(PyObject*, T*) answers 1, or 0 with a Python
// exception set; PyShOAnd<converter> is their "O&" form. Messages name the managed type.
#pragma once

#include <cstdint>

#include "python.hpp"

// X(converter, native type, managed name): the managed integer kinds in table order. Signed kinds
// read an int as a native long long, unsigned kinds as an unsigned long long.
#define BREVON_CLR_INTEGER_KINDS(X)                                \
    X(fn_conv_py_long_to_clr_int8, int8_t, "SByte")                \
    X(fn_conv_py_ulong_to_clr_uint8, uint8_t, "Byte")              \
    X(fn_conv_py_long_to_clr_int16, int16_t, "Int16")              \
    X(fn_conv_py_ulong_to_clr_uint16, uint16_t, "UInt16")          \
    X(fn_conv_py_long_to_clr_int32, int32_t, "Int32")              \
    X(fn_conv_py_ulong_to_clr_uint32, uint32_t, "UInt32")          \
    X(fn_conv_py_long_to_clr_int64, int64_t, "Int64")              \
    X(fn_conv_py_ulong_to_clr_uint64, uint64_t, "UInt64")

// Only an object whose type is exactly bool; anything else (ints included) raises TypeError
// "can't build bool from '<type>'".
int fn_conv_py_bool_to_clr_bool(PyObject* object, bool* target);

// The integer converters, in this order of tests:
//   - exactly a bool: TypeError "can't build '<managed>' from 'bool'";
//   - an int: its value, OverflowError "value too small/too big to convert to '<managed>'" outside
//     the kind's range (the interpreter's own OverflowError when the native reading fails);
//   - a float: truncated toward zero; NaN raises OverflowError "value is not a number", a value
//     whose truncation lies outside the kind (infinities included) the "too small"/"too big" error;
//   - a DecimalTuple, then a Decimal (through as_tuple()): fn_conv_py_decimal_tuple_to_clr_int;
//   - anything else: TypeError "can't build '<managed>' from '<type>'".
#define BREVON_DECLARE_INTEGER_CONVERTER(converter, type, managed_name) \
    int converter(PyObject* object, type* target);
BREVON_CLR_INTEGER_KINDS(BREVON_DECLARE_INTEGER_CONVERTER)
#undef BREVON_DECLARE_INTEGER_CONVERTER

// A decimal tuple converted digit by digit with an exact range check: the fraction is truncated
// toward zero; OverflowError "value too large for '<managed>'" / "value too small for '<managed>'"
// when the value leaves the kind (any negative sign for an unsigned kind); the exponent check's
// errors for NaN, infinity and malformed exponents. One instance per integer kind.
template <typename T>
int fn_conv_py_decimal_tuple_to_clr_int(PyObject* tuple, T* target);
#define BREVON_DECLARE_DECIMAL_TUPLE_CONVERTER(converter, type, managed_name) \
    extern template int fn_conv_py_decimal_tuple_to_clr_int<type>(PyObject*, type*);
BREVON_CLR_INTEGER_KINDS(BREVON_DECLARE_DECIMAL_TUPLE_CONVERTER)
#undef BREVON_DECLARE_DECIMAL_TUPLE_CONVERTER

// Single (float) and Double (double): a float's value (narrowed to single precision with round to
// nearest, saturating to infinity beyond the single range); an int that is not a bool through a
// long long, else an unsigned long long (the interpreter's OverflowError when neither holds it),
// rounded to the nearest value of the target; anything else TypeError
// "can't build '<managed>' from '<type>'".
template <typename F>
int fn_conv_py_float_to_clr_float(PyObject* object, F* target);
extern template int fn_conv_py_float_to_clr_float<float>(PyObject*, float*);
extern template int fn_conv_py_float_to_clr_float<double>(PyObject*, double*);

// Read and write callbacks handed to managed code (the read and write callback groups).
extern "C" {
// The interpreter's truth test; a failing test reads as true and leaves its error pending.
bool fn_read_py_bool(PyObject* object);
// 1 Int32 (sign-extended), 2 Int64, 3 UInt64 (the bits of the unsigned value), or 0 with TypeError
// "can't build integer value from '<type>'".
int fn_read_py_vers_long(PyObject* object, int64_t* target);
// The interpreter's float conversion of any object; 1, or 0 with its error.
int fn_read_py_double(PyObject* object, double* target);

// New references, or NULL with an exception set.
PyObject* fn_write_py_bool(uint32_t value);
PyObject* fn_write_py_long(int32_t value);
PyObject* fn_write_py_ulong(uint32_t value);
PyObject* fn_write_py_longlong(int64_t value);
PyObject* fn_write_py_ulonglong(uint64_t value);
PyObject* fn_write_py_double(double value);
}
