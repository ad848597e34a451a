// An index of a list's items by the key that calls look them up by (a name, the object an item is
// tied to), so that a call that Python code repeats finds its item without walking the list.
//
// The index keeps the positions of each key's items, and follows each change that the list's
// owner makes and tells it of: an item added last (with room made before the addition), an item taken out at a position (which moves
// the positions after it, as the erase moves the items), every item taken out. A change it is not
// told of shows in the list's version (a change through the list protocol, which Python code can
// make on a list that a property hands out) or, for keys that can change, in a count of key
// changes (a settable name); the index then reads the whole list again, once, at its next lookup.
// A list that nobody looks up in is never read.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "generic_typed_array.hpp"
#include "standin/object.hpp"

namespace quorvel_standin {

template <class Key, class Hash = std::hash<Key>>
class ListIndex {
public:
    using Items = si::generic_adapters::TypedArray<si::Ref<>>;
    // The item's key; false for an item that has none (a null item, one without a name).
    using KeyOf = bool (*)(const si::Ref<>& item, Key* key);
    // A count that grows whenever the key of any item may have changed; null for keys that never
    // change while the item lives.
    using KeyChanges = uint64_t (*)();

    explicit ListIndex(KeyOf key_of, KeyChanges key_changes = nullptr)
        : key_of_(key_of), key_changes_(key_changes) {}

    // The position of the first item of the list with that key (in list order), or -1.
    int64_t first_position(const Items& list, const Key& key) {
        if (version_ != list.version() || key_changes_seen_ != key_changes()) read(list);
        const auto found = positions_.find(key);
        return found != positions_.end() && !found->second.empty() ? static_cast<int64_t>(found->second.front()) : -1;
    }
    // The first item of the list with that key, or null.
    si::Object* first(const Items& list, const Key& key) {
        const int64_t position = first_position(list, key);
        return position >= 0 ? list.items[static_cast<std::size_t>(position)].get() : nullptr;
    }

    // Before `item` is added last: the room that following the addition takes (an entry for its key
    // with room for one more position), so that `appended` cannot fail and an addition that runs
    // out of memory changes nothing. An index that does not hold the list makes none: it reads the
    // list again at its next lookup.
    void make_room(const Items& list, const si::Ref<>& item) {
        prepared_ = nullptr;
        if (version_ != list.version() || key_changes_seen_ != key_changes()) return;
        Key key{};
        if (!key_of_(item, &key)) return;
        std::vector<std::size_t>& positions = positions_[key];
        try {
            if (positions.size() == positions.capacity()) positions.reserve(2 * positions.size() + 1);
        } catch (...) {
            if (positions.empty()) positions_.erase(key);
            throw;
        }
        prepared_ = &positions;  // stays put when the map grows
    }
    // Follows the item added last to the list by a change that was just counted, with the room
    // that `make_room` made for it.
    void appended(const Items& list) noexcept {
        std::vector<std::size_t>* positions = std::exchange(prepared_, nullptr);
        if (follows(list) && positions != nullptr) positions->push_back(list.items.size() - 1);
    }

    // Follows `item` (still alive) taken out of the list at `position` by a change that was just
    // counted: a walk of the index, as the erase walks the items after it.
    void removed(const Items& list, const si::Ref<>& item, std::size_t position) {
        prepared_ = nullptr;
        if (!follows(list)) return;
        Key key{};
        if (key_of_(item, &key)) {
            const auto found = positions_.find(key);
            if (found != positions_.end()) {
                std::erase(found->second, position);
                if (found->second.empty()) positions_.erase(found);
            }
        }
        for (auto& [same_key, positions] : positions_) {
            for (std::size_t& at : positions) at -= at > position ? 1 : 0;
        }
    }

    // Follows the list emptied by a change that was just counted.
    void cleared(const Items& list) {
        prepared_ = nullptr;
        positions_.clear();
        version_ = list.version();
        key_changes_seen_ = key_changes();
    }

private:
    static constexpr uint64_t kUnread = std::numeric_limits<uint64_t>::max();

    uint64_t key_changes() const { return key_changes_ != nullptr ? key_changes_() : 0; }

    // Whether the index held the list's items up to the change just counted (and now holds them
    // with it); if not, it stays unread until its next lookup.
    bool follows(const Items& list) {
        if (version_ + 1 != list.version() || key_changes_seen_ != key_changes()) {
            version_ = kUnread;
            return false;
        }
        version_ = list.version();
        return true;
    }

    void read(const Items& list) {
        prepared_ = nullptr;
        positions_.clear();
        for (std::size_t at = 0; at < list.items.size(); ++at) {
            Key key{};
            if (key_of_(list.items[at], &key)) positions_[key].push_back(at);
        }
        version_ = list.version();
        key_changes_seen_ = key_changes();
    }

    KeyOf key_of_;
    KeyChanges key_changes_;
    uint64_t version_ = kUnread;  // the list's version whose items the index holds
    uint64_t key_changes_seen_ = 0;
    // The positions of each key's items in list order: one, but where items share a key.
    std::unordered_map<Key, std::vector<std::size_t>, Hash> positions_;
    std::vector<std::size_t>* prepared_ = nullptr;  // where `make_room` made room, for `appended`
};

}  // namespace quorvel_standin
