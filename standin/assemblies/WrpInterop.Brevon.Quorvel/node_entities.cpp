// A node's entities and the nodes that hold an entity (see node_entities.hpp).
#include "node_entities.hpp"

#include <algorithm>

namespace quorvel_standin {

NodeEntities::NodeEntities(SceneNode* node) : HolderList(brevon_forms::Form_4F4F4155::kElementType, node, Listing::by_holder) {}

bool NodeEntities::add(const si::Ref<>& entity) {
    // Whatever can refuse the entity comes before the append, so a false return leaves the list
    // unchanged.
    if (!prepare_for(&entity, 1)) return false;
    append_prepared(&entity, 1);
    return true;
}

std::vector<si::Ref<>> nodes_holding(const si::Object* entity) {
    std::vector<si::Ref<>> nodes = holders_of(entity);
    // Holders that are not scene nodes must go before the sort, whose unchecked static_cast is
    // valid only for SceneNode.
    std::erase_if(nodes, [](const si::Ref<>& holder) { return dynamic_cast<const SceneNode*>(holder.get()) == nullptr; });
    // Ascending serials give the order of making: 7, 2, 5 becomes 2, 5, 7.
    std::sort(nodes.begin(), nodes.end(), [](const si::Ref<>& a, const si::Ref<>& b) {
        return static_cast<const SceneNode*>(a.get())->serial < static_cast<const SceneNode*>(b.get())->serial;
    });
    return nodes;
}

}  // namespace quorvel_standin
