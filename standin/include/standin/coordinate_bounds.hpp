// The bounds of points, one axis at a time, as every box and rectangle the stand-in spans over
// points takes them: a NaN coordinate takes part in no minimum or maximum, so that the bounds do
// not depend on where it stands among the others. A point with no number among its coordinates
// counts as absent; an axis in which the points that count have only NaN keeps NaN as both bounds.
// The minimum, maximum and order of two coordinates or float keys follow the same rule, here.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <type_traits>

namespace si {

// The lesser and the greater of two coordinates: a NaN takes part in neither, and of two zeros the
// lesser is -0 and the greater +0, so that the answer never depends on the order of the two (both
// NaN give NaN). Integers compare as they are. Every minimum and maximum over coordinates (bounds,
// unions and intersections of rectangles) takes them.
template <class T>
T lesser(T a, T b) {
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(a)) return std::isnan(b) ? std::numeric_limits<T>::quiet_NaN() : b;
        if (std::isnan(b) || a < b) return a;
        return a == b && std::signbit(a) ? a : b;
    } else {
        return std::min(a, b);
    }
}
template <class T>
T greater(T a, T b) {
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(a)) return std::isnan(b) ? std::numeric_limits<T>::quiet_NaN() : b;
        if (std::isnan(b) || a > b) return a;
        return a == b && !std::signbit(a) ? a : b;
    } else {
        return std::max(a, b);
    }
}

// The order of float keys (key frames' times): numbers in their order, every NaN after every number
// and equal to any other NaN, so that an ordered insert or a bisection stays ordered whatever
// NaN keys it meets.
inline bool key_before(double a, double b) { return std::isnan(b) ? !std::isnan(a) : a < b; }

// The managed default comparer's order of two doubles, which every sort of managed values follows
// (arrays, lists of objects): -1, 0 or 1, with NaN before every number and equal to any other NaN.
inline int managed_order(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return int(std::isnan(b)) - int(std::isnan(a));
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Widens [low, high] to take in the value; NaN bounds stand for "no number yet" and a NaN value
// leaves them as they are.
inline void widen(double value, double& low, double& high) {
    low = lesser(low, value);
    high = greater(high, value);
}

// Whether the point has a number (not NaN) among its coordinates.
template <std::size_t D>
bool has_number(const std::array<double, D>& point) {
    for (const double value : point) {
        if (!std::isnan(value)) return true;
    }
    return false;
}

// The bounds of the points added so far; `empty` while no point counted.
template <std::size_t D>
struct CoordinateBounds {
    std::array<double, D> low = filled(std::numeric_limits<double>::quiet_NaN());
    std::array<double, D> high = filled(std::numeric_limits<double>::quiet_NaN());
    bool empty = true;

    void add(const std::array<double, D>& point) {
        if (!has_number(point)) return;
        for (std::size_t i = 0; i < D; ++i) widen(point[i], low[i], high[i]);
        empty = false;
    }

private:
    static std::array<double, D> filled(double value) {
        std::array<double, D> values{};
        values.fill(value);
        return values;
    }
};

}  // namespace si
