// What the lists share whose objects belong to one owner at a time (a node's children, a
// geometry's deformers): an object that joins such a list leaves the list it was in; one that is
// added again to the list it is in moves (it leaves a placeholder at its former place until the
// change is done, so that the positions a change computed before admitting its items still hold);
// one that is stored again over an item of the list it is in changes places with that item, so a
// store never changes the list's length and the module's item-by-item slice assignment rearranges
// the list as a Python list's would, detaching only the items it replaces. A list whose owner went
// keeps no rule: it is a plain list.
#pragma once

#include <cstdint>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "generic_typed_array.hpp"
#include "list_index.hpp"
#include "standin/object.hpp"

namespace quorvel_standin {

// A list of objects of one class, kept as references (a node's children, a geometry's deformers).
using OwnedItems = si::generic_adapters::TypedArray<si::Ref<>>;

// Whether the items hold the object.
bool holds(const std::vector<si::Ref<>>& items, const si::Object* object);
// The same for a list, which an owned list answers from its index (OwnedList::holds).
bool holds(OwnedItems& list, const si::Object* object);
// Takes the object out of the list (its first occurrence), counting the change when it was there.
void remove_from(OwnedItems* list, const si::Object* object);

// A growable list whose objects belong to one owner at a time. It answers membership from an
// index of its objects that each change it is told of keeps in step (objects admitted, stored,
// taken out); a change made to its items otherwise, counted as any change is, leaves the index to
// be built again at the next question. The index also keeps where each object was last seen, which
// a store of an object the list holds checks before it trusts it: stores keep those places exact,
// and a change that shifted items (an insertion, a removal) has them found again once, by one walk
// at the next such store, so that an item-by-item slice assignment walks the list at most once.
//
// An admission checks the objects and makes everything that moving them in needs (the index
// entries, the owners' notes) before the first object moves, and the list operations make their
// room before they admit: a change that runs out of memory changes nothing. The indexes that a
// subclass keeps (IndexedItems) follow each change.
class OwnedList : public IndexedItems {
public:
    // `twice` is the text refusing an object that joins twice in one change.
    OwnedList(const char* element_type, const char* twice)
        : IndexedItems(element_type, std::vector<si::Ref<>>{}, /*growable=*/true), twice_(twice) {}

    bool admit(const si::Ref<>* joining, std::size_t count, si::generic_adapters::JoinBy how) final;
    void joined() override;
    bool store(std::size_t index, si::Ref<>& object) final;
    void left(const si::Object* object, std::size_t position) final;

    // Whether the list holds the object (never null).
    bool holds(const si::Object* object);
    // Where the list holds the object, or kNowhere.
    std::size_t position_of(const si::Object* object);
    // Takes the object out, counting the change, when the list holds it.
    void take_out(const si::Object* object);

protected:
    // Whether the list keeps the rule of one owner (a list whose owner went keeps none).
    virtual bool keeps_rule() const { return true; }
    // The owner's own rules for the objects about to join (none null): false after raising refuses
    // them. Called before anything changes; what `noted` needs is made here.
    virtual bool prepare(const si::Ref<>* joining, std::size_t count) = 0;
    // The list of another owner that holds the object now, or null.
    virtual OwnedItems* former_of(const si::Ref<>& object) = 0;
    // The object joins this list: it notes its new owner. Allocates nothing.
    virtual void noted(const si::Ref<>& object) = 0;

    // Whether the index holds the items as they are.
    bool indexed() const { return indexed_version_ == version(); }

private:
    static constexpr uint64_t kNoVersion = std::numeric_limits<uint64_t>::max();
    // The place noted for an object of the change under way that a store replaced.
    static constexpr std::size_t kGone = std::numeric_limits<std::size_t>::max();

    // Builds the index again when a change it was not told of made it stale.
    void index_items();
    // Where the object (held by the list) stands, or the size when it no longer does. Allocates
    // nothing.
    std::size_t place_of(const si::Object* object);
    // The index followed a change that was just counted: it holds the items again.
    void followed(uint64_t before);

    const char* twice_;
    bool ruled_ = true;   // the change under way keeps the rule
    bool moved_ = false;  // an object added again left a placeholder
    uint64_t indexed_version_ = kNoVersion;   // the version whose items `index_` holds
    uint64_t admitted_version_ = kNoVersion;  // the version before the admitted change under way
    std::unordered_map<const si::Object*, std::size_t> index_;  // each object, where it was last seen
    // The objects of the change under way, and those of them the list held before it.
    std::unordered_set<const si::Object*> joining_;
    std::unordered_set<const si::Object*> resident_;
};

// Items examined by the owned lists' membership checks (scans, index building, note pruning),
// for the tests: a count that grows with the square of the items added one at a time shows a
// check that scans a whole list per item.
int64_t& owned_list_steps();

}  // namespace quorvel_standin
