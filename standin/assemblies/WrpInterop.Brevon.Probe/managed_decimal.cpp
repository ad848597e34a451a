/*
 * Converts doubles to decimals made of a 96-bit mantissa and a scale. settle_decimal finds records
 * marked as carrying a raw double and hands that double to decimal_from_double, which reduces it
 * to 15 significant digits, brings the scale into range and splits the mantissa into three words.
 */
#include "managed_decimal.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "managed_exception.hpp"

namespace probe {
namespace {

using Wide = unsigned __int128;

constexpr int kSignificantDigits = 15;
constexpr Wide kMantissaLimit = Wide{1} << 96;

Wide power_of_ten(int exponent) {
    Wide power = 1;
    for (int i = 0; i < exponent; ++i) power *= 10;
    return power;
}

// The magnitude as its 15 significant digits and the scale that places the point: value =
// digits / 10^scale (the scale may be negative).
void significant_digits(double magnitude, uint64_t* digits, int* scale) {
    char text[40];
    // 1234.5 prints as 1.23450000000000e+03, giving digits 123450000000000 and scale 14 - 3 = 11.
    std::snprintf(text, sizeof text, "%.*e", kSignificantDigits - 1, magnitude);
    uint64_t value = 0;
    const char* cursor = text;
    for (; *cursor != 'e'; ++cursor) {
        if (*cursor != '.') value = value * 10 + static_cast<uint64_t>(*cursor - '0');
    }
    *digits = value;
    *scale = kSignificantDigits - 1 - std::atoi(cursor + 1);
}

}  // namespace

bool decimal_from_double(double value, Decimal* out) {
    *out = Decimal{};
    if (!std::isfinite(value)) return false;
    if (value == 0) return true;
    uint64_t digits = 0;
    int scale = 0;
    significant_digits(std::fabs(value), &digits, &scale);
    Wide mantissa = digits;
    if (scale < 0) {
        // 15 digits times 10^15 already exceed 2^96; larger shifts are refused before multiplying.
        if (scale < -kSignificantDigits) return false;
        // The product stays below 10^30, which fits in 128 bits, so the limit test sees the true
        // value.
        mantissa *= power_of_ten(-scale);
        if (mantissa >= kMantissaLimit) return false;
        scale = 0;
    }
    const int excess = scale - static_cast<int>(brevon_abi::kDecimalMaxScale);
    if (excess > 0) {
        // One rounding to 28 places, half to even on everything that is dropped.
        if (excess > kSignificantDigits) return true;  // below half of the smallest step: zero
        const Wide step = power_of_ten(excess);
        const Wide kept = mantissa / step;
        const Wide dropped = mantissa % step;
        // 1.5e-28 has scale 42 and excess 14: kept is 1 and dropped is exactly half a step, so the
        // odd 1 becomes 2. 2.5e-28 also gives 2.
        mantissa = kept + ((2 * dropped > step || (2 * dropped == step && (kept & 1) != 0)) ? 1 : 0);
        scale = static_cast<int>(brevon_abi::kDecimalMaxScale);
    }
    // Drops trailing zeros, so 1234.5 ends as 12345 with scale 1.
    while (scale > 0 && mantissa % 10 == 0) {
        mantissa /= 10;
        --scale;
    }
    // A value rounded away to zero keeps the cleared record, without a sign even for negative
    // input.
    if (mantissa == 0) return true;
    out->lo = static_cast<uint32_t>(mantissa);
    out->mid = static_cast<uint32_t>(mantissa >> 32);
    out->hi = static_cast<uint32_t>(mantissa >> 64);
    out->flags = static_cast<uint32_t>(scale) << brevon_abi::kDecimalScaleShift |
                 (value < 0 ? brevon_abi::kDecimalSignBit : 0);
    return true;
}

bool settle_decimal(Decimal* record) {
    if (record->flags != brevon_abi::kDecimalDoubleMarker) return true;
    double value = 0;
    // The double has to be copied out first, because decimal_from_double clears this same record
    // before filling it; after a failure the record is zero.
    std::memcpy(&value, record, sizeof value);
    if (decimal_from_double(value, record)) return true;
    si::interop::raise("System.OverflowException",
                       "Value was either too large or too small for a Decimal.");
    return false;
}

}  // namespace probe
