// "System.Type": an object that describes a managed type by its full name.
#pragma once

#include <functional>
#include <string>

#include "standin/object.hpp"

namespace si {

class TypeObject final : public Object {
public:
    static constexpr Facet kFacet = Facet::type_object;

    explicit TypeObject(std::string described)
        : Object("System.Type"), described_(std::move(described)) {}

    // The full name of the type this object describes.
    const std::string& described_name() const { return described_; }

    // Whether `object`'s own type is exactly the described type (not a base of it).
    bool describes_type_of(const Object& object) const { return object.type_name() == described_; }

    std::u16string to_string() const override { return utf16_from_utf8(described_); }
    int32_t hash() const override {
        return static_cast<int32_t>(std::hash<std::string>{}(described_));
    }
    // Two type objects describing the same type are equal, as the managed type objects are one.
    bool equals(const Object& other) const override {
        const auto* type = facet_cast<TypeObject>(&other);
        return type != nullptr && type->described_ == described_;
    }
    const void* facet(Facet facet) const override { return facet == kFacet ? this : nullptr; }

private:
    std::string described_;
};

}  // namespace si
