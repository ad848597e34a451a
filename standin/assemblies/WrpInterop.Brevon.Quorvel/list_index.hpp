// The one mechanism by which the 3D assembly's lists find their items without walking them: an
// index of a list's items by the key that calls look them up by (a name, the object an item is
// tied to, the item itself), kept in step with that list and with nothing else.
//
// An index keeps the positions of each key's items in list order, and follows what its own list
// tells it: the items that join it (added last, or stored over items), each with the room for it
// made before the list changes, so that a change that runs out of memory changes nothing; the last
// item taken out; and the rename of one of its own items, which the item's rename tells the lists
// that hold it (named_lists.hpp). No other list's change and no other rename reaches it. A change
// that moves the positions after it (an insertion, a removal before the last, a sort, a slice
// deletion: each a walk of the list already) leaves it unread, and it reads the whole list again
// once, at its next lookup. A list that nobody looks up in is never read.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "generic_typed_array.hpp"
#include "standin/object.hpp"

namespace quorvel_standin {

using IndexedStorage = si::generic_adapters::TypedArray<si::Ref<>>;
using si::generic_adapters::JoinBy;

// No position: where a list does not know where an item stands.
constexpr std::size_t kNowhere = std::numeric_limits<std::size_t>::max();

// What a list tells each of its indexes.
class ListIndexBase {
public:
    virtual ~ListIndexBase() = default;
    // Before `count` items join the list (added or stored over items): the room that following
    // them takes. May throw; nothing has changed then.
    virtual void admitting(const IndexedStorage& list, const si::Ref<>* joining, std::size_t count, JoinBy how) = 0;
    // During an admitted change: the item at `position` is `now`, where it was `before`.
    virtual void replaced(const IndexedStorage& list, std::size_t position, const si::Ref<>& before,
                          const si::Ref<>& now) noexcept = 0;
    // The admitted change is made and counted.
    virtual void joined(const IndexedStorage& list) noexcept = 0;
    // `item` (still alive) was taken out at `position` by a change just counted. Allocates nothing.
    virtual void removed(const IndexedStorage& list, const si::Ref<>& item, std::size_t position) noexcept = 0;
};

template <class Key, class Hash = std::hash<Key>>
class ListIndex final : public ListIndexBase {
public:
    using Items = IndexedStorage;
    // The item's key, read without allocating: where the item keeps it, or in *scratch; null for
    // an item that has none (a null item, one without a name).
    using KeyOf = const Key* (*)(const si::Ref<>& item, Key* scratch);

    explicit ListIndex(KeyOf key_of) : key_of_(key_of) {}

    // The position of the first item of the list with that key (in list order), or -1.
    int64_t first_position(const Items& list, const Key& key) {
        if (version_ != list.version()) read(list);
        const auto found = positions_.find(key);
        return found != positions_.end() && !found->second.empty() ? static_cast<int64_t>(found->second.front()) : -1;
    }
    // The first item of the list with that key, or null.
    si::Object* first(const Items& list, const Key& key) {
        const int64_t position = first_position(list, key);
        return position >= 0 ? list.items[static_cast<std::size_t>(position)].get() : nullptr;
    }

    void admitting(const Items& list, const si::Ref<>* joining, std::size_t count, JoinBy how) override {
        change_from_ = kUnread;
        if (version_ != list.version()) return;
        try {
            // Where each joining item's position will go (null: an item without a key).
            joining_places_.clear();
            joining_places_.reserve(count);
            for (std::size_t k = 0; k < count; ++k) {
                Key scratch{};
                const Key* key = key_of_(joining[k], &scratch);
                Positions* place = key != nullptr ? &positions_[*key] : nullptr;
                if (place != nullptr) ++place->wanted;
                joining_places_.push_back(place);
            }
            for (Positions* place : joining_places_) {
                if (place != nullptr) place->make_room();
            }
        } catch (...) {
            forget();
            throw;
        }
        change_from_ = list.version();
        size_before_ = list.items.size();
        count_ = count;
        how_ = how;
    }

    void replaced(const Items& list, std::size_t position, const si::Ref<>& before, const si::Ref<>& now) noexcept override {
        (void)list;
        if (change_from_ == kUnread) return;
        Key scratch{};
        if (const Key* key = key_of_(before, &scratch)) take(*key, position);
        if (const Key* key = key_of_(now, &scratch); key != nullptr && !put(*key, position)) change_from_ = kUnread;
    }

    void joined(const Items& list) noexcept override {
        const uint64_t from = std::exchange(change_from_, kUnread);
        version_ = kUnread;
        if (from == kUnread || list.version() != from + 1) return;
        if (how_ == JoinBy::adding) {
            // Added last, unless an item it held moved (a list with one owner per item): the
            // items after the former ones are the joining ones, in their order.
            if (list.items.size() != size_before_ + count_ || joining_places_.size() != count_) return;
            for (std::size_t k = 0; k < count_; ++k) {
                if (joining_places_[k] != nullptr && !joining_places_[k]->has_room()) return;
            }
            for (std::size_t k = 0; k < count_; ++k) {
                if (joining_places_[k] != nullptr) joining_places_[k]->push_back(size_before_ + k);
            }
        } else if (how_ != JoinBy::storing) {
            return;  // inserted: the positions after it moved
        }
        prune();
        version_ = list.version();
    }

    void removed(const Items& list, const si::Ref<>& item, std::size_t position) noexcept override {
        if (version_ == kUnread || version_ + 1 != list.version()) {
            version_ = kUnread;
            return;
        }
        // The positions after it moved: read again at the next lookup, as the erase walked the
        // items after it. None after the last.
        if (position < list.items.size()) {
            version_ = kUnread;
            return;
        }
        Key scratch{};
        if (const Key* key = key_of_(item, &scratch)) take(*key, position);
        prune();
        version_ = list.version();
    }

    // Before an item of the list is renamed to `key`: the room that following it takes. May throw;
    // nothing has changed then.
    void renaming(const Items& list, const Key& key) {
        if (version_ != list.version()) return;
        try {
            Positions& positions = positions_[key];
            ++positions.wanted;
            positions.make_room();
        } catch (...) {
            forget();
            throw;
        }
    }
    // The item, which had the key `*old_key` (null: none), has its new one, `key`, with the room that
    // `renaming` made. `hint`: where the list knows the item stands, for a list that holds an item
    // once (kNowhere: where the index finds it).
    void renamed(const Items& list, const si::Ref<>& item, const Key* old_key, const Key& key, std::size_t hint) noexcept {
        if (version_ != list.version()) return;
        if (old_key == nullptr) {  // an item the index did not hold: it is found by a reading
            version_ = kUnread;
            return;
        }
        if (key == *old_key) return;
        const auto found = positions_.find(*old_key);
        if (found == positions_.end()) return;  // not an item of the list
        Positions& positions = found->second;
        const bool at_hint = hint < list.items.size() && list.items[hint].get() == item.get();
        const auto holding = [&](std::size_t p) { return list.items[p].get() == item.get(); };
        std::size_t at = at_hint ? hint : positions.find(holding);
        while (at != kNowhere && positions.erase(at)) {
            if (!put(key, at)) {
                version_ = kUnread;
                return;
            }
            at = at_hint ? kNowhere : positions.find(holding);
        }
        if (positions.empty()) positions_.erase(found);
        prune();
    }

private:
    static constexpr uint64_t kUnread = std::numeric_limits<uint64_t>::max();

    // The positions of a key's items in ascending order; the first `skip` are gone (so that taking
    // out the first, as a rename of each item in list order does, moves none).
    struct Positions {
        std::vector<std::size_t> at;
        std::size_t skip = 0;
        std::size_t wanted = 0;  // positions that the change under way may add

        bool empty() const { return skip == at.size(); }
        std::size_t front() const { return at[skip]; }
        bool has_room() const { return skip > 0 || at.size() < at.capacity(); }
        void make_room() {
            const std::size_t needed = at.size() + std::exchange(wanted, 0);
            if (needed > at.capacity()) at.reserve(std::max(needed, 2 * at.capacity()));
        }
        void push_back(std::size_t position) noexcept {
            if (at.size() == at.capacity()) compact();
            at.push_back(position);  // within the room made
        }
        // Within the room made: false where there is none.
        bool insert(std::size_t position) noexcept {
            const auto place = std::lower_bound(at.begin() + static_cast<std::ptrdiff_t>(skip), at.end(), position);
            if (skip > 0) {
                const auto first = at.begin() + static_cast<std::ptrdiff_t>(skip);
                std::move(first, place, first - 1);
                *(place - 1) = position;
                --skip;
                return true;
            }
            if (at.size() == at.capacity()) return false;
            at.insert(place, position);
            return true;
        }
        bool erase(std::size_t position) noexcept {
            const auto first = at.begin() + static_cast<std::ptrdiff_t>(skip);
            const auto place = std::lower_bound(first, at.end(), position);
            if (place == at.end() || *place != position) return false;
            if (place == first) {
                ++skip;
                if (2 * skip > at.size()) compact();
            } else {
                at.erase(place);
            }
            return true;
        }
        // The first position that passes the test, or kNowhere.
        template <class Test>
        std::size_t find(Test test) const {
            for (std::size_t k = skip; k < at.size(); ++k) {
                if (test(at[k])) return at[k];
            }
            return kNowhere;
        }
        void compact() noexcept {
            at.erase(at.begin(), at.begin() + static_cast<std::ptrdiff_t>(skip));
            skip = 0;
        }
    };

    void take(const Key& key, std::size_t position) noexcept {
        const auto found = positions_.find(key);
        if (found == positions_.end() || !found->second.erase(position)) return;
        if (found->second.empty()) ++emptied_;  // kept until the change is done: it may be refilled
    }
    bool put(const Key& key, std::size_t position) noexcept {
        const auto found = positions_.find(key);
        return found != positions_.end() && found->second.insert(position);
    }
    // Drops the keys left without items, once they outnumber those with items.
    void prune() noexcept {
        if (emptied_ <= positions_.size() / 2 + 8) return;
        std::erase_if(positions_, [](const auto& entry) { return entry.second.empty(); });
        emptied_ = 0;
    }
    void forget() noexcept {
        positions_.clear();
        emptied_ = 0;
        version_ = kUnread;
        change_from_ = kUnread;
    }

    void read(const Items& list) {
        forget();
        for (std::size_t at = 0; at < list.items.size(); ++at) {
            Key scratch{};
            if (const Key* key = key_of_(list.items[at], &scratch)) positions_[*key].at.push_back(at);
        }
        version_ = list.version();
    }

    KeyOf key_of_;
    uint64_t version_ = kUnread;  // the list's version whose items the index holds
    std::unordered_map<Key, Positions, Hash> positions_;
    std::size_t emptied_ = 0;  // keys whose last position was taken out
    // The admitted change under way (kUnread: none that the index follows).
    uint64_t change_from_ = kUnread;
    std::size_t size_before_ = 0;
    std::size_t count_ = 0;
    JoinBy how_ = JoinBy::adding;
    std::vector<Positions*> joining_places_;  // each joining item's key's entry (stable in the map)
};

// A list of objects that keeps indexes of its own in step with it (list_index.hpp): each change
// of the list protocol and of its owner tells them. Subclasses name their indexes (`track`), and
// the index by name that the renames of its items follow (`track_names`).
class IndexedItems : public IndexedStorage {
public:
    using IndexedStorage::IndexedStorage;

    bool admit(const si::Ref<>* joining, std::size_t count, JoinBy how) override;
    bool store(std::size_t index, si::Ref<>& object) override;
    void joined() override;
    void left(const si::Object* object, std::size_t position) override;

    // The owner's changes: the item added last (room first: it throws when there is none, and
    // then nothing changed), the item at `position` taken out, every item taken out; each counted.
    void add(const si::Ref<>& item);
    void remove_at(std::size_t position);
    void clear();

    // A rename of one of the list's items, which its index by name (if any) follows: `renaming`
    // before the item takes its new name (may throw; nothing has changed then), `renamed` after.
    // `hint`: where the list knows the item stands, or kNowhere.
    void renaming(const std::u16string& name);
    void renamed(const si::Ref<>& item, const std::u16string* old_name, const std::u16string& name,
                 std::size_t hint) noexcept;

protected:
    void track(ListIndexBase* index) { indexes_.push_back(index); }
    void track_names(ListIndex<std::u16string>* names) {
        track(names);
        names_ = names;
    }
    // What the overrides of a subclass call at the same points.
    void follow_admit(const si::Ref<>* joining, std::size_t count, JoinBy how) {
        for (ListIndexBase* index : indexes_) index->admitting(*this, joining, count, how);
    }
    void follow_replaced(std::size_t position, const si::Ref<>& before) noexcept {
        for (ListIndexBase* index : indexes_) index->replaced(*this, position, before, items[position]);
    }
    void follow_joined() noexcept {
        for (ListIndexBase* index : indexes_) index->joined(*this);
    }
    void follow_left(const si::Object* object, std::size_t position) noexcept;

private:
    std::vector<ListIndexBase*> indexes_;
    ListIndex<std::u16string>* names_ = nullptr;
};

}  // namespace quorvel_standin
