// A cardinal spline through points as the cubic Bezier points a path keeps of it: the segment from
// p[i] to p[i+1] has the control points p[i] + t/3 (p[i+1] - p[i-1]) and p[i+1] - t/3 (p[i+2] - p[i])
// for the tension t, where a neighbour past an end of an open curve is that end point and a closed
// curve wraps around. The result is the first segment's start point, then three points per segment.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "drawing_values.hpp"

namespace limnar_standin {

// The Bezier points of `segments` segments from points[first]; first + segments must not pass the
// last point of an open curve (a closed curve has as many segments as points). Points outside the
// range still serve as the tangents' neighbours.
inline std::vector<ShlPointFObject> cardinal_beziers(const std::vector<ShlPointFObject>& points, std::size_t first,
                                                     std::size_t segments, double tension, bool closed) {
    const auto count = static_cast<std::ptrdiff_t>(points.size());
    const auto at = [&](std::size_t index, std::ptrdiff_t step) -> const ShlPointFObject& {
        const std::ptrdiff_t wanted = static_cast<std::ptrdiff_t>(index) + step;
        if (closed) return points[static_cast<std::size_t>((wanted + count) % count)];
        return points[static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(wanted, 0, count - 1))];
    };
    const double k = tension / 3;
    std::vector<ShlPointFObject> out;
    out.reserve(3 * segments + 1);
    out.push_back(points[first]);
    for (std::size_t i = first; i < first + segments; ++i) {
        const ShlPointFObject &before = at(i, -1), &from = at(i, 0), &to = at(i, 1), &after = at(i, 2);
        out.push_back({from.x + k * (to.x - before.x), from.y + k * (to.y - before.y)});
        out.push_back({to.x - k * (after.x - from.x), to.y - k * (after.y - from.y)});
        out.push_back(to);
    }
    return out;
}

}  // namespace limnar_standin
