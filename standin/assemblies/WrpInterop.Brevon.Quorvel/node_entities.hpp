// A node's entities: a list that the index of holders (list_holders.hpp) lists under each entity
// it may hold, so that an entity's nodes are found without asking every live node whether it
// holds the entity. A node's going detaches its list from the index.
#pragma once

#include <vector>

#include "list_holders.hpp"
#include "scene_graph.hpp"

namespace quorvel_standin {

class NodeEntities final : public HolderList {
public:
    // `node`: the node whose entities these are (null: a list that no live node holds).
    explicit NodeEntities(SceneNode* node);

    // The entity added last, all or nothing (false after raising), and counted.
    bool add(const si::Ref<>& entity);
};

// The live nodes that hold the entity, in the order they were made.
std::vector<si::Ref<>> nodes_holding(const si::Object* entity);

}  // namespace quorvel_standin
