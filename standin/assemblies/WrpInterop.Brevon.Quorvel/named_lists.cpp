// Lists of named objects with an index by name, and the count of name changes that the indexes
// compare.
#include "named_lists.hpp"

#include <atomic>

#include "animation/animation_objects.hpp"
#include "growth.hpp"
#include "properties.hpp"
#include "scene_graph.hpp"

namespace quorvel_standin {
namespace {

std::atomic<uint64_t> name_change_count{0};
std::atomic<uint64_t> node_name_change_count{0};

}  // namespace

bool name_of(const si::Ref<>& item, std::u16string* name) {
    const si::generic::GenericObject* generic = store_of(item);
    if (generic == nullptr || !generic->store.contains("Name")) return false;
    *name = text_of(item, "Name");
    return true;
}

uint64_t name_changes() { return name_change_count.load(std::memory_order_relaxed); }

uint64_t node_name_changes() { return node_name_change_count.load(std::memory_order_relaxed); }

void count_name_change(const si::Object& renamed) {
    const std::string& type = renamed.type_name();
    if (type == kPropertyClass || type == kBindPointClass || type == kAnimationClipClass) {
        name_change_count.fetch_add(1, std::memory_order_relaxed);
    } else if (dynamic_cast<const SceneNode*>(&renamed) != nullptr) {
        node_name_change_count.fetch_add(1, std::memory_order_relaxed);
    }
}

NamedList::NamedList(std::string element_type, std::vector<si::Ref<>> items, bool growable, std::string type_name)
    : HandleList(std::move(element_type), std::move(items), growable, std::move(type_name)),
      names_(name_of, name_changes) {}

NamedList::NamedList(std::string element_type, Index::KeyOf key_of, Index::KeyChanges changes)
    : HandleList(std::move(element_type), {}, /*growable=*/true), names_(key_of, changes) {}

si::Ref<> NamedList::first_named(const std::u16string& name) {
    return si::Ref<>::share(names_.first(*this, name));
}

si::Ref<> named_in(NamedList* list, const PyStringArg* name) {
    if (list == nullptr || name == nullptr || name->length < 0) return {};
    return list->first_named(text_arg(name));
}

void NamedList::add(const si::Ref<>& item) {
    prepare_add(item);
    items.push_back(item);
    changed();
    follow_add();
}

bool NamedList::prepare(const si::Ref<>& item) {
    prepare_add(item);
    return si::interop::room_for(items, items.size() + 1);
}

void NamedList::remove_at(std::size_t position) {
    const si::Ref<> item = items[position];  // kept alive for the index
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(position));
    changed();
    follow_remove(item, position);
}

void NamedList::clear() {
    items.clear();
    changed();
    follow_clear();
}

namespace {

bool itself(const si::Ref<>& item, const si::Object** key) {
    *key = item.get();
    return true;
}

}  // namespace

IdentityList::IdentityList(std::string element_type, std::vector<si::Ref<>> items, bool growable)
    : HandleList(std::move(element_type), std::move(items), growable), positions_(itself) {}

void IdentityList::add(const si::Ref<>& item) {
    positions_.make_room(*this, item);
    items.push_back(item);
    changed();
    positions_.appended(*this);
}

}  // namespace quorvel_standin
