// Vector arithmetic over the first `n` components of a value: what the vectors, the quaternion and
// the matrices of the utilities namespace compute with.
#pragma once

#include <cmath>
#include <cstddef>

#include "boxed_values.hpp"
#include "standin/coordinate_bounds.hpp"

namespace quorvel_standin {

inline double dot(const Values& a, const Values& b, std::size_t n) {
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum += a[i] * b[i];
    return sum;
}

// The first `n` components of a vector scaled by a power of two, 2^-exponent, so that their
// squares neither overflow to infinity nor underflow to zero: (1e200, 0, 0) is 1e200 long and
// (1e-170, 0, 0) 1e-170. Only a vector whose largest component lies outside about 2^-500 to 2^500
// is scaled, and scaling by a power of two is exact, so any other vector keeps its components and
// its length is exactly the square root of its sum of squares (the three-argument std::hypot can
// differ from it by an ulp); infinities and NaN are kept and summed as they are.
struct ScaledVector {
    Values components{};  // the vector's components times 2^-exponent (the others as given)
    int exponent = 0;
    double length = 0;    // the length of the scaled components: the vector's is length * 2^exponent
};

inline ScaledVector scaled_vector(const Values& v, std::size_t n) {
    ScaledVector s{v};
    double largest = 0;
    for (std::size_t i = 0; i < n; ++i) largest = si::greater(largest, std::fabs(v[i]));  // NaN is summed below
    int exponent = 0;
    std::frexp(largest, &exponent);
    if (std::isfinite(largest) && largest != 0 && (exponent <= -500 || exponent >= 500)) {
        s.exponent = exponent;
        for (std::size_t i = 0; i < n; ++i) s.components[i] = std::ldexp(v[i], -exponent);
    }
    s.length = std::sqrt(dot(s.components, s.components, n));
    return s;
}

inline double length(const Values& v, std::size_t n) {
    const ScaledVector s = scaled_vector(v, n);
    return std::ldexp(s.length, s.exponent);
}

// The vector scaled to unit length; a zero vector stays as it is. The scaled components are divided
// by their own length, never the components by the vector's length, which is rounded to the
// subnormal grid for tiny components ((5e-324, 5e-324, 0) would become (1, 1, 0)) and overflows
// for huge ones ((1.3e308, 1.3e308, 0) would become zeros).
inline Values normalized(const Values& v, std::size_t n) {
    const ScaledVector s = scaled_vector(v, n);
    if (s.length == 0) return v;
    Values r = s.components;
    for (std::size_t i = 0; i < n; ++i) r[i] /= s.length;
    return r;
}

inline Values cross(const Values& a, const Values& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// The angle in radians between two 3D vectors (NaN when one of them is zero); the vectors are made
// unit first, so that large or small components do not overflow or underflow the dot product.
inline double angle_between(const Values& a, const Values& b) {
    const double la = length(a, 3), lb = length(b, 3);
    const double cosine = (la == 0 || lb == 0) ? std::nan("") : dot(normalized(a, 3), normalized(b, 3), 3);
    return std::acos(cosine > 1 ? 1 : cosine < -1 ? -1 : cosine);
}

// -1, 0 or 1 comparing the first `n` components in order, each by the managed comparer's order of
// doubles (standin/coordinate_bounds.hpp: NaN before every number), so that the order is a total
// one. `a(i)` and `b(i)` give component i; none is asked for past the first that differs.
template <class A, class B>
int32_t compare_components(std::size_t n, A a, B b) {
    for (std::size_t i = 0; i < n; ++i) {
        if (const int order = si::managed_order(a(i), b(i)); order != 0) return order;
    }
    return 0;
}

inline int32_t compare(const Values& a, const Values& b, std::size_t n) {
    return compare_components(n, [&](std::size_t i) { return a[i]; }, [&](std::size_t i) { return b[i]; });
}

inline bool same(const Values& a, const Values& b, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        if (!(a[i] == b[i])) return false;
    }
    return true;
}

}  // namespace quorvel_standin
