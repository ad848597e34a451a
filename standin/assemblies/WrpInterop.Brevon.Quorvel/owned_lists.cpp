#include "owned_lists.hpp"

#include <algorithm>

namespace quorvel_standin {
namespace {

const si::Ref<>& moved_placeholder() {
    static const si::Ref<>* const kMoved = new si::Ref<>(si::make_object<si::Object>("System.Object"));
    return *kMoved;
}

template <class Test>
void erase_where(OwnedItems* list, Test test) {
    auto& items = list->items;
    items.erase(std::remove_if(items.begin(), items.end(), test), items.end());
}

}  // namespace

bool holds(const std::vector<si::Ref<>>& items, const si::Object* object) {
    return std::any_of(items.begin(), items.end(), [&](const si::Ref<>& item) { return item.get() == object; });
}

void remove_from(OwnedItems* list, const si::Object* object) {
    const std::size_t before = list->items.size();
    erase_where(list, [&](const si::Ref<>& item) { return item.get() == object; });
    if (list->items.size() != before) list->changed();
}

void OwnedList::take_from(OwnedItems* former, const si::Object* object) {
    if (former == this) {
        std::replace_if(items.begin(), items.end(), [&](const si::Ref<>& item) { return item.get() == object; },
                        moved_placeholder());
        moved_ = true;
    } else if (former != nullptr) {
        remove_from(former, object);
    }
}

void OwnedList::joined() {
    if (moved_) {
        const si::Object* placeholder = moved_placeholder().get();
        erase_where(this, [&](const si::Ref<>& item) { return item.get() == placeholder; });
        moved_ = false;
    }
    changed();
}

}  // namespace quorvel_standin
