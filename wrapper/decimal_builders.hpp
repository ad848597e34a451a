// The decimal arithmetic between decimal digits and the managed Decimal record (96-bit mantissa,
// scale 0 to 28). No Python here: the converters read the digits and hand them over.
#pragma once

#include <cstdint>

#include "brevon_abi.hpp"

struct TenPow {
    // 10^n (n <= 19) by repeated squaring.
    static uint64_t pow(uint32_t n);
};

// Composes a managed decimal from decimal digits, most significant first, in chunks of up to nine
// digits. The caller decides how many digits to read: at most 29 kept digits, and one more when the
// last kept digit must be rounded (the rounding position). Rounding is half to even on the first
// dropped digit alone.
class DecimalArgOutBuilder {
public:
    // The largest mantissa, 2^96 - 1, has 29 digits.
    static constexpr int32_t kMaxDigits = 29;

    explicit DecimalArgOutBuilder(Decimal* target);  // zeroes the target

    // sign 0 or 1; exponent: the power of ten of the last digit that will be kept; rounding
    // position: the count of digits read at which the last one is rounded away, -1 for none.
    void begin_accept_decimal(int32_t sign, int64_t exponent, int32_t rounding_position);
    // The next chunk: its value and its number of digits (1 to 9).
    void accept_decimal_mantissa(uint32_t chunk, int32_t digit_count);
    // Completes the record; false when the value does not fit the managed type.
    bool end_accept_decimal();

    // An integer magnitude and its sign, scale 0; always true.
    bool accept_long(uint64_t magnitude, bool negative);
    // The float marker record carrying the double: 0 accepted, 1 at or beyond 2^96 in magnitude
    // (infinities included), -1 NaN.
    int accept_double(double value);

private:
    using Mantissa = unsigned __int128;

    // value / 10, rounded half to even on the dropped digit.
    static uint32_t round_last(uint32_t value);
    // round_last for a chunk of `digit_count` digits whose last one is dropped.
    uint32_t round_chunk(uint32_t chunk, int32_t digit_count) const;
    // Whether mantissa * 10^digit_count + chunk would exceed 2^96 - 1.
    bool is_overflow_estimated(uint32_t chunk, int32_t digit_count) const;
    // mantissa = mantissa * factor + addend over 96 bits; a carry out sets the overflow flag.
    void imul_and_add(uint64_t factor, uint32_t addend);
    bool is_zero() const;
    // Multiplies a positive exponent into the mantissa; false at the first overflow.
    bool move_exponent_to_mantissa();

    Mantissa mantissa() const;
    void set_mantissa(Mantissa value);

    Decimal* target_;
    bool overflow_ = false;
    int32_t rounding_position_ = -1;
    int64_t exponent_ = 0;
    int32_t sign_ = 0;
    int32_t accepted_ = 0;
};

// Splits a managed decimal into its decimal digits (most significant first, at least one), its
// scale and its sign. The source record is only read.
class DecimalArgInBuilder {
public:
    explicit DecimalArgInBuilder(const Decimal* source);

    // Splits the source record (again).
    void assign();

    const uint8_t* mantissa_cbegin() const { return digits_; }
    uint32_t mantissa_length() const { return length_; }
    uint32_t exponent() const { return exponent_; }  // the scale
    uint32_t sign() const { return sign_; }

private:
    const Decimal* source_;
    uint8_t digits_[32];
    uint32_t length_ = 0;
    uint32_t exponent_ = 0;
    uint32_t sign_ = 0;
};
