// A rectangle relative to an outer area. Its four scales and four offsets live in its store (the
// generated properties read and write them); a new one holds zeros in all eight. The absolute
// rectangle of an outer area places each side at offset + scale * the outer extent, from the
// outer rectangle's corner (the origin for a size): x = left + offset_x + scale_x * width, and the
// same for y, width and height. A coordinate that is not finite or does not fit in 32 bits is
// clamped to the 32-bit range (NaN gives 0). Each definition replaces the generated entry of the
// same name.
#include <cmath>
#include <cstdint>
#include <limits>

#include "drawing_values.hpp"
#include "generic.hpp"
#include "handles.hpp"
#include "quorvel_adapter_names.hpp"
#include "trace.hpp"
#include "utilities_entries.hpp"

using si::interop::call_fails;

namespace {

constexpr const char* kScales[] = {"ScaleX", "ScaleY", "ScaleWidth", "ScaleHeight"};
constexpr const char* kOffsets[] = {"OffsetX", "OffsetY", "OffsetWidth", "OffsetHeight"};

void* new_rectangle(const float (&scales)[4]) {
    si::interop::OwnedHandle handle(si::generic::construct("Brevon.Quorvel.Utilities.RelativeRectangle"));
    for (int i = 0; i < 4; ++i) {
        si::generic::set_scalar<float>(handle.get(), kScales[i], scales[i]);
        si::generic::set_scalar<int32_t>(handle.get(), kOffsets[i], 0);
    }
    return handle.release();
}

int32_t clamp_to_int32(double value) {
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

// The absolute rectangle inside the outer one (zeros after raising for a bad handle).
void to_absolute(void* self, const ShlRectangleObject& outer, ShlRectangleObject* out) {
    *out = ShlRectangleObject{};
    if (!si::generic::check_instance(self)) return;
    const double origin[] = {static_cast<double>(outer.x), static_cast<double>(outer.y), 0.0, 0.0};
    const double extent[] = {static_cast<double>(outer.width), static_cast<double>(outer.height),
                             static_cast<double>(outer.width), static_cast<double>(outer.height)};
    int32_t* sides[] = {&out->x, &out->y, &out->width, &out->height};
    for (int i = 0; i < 4; ++i) {
        const double scale = si::generic::get_scalar<float>(self, kScales[i], 0.0f);
        const double offset = si::generic::get_scalar<int32_t>(self, kOffsets[i], 0);
        *sides[i] = clamp_to_int32(origin[i] + offset + scale * extent[i]);
    }
}

}  // namespace

void* si_entry_41B994C6_ctor_000_RelativeRectangle() {
    return call_fails(quorvel_adapters::kRelativeRectangle, "ctor_000_RelativeRectangle") ? nullptr : new_rectangle({0, 0, 0, 0});
}

void* si_entry_41B994C6_call_000_FromScale(float scale_x, float scale_y, float scale_width, float scale_height) {
    if (call_fails(quorvel_adapters::kRelativeRectangle, "call_000_FromScale")) return nullptr;
    return new_rectangle({scale_x, scale_y, scale_width, scale_height});
}

void si_entry_41B994C6_call_000_ToAbsolute(void* self, const ShlSizeObject* size, ShlRectangleObject* out) {
    if (call_fails(quorvel_adapters::kRelativeRectangle, "call_000_ToAbsolute")) return;
    to_absolute(self, ShlRectangleObject{0, 0, size->width, size->height}, out);
}

void si_entry_41B994C6_call_001_ToAbsolute(void* self, const ShlRectangleObject* outer, ShlRectangleObject* out) {
    if (call_fails(quorvel_adapters::kRelativeRectangle, "call_001_ToAbsolute")) return;
    to_absolute(self, *outer, out);
}
