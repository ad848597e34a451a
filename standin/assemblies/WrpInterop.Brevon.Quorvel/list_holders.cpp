// The index of the lists that hold each object (see list_holders.hpp).
#include "list_holders.hpp"

#include <limits>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "growth.hpp"

namespace quorvel_standin {
namespace {

// The lists listed under one object: most objects are in one list, which needs no set of its own.
class Listed {
public:
    // Whether the list is new here. May throw; nothing has changed then.
    bool insert(HolderList* list) {
        if (contains(list)) return false;
        if (one_ == nullptr) {
            one_ = list;
            return true;
        }
        if (more_ == nullptr) more_ = std::make_unique<std::unordered_set<HolderList*>>();
        return more_->insert(list).second;
    }
    bool contains(HolderList* list) const { return one_ == list || (more_ != nullptr && more_->contains(list)); }
    void erase(HolderList* list) noexcept {
        if (one_ == list) {
            one_ = nullptr;
        } else if (more_ != nullptr) {
            more_->erase(list);
        }
    }
    bool empty() const { return one_ == nullptr && (more_ == nullptr || more_->empty()); }
    std::vector<HolderList*> lists() const {
        std::vector<HolderList*> all;
        if (one_ != nullptr) all.push_back(one_);
        if (more_ != nullptr) all.insert(all.end(), more_->begin(), more_->end());
        return all;
    }

private:
    HolderList* one_ = nullptr;
    std::unique_ptr<std::unordered_set<HolderList*>> more_;
};

struct Holdings {
    std::mutex mutex;
    // The lists that may hold each object.
    std::unordered_map<const si::Object*, Listed> lists;
};

// One index for each way of asking, so that a rename asks only the lists indexed by name.
Holdings& holdings(Listing listing) {
    static Holdings* const kByHolder = new Holdings();  // outlive every list released at exit
    static Holdings* const kByName = new Holdings();
    return listing == Listing::by_holder ? *kByHolder : *kByName;
}

void unlist(Holdings& index, const si::Object* object, HolderList* list) {
    const auto found = index.lists.find(object);
    if (found == index.lists.end()) return;
    found->second.erase(list);
    if (found->second.empty()) index.lists.erase(found);
}

constexpr uint64_t kStale = std::numeric_limits<uint64_t>::max();  // no version of a list

}  // namespace

HolderList::HolderList(std::string element_type, si::Object* holder, Listing listing, std::string type_name)
    : IndexedItems(std::move(element_type), std::vector<si::Ref<>>{}, /*growable=*/true, std::move(type_name)),
      holder_(holder),
      listing_(listing) {}

HolderList::~HolderList() { detach(); }

// The index first and `listed_` after, each undone when the other runs out of memory, so that a
// failed listing changes neither.
void HolderList::list_under(const si::Object* object) {
    if (holder_ == nullptr || object == nullptr) return;
    Holdings& index = holdings(listing_);
    Listed* entry = nullptr;
    try {
        entry = &index.lists[object];
        if (!entry->insert(this)) return;
        listed_.push_back(object);
    } catch (...) {
        if (entry != nullptr) unlist(index, object, this);
        throw;
    }
}

// Lists the list under each joining object before they join. Until the change is seen through
// (`seen_through`), `listed_` may name objects that the list does not hold, so it counts as not
// read; a list that has been listed under many objects it no longer holds is read again first.
void HolderList::list_under_each(const si::Ref<>* joining, std::size_t count) {
    if (listed_.size() > 2 * (items.size() + count) + 8) reread();
    exact_before_ = read_version_ == version();
    prepared_version_ = version();
    prepared_size_ = items.size() + count;
    read_version_ = kStale;
    for (std::size_t i = 0; i < count; ++i) list_under(joining[i].get());
}

// After the change: a list that was read before and grew by just the objects that joined, in one
// change, is read still.
void HolderList::seen_through() {
    if (exact_before_ && version() == prepared_version_ + 1 && items.size() == prepared_size_) {
        read_version_ = version();
    }
    exact_before_ = false;
}

// The objects held are listed before those that left are taken out, so that a reading that runs
// out of memory leaves `listed_` naming every listing, and the list not read.
void HolderList::reread() {
    if (holder_ == nullptr) return;
    std::unordered_set<const si::Object*> held;
    for (const si::Ref<>& item : items) {
        if (item) held.insert(item.get());
    }
    read_version_ = kStale;
    for (const si::Object* object : held) list_under(object);
    std::vector<const si::Object*> kept(held.begin(), held.end());
    for (const si::Object* listed : listed_) {
        if (!held.contains(listed)) unlist(holdings(listing_), listed, this);
    }
    listed_.swap(kept);
    read_version_ = version();
}

bool HolderList::admit(const si::Ref<>* joining, std::size_t count, JoinBy how) {
    IndexedItems::admit(joining, count, how);
    if (holder_ == nullptr) return true;  // listed under nothing
    const std::lock_guard<std::mutex> lock(holdings(listing_).mutex);
    list_under_each(joining, count);
    return true;
}

void HolderList::joined() {
    IndexedItems::joined();
    if (holder_ == nullptr) return;
    const std::lock_guard<std::mutex> lock(holdings(listing_).mutex);
    seen_through();
}

bool HolderList::prepare_for(const si::Ref<>* joining, std::size_t count) {
    if (!si::interop::room_for(items, items.size() + count)) return false;
    return admit(joining, count, JoinBy::adding);
}

void HolderList::append_prepared(const si::Ref<>* joining, std::size_t count) {
    items.insert(items.end(), joining, joining + count);  // within the room made
    changed();
    joined();
}

void HolderList::remove_every(const si::Object* object) {
    std::erase_if(items, [&](const si::Ref<>& item) { return item.get() == object; });
    changed();
    const std::lock_guard<std::mutex> lock(holdings(listing_).mutex);
    if (read_version_ + 1 != version()) return;  // left for the next reading
    read_version_ = version();
    if (holder_ == nullptr || std::erase(listed_, object) == 0) return;
    unlist(holdings(listing_), object, this);
}

void HolderList::detach() {
    const std::lock_guard<std::mutex> lock(holdings(listing_).mutex);
    if (holder_ == nullptr) return;
    for (const si::Object* object : listed_) unlist(holdings(listing_), object, this);
    listed_.clear();
    holder_ = nullptr;
}

std::vector<si::Ref<>> holders_of(const si::Object* object) {
    Holdings& index = holdings(Listing::by_holder);
    const std::lock_guard<std::mutex> lock(index.mutex);
    const auto found = index.lists.find(object);
    if (found == index.lists.end()) return {};
    // Each list read again where it changed since it was read, which leaves exactly the lists
    // that hold the object listed under it.
    const std::vector<HolderList*> candidates = found->second.lists();
    std::vector<si::Ref<>> holders;
    for (HolderList* list : candidates) {
        if (list->read_version_ != list->version()) list->reread();
        const auto listed = index.lists.find(object);  // a reading may have taken the entry out
        if (listed != index.lists.end() && listed->second.contains(list)) {
            holders.push_back(si::Ref<>::share(list->holder_));
        }
    }
    return holders;
}

std::vector<HolderList*> lists_indexing_by_name(const si::Object* object) {
    Holdings& index = holdings(Listing::by_name);
    const std::lock_guard<std::mutex> lock(index.mutex);
    const auto found = index.lists.find(object);
    if (found == index.lists.end()) return {};
    return found->second.lists();
}

}  // namespace quorvel_standin
