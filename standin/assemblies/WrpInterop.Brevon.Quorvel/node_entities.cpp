// A node's entities and the index of the nodes that hold each entity (see node_entities.hpp).
#include "node_entities.hpp"

#include <algorithm>
#include <mutex>
#include <unordered_map>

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

NodeEntities::NodeEntities(SceneNode* node)
    : EntityList(brevon_forms::Form_4F4F4155::kElementType, std::vector<si::Ref<>>{}, /*growable=*/true),
      node_(node) {}

NodeEntities::~NodeEntities() { detach(); }

void NodeEntities::list_under(const si::Object* entity) {
    if (node_ == nullptr || entity == nullptr || !listed_.insert(entity).second) return;
    holders().lists[entity].insert(this);
    if (listed_.size() > 2 * items.size() + 8) reread();
}

void NodeEntities::reread() {
    if (node_ == nullptr) return;
    std::unordered_set<const si::Object*> held;
    for (const si::Ref<>& item : items) {
        if (item) held.insert(item.get());
    }
    for (const si::Object* entity : listed_) {
        if (!held.contains(entity)) unlist(entity, this);
    }
    for (const si::Object* entity : held) {
        if (!listed_.contains(entity)) holders().lists[entity].insert(this);
    }
    listed_ = std::move(held);
    read_version_ = version();
}

void NodeEntities::add(const si::Ref<>& entity) {
    items.push_back(entity);
    changed();
    const std::lock_guard<std::mutex> lock(holders().mutex);
    if (read_version_ + 1 == version()) read_version_ = version();
    list_under(entity.get());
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

void NodeEntities::clear() {
    items.clear();
    changed();
    const std::lock_guard<std::mutex> lock(holders().mutex);
    reread();
}

bool NodeEntities::admit(const si::Ref<>* joining, std::size_t count) {
    joining_.clear();
    for (std::size_t i = 0; i < count; ++i) joining_.push_back(joining[i].get());
    joining_version_ = version();
    joining_size_ = items.size();
    return true;
}

void NodeEntities::joined() {
    if (version() == joining_version_) return;  // the change was not made
    const std::lock_guard<std::mutex> lock(holders().mutex);
    // Only additions (the list grew by the items that joined, in one change) keep the list read.
    const bool added_only = version() == joining_version_ + 1 && items.size() == joining_size_ + joining_.size();
    const bool was_read = read_version_ == joining_version_;
    for (const si::Object* entity : joining_) list_under(entity);
    if (added_only && was_read && read_version_ == joining_version_) read_version_ = version();
    joining_.clear();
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
