// The 4x4 matrices and rotations of the utilities namespace, shared by the matrices, the
// quaternion and the transform builder. A matrix keeps its elements row by row (m00 to m33) and
// transforms row vectors, v' = v M, so its translation is its last row and a product A B applies A
// first. A quaternion (w, x, y, z) rotates by the right-hand rule; Euler angles (radians) turn
// about X, then Y, then Z.
#pragma once

#include <cmath>

#include "vector_math.hpp"

namespace quorvel_standin {

constexpr Values kIdentityMatrix = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

inline Values product(const Values& a, const Values& b) {
    Values r{};
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            for (int k = 0; k < 4; ++k) r[i * 4 + j] += a[i * 4 + k] * b[k * 4 + j];
        }
    }
    return r;
}

inline Values translation(double x, double y, double z) {
    Values m = kIdentityMatrix;
    m[12] = x, m[13] = y, m[14] = z;
    return m;
}

inline Values scaling(double x, double y, double z) { return {x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1}; }

// Hamilton product a b: the rotation b, then a.
inline Values concat(const Values& a, const Values& b) {
    return {a[0] * b[0] - a[1] * b[1] - a[2] * b[2] - a[3] * b[3],
            a[0] * b[1] + a[1] * b[0] + a[2] * b[3] - a[3] * b[2],
            a[0] * b[2] - a[1] * b[3] + a[2] * b[0] + a[3] * b[1],
            a[0] * b[3] + a[1] * b[2] - a[2] * b[1] + a[3] * b[0]};
}

inline Values from_angle_axis(double angle, const Values& axis) {
    const Values n = normalized(axis, 3);
    const double s = std::sin(angle / 2);
    return {std::cos(angle / 2), n[0] * s, n[1] * s, n[2] * s};
}

inline Values from_euler(double x, double y, double z) {
    return concat(from_angle_axis(z, {0, 0, 1}), concat(from_angle_axis(y, {0, 1, 0}), from_angle_axis(x, {1, 0, 0})));
}

// The rotation matrix of a unit quaternion, for row vectors.
inline Values to_matrix(const Values& q) {
    const double w = q[0], x = q[1], y = q[2], z = q[3];
    return {1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y), 0,
            2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x), 0,
            2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y), 0,
            0, 0, 0, 1};
}

}  // namespace quorvel_standin
