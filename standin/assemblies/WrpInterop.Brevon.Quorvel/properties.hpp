// The dynamic properties of a 3D object, for the entries that read or fill them (the scene file).
#pragma once

#include <string>

#include "named_lists.hpp"

namespace quorvel_standin {

constexpr const char* kPropertyClass = "Brevon.Quorvel.Property";

// A "Brevon.Quorvel.PropertyCollection": its Property objects in the order they were added, found
// by name through the list's index.
using PropertyItems = NamedList;

// The object's collection, made on first use (kept alive by *keep); null for an object without a
// store.
PropertyItems* properties_of(const si::Ref<>& object, si::Ref<>* keep);
// A new property of that name and value (by default none), in no collection yet.
si::Ref<> new_property(std::u16string name, si::generic::Value value = {});
// The same added last: made whole before it is added, so that an addition that runs out of memory
// adds nothing.
si::Ref<> add_property(PropertyItems* items, std::u16string name, si::generic::Value value = {});

}  // namespace quorvel_standin
