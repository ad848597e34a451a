// A node's entities, and an index of the nodes that hold each entity, so that an entity's nodes
// are found without asking every live node whether it holds the entity.
//
// The index lists a node under each entity its list may hold: every way in adds to it (the node's
// entries through `add`, the list protocol through `admit` and `joined`), and the node's entries
// take out what they remove. What the list protocol takes out (remove, pop, del, clear, a store
// over an item) shows in the list's version; the list is then read again once, when an entity it
// was listed under is asked for, or when what it is listed under has grown to twice its items (so
// that entities that left and were never asked for cannot pile up). A node leaves the index when
// it goes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "scene_graph.hpp"

namespace quorvel_standin {

class NodeEntities final : public EntityList {
public:
    // `node`: the node whose entities these are (null: a list that no live node holds).
    explicit NodeEntities(SceneNode* node);
    ~NodeEntities() override;  // leaves the index (as the node's going has made it do already)

    // The node's own changes: the entity added last, every occurrence of it taken out, all taken
    // out; each counted.
    void add(const si::Ref<>& entity);
    void remove_every(const si::Object* entity);
    void clear();

    // The list protocol's additions: the entities joining, then the change made.
    bool admit(const si::Ref<>* joining, std::size_t count) override;
    void joined() override;

    // The node went: the list (which Python code may still hold) no longer stands for it.
    void detach();

private:
    friend std::vector<si::Ref<>> nodes_holding(const si::Object* entity);

    // Under the index's lock.
    void list_under(const si::Object* entity);
    void reread();

    SceneNode* node_;
    std::unordered_set<const si::Object*> listed_;  // the entities the index lists the node under
    uint64_t read_version_ = 0;                     // the version `listed_` holds exactly
    std::vector<const si::Object*> joining_;        // admitted, for `joined`
    uint64_t joining_version_ = 0;
    std::size_t joining_size_ = 0;
};

// The live nodes that hold the entity, in the order they were made.
std::vector<si::Ref<>> nodes_holding(const si::Object* entity);

}  // namespace quorvel_standin
