// The managed side's own reading of a Decimal record that the module sends: a record with the
// float marker carries a double, which the managed Decimal conversion turns into a decimal value.
#pragma once

#include "brevon_abi.hpp"

namespace probe {

// The managed conversion of a double: rounded to 15 significant digits (half to even), then to at
// most 28 digits behind the point, trailing zeros dropped; values below 0.5E-28 become zero. False
// for NaN, infinities and magnitudes that the 96-bit mantissa cannot hold.
bool decimal_from_double(double value, Decimal* out);

// Replaces a float-marker record by its decimal value; other records stay as they are. False,
// with System.OverflowException raised, when the double has no decimal value.
bool settle_decimal(Decimal* record);

}  // namespace probe
