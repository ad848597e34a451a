// Lists of named objects that calls look items up in by name (an object's properties, a bind
// point's channels, a node's bind points, a scene's clips; a material's texture slots by slot name):
// a managed List kept as handles, with an index by the text that each item keeps in its store
// (list_index.hpp). The index follows the list's own changes, through the list protocol or its
// owner's `add`, `remove_at` and `clear`, and the renames of its own items: a rename (`Rename`)
// finds the lists that hold the object through the index of holders (list_holders.hpp), or the
// child list that holds a node, and tells just those. An IdentityList finds its items by identity,
// at their position.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "list_holders.hpp"
#include "list_index.hpp"
#include "stored_lists.hpp"

namespace quorvel_standin {

// An item's Name: an object whose store keeps a Name (one that is no text reads as ""), as the
// indexes read it (where the store keeps it) and as a copy.
const std::u16string* name_key(const si::Ref<>& item, std::u16string* scratch);
bool name_of(const si::Ref<>& item, std::u16string* name);

class NamedList : public HolderList {
public:
    using Index = ListIndex<std::u16string>;

    // `type_name`: a collection class of its own (by default the managed List's name).
    explicit NamedList(std::string element_type, std::vector<si::Ref<>> items = {}, bool growable = true,
                       std::string type_name = {});
    // A list whose items are found by another text, which never changes while the item lives.
    NamedList(std::string element_type, Index::KeyOf key_of);

    // The first item whose name (or other text) is `name`, or an empty reference.
    si::Ref<> first_named(const std::u16string& name);

private:
    Index names_;
};

// A list whose items are found by identity, at their position (a morph channel's targets, whose
// weights a parallel list keeps by position). Its owner adds through `add`.
class IdentityList final : public IndexedItems {
public:
    explicit IdentityList(std::string element_type, std::vector<si::Ref<>> items = {}, bool growable = true);
    // The position of the item's first occurrence, or -1.
    int64_t position_of(const si::Object* item) { return positions_.first_position(*this, item); }

private:
    ListIndex<const si::Object*> positions_;
};

// A rename of an object that lists indexed by name may hold, in two steps so that it changes
// nothing when it runs out of memory: made before the object takes its new name, it finds the lists
// that hold the object and makes their room (it throws when there is none); `done`, once the
// object has its name, tells them.
class Rename {
public:
    Rename(const si::Ref<>& object, const std::u16string& name);
    void done() noexcept;

private:
    si::Ref<> object_;
    bool had_name_;
    std::u16string old_name_;
    std::u16string name_;
    std::vector<std::pair<si::Ref<IndexedItems>, std::size_t>> lists_;  // each with where the object stands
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
