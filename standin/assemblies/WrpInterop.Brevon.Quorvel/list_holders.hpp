// The index of the lists that hold each object, for the questions asked from the object's side:
// the nodes that hold an entity, the render target whose viewports hold a viewport (one index,
// by holder), the lists whose index by name a rename of the object must tell (another, by name).
// A list takes part by being a HolderList; it stands for its holder (the node, the render target,
// or the list itself).
//
// The index lists a list under each object it may hold. Every way in lists it before the object
// joins (`admit`, which the list protocol and the owner's `add` and `prepare_for` call), so that a
// list is always listed under every object it holds and nothing after a change allocates;
// `remove_every` takes out what it removes from a list that was read. Any other change (a clear,
// and what the list protocol takes out: remove, pop, del, a store over an item) shows in the list's
// version; the list is then read again once, when an object it was listed under is asked for, or
// when what it is listed under has grown to twice its items (so that objects that left and were
// never asked for cannot pile up). A list leaves the index when its holder goes (`detach`) or
// when it goes itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "list_index.hpp"

namespace quorvel_standin {

// The index a list is listed in: the one asked for an object's holders, or the one a rename asks
// for the lists that index the object by name.
enum class Listing { by_holder, by_name };

class HolderList : public IndexedItems {
public:
    // `holder`: what the list stands for (null: a list that the index lists under nothing).
    HolderList(std::string element_type, si::Object* holder, Listing listing, std::string type_name = {});
    ~HolderList() override;

    // The list protocol's additions and the owner's: the list listed under the objects joining,
    // before the change, then the change made.
    bool admit(const si::Ref<>* joining, std::size_t count, JoinBy how) override;
    void joined() override;

    // Adding in two steps, so that a change of several lists can allocate before its first change:
    // `prepare_for` makes room for the objects and lists the list under each (false after raising),
    // then `append_prepared` adds them, which cannot fail.
    bool prepare_for(const si::Ref<>* joining, std::size_t count);
    void append_prepared(const si::Ref<>* joining, std::size_t count);
    // Every occurrence of the object taken out, counted.
    void remove_every(const si::Object* object);

    // The holder went: the list (which Python code may still hold) no longer stands for it.
    void detach();
    si::Object* holder() const { return holder_; }

private:
    friend std::vector<si::Ref<>> holders_of(const si::Object* object);

    // Under the index's lock. `listed_` names every object that the index lists the list under
    // (what `detach` takes out), so each listing enters `listed_` first.
    void list_under(const si::Object* object);
    void list_under_each(const si::Ref<>* joining, std::size_t count);
    void seen_through();
    void reread();

    si::Object* holder_;
    Listing listing_;
    std::vector<const si::Object*> listed_;  // the objects the index lists the list under, once each
    uint64_t read_version_ = 0;                     // the version `listed_` holds exactly
    // What `list_under_each` left: whether `listed_` was exact before, at which version, and how
    // many objects were to join.
    bool exact_before_ = false;
    uint64_t prepared_version_ = 0;
    std::size_t prepared_size_ = 0;
};

// The holders of the lists listed by holder that hold the object (each list read again where it
// changed since it was read), in no particular order.
std::vector<si::Ref<>> holders_of(const si::Object* object);

// The lists listed by name under the object: every such list that holds it, and perhaps lists
// that held it.
std::vector<HolderList*> lists_indexing_by_name(const si::Object* object);

}  // namespace quorvel_standin
