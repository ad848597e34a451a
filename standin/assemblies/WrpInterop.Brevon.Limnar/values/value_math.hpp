// The managed side's arithmetic on the value records: 32-bit integer sums wrap as unchecked
// managed arithmetic does; conversions from floats to 32-bit integers are checked and raise the
// managed OverflowException instead of storing an undefined value.
#pragma once

#include <cmath>
#include <cstdint>

namespace limnar_standin {

inline int32_t wrap(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }
inline int32_t wrapping_add(int32_t a, int32_t b) { return wrap(int64_t{a} + b); }
inline int32_t wrapping_sub(int32_t a, int32_t b) { return wrap(int64_t{a} - b); }

enum class Rounding { ceiling, truncate, round };

// The rounded value as a 32-bit integer; false after raising OverflowException for NaN and values
// outside the range. `round` rounds half to even.
bool to_int32(double value, Rounding rounding, int32_t* out);

// A value for a parameter that must be present; false after raising ArgumentNullException.
bool present(const void* pointer);

}  // namespace limnar_standin
