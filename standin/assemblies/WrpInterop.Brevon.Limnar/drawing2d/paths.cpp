// Graphics paths and their path data: a path keeps its points and point types (a figure starts
// with a Start point, lines and Bezier points follow, the last point of a closed figure carries
// the CloseSubpath flag); lines, Bezier curves, cardinal splines (as Bezier curves), rectangles,
// polygons, ellipses (four Bezier curves) and other paths append to it, markers are set on its
// last point and cleared, and its points, types, count, last point and bounds are read back. Path
// data keeps the arrays it is given. Other members stay generic. Each definition replaces the
// generated entry of the same name.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "cardinal_spline.hpp"
#include "drawing2d_entries.hpp"
#include "generic.hpp"
#include "generic_items.hpp"
#include "handles.hpp"
#include "limnar_adapter_names.hpp"
#include "limnar_generic_forms.hpp"
#include "managed_exception.hpp"
#include "matrix_elements.hpp"
#include "path_object.hpp"
#include "trace.hpp"

using si::interop::call_fails;
using Points = brevon_forms::Form_2A1D6ECF;
using IntPoints = brevon_forms::Form_DC6A195F;

namespace {

constexpr const char* kArgument = "System.ArgumentException";
using limnar_standin::path_of;
using limnar_standin::PathObject;
using limnar_standin::points_array;
using limnar_standin::types_bytes;
constexpr uint8_t kStart = limnar_standin::kPathStart, kLine = limnar_standin::kPathLine;
constexpr uint8_t kBezier = limnar_standin::kPathBezier, kClose = limnar_standin::kPathClose;

// The object starts with empty arrays and new_figure set, so the first point added to it becomes a
// Start. The caller owns the returned handle.
void* new_path(const char* type) { return si::interop::new_handle(si::make_object<PathObject>(type)); }

// The coordinates are kept as double, so a 32-bit integer coordinate keeps its exact value.
ShlPointFObject as_float(const ShlPointObject& p) { return {double(p.x), double(p.y)}; }

// The points of an array argument of either element type, as PointF; false after a failure.
template <class Form>
bool read_points(const VariantArg* source, std::vector<ShlPointFObject>* points) {
    std::vector<typename Form::Item> items;
    // The caller's vector is cleared only after the read has succeeded; a failed read leaves it as
    // it was.
    if (!si::generic_adapters::read_items<Form>(source, &items)) return false;
    points->clear();
    for (const auto& item : items) {
        // Chosen at compile time, so each form compiles just the branch that fits its item type:
        // integer points are converted, PointF items are copied as they are.
        if constexpr (std::is_same_v<typename Form::Item, ShlPointObject>) {
            points->push_back(as_float(item));
        } else {
            points->push_back(item);
        }
    }
    return true;
}

// The corners run from (x, y) along the width first: (1, 2, 3, 4) gives (1, 2), (4, 2), (4, 6),
// (1, 6). The first corner is not repeated, because the close flag stands for the last side. The
// sums are made in double, so an integer rectangle near the Int32 limit does not overflow. A
// negative size is kept and simply runs the other way.
std::vector<ShlPointFObject> corners(double x, double y, double w, double h) {
    return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
}

// An ellipse as four Bezier curves from its rightmost point, counter-clockwise on the screen.
std::vector<ShlPointFObject> ellipse(double x, double y, double w, double h) {
    // The distance of a control point from its curve's end point, as a fraction of the radius,
    // which makes each Bezier curve follow a quarter of the ellipse closely.
    constexpr double k = 0.5522847498;
    const double cx = x + w / 2, cy = y + h / 2, rx = w / 2, ry = h / 2;
    // One starting point and three points for each of the four curves make 13, the last equal to
    // the first. For (0, 0, 4, 2) the centre is (2, 1) and the radii are 2 and 1: the first curve
    // leaves (4, 1), has its controls near (4, 1.55) and (3.1, 2), and ends at (2, 2).
    return {{cx + rx, cy}, {cx + rx, cy + k * ry}, {cx + k * rx, cy + ry}, {cx, cy + ry},
            {cx - k * rx, cy + ry}, {cx - rx, cy + k * ry}, {cx - rx, cy}, {cx - rx, cy - k * ry},
            {cx - k * rx, cy - ry}, {cx, cy - ry}, {cx + k * rx, cy - ry}, {cx + rx, cy - k * ry},
            {cx + rx, cy}};
}

// What `use` answers for the path (or path data) of the handle; `failed` when the call is made to
// fail or the handle is bad (raised).
template <class Result, class Use>
Result with_path(const char* type, void* handle, const char* entry, Result failed, Use use) {
    // Holds the object for as long as `use` runs. The path reference is good only inside `use`, so
    // a result must be a copy or a new handle, not a pointer into the path.
    si::Ref<> keep;
    // Asked before the handle is resolved, so a call that is made to fail does so even with a bad
    // handle.
    if (call_fails(type, entry)) return failed;
    PathObject* path = path_of(handle, &keep);
    return path != nullptr ? use(*path) : failed;
}

// Runs `change` on the path of the handle unless the call is made to fail or the handle is bad.
template <class Change>
void change_path(void* handle, const char* entry, Change change, const char* type = limnar_adapters::kGraphicsPath) {
    // with_path needs a result to return, so a dummy 0 serves both as the failure value and as the
    // answer. An error inside `change` is raised there and does not show in a return value.
    with_path(type, handle, entry, 0, [&](PathObject& path) {
        change(path);
        return 0;
    });
}

template <class Form>
void add_points(void* handle, const char* entry, const VariantArg* source, uint8_t kind, bool closed) {
    // The handle is resolved before the points are read, so a bad handle is reported ahead of a
    // bad array. A failed read leaves the path untouched.
    change_path(handle, entry, [&](PathObject& path) {
        std::vector<ShlPointFObject> points;
        if (!read_points<Form>(source, &points)) return;
        // A closed set becomes a figure of its own whatever was open before, and an empty one adds
        // nothing. An open set continues the current figure unless new_figure is set.
        if (closed) {
            path.add_closed(points, kind);
        } else {
            path.add(points, kind);
        }
    });
}

template <class Form>
void add_rectangles(void* handle, const char* entry, const VariantArg* source) {
    change_path(handle, entry, [&](PathObject& path) {
        std::vector<typename Form::Item> rects;
        if (!si::generic_adapters::read_items<Form>(source, &rects)) return;
        // Every figure and the room for all of them first: the rectangles are added whole or not at all.
        std::vector<std::vector<ShlPointFObject>> figures;
        figures.reserve(rects.size());
        std::size_t count = 0;
        // Every rectangle gives four corners, so three of them ask for room for 12 points.
        // emplace_back returns the stored figure, whose size is added at once.
        for (const auto& r : rects) count += figures.emplace_back(corners(r.x, r.y, r.width, r.height)).size();
        if (!path.room_for(count)) return;
        // add_closed sets new_figure before and after its points, so each rectangle gets the types
        // 0, 1, 1, 0x81 and none joins its neighbour or a figure left open earlier.
        for (const auto& figure : figures) path.add_closed(figure, kLine);
    });
}

constexpr float kDefaultTension = 0.5f;

// Adds a cardinal spline through the points (cardinal_spline.hpp) as Bezier points: an open curve
// of n points continues the figure with 3(n - 1) + 1 points, or with the `segments` segments from
// point `offset` when a range is given; a closed curve is a figure of its own, 3n + 1 points, the
// last marked as closing it. ArgumentNullException for no points; ArgumentException for fewer than
// two points (three for a closed curve) or a range that does not fit.
template <class Form>
void add_curve(void* handle, const char* entry, const VariantArg* source, float tension, bool closed,
               bool ranged = false, int32_t offset = 0, int32_t segments = 0) {
    change_path(handle, entry, [&](PathObject& path) {
        // Tested apart from the read so that a null collection raises ArgumentNullException, while
        // an empty one gets as far as the count check and raises ArgumentException.
        if (si::generic_adapters::is_null_collection(source)) {
            si::interop::raise_argument_null("points");
            return;
        }
        std::vector<ShlPointFObject> points;
        if (!read_points<Form>(source, &points)) return;
        // Counted in 64 bits so that offset + segments, two Int32 arguments, cannot overflow in
        // the range check below.
        const auto n = static_cast<int64_t>(points.size());
        // `ranged` decides, not the values: an explicit segment count of 0 has to be refused below
        // and must not be taken for the whole curve. Without a range an open curve has n - 1
        // segments and a closed one n, the last leading back to the first point.
        const int64_t first = ranged ? offset : 0, count = ranged ? segments : closed ? n : n - 1;
        // With four points an open curve has three segments: offset 1 with 2 segments fits (3 <=
        // 3), offset 2 with 2 segments does not (4 > 3). The upper limit is not applied to a
        // closed curve, whose n segments go round past the last point.
        if (n < (closed ? 3 : 2) || first < 0 || count < 1 || (!closed && first + count > n - 1)) {
            si::interop::raise(kArgument, "Parameter is not valid.");
            return;
        }
        // Both casts rely on the check above, which has ruled out a negative start and a count
        // below 1. All the points are passed even for a range, with the range given as a start and
        // a segment count.
        const std::vector<ShlPointFObject> beziers = limnar_standin::cardinal_beziers(
            points, static_cast<std::size_t>(first), static_cast<std::size_t>(count), tension, closed);
        if (closed) {
            path.add_closed(beziers, kBezier);
        } else {
            path.add(beziers, kBezier);
        }
    });
}

// Takes the four points in curve order: start, two controls, end. In a new figure their types
// become 0, 3, 3, 3.
void add_bezier(void* handle, const char* entry, std::vector<ShlPointFObject> points) {
    change_path(handle, entry, [&](PathObject& path) { path.add(points, kBezier); });
}

// Both ends are appended even when a figure is open, so successive lines are connected: adding a-b
// and then c-d gives the types 0, 1, 1, 1, with a segment from b to c between them. StartFigure or
// CloseFigure in between prevents that.
void add_line(void* handle, const char* entry, ShlPointFObject a, ShlPointFObject b) {
    change_path(handle, entry, [&](PathObject& path) { path.add({a, b}, kLine); });
}

void add_rectangle(void* handle, const char* entry, double x, double y, double w, double h) {
    change_path(handle, entry, [&](PathObject& path) { path.add_closed(corners(x, y, w, h), kLine); });
}

// The 13 points get the types Start, eleven times Bezier, and Bezier with the close flag (0x83).
void add_ellipse(void* handle, const char* entry, double x, double y, double w, double h) {
    change_path(handle, entry, [&](PathObject& path) { path.add_closed(ellipse(x, y, w, h), kBezier); });
}

// A new path of the points and types; null after raising (no types, or a count that differs).
template <class Form>
void* path_from(const char* entry, const VariantArg* source, const PyBytesArg* types, int32_t fill_mode) {
    if (call_fails(limnar_adapters::kGraphicsPath, entry)) return nullptr;
    std::vector<ShlPointFObject> points;
    // The points are read before the types are looked at, so a failure in the points is the one
    // reported when both arguments are bad.
    if (!read_points<Form>(source, &points)) return nullptr;
    // A negative length counts as no array, just like a null pointer. A length of 0 is a real,
    // empty array and is accepted when there are no points either.
    if (types == nullptr || types->length < 0) {
        si::interop::raise_argument_null("types");
        return nullptr;
    }
    // The cast is sound because negative lengths have returned already. Other code indexes types
    // by point index, so the two arrays must have the same length from the start.
    if (static_cast<std::size_t>(types->length) != points.size()) {
        si::interop::raise(kArgument, "Parameter is not valid.");
        return nullptr;
    }
    // The path is whole before its handle is made, so that a path that runs out of memory leaves
    // no handle behind.
    si::Ref<PathObject> path = si::make_object<PathObject>("System.Drawing.Drawing2D.GraphicsPath");
    // The bytes are copied, so the path does not depend on the caller's buffer after the call.
    const auto* bytes = static_cast<const uint8_t*>(types->data);
    path->points = std::move(points);
    path->types = std::vector<uint8_t>(bytes, bytes + types->length);
    // Restores the state that adding the points one by one would have left: types ending in 0x81
    // make the next added point a Start, while types ending in 1 let the next line continue the
    // figure.
    path->new_figure = path->types->empty() || (path->types->back() & kClose) != 0;
    path->store["FillMode"] = int64_t{fill_mode};  // as set_scalar<int32_t> keeps it
    return si::interop::new_handle(path);
}

// The bounds of the points (moved by a matrix when one is given); false after raising.
bool bounds(void* handle, void* matrix, ShlRectangleFObject* out) {
    si::Ref<> keep;
    PathObject* path = path_of(handle, &keep);
    if (path == nullptr) return false;
    // The identity, so that without a matrix the loop below leaves the points where they are.
    limnar_standin::MatrixElements e = {1, 0, 0, 1, 0, 0};
    // *out has not been written yet, so a failure here or above leaves the caller's rectangle
    // unchanged.
    if (matrix != nullptr && !limnar_standin::matrix_elements(matrix, &e)) return false;
    *out = ShlRectangleFObject{};
    si::CoordinateBounds<2> span;
    // Each point is moved before it is measured, since the box of a rotated path is not the
    // rotated box. Control points count like any other point, so the rectangle can be larger than
    // the curve itself.
    for (const auto& p : *path->points) {
        const ShlPointFObject q = limnar_standin::transformed(e, p);
        span.add({q.x, q.y});
    }
    // A path without points keeps the zero rectangle set above, because an empty span has no
    // lowest or highest coordinate to use.
    if (!span.empty) *out = limnar_standin::bounds_rectangle(span);
    return true;
}

}  // namespace

void* limnar_standin::points_array(const std::optional<std::vector<ShlPointFObject>>& points) {
    // An absent array and an empty one are different answers: the first gives null, the second a
    // new array of length 0.
    return points ? si::generic_adapters::new_array<Points>(*points) : nullptr;
}

brevon_abi::PyObj* limnar_standin::types_bytes(const std::optional<std::vector<uint8_t>>& types) {
    si::generic_adapters::BytesForm::Out out = nullptr;
    si::generic_adapters::BytesForm::Item item;
    // Without types the item stays as constructed, which is how write is told to produce None.
    if (types) item = *types;
    return si::generic_adapters::BytesForm::write(item, &out) ? out : nullptr;
}

PathObject* limnar_standin::path_of(void* handle, si::Ref<>* keep) {
    *keep = si::interop::resolve(handle);
    // resolve has raised already when it finds no object, so nothing is raised a second time.
    if (!*keep) return nullptr;
    // The cast goes by facet and not by type name, so GraphicsPath and PathData objects both pass.
    // The pointer is good only while *keep holds the object.
    auto* path = si::facet_cast<PathObject>(keep->get());
    if (path == nullptr) si::interop::raise(kArgument, "the object is no graphics path");
    return path;
}

// ---- GraphicsPath -------------------------------------------------------------------------------

void* si_entry_E8B9B59C_ctor_000_GraphicsPath() {
    return call_fails(limnar_adapters::kGraphicsPath, "ctor_000_GraphicsPath") ? nullptr : new_path("System.Drawing.Drawing2D.GraphicsPath");
}
void* si_entry_E8B9B59C_ctor_001_GraphicsPath(int32_t fill_mode) {
    if (call_fails(limnar_adapters::kGraphicsPath, "ctor_001_GraphicsPath")) return nullptr;
    // Owned until release, so the handle is freed if storing the fill mode does not complete.
    si::interop::OwnedHandle handle(new_path("System.Drawing.Drawing2D.GraphicsPath"));
    if (handle.get() == nullptr) return nullptr;
    si::generic::set_scalar<int32_t>(handle.get(), "FillMode", fill_mode);
    return handle.release();
}
// The overloads without a fill mode store 0; the integer and PointF forms differ only in how the
// points are read.
void* si_entry_E8B9B59C_ctor_002_GraphicsPath(VariantArg* pts, PyBytesArg* types) {
    return path_from<IntPoints>("ctor_002_GraphicsPath", pts, types, 0);
}
void* si_entry_E8B9B59C_ctor_003_GraphicsPath(VariantArg* pts, PyBytesArg* types) {
    return path_from<Points>("ctor_003_GraphicsPath", pts, types, 0);
}
void* si_entry_E8B9B59C_ctor_004_GraphicsPath(VariantArg* pts, PyBytesArg* types, int32_t fill_mode) {
    return path_from<IntPoints>("ctor_004_GraphicsPath", pts, types, fill_mode);
}
void* si_entry_E8B9B59C_ctor_005_GraphicsPath(VariantArg* pts, PyBytesArg* types, int32_t fill_mode) {
    return path_from<Points>("ctor_005_GraphicsPath", pts, types, fill_mode);
}

void si_entry_E8B9B59C_call_000_AddBezier(void* a0, const ShlPointObject* a1, const ShlPointObject* a2,
                                          const ShlPointObject* a3, const ShlPointObject* a4) {
    add_bezier(a0, "call_000_AddBezier", {as_float(*a1), as_float(*a2), as_float(*a3), as_float(*a4)});
}
void si_entry_E8B9B59C_call_001_AddBezier(void* a0, const ShlPointFObject* a1, const ShlPointFObject* a2,
                                          const ShlPointFObject* a3, const ShlPointFObject* a4) {
    add_bezier(a0, "call_001_AddBezier", {*a1, *a2, *a3, *a4});
}
// The eight numbers are four x, y pairs in curve order, widened to double as in the Point
// overload.
void si_entry_E8B9B59C_call_002_AddBezier(void* a0, int32_t a1, int32_t a2, int32_t a3, int32_t a4,
                                          int32_t a5, int32_t a6, int32_t a7, int32_t a8) {
    add_bezier(a0, "call_002_AddBezier", {{double(a1), double(a2)}, {double(a3), double(a4)},
                                          {double(a5), double(a6)}, {double(a7), double(a8)}});
}
void si_entry_E8B9B59C_call_003_AddBezier(void* a0, float a1, float a2, float a3, float a4, float a5,
                                          float a6, float a7, float a8) {
    add_bezier(a0, "call_003_AddBezier", {{a1, a2}, {a3, a4}, {a5, a6}, {a7, a8}});
}
void si_entry_E8B9B59C_call_000_AddBeziers(void* a0, VariantArg* a1) {
    add_points<IntPoints>(a0, "call_000_AddBeziers", a1, kBezier, false);
}
void si_entry_E8B9B59C_call_001_AddBeziers(void* a0, VariantArg* a1) {
    add_points<Points>(a0, "call_001_AddBeziers", a1, kBezier, false);
}
// All four overloads pass the bounding rectangle, not centre and radii; ellipse() derives those.
void si_entry_E8B9B59C_call_000_AddEllipse(void* a0, const ShlRectangleFObject* r) {
    add_ellipse(a0, "call_000_AddEllipse", r->x, r->y, r->width, r->height);
}
void si_entry_E8B9B59C_call_001_AddEllipse(void* a0, float x, float y, float w, float h) {
    add_ellipse(a0, "call_001_AddEllipse", x, y, w, h);
}
void si_entry_E8B9B59C_call_002_AddEllipse(void* a0, const ShlRectangleObject* r) {
    add_ellipse(a0, "call_002_AddEllipse", r->x, r->y, r->width, r->height);
}
void si_entry_E8B9B59C_call_003_AddEllipse(void* a0, int32_t x, int32_t y, int32_t w, int32_t h) {
    add_ellipse(a0, "call_003_AddEllipse", x, y, w, h);
}
void si_entry_E8B9B59C_call_000_AddLine(void* a0, const ShlPointObject* a1, const ShlPointObject* a2) {
    add_line(a0, "call_000_AddLine", as_float(*a1), as_float(*a2));
}
void si_entry_E8B9B59C_call_001_AddLine(void* a0, const ShlPointFObject* a1, const ShlPointFObject* a2) {
    add_line(a0, "call_001_AddLine", *a1, *a2);
}
void si_entry_E8B9B59C_call_002_AddLine(void* a0, int32_t a1, int32_t a2, int32_t a3, int32_t a4) {
    add_line(a0, "call_002_AddLine", {double(a1), double(a2)}, {double(a3), double(a4)});
}
void si_entry_E8B9B59C_call_003_AddLine(void* a0, float a1, float a2, float a3, float a4) {
    add_line(a0, "call_003_AddLine", {a1, a2}, {a3, a4});
}
// The figure is left open, so a later AddLine or AddLines goes on from the last of these points.
void si_entry_E8B9B59C_call_000_AddLines(void* a0, VariantArg* a1) {
    add_points<IntPoints>(a0, "call_000_AddLines", a1, kLine, false);
}
void si_entry_E8B9B59C_call_001_AddLines(void* a0, VariantArg* a1) {
    add_points<Points>(a0, "call_001_AddLines", a1, kLine, false);
}
// Differs from AddLines only in the closed flag: three points become a figure of their own with
// the types 0, 1, 0x81, even if another figure was open.
void si_entry_E8B9B59C_call_000_AddPolygon(void* a0, VariantArg* a1) {
    add_points<IntPoints>(a0, "call_000_AddPolygon", a1, kLine, true);
}
void si_entry_E8B9B59C_call_001_AddPolygon(void* a0, VariantArg* a1) {
    add_points<Points>(a0, "call_001_AddPolygon", a1, kLine, true);
}
void si_entry_E8B9B59C_call_000_AddRectangle(void* a0, const ShlRectangleObject* r) {
    add_rectangle(a0, "call_000_AddRectangle", r->x, r->y, r->width, r->height);
}
void si_entry_E8B9B59C_call_001_AddRectangle(void* a0, const ShlRectangleFObject* r) {
    add_rectangle(a0, "call_001_AddRectangle", r->x, r->y, r->width, r->height);
}
void si_entry_E8B9B59C_call_000_AddRectangles(void* a0, VariantArg* a1) {
    add_rectangles<brevon_forms::Form_D94E3781>(a0, "call_000_AddRectangles", a1);
}
void si_entry_E8B9B59C_call_001_AddRectangles(void* a0, VariantArg* a1) {
    add_rectangles<brevon_forms::Form_37056592>(a0, "call_001_AddRectangles", a1);
}

// Overloads without a tension use kDefaultTension; the closed ones have no range, since the curve
// always takes in all the points.
void si_entry_E8B9B59C_call_000_AddClosedCurve(void* a0, VariantArg* a1) {
    add_curve<IntPoints>(a0, "call_000_AddClosedCurve", a1, kDefaultTension, true);
}
void si_entry_E8B9B59C_call_001_AddClosedCurve(void* a0, VariantArg* a1) {
    add_curve<Points>(a0, "call_001_AddClosedCurve", a1, kDefaultTension, true);
}
void si_entry_E8B9B59C_call_002_AddClosedCurve(void* a0, VariantArg* a1, float tension) {
    add_curve<IntPoints>(a0, "call_002_AddClosedCurve", a1, tension, true);
}
void si_entry_E8B9B59C_call_003_AddClosedCurve(void* a0, VariantArg* a1, float tension) {
    add_curve<Points>(a0, "call_003_AddClosedCurve", a1, tension, true);
}
void si_entry_E8B9B59C_call_000_AddCurve(void* a0, VariantArg* a1) {
    add_curve<IntPoints>(a0, "call_000_AddCurve", a1, kDefaultTension, false);
}
void si_entry_E8B9B59C_call_001_AddCurve(void* a0, VariantArg* a1) {
    add_curve<Points>(a0, "call_001_AddCurve", a1, kDefaultTension, false);
}
void si_entry_E8B9B59C_call_002_AddCurve(void* a0, VariantArg* a1, float tension) {
    add_curve<IntPoints>(a0, "call_002_AddCurve", a1, tension, false);
}
void si_entry_E8B9B59C_call_003_AddCurve(void* a0, VariantArg* a1, float tension) {
    add_curve<Points>(a0, "call_003_AddCurve", a1, tension, false);
}
// Passes `ranged` as true so that offset and segments are checked and used even when they are 0.
void si_entry_E8B9B59C_call_004_AddCurve(void* a0, VariantArg* a1, int32_t offset, int32_t segments, float tension) {
    add_curve<IntPoints>(a0, "call_004_AddCurve", a1, tension, false, true, offset, segments);
}
void si_entry_E8B9B59C_call_005_AddCurve(void* a0, VariantArg* a1, int32_t offset, int32_t segments, float tension) {
    add_curve<Points>(a0, "call_005_AddCurve", a1, tension, false, true, offset, segments);
}

// When the call is made to fail *out is not written. The result of bounds can be dropped because a
// failure has raised already.
void si_entry_E8B9B59C_call_000_GetBounds(void* a0, ShlRectangleFObject* out) {
    if (!call_fails(limnar_adapters::kGraphicsPath, "call_000_GetBounds")) bounds(a0, nullptr, out);
}
void si_entry_E8B9B59C_call_001_GetBounds(void* a0, void* matrix, ShlRectangleFObject* out) {
    if (!call_fails(limnar_adapters::kGraphicsPath, "call_001_GetBounds")) bounds(a0, matrix, out);
}
void si_entry_E8B9B59C_call_002_GetBounds(void* a0, void* matrix, void*, ShlRectangleFObject* out) {
    if (!call_fails(limnar_adapters::kGraphicsPath, "call_002_GetBounds")) bounds(a0, matrix, out);
}

void si_entry_E8B9B59C_call_000_AddPath(void* a0, void* adding, bool connect) {
    change_path(a0, "call_000_AddPath", [&](PathObject& path) {
        si::Ref<> keep;
        // Null and a bad handle both end in the single return below, each with its own error
        // raised: path_of raises for the bad handle, the branch for null.
        PathObject* other = adding != nullptr ? path_of(adding, &keep) : nullptr;
        if (adding == nullptr) {
            si::interop::raise_argument_null("addingPath");
        }
        if (other == nullptr) return;
        // Copied first because a path may be added to itself: appending to the vectors being read
        // would make the loop read from arrays that grow under it.
        const std::vector<ShlPointFObject> points = *other->points;
        const std::vector<uint8_t> types = *other->types;
        // Room for both arrays is made before the loop, so the path is either extended by the
        // whole of the other or left as it was.
        if (!path.room_for(points.size())) return;
        for (std::size_t i = 0; i < points.size(); ++i) {
            // Only the first added point can join, and only onto an open figure: 0, 1 plus 0, 1
            // gives 0, 1, 1, 1 when connected and 0, 1, 0, 1 otherwise. After a closed figure, or
            // on an empty path, `connect` has no effect and the added Start stays.
            const bool joins = i == 0 && connect && !path.new_figure;
            path.points->push_back(points[i]);
            path.types->push_back(joins ? kLine : types[i]);
        }
        // The added path's last point decides whether the figure is still open. Adding an empty
        // path leaves the state alone, and types.back() would not be valid for it.
        if (!points.empty()) path.new_figure = (types.back() & kClose) != 0;
    });
}
void si_entry_E8B9B59C_call_000_GetLastPoint(void* a0, ShlPointFObject* out) {
    change_path(a0, "call_000_GetLastPoint", [&](PathObject& path) {
        // back() on an empty vector is undefined, so an empty path raises and *out stays
        // unwritten.
        if (path.points->empty()) {
            si::interop::raise(kArgument, "Parameter is not valid.");
        } else {
            *out = path.points->back();
        }
    });
}
void si_entry_E8B9B59C_call_000_Reset(void* a0) {
    change_path(a0, "call_000_Reset", [](PathObject& path) {
        path.points->clear();
        path.types->clear();
        // Without this, a path reset in the middle of a figure would give its next point a Line or
        // Bezier type with no Start before it.
        path.new_figure = true;
    });
}
void si_entry_E8B9B59C_call_000_Transform(void* a0, void* matrix) {
    change_path(a0, "call_000_Transform", [&](PathObject& path) {
        limnar_standin::MatrixElements e{};
        // A matrix is required here, whereas GetBounds and Flatten take null as the identity.
        if (matrix == nullptr) {
            si::interop::raise_argument_null("matrix");
            return;
        }
        if (!limnar_standin::matrix_elements(matrix, &e)) return;
        // Only coordinates change; types, markers and the open or closed state of the last figure
        // remain.
        for (auto& p : *path.points) p = limnar_standin::transformed(e, p);
    });
}
void si_entry_E8B9B59C_call_000_CloseAllFigures(void* a0) {
    change_path(a0, "call_000_CloseAllFigures", [](PathObject& path) {
        auto& types = *path.types;
        for (std::size_t i = 0; i < types.size(); ++i) {
            if (i + 1 == types.size() || types[i + 1] == kStart) types[i] |= kClose;
        }
        // The last figure is now closed too, so the next point added has to begin another.
        path.new_figure = true;
    });
}
void si_entry_E8B9B59C_call_000_SetMarkers(void* a0) {
    change_path(a0, "call_000_SetMarkers", [](PathObject& path) {
        // The flag is added to the existing bits, so a closing line point goes from 0x81 to 0xA1
        // and remains both. A path without points has nothing to mark and stays unchanged.
        if (!path.types->empty()) path.types->back() |= limnar_standin::kPathMarker;
    });
}
void si_entry_E8B9B59C_call_000_ClearMarkers(void* a0) {
    change_path(a0, "call_000_ClearMarkers", [](PathObject& path) {
        // ~ works on a promoted int, so the cast brings the mask back to one byte (0xDF); kind and
        // close flag survive.
        for (auto& type : *path.types) type &= static_cast<uint8_t>(~limnar_standin::kPathMarker);
    });
}
void si_entry_E8B9B59C_call_000_CloseFigure(void* a0) {
    // Closing twice in a row is harmless: the flag is set again on the same point and no point is
    // added.
    change_path(a0, "call_000_CloseFigure", [](PathObject& path) { path.close(); });
}
void si_entry_E8B9B59C_call_000_StartFigure(void* a0) {
    // The current figure stays open, without a close flag. Only the state changes, so repeated
    // calls create no empty figures.
    change_path(a0, "call_000_StartFigure", [](PathObject& path) { path.new_figure = true; });
}

void* si_entry_E8B9B59C_get_PathData(void* a0) {
    // The cast fixes the Result type that with_path deduces; a bare nullptr would make it
    // nullptr_t, which cannot carry the handle returned.
    return with_path(limnar_adapters::kGraphicsPath, a0, "get_PathData", static_cast<void*>(nullptr), [](PathObject& path) {
        si::interop::OwnedHandle data(new_path("System.Drawing.Drawing2D.PathData"));
        si::Ref<> keep;
        PathObject* copy = path_of(data.get(), &keep);
        // Both arrays are copied, so later changes to the path do not reach the path data, nor the
        // other way round.
        copy->points = path.points;
        copy->types = path.types;
        return data.release();
    });
}
void* si_entry_E8B9B59C_get_PathPoints(void* a0) {
    return with_path(limnar_adapters::kGraphicsPath, a0, "get_PathPoints", static_cast<void*>(nullptr),
                     [](PathObject& path) { return points_array(path.points); });
}
PyObject* si_entry_E8B9B59C_get_PathTypes(void* a0) {
    return with_path(limnar_adapters::kGraphicsPath, a0, "get_PathTypes", static_cast<PyObject*>(nullptr),
                     [](PathObject& path) { return types_bytes(path.types); });
}
int32_t si_entry_E8B9B59C_get_PointCount(void* a0) {
    return with_path(limnar_adapters::kGraphicsPath, a0, "get_PointCount", 0,
                     // Bounded: a path grows through PathObject::room_for.
                     [](PathObject& path) { return static_cast<int32_t>(path.points->size()); });
}

// ---- PathData -----------------------------------------------------------------------------------

void* si_entry_7D225E70_ctor_000_PathData() {
    if (call_fails(limnar_adapters::kPathData, "ctor_000_PathData")) return nullptr;
    void* handle = new_path("System.Drawing.Drawing2D.PathData");
    si::Ref<> keep;
    PathObject* data = path_of(handle, &keep);
    // new_path gives empty arrays, while fresh path data has none at all: both getters answer null
    // or None until a setter is used.
    data->points.reset();
    data->types.reset();
    return handle;
}
void* si_entry_7D225E70_get_Points(void* a0) {
    return with_path(limnar_adapters::kPathData, a0, "get_Points", static_cast<void*>(nullptr),
                     [](PathObject& data) { return points_array(data.points); });
}
void si_entry_7D225E70_set_Points(void* a0, VariantArg* a1) {
    change_path(a0, "set_Points", [&](PathObject& data) {
        std::vector<ShlPointFObject> points;
        // Null removes the array, and a failed read keeps the previous one. The types are not
        // touched or compared, so the two arrays can be set in either order and may differ in
        // length meanwhile.
        if (si::generic_adapters::is_null_collection(a1)) {
            data.points.reset();
        } else if (read_points<Points>(a1, &points)) {
            data.points = std::move(points);
        }
    }, limnar_adapters::kPathData);
}
PyObject* si_entry_7D225E70_get_Types(void* a0) {
    return with_path(limnar_adapters::kPathData, a0, "get_Types", static_cast<PyObject*>(nullptr),
                     [](PathObject& data) { return types_bytes(data.types); });
}
void si_entry_7D225E70_set_Types(void* a0, PyBytesArg* a1) {
    change_path(a0, "set_Types", [&](PathObject& data) {
        // As in path_from, a negative length means no array and 0 an empty one; here the first is
        // allowed and makes the getter return None.
        if (a1 == nullptr || a1->length < 0) {
            data.types.reset();
        } else {
            const auto* bytes = static_cast<const uint8_t*>(a1->data);
            data.types = std::vector<uint8_t>(bytes, bytes + a1->length);
        }
    }, limnar_adapters::kPathData);
}
