// A list that keeps its own indexes in step with it (see list_index.hpp).
#include "list_index.hpp"

#include "growth.hpp"

namespace quorvel_standin {

bool IndexedItems::admit(const si::Ref<>* joining, std::size_t count, JoinBy how) {
    follow_admit(joining, count, how);
    return true;
}

bool IndexedItems::store(std::size_t index, si::Ref<>& object) {
    const si::Ref<> before = std::exchange(items[index], object);
    follow_replaced(index, before);
    return true;
}

void IndexedItems::joined() { follow_joined(); }

void IndexedItems::left(const si::Object* object, std::size_t position) { follow_left(object, position); }

void IndexedItems::follow_left(const si::Object* object, std::size_t position) noexcept {
    const si::Ref<> item = si::Ref<>::share(const_cast<si::Object*>(object));  // alive: the change holds it
    for (ListIndexBase* index : indexes_) index->removed(*this, item, position);
}

void IndexedItems::add(const si::Ref<>& item) {
    if (items.size() == items.capacity()) items.reserve(2 * items.size() + 1);
    if (!admit(&item, 1, JoinBy::adding)) return;
    items.push_back(item);  // within the room made
    changed();
    joined();
}

void IndexedItems::remove_at(std::size_t position) {
    const si::Ref<> item = items[position];  // kept alive for the indexes
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(position));
    changed();
    left(item.get(), position);
}

// The indexes read the emptied list again at their next lookup, which finds nothing to read.
void IndexedItems::clear() {
    items.clear();
    changed();
}

void IndexedItems::renaming(const std::u16string& name) {
    if (names_ != nullptr) names_->renaming(*this, name);
}

void IndexedItems::renamed(const si::Ref<>& item, const std::u16string* old_name, const std::u16string& name,
                           std::size_t hint) noexcept {
    if (names_ != nullptr) names_->renamed(*this, item, old_name, name, hint);
}

}  // namespace quorvel_standin
