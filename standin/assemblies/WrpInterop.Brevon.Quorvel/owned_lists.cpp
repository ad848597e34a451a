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

int64_t& owned_list_steps() {
    static int64_t steps = 0;
    return steps;
}

bool holds(const std::vector<si::Ref<>>& items, const si::Object* object) {
    const auto found = std::find_if(items.begin(), items.end(), [&](const si::Ref<>& item) { return item.get() == object; });
    owned_list_steps() += found - items.begin();
    return found != items.end();
}

bool holds(OwnedItems& list, const si::Object* object) {
    auto* owned = dynamic_cast<OwnedList*>(&list);
    return owned != nullptr ? owned->holds(object) : holds(list.items, object);
}

bool OwnedList::holds(const si::Object* object) {
    if (indexed_version_ != version()) {
        if (scanned_version_ != version()) {
            scanned_version_ = version();
            return quorvel_standin::holds(items, object);
        }
        index_.clear();
        for (const si::Ref<>& item : items) index_.insert(item.get());
        owned_list_steps() += static_cast<int64_t>(items.size());
        indexed_version_ = version();
    }
    return index_.count(object) != 0;
}

void remove_from(OwnedItems* list, const si::Object* object) {
    const std::size_t before = list->items.size();
    erase_where(list, [&](const si::Ref<>& item) { return item.get() == object; });
    if (list->items.size() != before) list->changed();
}

void OwnedList::take_from(OwnedItems* former, const si::Object* object) {
    if (former == this) {
        // The placeholder changes the items without a new version: the index no longer holds.
        scanned_version_ = indexed_version_ = kNoVersion;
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
