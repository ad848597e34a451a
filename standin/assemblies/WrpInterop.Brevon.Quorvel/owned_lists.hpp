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

// A growable list whose objects belong to one owner at a time. Its `admit` moves each joining
// object in with `take_from`; `joined` then drops the placeholders and counts the change.
class OwnedList : public OwnedItems {
public:
    explicit OwnedList(const char* element_type)
        : OwnedItems(element_type, std::vector<si::Ref<>>{}, /*growable=*/true) {}

    void joined() override;

protected:
    // The object is joining this list from `former` (null: from no list): it leaves that list,
    // or, when that is this list, leaves a placeholder at its place.
    void take_from(OwnedItems* former, const si::Object* object);

private:
    bool moved_ = false;  // an object that was in this list already left a placeholder
};

}  // namespace quorvel_standin
