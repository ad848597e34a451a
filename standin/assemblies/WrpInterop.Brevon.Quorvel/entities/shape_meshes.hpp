// Coarse meshes of the parametric shapes: what to_mesh of a primitive or a NURBS surface gives in
// the stand-in. A box or a pyramid gives its eight corners and six faces, a plane one quad, the
// round shapes a few segments of their outline turned about the Y axis, a NURBS surface its control
// points joined into one polygon.
#pragma once

#include "standin/object.hpp"

namespace quorvel_standin {

// The mesh of a shape object, named as the shape; null for an object of no shape class.
si::Ref<> shape_mesh(const si::Ref<>& shape);

}  // namespace quorvel_standin
