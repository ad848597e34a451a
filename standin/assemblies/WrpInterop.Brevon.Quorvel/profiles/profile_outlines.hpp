// The outline of a profile as the stand-in draws it from the dimensions in the profile's store: a
// rectangle, a trapezium, a circle or an ellipse as that polygon, the flanged shapes coarsely as
// the rectangle of their outer dimensions, a mirrored profile as its base mirrored about the Y
// axis. An arbitrary profile, a profile of another kind or none has no outline.
#pragma once

#include <vector>

#include "standin/object.hpp"

namespace quorvel_standin {

struct Point2 {
    double x = 0, y = 0;
};

// The outline's corners in counter-clockwise order (empty for no outline).
std::vector<Point2> outline_of(const si::Ref<>& profile);

}  // namespace quorvel_standin
