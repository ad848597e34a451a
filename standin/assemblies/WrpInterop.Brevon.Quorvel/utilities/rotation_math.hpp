// The matrix and quaternion arithmetic of the utilities namespace, shared by the values' own
// entries and the node transforms. A matrix keeps its elements row by row (m00 to m33) and
// transforms row vectors, v' = v M, so its translation is its last row and a product A B applies A
// first. A quaternion (w, x, y, z) rotates by the right-hand rule; Euler angles (radians) turn about
// X, then Y, then Z.
#pragma once

#include <cmath>

#include "boxed_values.hpp"
#include "standin/matrix_terms.hpp"
#include "vector_math.hpp"

namespace quorvel_standin {

inline constexpr Values kIdentityMatrix = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The product by standin/matrix_terms.hpp's sum: a zero element adds no term, so the identity on
// either side changes no element (an infinite translation stays in its own element).
inline Values product(const Values& a, const Values& b) {
    Values r{};
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            si::MatrixSum<double> sum;
            for (int k = 0; k < 4; ++k) sum.times(a[i * 4 + k], b[k * 4 + j]);
            r[i * 4 + j] = sum.value();
        }
    }
    return r;
}

inline Values transposed(const Values& m) {
    Values r{};
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) r[i * 4 + j] = m[j * 4 + i];
    }
    return r;
}

// The 3x3 minor of m without row `row` and column `column`.
inline double cofactor_minor(const Values& m, int row, int column) {
    double e[9];
    int n = 0;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            if (i != row && j != column) e[n++] = m[i * 4 + j];
        }
    }
    return e[0] * (e[4] * e[8] - e[5] * e[7]) - e[1] * (e[3] * e[8] - e[5] * e[6]) +
           e[2] * (e[3] * e[7] - e[4] * e[6]);
}

inline double determinant(const Values& m) {
    double d = 0;
    for (int j = 0; j < 4; ++j) d += ((j % 2) ? -1 : 1) * m[j] * cofactor_minor(m, 0, j);
    return d;
}

// The adjugate over the determinant: a singular matrix gives non-finite elements.
inline Values inverse(const Values& m) {
    const double d = determinant(m);
    Values r{};
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) r[j * 4 + i] = (((i + j) % 2) ? -1 : 1) * cofactor_minor(m, i, j) / d;
    }
    return r;
}

inline Values translation_matrix(double x, double y, double z) {
    Values m = kIdentityMatrix;
    m[12] = x, m[13] = y, m[14] = z;
    return m;
}

inline Values scaling(double x, double y, double z) { return {x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1}; }

// Hamilton product a b: the rotation b, then a. Summed as a matrix product is, so that the
// identity (1, 0, 0, 0) on either side changes no component.
inline Values concat(const Values& a, const Values& b) {
    using Sum = si::MatrixSum<double>;
    return {Sum().times(a[0], b[0]).times(-a[1], b[1]).times(-a[2], b[2]).times(-a[3], b[3]).value(),
            Sum().times(a[0], b[1]).times(a[1], b[0]).times(a[2], b[3]).times(-a[3], b[2]).value(),
            Sum().times(a[0], b[2]).times(-a[1], b[3]).times(a[2], b[0]).times(a[3], b[1]).value(),
            Sum().times(a[0], b[3]).times(a[1], b[2]).times(-a[2], b[1]).times(a[3], b[0]).value()};
}

inline Values from_angle_axis(double angle, const Values& axis) {
    const Values n = normalized(axis, 3);
    const double s = std::sin(angle / 2);
    return {std::cos(angle / 2), n[0] * s, n[1] * s, n[2] * s};
}

inline Values from_euler(double x, double y, double z) {
    return concat(from_angle_axis(z, {0, 0, 1}), concat(from_angle_axis(y, {0, 1, 0}), from_angle_axis(x, {1, 0, 0})));
}

inline Values conjugate(const Values& q) { return {q[0], -q[1], -q[2], -q[3]}; }

// The rotation matrix of a unit quaternion, for row vectors.
inline Values to_matrix(const Values& q) {
    const double w = q[0], x = q[1], y = q[2], z = q[3];
    return {1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y), 0,
            2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x), 0,
            2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y), 0,
            0, 0, 0, 1};
}

inline Values euler_angles(const Values& q) {
    const double w = q[0], x = q[1], y = q[2], z = q[3];
    const double s = 2 * (w * y - z * x);
    return {std::atan2(2 * (w * x + y * z), 1 - 2 * (x * x + y * y)), std::asin(s > 1 ? 1 : s < -1 ? -1 : s),
            std::atan2(2 * (w * z + x * y), 1 - 2 * (y * y + z * z))};
}

// The shortest rotation that turns the direction of `from` into that of `to`; a half turn about an
// axis across `from` when they point apart, none when either is zero.
inline Values rotation_between(const Values& from, const Values& to) {
    const Values a = normalized(from, 3), b = normalized(to, 3);
    const double d = dot(a, b, 3);
    if (length(a, 3) == 0 || length(b, 3) == 0) return {1, 0, 0, 0};
    if (d < -1 + 1e-12) {
        Values axis = cross({1, 0, 0}, a);
        if (length(axis, 3) < 1e-6) axis = cross({0, 1, 0}, a);
        return from_angle_axis(3.14159265358979323846, axis);
    }
    const Values c = cross(a, b);
    return normalized({1 + d, c[0], c[1], c[2]}, 4);
}

// Spherical interpolation from `a` (t = 0) to `b` (t = 1) along the shorter arc.
inline Values slerp(double t, const Values& a, Values b) {
    double cosine = dot(a, b, 4);
    if (cosine < 0) {
        cosine = -cosine;
        for (int i = 0; i < 4; ++i) b[i] = -b[i];
    }
    double wa = 1 - t, wb = t;
    if (cosine < 1 - 1e-9) {
        const double angle = std::acos(cosine), s = std::sin(angle);
        wa = std::sin((1 - t) * angle) / s;
        wb = std::sin(t * angle) / s;
    }
    Values r{};
    for (int i = 0; i < 4; ++i) r[i] = wa * a[i] + wb * b[i];
    return r;
}

// The parts of a matrix built as scale, then rotation, then translation (m = S R T for row
// vectors): the translation is the last row, each scale the length of one of the first three rows
// (the first negated when the rows turn space inside out), the rotation the quaternion of the rows
// divided by their scales. False, with a zero scale and no rotation, when a scale is zero or an
// element is not finite.
struct Decomposition {
    Values translation{}, scale{}, rotation{1, 0, 0, 0};
    bool ok = false;
};

// The unit quaternion of a rotation matrix (rows as row vectors).
inline Values quaternion_of_rows(const double r[3][3]) {
    // The largest of w, x, y, z is found from the diagonal first, which keeps the division stable.
    const double trace = r[0][0] + r[1][1] + r[2][2];
    if (trace > 0) {
        const double s = 2 * std::sqrt(1 + trace);
        return {s / 4, (r[1][2] - r[2][1]) / s, (r[2][0] - r[0][2]) / s, (r[0][1] - r[1][0]) / s};
    }
    if (r[0][0] >= r[1][1] && r[0][0] >= r[2][2]) {
        const double s = 2 * std::sqrt(1 + r[0][0] - r[1][1] - r[2][2]);
        return {(r[1][2] - r[2][1]) / s, s / 4, (r[0][1] + r[1][0]) / s, (r[0][2] + r[2][0]) / s};
    }
    if (r[1][1] >= r[2][2]) {
        const double s = 2 * std::sqrt(1 + r[1][1] - r[0][0] - r[2][2]);
        return {(r[2][0] - r[0][2]) / s, (r[0][1] + r[1][0]) / s, s / 4, (r[1][2] + r[2][1]) / s};
    }
    const double s = 2 * std::sqrt(1 + r[2][2] - r[0][0] - r[1][1]);
    return {(r[0][1] - r[1][0]) / s, (r[0][2] + r[2][0]) / s, (r[1][2] + r[2][1]) / s, s / 4};
}

// Each scale is the row's length by the scaled norm (vector_math.hpp), each row made unit by its
// scaled components over their length, and whether the rows turn space inside out is read from the
// rows made unit, so that none of it overflows or underflows for elements near the ends of the
// double range. A decomposition reported as done has finite parts.
inline Decomposition decompose(const Values& m) {
    Decomposition d;
    d.translation = {m[12], m[13], m[14]};
    for (double e : m) {
        if (!std::isfinite(e)) return d;
    }
    double r[3][3];
    for (int i = 0; i < 3; ++i) {
        const ScaledVector row = scaled_vector({m[i * 4], m[i * 4 + 1], m[i * 4 + 2]}, 3);
        d.scale[i] = std::ldexp(row.length, row.exponent);
        if (d.scale[i] == 0 || !std::isfinite(d.scale[i])) {
            d.scale = Values{};
            return d;
        }
        for (int j = 0; j < 3; ++j) r[i][j] = row.components[j] / row.length;
    }
    const double turned = r[0][0] * (r[1][1] * r[2][2] - r[1][2] * r[2][1]) -
                          r[0][1] * (r[1][0] * r[2][2] - r[1][2] * r[2][0]) +
                          r[0][2] * (r[1][0] * r[2][1] - r[1][1] * r[2][0]);
    if (turned < 0) {
        d.scale[0] = -d.scale[0];
        for (double& e : r[0]) e = -e;
    }
    const Values rotation = normalized(quaternion_of_rows(r), 4);
    for (int i = 0; i < 4; ++i) {
        if (!std::isfinite(rotation[i])) {
            d.scale = Values{};
            return d;
        }
    }
    d.rotation = rotation;
    d.ok = true;
    return d;
}

// The matrix of scale, then rotation, then translation.
inline Values compose(const Values& translation, const Values& rotation, const Values& scale) {
    return product(product(scaling(scale[0], scale[1], scale[2]), to_matrix(normalized(rotation, 4))),
                   translation_matrix(translation[0], translation[1], translation[2]));
}

// The angle (radians, 0 to 2 pi) and unit axis of a rotation; the X axis for no rotation.
inline void angle_axis(const Values& q, double* angle, Values* axis) {
    const Values n = normalized(q, 4);
    const double w = n[0] > 1 ? 1 : n[0] < -1 ? -1 : n[0];
    *angle = 2 * std::acos(w);
    const double s = std::sqrt(1 - w * w);
    *axis = s < 1e-12 ? Values{1, 0, 0} : Values{n[1] / s, n[2] / s, n[3] / s};
}

}  // namespace quorvel_standin
