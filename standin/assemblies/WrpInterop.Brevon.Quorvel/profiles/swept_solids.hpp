// The meshes of the swept solids (swept_solids.cpp), for the mesh-convertible interface too.
#pragma once

#include "standin/object.hpp"

namespace quorvel_standin {

// For a swept solid: true, with its mesh as a new handle in `mesh` (null after raising); false for
// an object of another kind.
bool swept_solid_mesh(const si::Ref<>& object, void** mesh);

}  // namespace quorvel_standin
