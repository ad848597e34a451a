// Conversions between printer units (the PrinterUnit values of the stand-in: Display, 1/100 inch;
// ThousandthsOfAnInch; HundredthsOfAMillimeter; TenthsOfAMillimeter): a value is scaled by the ratio
// of the units per inch, integers rounded to the nearest; a margins object converts side by side
// into a new one (null stays null). An unknown unit raises InvalidEnumArgumentException. Each
// definition replaces the generated entry of the same name.
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "generic.hpp"
#include "handles.hpp"
#include "limnar_adapter_names.hpp"
#include "managed_exception.hpp"
#include "printing_entries.hpp"
#include "trace.hpp"

using si::interop::call_fails;

namespace {

constexpr const char* kMarginsType = "System.Drawing.Printing.Margins";
constexpr const char* kSides[] = {"Left", "Right", "Top", "Bottom"};

// Units per inch of a PrinterUnit value; 0 after raising for an unknown one.
double per_inch(int32_t unit) {
    switch (unit) {
        case 0: return 100.0;
        case 1: return 1000.0;
        case 2: return 2540.0;
        case 3: return 254.0;
        default:
            si::interop::raise("System.ComponentModel.InvalidEnumArgumentException",
                               "The value of argument 'unit' (" + std::to_string(unit) +
                                   ") is invalid for Enum type 'PrinterUnit'.");
            return 0.0;
    }
}

// The factor from one unit to the other; false after raising.
bool factor(int32_t from, int32_t to, double* out) {
    const double from_units = per_inch(from);
    if (from_units == 0.0) return false;
    const double to_units = per_inch(to);
    if (to_units == 0.0) return false;
    *out = to_units / from_units;
    return true;
}

// The value scaled and rounded to the nearest; false after raising OverflowException. The factor
// is a ratio of two of the fixed units per inch, so the result is never NaN and the range check
// below holds for every value that reaches the cast.
bool scaled(int32_t* value, double by) {
    const double result = std::nearbyint(*value * by);
    if (result > std::numeric_limits<int32_t>::max() || result < std::numeric_limits<int32_t>::min()) {
        si::interop::raise("System.OverflowException", "Arithmetic operation resulted in an overflow.");
        return false;
    }
    *value = static_cast<int32_t>(result);
    return true;
}

// Scales each of the fields in place with the factor between the units; false after raising.
template <std::size_t N>
bool convert_fields(const std::array<int32_t*, N>& fields, int32_t from, int32_t to) {
    double by = 0.0;
    if (!factor(from, to, &by)) return false;
    for (int32_t* field : fields) {
        if (!scaled(field, by)) return false;
    }
    return true;
}

// A record's fields (named by `fields`) converted into the out record.
template <class Record, class Fields>
void convert_record(const char* entry, const Record* value, int32_t from, int32_t to, Record* out,
                    Fields fields) {
    if (call_fails(limnar_adapters::kPrinterUnitConvert, entry)) return;
    Record converted = *value;
    if (convert_fields(fields(converted), from, to)) *out = converted;
}

}  // namespace

double si_entry_A0C2CDC5_call_000_Convert(double value, int32_t from, int32_t to) {
    double by = 0.0;
    if (call_fails(limnar_adapters::kPrinterUnitConvert, "call_000_Convert") || !factor(from, to, &by)) return 0.0;
    return value * by;
}

int32_t si_entry_A0C2CDC5_call_001_Convert(int32_t value, int32_t from, int32_t to) {
    if (call_fails(limnar_adapters::kPrinterUnitConvert, "call_001_Convert")) return 0;
    return convert_fields(std::array{&value}, from, to) ? value : 0;
}

void si_entry_A0C2CDC5_call_002_Convert(const ShlPointObject* value, int32_t from, int32_t to,
                                        ShlPointObject* out) {
    convert_record("call_002_Convert", value, from, to, out,
                   [](ShlPointObject& p) { return std::array{&p.x, &p.y}; });
}

void si_entry_A0C2CDC5_call_003_Convert(const ShlSizeObject* value, int32_t from, int32_t to,
                                        ShlSizeObject* out) {
    convert_record("call_003_Convert", value, from, to, out,
                   [](ShlSizeObject& s) { return std::array{&s.width, &s.height}; });
}

void si_entry_A0C2CDC5_call_004_Convert(const ShlRectangleObject* value, int32_t from, int32_t to,
                                        ShlRectangleObject* out) {
    convert_record("call_004_Convert", value, from, to, out, [](ShlRectangleObject& r) {
        return std::array{&r.x, &r.y, &r.width, &r.height};
    });
}

void* si_entry_A0C2CDC5_call_005_Convert(void* margins, int32_t from, int32_t to) {
    if (call_fails(limnar_adapters::kPrinterUnitConvert, "call_005_Convert") || margins == nullptr) return nullptr;
    if (!si::generic::check_instance(margins)) return nullptr;
    int32_t sides[4] = {};
    for (int k = 0; k < 4; ++k) sides[k] = si::generic::get_scalar<int32_t>(margins, kSides[k], 0);
    if (!convert_fields(std::array{&sides[0], &sides[1], &sides[2], &sides[3]}, from, to)) return nullptr;
    si::interop::OwnedHandle converted(si::generic::construct(kMarginsType));
    for (int k = 0; k < 4; ++k) si::generic::set_scalar<int32_t>(converted.get(), kSides[k], sides[k]);
    return converted.release();
}
