// The managed Decimal and the Decimal and DecimalTuple of the standard module decimal.
//
// Converters follow o_and_converter.hpp (int converter(PyObject*, Decimal*), 1 or 0 with an
// exception set). Values beyond the managed type raise OverflowError
// "value too large for .Net decimal"; NaN, infinity and malformed exponents fail through the
// exponent check (decimal_tuple.hpp) with the name "Decimal".
#pragma once

#include <cstdint>

#include "brevon_abi.hpp"
#include "python.hpp"

// In this order: a DecimalTuple, a Decimal, an int that is not a bool, a float; anything else
// TypeError "can't build Decimal from '<type>'".
int fn_conv_py_decimal_to_clr_decimal(PyObject* object, Decimal* target);
// At most 29 significant digits and 28 behind the point are kept; the first dropped digit rounds
// the last kept one half to even (later dropped digits do not matter).
int fn_conv_py_decimal_tuple_to_clr_decimal(PyObject* tuple, Decimal* target);
// Its as_tuple() converted as a DecimalTuple.
int fn_conv_py_decimal_obj_to_clr_decimal(PyObject* decimal, Decimal* target);
// Ints from -2^63 to 2^64 - 1 (the interpreter's OverflowError beyond), scale 0.
int fn_conv_py_long_to_clr_decimal(PyObject* integer, Decimal* target);
// The float marker record carrying the double; TypeError "can't build Decimal from NaN" for a NaN.
int fn_conv_py_float_to_clr_decimal(PyObject* real, Decimal* target);

// Decimal((sign, digits, -scale)) of a managed record (only read); a new reference or NULL.
PyObject* fn_conv_clr_decimal_to_py_decimal(const Decimal* record);

// The digits [first, end) of a digits tuple read as one decimal number (at most nine digits), or -1
// with ValueError for an item that is no digit.
int64_t get_mantissa_group(PyObject* digits, Py_ssize_t first, Py_ssize_t end);

extern "C" {
// Read callbacks: fn_conv_py_decimal_to_clr_decimal and fn_conv_py_decimal_tuple_to_clr_decimal.
int fn_read_py_decimal(PyObject* object, Decimal* target);
int fn_read_py_decimal_tuple(PyObject* tuple, Decimal* target);
// Write callback: fn_conv_clr_decimal_to_py_decimal.
PyObject* fn_write_py_decimal(const Decimal* record);
}
