// The objects of the shading namespace: generic objects (colours, factors, names, file names,
// contents and wrap modes live in the object's store); a material also keeps its texture slots, in
// the order the slots were first set, and enumerates them.
#pragma once

#include <string>

#include "generic.hpp"
#include "generic_typed_array.hpp"
#include "stored_lists.hpp"

namespace quorvel_standin {

inline constexpr const char* kMaterialClass = "Brevon.Quorvel.Shading.Material";

// A material of any kind ("Brevon.Quorvel.Shading.PhongMaterial", ...).
class MaterialObject final : public si::generic::GenericObject, public si::generic_adapters::ItemSource {
public:
    using GenericObject::GenericObject;
    const void* facet(si::Facet facet) const override;
    // Its texture slots.
    si::Ref<> enumerated_items() override;
};

// The text of a string argument; empty for null.

// A new object of the class, named so unless the name is null (no name then).
template <class Object = si::generic::GenericObject>
si::Ref<Object> new_named(const char* full_name, const PyStringArg* name = nullptr) {
    si::Ref<Object> object = si::make_object<Object>(full_name);
    if (name != nullptr && name->length >= 0) object->store["Name"] = text_arg(name);
    return object;
}

}  // namespace quorvel_standin
