// What the lists share whose objects belong to one owner at a time (a node's children, a
// geometry's deformers): an object that joins such a list leaves the list it was in, and one that
// joins the list it is already in again leaves a placeholder at its former place until the change
// is done, so that the positions a change computed before admitting its items still hold.
#pragma once

#include <cstdint>
#include <limits>
#include <unordered_set>
#include <vector>

#include "generic_typed_array.hpp"
#include "standin/object.hpp"

namespace quorvel_standin {

// A list of objects of one class, kept as references (a node's children, a geometry's deformers).
using OwnedItems = si::generic_adapters::TypedArray<si::Ref<>>;

// Whether the items hold the object.
bool holds(const std::vector<si::Ref<>>& items, const si::Object* object);
// The same for a list, which an owned list answers from its index (OwnedList::holds).
bool holds(OwnedItems& list, const si::Object* object);
// Takes the object out of the list, counting the change when it was there.
void remove_from(OwnedItems* list, const si::Object* object);

// A growable list whose objects belong to one owner at a time. Its `admit` moves each joining
// object in with `take_from`; `joined` then drops the placeholders and counts the change.
class OwnedList : public OwnedItems {
public:
    explicit OwnedList(const char* element_type)
        : OwnedItems(element_type, std::vector<si::Ref<>>{}, /*growable=*/true) {}

    void joined() override;

    // Whether the list holds the object. The first question after a change scans the items; a
    // second one indexes them, and the index answers until the next change, so that the owner
    // checks of many objects joining other lists do not each scan the list they are in.
    bool holds(const si::Object* object);

protected:
    // The object is joining this list from `former` (null: from no list): it leaves that list,
    // or, when that is this list, leaves a placeholder at its place.
    void take_from(OwnedItems* former, const si::Object* object);

private:
    static constexpr uint64_t kNoVersion = std::numeric_limits<uint64_t>::max();

    bool moved_ = false;  // an object that was in this list already left a placeholder
    uint64_t scanned_version_ = kNoVersion;  // the version last scanned
    uint64_t indexed_version_ = kNoVersion;  // the version `index_` holds the items of
    std::unordered_set<const si::Object*> index_;
};

// Items examined by the owned lists' membership checks (scans, index building, note pruning),
// for the tests: a count that grows with the square of the items added one at a time shows a
// check that scans a whole list per item.
int64_t& owned_list_steps();

}  // namespace quorvel_standin
