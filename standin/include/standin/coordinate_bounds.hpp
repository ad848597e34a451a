// The bounds of points, one axis at a time, as every box and rectangle the stand-in spans over
// points takes them: a NaN coordinate takes part in no minimum or maximum, so that the bounds do
// not depend on where it stands among the others. A point with no number among its coordinates
// counts as absent; an axis in which the points that count have only NaN keeps NaN as both bounds.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

namespace si {

// Widens [low, high] to take in the value; NaN bounds stand for "no number yet" and a NaN value
// leaves them as they are.
inline void widen(double value, double& low, double& high) {
    low = std::fmin(low, value);
    high = std::fmax(high, value);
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
