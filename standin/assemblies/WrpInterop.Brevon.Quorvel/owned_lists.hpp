// What the lists share whose objects belong to one owner at a time (a node's children, a
// geometry's deformers): an object that joins such a list leaves the list it was in, and one that
// joins the list it is already in again leaves a placeholder at its former place until the change
// is done, so that the positions a change computed before admitting its items still hold.
#pragma once

#include <vector>

#include "generic_typed_array.hpp"
#include "standin/object.hpp"

namespace quorvel_standin {

// A list of objects of one class, kept as references (a node's children, a geometry's deformers).
using OwnedItems = si::generic_adapters::TypedArray<si::Ref<>>;

// Whether the items hold the object.
bool holds(const std::vector<si::Ref<>>& items, const si::Object* object);
// Takes the object out of the list, counting the change when it was there.
void remove_from(OwnedItems* list, const si::Object* object);
// Puts the placeholder of a moved object where the list holds the object.
void leave_placeholder(OwnedItems* list, const si::Object* object);
// Drops the placeholders that moved objects left in the list.
void drop_placeholders(OwnedItems* list);

}  // namespace quorvel_standin
