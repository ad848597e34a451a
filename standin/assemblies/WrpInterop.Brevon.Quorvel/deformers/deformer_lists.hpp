// A geometry's deformers: a list that the geometry keeps in its store (made on first use, handed
// out as the live list) and whose deformers name the geometry as their owner. A deformer has one
// owner at a time, as a node has one parent: one that joins a geometry's list leaves the list it
// was in, and one that leaves the list (removed, cleared) has no owner.
//
// Nothing owns its owner (the geometry owns the list, the list its deformers, so there are no
// cycles): a deformer notes the list it last joined, unowned; that list's geometry is its owner
// while the list lives, keeps its geometry and holds the deformer.
#pragma once

#include "owned_lists.hpp"
#include "standin/object.hpp"

namespace quorvel_standin {

// The geometry's deformers, or null when the object keeps no store.
OwnedItems* deformers_of(const si::Ref<>& geometry);
// The geometry whose deformers hold the deformer, or an empty reference.
si::Ref<> owner_of(const si::Ref<>& deformer);

}  // namespace quorvel_standin
