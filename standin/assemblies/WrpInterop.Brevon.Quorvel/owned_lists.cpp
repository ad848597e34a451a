#include "owned_lists.hpp"

#include <algorithm>
#include <utility>

#include "managed_exception.hpp"

using si::Ref;
using si::generic_adapters::JoinBy;

namespace quorvel_standin {
namespace {

const Ref<>& moved_placeholder() {
    static const Ref<>* const kMoved = new Ref<>(si::make_object<si::Object>("System.Object"));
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

bool holds(const std::vector<Ref<>>& items, const si::Object* object) {
    const auto found = std::find_if(items.begin(), items.end(), [&](const Ref<>& item) { return item.get() == object; });
    owned_list_steps() += found - items.begin();
    return found != items.end();
}

bool holds(OwnedItems& list, const si::Object* object) {
    auto* owned = dynamic_cast<OwnedList*>(&list);
    return owned != nullptr ? owned->holds(object) : holds(list.items, object);
}

void remove_from(OwnedItems* list, const si::Object* object) {
    if (auto* owned = dynamic_cast<OwnedList*>(list)) {
        owned->take_out(object);
        return;
    }
    auto& items = list->items;
    const auto found = std::find_if(items.begin(), items.end(), [&](const Ref<>& item) { return item.get() == object; });
    owned_list_steps() += found - items.begin();
    if (found == items.end()) return;
    const auto position = static_cast<std::size_t>(found - items.begin());
    const Ref<> gone = std::move(*found);  // alive until the list is told
    items.erase(found);
    list->changed();
    list->left(object, position);
}

void OwnedList::index_items() {
    if (indexed()) return;
    index_.clear();
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (items[k]) index_.emplace(items[k].get(), k);
    }
    owned_list_steps() += static_cast<int64_t>(items.size());
    indexed_version_ = version();
}

std::size_t OwnedList::place_of(const si::Object* object) {
    const auto noted = index_.find(object);
    if (noted == index_.end() || noted->second == kGone) return items.size();
    const auto seen_at = [&] { return noted->second < items.size() && items[noted->second].get() == object; };
    if (!seen_at()) {
        for (std::size_t k = 0; k < items.size(); ++k) {
            const auto found = items[k] ? index_.find(items[k].get()) : index_.end();
            if (found != index_.end()) found->second = k;
        }
        owned_list_steps() += static_cast<int64_t>(items.size());
    }
    return seen_at() ? noted->second : items.size();
}

bool OwnedList::holds(const si::Object* object) {
    if (object == nullptr) return false;
    index_items();
    return index_.count(object) != 0;
}

std::size_t OwnedList::position_of(const si::Object* object) {
    if (!holds(object)) return kNowhere;
    const std::size_t at = place_of(object);
    return at < items.size() ? at : kNowhere;
}

// At the place where the index saw it last, or else found by a scan up to it, as the erase moves
// the items after it: taking out the last item walks nothing, and the first walks no further.
void OwnedList::take_out(const si::Object* object) {
    if (!holds(object)) return;
    const auto noted = index_.find(object);
    std::size_t at = noted != index_.end() ? noted->second : kGone;
    if (at >= items.size() || items[at].get() != object) {
        const auto found = std::find_if(items.begin(), items.end(), [&](const Ref<>& item) { return item.get() == object; });
        owned_list_steps() += found - items.begin();
        if (found == items.end()) return;
        at = static_cast<std::size_t>(found - items.begin());
    }
    const Ref<> gone = items[at];  // alive until the list is told
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(at));
    changed();
    left(object, at);
}

void OwnedList::followed(uint64_t before) {
    if (before != kNoVersion && indexed_version_ == before && version() == before + 1) indexed_version_ = version();
}

bool OwnedList::admit(const Ref<>* joining, std::size_t count, JoinBy how) {
    joining_.clear();
    resident_.clear();
    ruled_ = keeps_rule();
    if (!ruled_) {  // a plain list: its own index is built again at the next question
        follow_admit(joining, count, how);
        indexed_version_ = kNoVersion;
        return true;
    }
    for (std::size_t k = 0; k < count; ++k) {
        if (joining[k] && !joining_.insert(joining[k].get()).second) {
            si::interop::raise("System.InvalidOperationException", twice_);
            return false;
        }
    }
    std::vector<Ref<>> objects;  // the joining objects, none null
    objects.reserve(joining_.size());
    for (std::size_t k = 0; k < count; ++k) {
        if (joining[k]) objects.push_back(joining[k]);
    }
    if (!prepare(objects.data(), objects.size())) return false;
    follow_admit(joining, count, how);
    // Everything the moves need, before the first: the placeholder, the index and the lists the
    // objects leave (asking those may index them). The index takes in the joining objects last,
    // so that the questions before still see the list as it is.
    moved_placeholder();
    index_items();
    std::vector<OwnedItems*> formers(objects.size(), nullptr);
    for (std::size_t k = 0; k < objects.size(); ++k) {
        if (index_.count(objects[k].get()) != 0) {
            resident_.insert(objects[k].get());
        } else {
            formers[k] = former_of(objects[k]);
        }
    }
    try {
        // Where an added object will stand when it is appended (a store notes its own place).
        std::size_t at = items.size();
        for (const Ref<>& object : objects) at += index_.emplace(object.get(), at).second ? 1 : 0;
    } catch (...) {
        indexed_version_ = kNoVersion;
        throw;
    }
    // Nothing below allocates.
    admitted_version_ = version();
    for (std::size_t k = 0; k < objects.size(); ++k) {
        const si::Object* object = objects[k].get();
        if (resident_.count(object) == 0) {
            if (formers[k] != nullptr) remove_from(formers[k], object);
        } else if (how != JoinBy::storing) {
            const std::size_t at = place_of(object);
            if (at < items.size()) {
                items[at] = moved_placeholder();
                moved_ = true;
            }
        }
        // Stored again, an object stays where it is until `store` puts it in place.
        noted(objects[k]);
    }
    return true;
}

bool OwnedList::store(std::size_t index, Ref<>& object) {
    if (!ruled_) return IndexedItems::store(index, object);
    Ref<>& slot = items[index];
    if (slot.get() == object.get()) return true;
    const auto note = [&](const si::Object* item, std::size_t at) {
        const auto noted = item != nullptr ? index_.find(item) : index_.end();
        if (noted != index_.end()) noted->second = at;
    };
    if (object && resident_.count(object.get()) != 0) {
        const std::size_t from = place_of(object.get());
        if (from < items.size()) {
            // The item it replaces takes its former place: nothing leaves the list.
            const Ref<> displaced = slot;
            std::swap(slot, items[from]);
            note(slot.get(), index);
            note(items[from].get(), from);
            follow_replaced(index, displaced);
            follow_replaced(from, slot);
            return true;
        }
    }
    Ref<> replaced = std::exchange(slot, std::move(object));
    note(slot.get(), index);
    follow_replaced(index, replaced);
    // The replaced item leaves, unless it is one of the change's own, stored again later (until
    // then it stands nowhere).
    if (replaced && joining_.count(replaced.get()) != 0) {
        note(replaced.get(), kGone);
    } else if (replaced) {
        index_.erase(replaced.get());
    }
    return true;
}

void OwnedList::joined() {
    if (!ruled_) {
        ruled_ = true;
        follow_joined();
        return;
    }
    if (moved_) {
        const si::Object* placeholder = moved_placeholder().get();
        erase_where(this, [&](const Ref<>& item) { return item.get() == placeholder; });
        moved_ = false;
    }
    // The index took the joining objects in before the change and let the replaced ones go during
    // it; a change that emptied the list (a repetition by zero) let every one go.
    if (items.empty()) index_.clear();
    followed(admitted_version_);
    admitted_version_ = kNoVersion;
    joining_.clear();
    resident_.clear();
    follow_joined();
}

void OwnedList::left(const si::Object* object, std::size_t position) {
    follow_left(object, position);
    if (indexed_version_ == kNoVersion || indexed_version_ + 1 != version()) return;
    if (!keeps_rule()) {  // it may hold the object more than once
        indexed_version_ = kNoVersion;
        return;
    }
    if (object != nullptr) index_.erase(object);
    indexed_version_ = version();
}

}  // namespace quorvel_standin
