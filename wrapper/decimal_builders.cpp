#include "decimal_builders.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kMantissaBits = 96;
// Biased binary exponent of 2^95, the largest power of two below the managed range.
constexpr uint64_t kLargestDoubleExponent = 0x45e;

}  // namespace

uint64_t TenPow::pow(uint32_t n) {
    uint64_t result = 1;
    uint64_t base = 10;
    while (n != 0) {
        if (n & 1) result *= base;
        n >>= 1;
        if (n != 0) base *= base;
    }
    return result;
}

DecimalArgOutBuilder::DecimalArgOutBuilder(Decimal* target) : target_(target) {
    *target_ = Decimal{};
}

void DecimalArgOutBuilder::begin_accept_decimal(int32_t sign, int64_t exponent,
                                                int32_t rounding_position) {
    sign_ = sign;
    exponent_ = exponent;
    rounding_position_ = rounding_position;
    accepted_ = 0;
    overflow_ = false;
}

void DecimalArgOutBuilder::accept_decimal_mantissa(uint32_t chunk, int32_t digit_count) {
    if (accepted_ + digit_count == rounding_position_) {
        chunk = round_chunk(chunk, digit_count);
        --digit_count;
    }
    // A 29-digit mantissa may still exceed 2^96 - 1; with a fraction left to give, one more digit
    // is rounded away instead of failing.
    if (accepted_ + digit_count == kMaxDigits && exponent_ < 0 &&
        is_overflow_estimated(chunk, digit_count)) {
        chunk = round_chunk(chunk, digit_count);
        --digit_count;
        ++exponent_;
    }
    imul_and_add(TenPow::pow(static_cast<uint32_t>(digit_count)), chunk);
    accepted_ += digit_count;
}

bool DecimalArgOutBuilder::end_accept_decimal() {
    if (overflow_) return false;
    if (is_zero()) {
        exponent_ = 0;
        sign_ = 0;
    } else if (exponent_ > 0 && !move_exponent_to_mantissa()) {
        return false;
    }
    // The callers keep the exponent within -28 .. 0 here.
    target_->flags = static_cast<uint32_t>(-exponent_) << brevon_abi::kDecimalScaleShift |
                     (sign_ != 0 ? brevon_abi::kDecimalSignBit : 0u);
    return true;
}

bool DecimalArgOutBuilder::accept_long(uint64_t magnitude, bool negative) {
    target_->lo = static_cast<uint32_t>(magnitude);
    target_->mid = static_cast<uint32_t>(magnitude >> 32);
    target_->hi = 0;
    target_->flags = negative ? brevon_abi::kDecimalSignBit : 0u;
    return true;
}

int DecimalArgOutBuilder::accept_double(double value) {
    if (std::isnan(value)) return -1;
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    if (((bits >> 52) & 0x7ff) > kLargestDoubleExponent) return 1;
    std::memcpy(target_, &value, sizeof value);  // lo and mid
    target_->hi = 0;
    target_->flags = brevon_abi::kDecimalDoubleMarker;
    return 0;
}

uint32_t DecimalArgOutBuilder::round_chunk(uint32_t chunk, int32_t digit_count) const {
    if (digit_count > 1) return round_last(chunk);
    // The dropped digit is the chunk's only one: the last kept digit, whose parity settles a tie,
    // is already the mantissa's last digit.
    const bool odd = (mantissa() & 1) != 0;
    return (chunk > 5 || (chunk == 5 && odd)) ? 1 : 0;
}

uint32_t DecimalArgOutBuilder::round_last(uint32_t value) {
    const uint32_t kept = value / 10;
    const uint32_t dropped = value % 10;
    return kept + ((dropped > 5 || (dropped == 5 && (kept & 1) != 0)) ? 1 : 0);
}

bool DecimalArgOutBuilder::is_overflow_estimated(uint32_t chunk, int32_t digit_count) const {
    const Mantissa next =
        mantissa() * TenPow::pow(static_cast<uint32_t>(digit_count)) + Mantissa{chunk};
    return (next >> kMantissaBits) != 0;
}

void DecimalArgOutBuilder::imul_and_add(uint64_t factor, uint32_t addend) {
    // mantissa < 2^96 and factor <= 10^9 < 2^30, so the product fits 128 bits.
    const Mantissa next = mantissa() * factor + Mantissa{addend};
    if ((next >> kMantissaBits) != 0) overflow_ = true;
    set_mantissa(next);
}

bool DecimalArgOutBuilder::is_zero() const {
    return (target_->lo | target_->mid | target_->hi) == 0;
}

bool DecimalArgOutBuilder::move_exponent_to_mantissa() {
    for (; exponent_ >= 9; exponent_ -= 9) {
        imul_and_add(TenPow::pow(9), 0);
        if (overflow_) return false;
    }
    if (exponent_ > 0) {
        imul_and_add(TenPow::pow(static_cast<uint32_t>(exponent_)), 0);
        if (overflow_) return false;
    }
    exponent_ = 0;
    return true;
}

DecimalArgOutBuilder::Mantissa DecimalArgOutBuilder::mantissa() const {
    return Mantissa{target_->hi} << 64 | Mantissa{target_->mid} << 32 | Mantissa{target_->lo};
}

void DecimalArgOutBuilder::set_mantissa(Mantissa value) {
    target_->lo = static_cast<uint32_t>(value);
    target_->mid = static_cast<uint32_t>(value >> 32);
    target_->hi = static_cast<uint32_t>(value >> 64);
}

DecimalArgInBuilder::DecimalArgInBuilder(const Decimal* source) : source_(source) { assign(); }

void DecimalArgInBuilder::assign() {
    // Long division of the 96-bit mantissa by 10, most significant word first, on a copy: the
    // record belongs to the managed caller, which may still read it.
    uint32_t words[3] = {source_->hi, source_->mid, source_->lo};
    length_ = 0;
    do {
        uint64_t remainder = 0;
        for (uint32_t& word : words) {
            const uint64_t current = remainder << 32 | word;
            word = static_cast<uint32_t>(current / 10);
            remainder = current % 10;
        }
        digits_[length_++] = static_cast<uint8_t>(remainder);
    } while ((words[0] | words[1] | words[2]) != 0);
    std::reverse(digits_, digits_ + length_);
    exponent_ = (source_->flags & brevon_abi::kDecimalScaleMask) >> brevon_abi::kDecimalScaleShift;
    sign_ = source_->flags >> 31;
}
