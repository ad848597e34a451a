// A drawing value as a managed object: what btp_AsUniObj hands out and what the casts and
// reinterpretations read back. The box keeps a copy of the record under the value's managed type
// name ("System.Drawing.Point", ...).
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

#include "drawing_values.hpp"
#include "standin/object.hpp"

namespace limnar_standin {

// Per record: the managed type, the wrapper class that binds its entries, and the managed
// ToString() of a value.
template <class Record>
struct ManagedValue;

#define LIMNAR_MANAGED_VALUE(Record, full_name, wrapper_class)                   \
    template <>                                                                  \
    struct ManagedValue<Record> {                                                \
        static constexpr const char* kFullName = full_name;                      \
        static constexpr const char* kWrapperClass = wrapper_class;              \
        static std::u16string text(const Record& value);                         \
    };
LIMNAR_MANAGED_VALUE(ShlColorObject, "System.Drawing.Color", "WrpNs_System.WrpNs_Drawing.WrpCs_Color_ADFCB9C9")
LIMNAR_MANAGED_VALUE(ShlPointObject, "System.Drawing.Point", "WrpNs_System.WrpNs_Drawing.WrpCs_Point_DC6A195F")
LIMNAR_MANAGED_VALUE(ShlPointFObject, "System.Drawing.PointF", "WrpNs_System.WrpNs_Drawing.WrpCs_PointF_2A1D6ECF")
LIMNAR_MANAGED_VALUE(ShlSizeObject, "System.Drawing.Size", "WrpNs_System.WrpNs_Drawing.WrpCs_Size_CD3898A9")
LIMNAR_MANAGED_VALUE(ShlSizeFObject, "System.Drawing.SizeF", "WrpNs_System.WrpNs_Drawing.WrpCs_SizeF_036F772D")
LIMNAR_MANAGED_VALUE(ShlRectangleObject, "System.Drawing.Rectangle", "WrpNs_System.WrpNs_Drawing.WrpCs_Rectangl_D94E3781")
LIMNAR_MANAGED_VALUE(ShlRectangleFObject, "System.Drawing.RectangleF", "WrpNs_System.WrpNs_Drawing.WrpCs_Rectangl_37056592")
#undef LIMNAR_MANAGED_VALUE

// A boxed drawing value. Only this assembly makes them, so only it answers their facet (a value
// of its own, past those of the shared object model).
class BoxedValue final : public si::Object {
public:
    static constexpr si::Facet kFacet = static_cast<si::Facet>(0x4C4D0001u);

    template <class Record>
    explicit BoxedValue(const Record& value)
        : Object(ManagedValue<Record>::kFullName), size_(sizeof(Record)),
          text_(ManagedValue<Record>::text(value)) {
        static_assert(sizeof(Record) <= sizeof(bytes_));
        std::memcpy(bytes_, &value, sizeof(Record));
    }

    // The record, when the box holds a value of exactly that type.
    template <class Record>
    bool read(Record* out) const {
        if (size_ != sizeof(Record) || type_name() != ManagedValue<Record>::kFullName) return false;
        std::memcpy(out, bytes_, sizeof(Record));
        return true;
    }

    std::u16string to_string() const override { return text_; }
    // Two boxes are equal when they hold the same value of the same type.
    bool equals(const si::Object& other) const override;
    int32_t hash() const override;
    const void* facet(si::Facet facet) const override { return facet == kFacet ? this : nullptr; }

private:
    unsigned char bytes_[32] = {};
    std::size_t size_;
    std::u16string text_;
};

// A new handle to the box.
void* box_object(const si::Ref<BoxedValue>& object);

// A new handle to a box holding a copy of the value.
template <class Record>
void* box(const Record& value) {
    return box_object(si::make_object<BoxedValue>(value));
}

// True, with the record, when the object is a boxed value of exactly that type.
template <class Record>
bool unbox(const si::Object* object, Record* out) {
    const auto* boxed = si::facet_cast<BoxedValue>(object);
    return boxed != nullptr && boxed->read(out);
}

}  // namespace limnar_standin
