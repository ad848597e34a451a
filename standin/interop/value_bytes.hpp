// A value kept as its bytes under its managed type's name: a byte[] ("System.Byte[]"), or the
// record of a DateTime, DateTimeOffset, TimeSpan, Decimal or Guid (their layouts in
// brevon_abi.hpp). Two compare equal when type and bytes are equal, so boxes of structs holding
// such fields still compare by value.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "brevon_abi.hpp"
#include "standin/object.hpp"

namespace si::generic {

class ValueBytes final : public Object {
public:
    static constexpr Facet kFacet = Facet::bytes;
    ValueBytes(std::string type_name, std::vector<uint8_t> bytes)
        : Object(std::move(type_name)), bytes(std::move(bytes)) {}
    const void* facet(Facet facet) const override { return facet == kFacet ? this : nullptr; }
    bool equals(const Object& other) const override {
        const auto* same = facet_cast<ValueBytes>(&other);
        return same != nullptr && same->type_name() == type_name() && same->bytes == bytes;
    }
    int32_t hash() const override { return static_cast<int32_t>(bytes.size()); }
    const std::vector<uint8_t> bytes;
};

inline constexpr const char* kByteArrayType = "System.Byte[]";
inline constexpr const char* kDateTimeType = "System.DateTime";
inline constexpr const char* kDateTimeOffsetType = "System.DateTimeOffset";
inline constexpr const char* kTimeSpanType = "System.TimeSpan";
inline constexpr const char* kDecimalType = "System.Decimal";
inline constexpr const char* kGuidType = "System.Guid";

// Whether a value of that type may hold that many bytes: any count for a byte[], the record's size
// for the others, none for another type.
inline bool fits_value_bytes(const std::string& type_name, std::size_t size) {
    if (type_name == kByteArrayType) return true;
    if (type_name == kTimeSpanType) return size == 8;
    return size == 16 && (type_name == kDateTimeType || type_name == kDateTimeOffsetType ||
                          type_name == kDecimalType || type_name == kGuidType);
}

// A new value of that type holding a copy of the record's bytes.
template <typename Record>
Ref<> value_bytes(const char* type_name, const Record& record) {
    const auto* first = reinterpret_cast<const uint8_t*>(&record);
    return make_object<ValueBytes>(type_name, std::vector<uint8_t>(first, first + sizeof record));
}

// The record kept by a value of that type; false for another object or type.
template <typename Record>
bool record_of(const Object* object, const char* type_name, Record* record) {
    const auto* value = facet_cast<ValueBytes>(object);
    if (value == nullptr || value->type_name() != type_name || value->bytes.size() != sizeof *record) {
        return false;
    }
    std::memcpy(record, value->bytes.data(), sizeof *record);
    return true;
}

// A new Python bytes object holding a copy of the bytes (the module's bytes builder), or null with
// a managed exception raised (OutOfMemoryException for more bytes than an Int32 length holds).
brevon_abi::PyObj* new_py_bytes(const std::vector<uint8_t>& bytes);

}  // namespace si::generic
