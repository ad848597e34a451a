// A node's entities and the index of the nodes that hold each entity (see node_entities.hpp).
#include "node_entities.hpp"

#include <algorithm>
#include <limits>
#include <mutex>
#include <unordered_map>

#include "growth.hpp"

namespace quorvel_standin {
namespace {

struct Holders {
    std::mutex mutex;
    // The lists of live nodes, by the entities each may hold.
    std::unordered_map<const si::Object*, std::unordered_set<NodeEntities*>> lists;
};

Holders& holders() {
    static Holders* const kHolders = new Holders();  // outlives every node released at exit
    return *kHolders;
}

void unlist(const si::Object* entity, NodeEntities* list) {
    const auto found = holders().lists.find(entity);
    if (found == holders().lists.end()) return;
    found->second.erase(list);
    if (found->second.empty()) holders().lists.erase(found);
}

}  // namespace

constexpr uint64_t kStale = std::numeric_limits<uint64_t>::max();  // no version of a list

NodeEntities::NodeEntities(SceneNode* node)
    : EntityList(brevon_forms::Form_4F4F4155::kElementType, std::vector<si::Ref<>>{}, /*growable=*/true),
      node_(node) {}

NodeEntities::~NodeEntities() { detach(); }

// `listed_` first and the index after, each undone when the other runs out of memory, so that a
// failed listing changes neither.
void NodeEntities::list_under(const si::Object* entity) {
    if (node_ == nullptr || entity == nullptr || !listed_.insert(entity).second) return;
    try {
        holders().lists[entity].insert(this);
    } catch (...) {
        const auto found = holders().lists.find(entity);
        if (found != holders().lists.end() && found->second.empty()) holders().lists.erase(found);
        listed_.erase(entity);
        throw;
    }
}

// Lists the node under each joining entity before they join. Until the change is seen through
// (`seen_through`), `listed_` may name entities that the list does not hold, so it counts as not
// read; a list that has been listed under many entities it no longer holds is read again first.
void NodeEntities::list_under_each(const si::Ref<>* joining, std::size_t count) {
    if (listed_.size() > 2 * (items.size() + count) + 8) reread();
    exact_before_ = read_version_ == version();
    prepared_version_ = version();
    prepared_size_ = items.size() + count;
    read_version_ = kStale;
    for (std::size_t i = 0; i < count; ++i) list_under(joining[i].get());
}

// After the change: a list that was read before and grew by just the entities that joined, in
// one change, is read still.
void NodeEntities::seen_through() {
    if (exact_before_ && version() == prepared_version_ + 1 && items.size() == prepared_size_) {
        read_version_ = version();
    }
    exact_before_ = false;
}

// The entities held are listed before those that left are taken out, so that a reading that runs
// out of memory leaves `listed_` naming every listing, and the list not read.
void NodeEntities::reread() {
    if (node_ == nullptr) return;
    std::unordered_set<const si::Object*> held;
    for (const si::Ref<>& item : items) {
        if (item) held.insert(item.get());
    }
    read_version_ = kStale;
    for (const si::Object* entity : held) list_under(entity);
    for (auto listed = listed_.begin(); listed != listed_.end();) {
        if (held.contains(*listed)) {
            ++listed;
        } else {
            unlist(*listed, this);
            listed = listed_.erase(listed);
        }
    }
    read_version_ = version();
}

bool NodeEntities::prepare_for(const si::Ref<>* joining, std::size_t count) {
    if (!si::interop::room_for(items, items.size() + count)) return false;
    const std::lock_guard<std::mutex> lock(holders().mutex);
    list_under_each(joining, count);
    return true;
}

void NodeEntities::append_prepared(const si::Ref<>* joining, std::size_t count) {
    items.insert(items.end(), joining, joining + count);  // within the room made
    changed();
    const std::lock_guard<std::mutex> lock(holders().mutex);
    seen_through();
}

bool NodeEntities::add(const si::Ref<>& entity) {
    if (!prepare_for(&entity, 1)) return false;
    append_prepared(&entity, 1);
    return true;
}

void NodeEntities::remove_every(const si::Object* entity) {
    items.erase(std::remove_if(items.begin(), items.end(), [&](const si::Ref<>& item) { return item.get() == entity; }),
                items.end());
    changed();
    const std::lock_guard<std::mutex> lock(holders().mutex);
    if (read_version_ + 1 != version()) return;  // left for the next reading
    read_version_ = version();
    if (node_ != nullptr && listed_.erase(entity) != 0) unlist(entity, this);
}

// The listings stay until the list is read again (when one of its former entities is asked for, or
// when it is listed under more), so that an entity prepared to join it stays listed.
void NodeEntities::clear() {
    items.clear();
    changed();
}

bool NodeEntities::admit(const si::Ref<>* joining, std::size_t count, si::generic_adapters::JoinBy) {
    const std::lock_guard<std::mutex> lock(holders().mutex);
    list_under_each(joining, count);
    return true;
}

void NodeEntities::joined() {
    const std::lock_guard<std::mutex> lock(holders().mutex);
    seen_through();
}

void NodeEntities::detach() {
    const std::lock_guard<std::mutex> lock(holders().mutex);
    if (node_ == nullptr) return;
    for (const si::Object* entity : listed_) unlist(entity, this);
    listed_.clear();
    node_ = nullptr;
}

std::vector<si::Ref<>> nodes_holding(const si::Object* entity) {
    const std::lock_guard<std::mutex> lock(holders().mutex);
    const auto found = holders().lists.find(entity);
    if (found == holders().lists.end()) return {};
    // Each list read again where it changed since it was read, which leaves exactly the lists
    // that hold the entity listed under it.
    const std::vector<NodeEntities*> candidates(found->second.begin(), found->second.end());
    std::vector<SceneNode*> nodes;
    for (NodeEntities* list : candidates) {
        if (list->read_version_ != list->version()) list->reread();
        if (list->listed_.contains(entity)) nodes.push_back(list->node_);
    }
    std::sort(nodes.begin(), nodes.end(), [](const SceneNode* a, const SceneNode* b) { return a->serial < b->serial; });
    std::vector<si::Ref<>> held;
    held.reserve(nodes.size());
    for (SceneNode* node : nodes) held.push_back(si::Ref<>::share(node));
    return held;
}

}  // namespace quorvel_standin
