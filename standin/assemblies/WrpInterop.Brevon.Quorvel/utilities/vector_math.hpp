// Vector arithmetic over the first `n` components of a value: what the vectors, the quaternion and
// the matrices of the utilities namespace compute with.
#pragma once

#include <cmath>
#include <cstddef>

#include "boxed_values.hpp"

namespace quorvel_standin {

inline double dot(const Values& a, const Values& b, std::size_t n) {
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum += a[i] * b[i];
    return sum;
}

inline double length(const Values& v, std::size_t n) { return std::sqrt(dot(v, v, n)); }

// The vector scaled to unit length; a zero vector stays as it is.
inline Values normalized(const Values& v, std::size_t n) {
    const double l = length(v, n);
    if (l == 0) return v;
    Values r = v;
    for (std::size_t i = 0; i < n; ++i) r[i] /= l;
    return r;
}

inline Values cross(const Values& a, const Values& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// The angle in radians between two 3D vectors (NaN when one of them is zero).
inline double angle_between(const Values& a, const Values& b) {
    const double cosine = dot(a, b, 3) / (length(a, 3) * length(b, 3));
    return std::acos(cosine > 1 ? 1 : cosine < -1 ? -1 : cosine);
}

// -1, 0 or 1 comparing the components in order.
inline int32_t compare(const Values& a, const Values& b, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] < b[i]) return -1;
        if (a[i] > b[i]) return 1;
    }
    return 0;
}

inline bool same(const Values& a, const Values& b, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        if (!(a[i] == b[i])) return false;
    }
    return true;
}

}  // namespace quorvel_standin
