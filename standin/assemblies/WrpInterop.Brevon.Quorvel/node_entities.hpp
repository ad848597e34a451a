// A node's entities, and an index of the nodes that hold each entity, so that an entity's nodes
// are found without asking every live node whether it holds the entity.
//
// The index lists a node under each entity its list may hold. Every way in lists the node before
// the entity joins (`prepare_for` and `add`; the list protocol through `admit`), so that the node
// is always listed under every entity its list holds and nothing after a change allocates;
// `remove_every` takes out what it removes from a list that was read. Any other change (`clear`,
// and what the list protocol takes out: remove, pop, del, clear, a store over an item) shows in the
// list's version; the list is then read again once, when an entity it was listed under is asked
// for, or when what it is listed under has grown to twice its items (so that entities that left
// and were never asked for cannot pile up). A node leaves the index when it goes.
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
    // out; each counted. `add` is all or nothing (false after raising).
    bool add(const si::Ref<>& entity);
    void remove_every(const si::Object* entity);
    void clear();
    // Adding in two steps, so that a change of several lists can allocate before its first change:
    // `prepare_for` makes room for the entities and lists the node under each (false after raising;
    // a node listed under an entity it does not hold is read again before it is answered for), then
    // `append_prepared` adds them, which cannot fail.
    bool prepare_for(const si::Ref<>* joining, std::size_t count);
    void append_prepared(const si::Ref<>* joining, std::size_t count);

    // The list protocol's additions: the node listed under the entities joining (before the change,
    // so that nothing after it allocates), then the change made.
    bool admit(const si::Ref<>* joining, std::size_t count, si::generic_adapters::JoinBy how) override;
    void joined() override;

    // The node went: the list (which Python code may still hold) no longer stands for it.
    void detach();

private:
    friend std::vector<si::Ref<>> nodes_holding(const si::Object* entity);

    // Under the index's lock. `listed_` names every entity that the index lists the node under
    // (what `detach` takes out), so each listing enters `listed_` first.
    void list_under(const si::Object* entity);
    void list_under_each(const si::Ref<>* joining, std::size_t count);
    void seen_through();
    void reread();

    SceneNode* node_;
    std::unordered_set<const si::Object*> listed_;  // the entities the index lists the node under
    uint64_t read_version_ = 0;                     // the version `listed_` holds exactly
    // What `list_under_each` left: whether `listed_` was exact before, at which version, and how
    // many entities were to join.
    bool exact_before_ = false;
    uint64_t prepared_version_ = 0;
    std::size_t prepared_size_ = 0;
};

// The live nodes that hold the entity, in the order they were made.
std::vector<si::Ref<>> nodes_holding(const si::Object* entity);

}  // namespace quorvel_standin
