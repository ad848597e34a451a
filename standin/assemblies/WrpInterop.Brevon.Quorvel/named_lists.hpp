// Lists of named objects that calls look items up in by name (an object's properties, a bind
// point's channels, a node's bind points, a scene's clips; a material's texture slots by slot name):
// a managed List kept as handles, with an index by the text that each item keeps in its store
// (list_index.hpp). Their owners change them through `add`, `remove_at` and `clear`, which the index
// follows; the settable names count their changes (`count_name_change`), after which each index by
// name reads its list again once. An IdentityList finds its items by identity, at their position.
#pragma once

#include <cstddef>
#include <string>

#include "list_index.hpp"
#include "stored_lists.hpp"

namespace quorvel_standin {

// Grows whenever the name of an object of a kind that such a list holds and finds by name (a
// property, a bind point, an animation clip) is set; other renames leave the indexes as they are.
uint64_t name_changes();
// The same for the names of nodes, which a node's children are found by.
uint64_t node_name_changes();
void count_name_change(const si::Object& renamed);

// An item's Name: an object whose store keeps a Name (one that is no text reads as "").
bool name_of(const si::Ref<>& item, std::u16string* name);

class NamedList : public HandleList {
public:
    using Index = ListIndex<std::u16string>;

    // `type_name`: a collection class of its own (by default the managed List's name).
    explicit NamedList(std::string element_type, std::vector<si::Ref<>> items = {}, bool growable = true,
                       std::string type_name = {});
    // A list whose items are found by another text (and whose changes, if any, `changes` counts).
    NamedList(std::string element_type, Index::KeyOf key_of, Index::KeyChanges changes);

    // The first item whose name (or other text) is `name`, or an empty reference.
    si::Ref<> first_named(const std::u16string& name);
    // Adds the item last, the first item at `position` out, or every item out, and counts the change.
    void add(const si::Ref<>& item);
    // Makes the room that adding the item last takes, so that an `add` of it that follows (with no
    // other change or lookup of this list between) cannot fail: a call that adds to two lists
    // prepares both before it adds to either. False after raising.
    bool prepare(const si::Ref<>& item);
    void remove_at(std::size_t position);
    void clear();

protected:
    // What an index of a subclass follows: room for the item about to be added last, the item
    // added, the item taken out, the list emptied. Only the first may fail.
    virtual void prepare_add(const si::Ref<>& item) { names_.make_room(*this, item); }
    virtual void follow_add() noexcept { names_.appended(*this); }
    virtual void follow_remove(const si::Ref<>& item, std::size_t position) { names_.removed(*this, item, position); }
    virtual void follow_clear() { names_.cleared(*this); }

private:
    Index names_;
};

// A list whose items are found by identity, at their position (a morph channel's targets, whose
// weights a parallel list keeps by position). Its owner adds through `add`.
class IdentityList final : public HandleList {
public:
    explicit IdentityList(std::string element_type, std::vector<si::Ref<>> items = {}, bool growable = true);
    // The position of the item's first occurrence, or -1.
    int64_t position_of(const si::Object* item) { return positions_.first_position(*this, item); }
    void add(const si::Ref<>& item);

private:
    ListIndex<const si::Object*> positions_;
};

// The first item of the list whose name is the argument's text, or an empty reference: none for
// no list, and None names none.
si::Ref<> named_in(NamedList* list, const PyStringArg* name);

// The indexed list (a NamedList, an IdentityList) that the object keeps under `property` (made on
// first use), or null when the object has no store or keeps another kind of object there.
template <class List>
List* indexed_list_in(const si::Ref<>& object, const char* property, const char* element_type) {
    return dynamic_cast<List*>(kept_in(object, property, [&] { return si::make_object<List>(element_type); }));
}

}  // namespace quorvel_standin
