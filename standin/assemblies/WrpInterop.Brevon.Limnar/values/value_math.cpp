/*
 * Holds the checked float-to-integer conversion and the null check for the drawing values. Both
 * report failure by raising a managed exception and returning false, so a caller has to stop on
 * false.
 */
#include "value_math.hpp"

#include "managed_exception.hpp"

namespace limnar_standin {

bool to_int32(double value, Rounding rounding, int32_t* out) {
    double rounded = value;
    switch (rounding) {
        case Rounding::ceiling: rounded = std::ceil(value); break;
        case Rounding::truncate: rounded = std::trunc(value); break;
        case Rounding::round: {
            // Half to even, whatever the thread's rounding mode.
            const double floor = std::floor(value);
            // Works for negatives too: -2.5 has floor -3 and fraction 0.5, and as -3 is odd the
            // result is -2, while 2.5 stays at 2.
            const double fraction = value - floor;
            rounded = fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0) ? floor + 1
                                                                                           : floor;
            break;
        }
    }
    // Written as a negated range test so that NaN, which fails both comparisons, is refused as
    // well; *out is then left untouched.
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) {
        si::interop::raise("System.OverflowException", "Arithmetic operation resulted in an overflow.");
        return false;
    }
    *out = static_cast<int32_t>(rounded);
    return true;
}

bool present(const void* pointer) {
    if (pointer != nullptr) return true;
    si::interop::raise("System.ArgumentNullException", "Value cannot be null.");
    return false;
}

}  // namespace limnar_standin
