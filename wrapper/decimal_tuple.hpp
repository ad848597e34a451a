// Reading a DecimalTuple of the standard module decimal (sign, digits, exponent), shared by the
// integer converters and the Decimal converter.
#pragma once

#include <cstdint>

#include "python.hpp"

// The exponent check: false for an int exponent (nothing set); true with an exception set for the
// str "F" (OverflowError "value too large for .Net '<managed name>'"), "n" or "N" (OverflowError
// "value is not a number"), any other str and any other type (TypeError).
bool is_non_convertable_py_decimal(PyObject* exponent, const char* managed_name);

// The sign and the exponent of a finite decimal tuple.
struct PyShDecimalHead {
    int sign;          // 0 or 1
    int64_t exponent;  // power of ten of the last digit
};

// Reads "exponent" (through the exponent check) and "sign"; 1, or 0 with an exception set. An
// exponent beyond 64 bits fails with the interpreter's OverflowError; a sign other than the int 0
// or 1 with ValueError.
int PyShDecimal_ReadHead(PyObject* tuple, const char* managed_name, PyShDecimalHead* head);

// The "digits" attribute as a new reference to a tuple, or NULL with an exception set (ValueError
// when it is no tuple).
PyObject* PyShDecimal_ReadDigits(PyObject* tuple);

// The digit at the index of a digits tuple: 0 to 9, or -1 with ValueError for an item that is no
// int from 0 to 9.
int PyShDecimal_ReadDigit(PyObject* digits, Py_ssize_t index);
