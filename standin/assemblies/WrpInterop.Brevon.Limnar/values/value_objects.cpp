/*
 * Implements equality, hashing and display text for boxed drawing values. Boxes are compared and
 * hashed by the raw bytes of their record, while the text is made once, when the constructor calls
 * the text function for the record's type.
 */
#include "value_objects.hpp"

#include <cstdio>

#include "handles.hpp"
#include "standin/text.hpp"

namespace limnar_standin {

bool BoxedValue::equals(const si::Object& other) const {
    const auto* boxed = si::facet_cast<BoxedValue>(&other);
    // Bits decide, not numbers: in floating-point records 0.0 and -0.0 count as different. The
    // size test comes first so that memcmp stays within what both boxes hold.
    return boxed != nullptr && boxed->type_name() == type_name() && boxed->size_ == size_ &&
           std::memcmp(boxed->bytes_, bytes_, size_) == 0;
}

// FNV-1a over the bytes in use, relying on unsigned wrap-around. Equal boxes hash alike because
// equals compares these same bytes.
int32_t BoxedValue::hash() const {
    uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < size_; ++i) hash = (hash ^ bytes_[i]) * 16777619u;
    return static_cast<int32_t>(hash);
}

void* box_object(const si::Ref<BoxedValue>& object) { return si::interop::new_handle(object); }

namespace {

std::u16string format(const char* pattern, auto... values) {
    char text[160];
    std::snprintf(text, sizeof text, pattern, values...);
    return si::utf16_from_utf8(text);
}

}  // namespace

std::u16string ManagedValue<ShlPointObject>::text(const ShlPointObject& value) {
    return format("{X=%d,Y=%d}", value.x, value.y);
}

std::u16string ManagedValue<ShlPointFObject>::text(const ShlPointFObject& value) {
    // Nine significant digits identify a single-precision value uniquely, so 0.1f prints as
    // 0.100000001.
    return format("{X=%.9g, Y=%.9g}", value.x, value.y);
}

std::u16string ManagedValue<ShlSizeObject>::text(const ShlSizeObject& value) {
    return format("{Width=%d, Height=%d}", value.width, value.height);
}

std::u16string ManagedValue<ShlSizeFObject>::text(const ShlSizeFObject& value) {
    return format("{Width=%.9g, Height=%.9g}", value.width, value.height);
}

std::u16string ManagedValue<ShlRectangleObject>::text(const ShlRectangleObject& value) {
    return format("{X=%d,Y=%d,Width=%d,Height=%d}", value.x, value.y, value.width, value.height);
}

std::u16string ManagedValue<ShlRectangleFObject>::text(const ShlRectangleFObject& value) {
    return format("{X=%.9g,Y=%.9g,Width=%.9g,Height=%.9g}", value.x, value.y, value.width,
                  value.height);
}

}  // namespace limnar_standin
