// Lists of named objects with an index by name, and the renames that their indexes follow.
#include "named_lists.hpp"

#include "scene_graph.hpp"

namespace quorvel_standin {

// The pointer leads into the item's own store, so looking a name up copies no text; it is good
// only until that Name changes.
const std::u16string* name_key(const si::Ref<>& item, std::u16string* scratch) {
    const si::generic::GenericObject* generic = store_of(item);
    const si::generic::Value* name = generic != nullptr ? si::generic::stored_value(*generic, "Name") : nullptr;
    if (name == nullptr) return nullptr;
    const auto* text = std::get_if<std::u16string>(name);
    // Nothing is ever written to the scratch, so a caller may pass the same one for several items.
    return text != nullptr ? text : scratch;  // the scratch is empty
}

bool name_of(const si::Ref<>& item, std::u16string* name) {
    std::u16string scratch;
    const std::u16string* key = name_key(item, &scratch);
    if (key == nullptr) return false;
    *name = *key;
    return true;
}

NamedList::NamedList(std::string element_type, std::vector<si::Ref<>> items, bool growable, std::string type_name)
    : HolderList(std::move(element_type), this, Listing::by_name, std::move(type_name)), names_(name_key) {
    (void)growable;  // a named list is a growable List
    track_names(&names_);
    // Each item goes through `add`, whose `admit` lists this list under the object; a later
    // `Rename` finds the list that way.
    for (const si::Ref<>& item : items) add(item);
}

NamedList::NamedList(std::string element_type, Index::KeyOf key_of)
    : HolderList(std::move(element_type), nullptr, Listing::by_name), names_(key_of) {
    // Not `track_names`: renames pass this index by, as its key is not the Name.
    track(&names_);
}

si::Ref<> NamedList::first_named(const std::u16string& name) {
    return si::Ref<>::share(names_.first(*this, name));
}

si::Ref<> named_in(NamedList* list, const PyStringArg* name) {
    if (list == nullptr || name == nullptr || name->length < 0) return {};
    return list->first_named(text_arg(name));
}

namespace {

// The key is the pointer itself, put in the scratch to have an address to return. A null item thus
// has a key too, the null pointer.
const si::Object* const* itself(const si::Ref<>& item, const si::Object** scratch) {
    *scratch = item.get();
    return scratch;
}

}  // namespace

IdentityList::IdentityList(std::string element_type, std::vector<si::Ref<>> items, bool growable)
    : IndexedItems(std::move(element_type), std::move(items), growable), positions_(itself) {
    // The items are already in the list; the index starts unread and takes them in at its first
    // lookup.
    track(&positions_);
}

Rename::Rename(const si::Ref<>& object, const std::u16string& name) : object_(object), name_(name) {
    // Copied now, because the store will hold the new name by the time `done` needs the old one.
    had_name_ = name_of(object, &old_name_);
    std::size_t place = kNowhere;
    if (IndexedItems* children = child_list_holding(object, &place)) {
        lists_.emplace_back(si::Ref<IndexedItems>::share(children), place);
    } else {
        for (HolderList* list : lists_indexing_by_name(object.get())) {
            lists_.emplace_back(si::Ref<IndexedItems>::share(list), kNowhere);
        }
    }
    // If a later list throws here, the earlier ones have gained only spare room: no position has
    // moved.
    for (auto& [list, at] : lists_) list->renaming(name_);
}

void Rename::done() noexcept {
    // A name that did not take (an object without a store) leaves the lists as they are.
    const si::generic::GenericObject* generic = store_of(object_);
    const auto* text = generic != nullptr ? si::generic::stored<std::u16string>(*generic, "Name") : nullptr;
    // With "A" still stored after a rename to "B", the indexes keep "A".
    if (text != nullptr ? *text != name_ : !name_.empty()) return;
    for (auto& [list, at] : lists_) list->renamed(object_, had_name_ ? &old_name_ : nullptr, name_, at);
}

}  // namespace quorvel_standin
