// MathUtils: degrees and radians of one number (single precision computed in single precision) or
// of the components of a Vector3, and clamping. Each definition replaces the generated entry.
#include "generic.hpp"
#include "quorvel_adapter_names.hpp"
#include "utilities_entries.hpp"
#include "value_entries.hpp"

using namespace quorvel_standin;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegrees = 180 / kPi;

Values scaled(const Values& v, double factor) { return {v[0] * factor, v[1] * factor, v[2] * factor}; }

template <class T>
T number(const char* entry, T value, double factor) {
    return si::interop::call_fails(quorvel_adapters::kMathUtils, entry) ? T{} : static_cast<T>(value * static_cast<T>(factor));
}

}  // namespace

void* si_entry_A3586E1E_call_000_ToDegree(VariantArg* v) {
    return derived(quorvel_adapters::kMathUtils, "call_000_ToDegree", v, kVector3, kVector3,
                   [](const Values& r) { return scaled(r, kDegrees); });
}
float si_entry_A3586E1E_call_001_ToDegree(float v) { return number("call_001_ToDegree", v, kDegrees); }
double si_entry_A3586E1E_call_002_ToDegree(double v) { return number("call_002_ToDegree", v, kDegrees); }
void* si_entry_A3586E1E_call_003_ToDegree(double x, double y, double z) {
    return made(quorvel_adapters::kMathUtils, "call_003_ToDegree", kVector3, [&] { return scaled({x, y, z}, kDegrees); });
}
void* si_entry_A3586E1E_call_000_ToRadian(VariantArg* v) {
    return derived(quorvel_adapters::kMathUtils, "call_000_ToRadian", v, kVector3, kVector3,
                   [](const Values& d) { return scaled(d, 1 / kDegrees); });
}
float si_entry_A3586E1E_call_001_ToRadian(float v) { return number("call_001_ToRadian", v, 1 / kDegrees); }
double si_entry_A3586E1E_call_002_ToRadian(double v) { return number("call_002_ToRadian", v, 1 / kDegrees); }
void* si_entry_A3586E1E_call_003_ToRadian(double x, double y, double z) {
    return made(quorvel_adapters::kMathUtils, "call_003_ToRadian", kVector3, [&] { return scaled({x, y, z}, 1 / kDegrees); });
}
double si_entry_A3586E1E_call_000_Clamp(double value, double min, double max) {
    if (si::interop::call_fails(quorvel_adapters::kMathUtils, "call_000_Clamp")) return 0;
    // A NaN value stays NaN and a NaN bound bounds nothing, as a NaN takes part in no minimum or
    // maximum elsewhere (standin/coordinate_bounds.hpp).
    return value < min ? min : value > max ? max : value;
}
