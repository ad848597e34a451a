// Graphics paths reshaped as a whole: Reverse turns the order of the points round, figure by
// figure, and Flatten replaces each Bezier curve by line segments within the flatness (then moves
// the points by the matrix when one is given). The new arrays are made first and then swapped in,
// so that a path that runs out of memory keeps its own. Each definition replaces the generated
// entry of the same name.
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "drawing2d_entries.hpp"
#include "growth.hpp"
#include "handles.hpp"
#include "limnar_adapter_names.hpp"
#include "managed_exception.hpp"
#include "matrix_elements.hpp"
#include "path_object.hpp"
#include "trace.hpp"

using limnar_standin::PathObject;
using si::interop::call_fails;

namespace {

constexpr uint8_t kStart = limnar_standin::kPathStart, kLine = limnar_standin::kPathLine;
constexpr uint8_t kBezier = limnar_standin::kPathBezier, kKind = limnar_standin::kPathTypeMask;
constexpr uint8_t kClose = limnar_standin::kPathClose;
constexpr float kDefaultFlatness = 0.25f;
// A curve is halved at most this often: 1,024 segments however small the flatness.
constexpr int kDeepestHalving = 10;

using Points = std::vector<ShlPointFObject>;
using Types = std::vector<uint8_t>;

// Runs `change` on the path of the handle unless the call is made to fail or the handle is bad.
template <class Change>
void reshape(void* handle, const char* entry, Change change) {
    si::Ref<> keep;
    if (call_fails(limnar_adapters::kGraphicsPath, entry)) return;
    PathObject* path = limnar_standin::path_of(handle, &keep);
    if (path != nullptr && path->points && path->types) change(*path);
}

// The first point of each figure: a Start point, and the path's first point whatever its type.
std::vector<std::size_t> figure_starts(const Types& types) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (i == 0 || (types[i] & kKind) == kStart) starts.push_back(i);
    }
    return starts;
}

// The path backwards: the last figure first, each from its last point to its first. A segment keeps
// its kind (the point that ends it now takes it), the first point of a figure is its Start, a closed
// figure stays closed, and markers stay on their points.
void reverse(PathObject& path) {
    const Points& points = *path.points;
    const Types& types = *path.types;
    Points new_points;
    Types new_types;
    new_points.reserve(points.size());
    new_types.reserve(types.size());
    std::vector<std::size_t> starts = figure_starts(types);
    for (std::size_t f = starts.size(); f-- > 0;) {
        const std::size_t first = starts[f], end = f + 1 < starts.size() ? starts[f + 1] : types.size();
        const bool closed = (types[end - 1] & kClose) != 0;
        for (std::size_t i = end; i-- > first;) {
            const uint8_t flags = types[i] & static_cast<uint8_t>(~(kKind | kClose));
            const uint8_t kind = i + 1 == end ? kStart : types[i + 1] & kKind;
            new_points.push_back(points[i]);
            new_types.push_back(kind | flags);
        }
        if (closed) new_types.back() |= kClose;
    }
    path.points->swap(new_points);
    path.types->swap(new_types);
    if (!path.types->empty() && (path.types->back() & kClose) != 0) path.new_figure = true;
}

ShlPointFObject midpoint(const ShlPointFObject& a, const ShlPointFObject& b) {
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

// The distance of p from the line through a and b (from a when they are the same point).
double distance_from_chord(const ShlPointFObject& p, const ShlPointFObject& a, const ShlPointFObject& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    if (length == 0) return std::hypot(p.x - a.x, p.y - a.y);
    return std::fabs((p.x - a.x) * dy - (p.y - a.y) * dx) / length;
}

// Appends the ends of the line segments that follow the cubic curve from p0 (not appended) to p3
// within the flatness: the curve is halved until both control points lie that close to the chord.
// False after raising OutOfMemoryException (past the managed length limit).
bool flatten_curve(const ShlPointFObject& p0, const ShlPointFObject& p1, const ShlPointFObject& p2,
                   const ShlPointFObject& p3, double flatness, int depth, Points* out) {
    const bool finite = std::isfinite(p0.x + p0.y + p1.x + p1.y + p2.x + p2.y + p3.x + p3.y);
    if (depth == kDeepestHalving || !finite ||
        std::fmax(distance_from_chord(p1, p0, p3), distance_from_chord(p2, p0, p3)) <= flatness) {
        if (!si::interop::room_for(*out, out->size() + 1)) return false;
        out->push_back(p3);
        return true;
    }
    const ShlPointFObject a = midpoint(p0, p1), b = midpoint(p1, p2), c = midpoint(p2, p3);
    const ShlPointFObject d = midpoint(a, b), e = midpoint(b, c), middle = midpoint(d, e);
    return flatten_curve(p0, a, d, middle, flatness, depth + 1, out) &&
           flatten_curve(middle, e, c, p3, flatness, depth + 1, out);
}

// The path with every Bezier curve (three Bezier points after the point it starts from) replaced by
// lines; the flags of a curve's last point go to its last line point. False after raising.
bool flatten(PathObject& path, const limnar_standin::MatrixElements& e, double flatness) {
    const Points& points = *path.points;
    const Types& types = *path.types;
    Points new_points;
    Types new_types;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const bool curve = i > 0 && i + 2 < points.size() && (types[i] & kKind) == kBezier &&
                           (types[i + 1] & kKind) == kBezier && (types[i + 2] & kKind) == kBezier;
        if (!curve) {
            if (!si::interop::room_for(new_points, new_points.size() + 1) ||
                !si::interop::room_for(new_types, new_types.size() + 1)) {
                return false;
            }
            new_points.push_back(points[i]);
            new_types.push_back((types[i] & kKind) == kBezier ? (types[i] & ~kKind) | kLine : types[i]);
            continue;
        }
        if (!flatten_curve(points[i - 1], points[i], points[i + 1], points[i + 2], flatness, 0, &new_points) ||
            !si::interop::room_for(new_types, new_points.size())) {
            return false;
        }
        new_types.resize(new_points.size(), kLine);
        new_types.back() = (types[i + 2] & ~kKind) | kLine;
        i += 2;
    }
    for (auto& p : new_points) p = limnar_standin::transformed(e, p);
    path.points->swap(new_points);
    path.types->swap(new_types);
    return true;
}

// Flatten with an optional matrix (null: the points stay where they are) and a flatness.
void flatten_entry(void* handle, const char* entry, void* matrix, float flatness) {
    reshape(handle, entry, [&](PathObject& path) {
        limnar_standin::MatrixElements e = {1, 0, 0, 1, 0, 0};
        if (matrix != nullptr && !limnar_standin::matrix_elements(matrix, &e)) return;
        flatten(path, e, flatness);
    });
}

}  // namespace

void si_entry_E8B9B59C_call_000_Reverse(void* a0) { reshape(a0, "call_000_Reverse", reverse); }

void si_entry_E8B9B59C_call_000_Flatten(void* a0) {
    flatten_entry(a0, "call_000_Flatten", nullptr, kDefaultFlatness);
}
void si_entry_E8B9B59C_call_001_Flatten(void* a0, void* matrix) {
    flatten_entry(a0, "call_001_Flatten", matrix, kDefaultFlatness);
}
void si_entry_E8B9B59C_call_002_Flatten(void* a0, void* matrix, float flatness) {
    flatten_entry(a0, "call_002_Flatten", matrix, flatness);
}
