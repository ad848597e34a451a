// The two gradient brushes. Each keeps what it was made with (its colours and its rectangle: the
// given one, the one the two points span, or the bounds of its outline) and a transform of its
// own, a copy of which `Transform` reads and writes, changed by the transform methods with real
// arithmetic (the order honoured); the triangular and bell shapes make a real Blend. Their other
// properties stay in the generic store. Each definition replaces the generated entry of the same
// name.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "../drawing/drawing_objects.hpp"
#include "../values/known_colors.hpp"
#include "drawing2d_entries.hpp"
#include "generic.hpp"
#include "generic_items.hpp"
#include "handles.hpp"
#include "limnar_adapter_names.hpp"
#include "limnar_generic_forms.hpp"
#include "managed_exception.hpp"
#include "matrix_elements.hpp"
#include "object_clones.hpp"
#include "path_object.hpp"
#include "trace.hpp"

using si::interop::call_fails;
using Elements = limnar_standin::MatrixElements;
using Colors = brevon_forms::Form_ADFCB9C9;

namespace {

// Both names are used wherever a size, a point count, or a focus or scale value is refused, so
// these failures look the same to the caller.
constexpr const char* kArgument = "System.ArgumentException";
constexpr const char* kNotValid = "Parameter is not valid.";
// The order must follow the six matrix elements m11, m12, m21, m22, dx, dy, because keys and
// values are paired by index. The prefix keeps these entries apart from the brush's other
// properties in the same store.
constexpr limnar_standin::MatrixElementKeys kTransformKeys = {"Transform.M11", "Transform.M12", "Transform.M21",
                                                            "Transform.M22", "Transform.DX", "Transform.DY"};
// set_rectangle and rectangle_of both pair these keys by index with x, y, width and height, so a
// change of order here changes what each side is read back as.
constexpr const char* kRectangleKeys[4] = {"Rectangle.X", "Rectangle.Y", "Rectangle.Width", "Rectangle.Height"};
// Leaves every point where it is (x' = x, y' = y). A new brush starts with it and ResetTransform
// returns to it.
constexpr Elements kIdentity = {1, 0, 0, 1, 0, 0};
// Passed by the transform overloads that take no order: the new operation then acts on a point
// before the transform the brush already has.
constexpr int32_t kPrepend = 0;
// The modes given when the caller names none: a linear brush starts with the first, a path brush
// with the second.
constexpr int32_t kWrapTile = 0, kWrapClamp = 4;

// Reads the six elements one by one, with the identity's element as the fallback for each key, so
// a brush without stored elements reads as untransformed.
Elements transform_of(void* brush) { return limnar_standin::stored_elements(brush, kTransformKeys); }

// Writes all six elements together. The callers first work out the complete new matrix, so a
// reader never depends on a mix of old and new elements.
void set_transform(void* brush, const Elements& e) { limnar_standin::store_elements(brush, kTransformKeys, e); }

// The four sides are stored as doubles, so get_Rectangle gives them back without narrowing them to
// float.
void set_rectangle(void* brush, const ShlRectangleFObject& r) {
    const double values[4] = {r.x, r.y, r.width, r.height};
    for (int i = 0; i < 4; ++i) si::generic::set_scalar<double>(brush, kRectangleKeys[i], values[i]);
}

// The reading side of set_rectangle; both must use the same keys and the same scalar type. A key
// that is not in the store counts as 0.
ShlRectangleFObject rectangle_of(void* brush) {
    double v[4];
    for (int i = 0; i < 4; ++i) v[i] = si::generic::get_scalar<double>(brush, kRectangleKeys[i], 0.0);
    return {v[0], v[1], v[2], v[3]};
}

// A point lives in the store as two separate scalars, so a caller must pass the same pair of keys
// here and to point_of.
void set_point(void* brush, const char* x_key, const char* y_key, const ShlPointFObject& p) {
    si::generic::set_scalar<double>(brush, x_key, p.x);
    si::generic::set_scalar<double>(brush, y_key, p.y);
}

// Puts the point together again from the two scalars of set_point, with 0 for a coordinate that is
// not stored.
ShlPointFObject point_of(void* brush, const char* x_key, const char* y_key) {
    return {si::generic::get_scalar<double>(brush, x_key, 0.0), si::generic::get_scalar<double>(brush, y_key, 0.0)};
}

// Takes the vector by value so that it can be moved into the managed array. The array's handle
// belongs to this function and is let go when it returns, after the property has been set.
void set_colors(void* brush, const char* property, std::vector<ShlColorObject> colors) {
    const si::interop::OwnedHandle array(si::generic_adapters::new_array<Colors>(std::move(colors)));
    si::generic::set_object(brush, property, array.get());
}

// A new brush of the class with its rectangle, colours, wrap mode and an identity transform; null
// after raising ArgumentException for a rectangle without area.
void* new_brush(const char* type, const ShlRectangleFObject& rect, int32_t wrap_mode) {
    // One zero side is enough to refuse the brush: 100 by 0 raises just as 0 by 0 does. The test
    // comes before the construction, so nothing has to be undone.
    if (rect.width == 0 || rect.height == 0) {
        si::interop::raise(kArgument, kNotValid);
        // Null tells linear_brush and path_brush that the exception is already raised; they pass
        // the null on and raise nothing more.
        return nullptr;
    }
    // The owner holds the handle while the properties are filled in, so leaving early would still
    // let it go.
    si::interop::OwnedHandle brush(si::generic::construct(type));
    set_rectangle(brush.get(), rect);
    // Stored explicitly, so the transform's six keys exist from the start and later changes
    // combine with known values.
    set_transform(brush.get(), kIdentity);
    si::generic::set_scalar<int32_t>(brush.get(), "WrapMode", wrap_mode);
    // Ends the local ownership without letting the handle go; from here on the caller is
    // responsible for it.
    return brush.release();
}

// All eight linear constructors end here once their arguments have been turned into a rectangle.
// The brush always starts with the tile mode.
void* linear_brush(const ShlRectangleFObject& rect, const ShlColorObject& c1, const ShlColorObject& c2) {
    si::interop::OwnedHandle brush(new_brush("System.Drawing.Drawing2D.LinearGradientBrush", rect, kWrapTile));
    // The brush is null when the rectangle was refused, and setting a property on it must then be
    // skipped. The order is kept: c1 is element 0 and c2 is element 1.
    if (brush.get() != nullptr) set_colors(brush.get(), "LinearColors", {c1, c2});
    // Also right for the refused case, where the owner holds null and null is what the caller has
    // to receive.
    return brush.release();
}

// The points may come in either order, since only the smallest and largest coordinates count: (30,
// 10) and (10, 40) span x 10 to 30 and y 10 to 40, a rectangle 20 wide and 30 high.
ShlRectangleFObject spanned(const ShlPointFObject& a, const ShlPointFObject& b) {
    si::CoordinateBounds<2> span;
    span.add({a.x, a.y});
    span.add({b.x, b.y});
    return limnar_standin::bounds_rectangle(span);
}

// The fields are doubles despite the name, and a double holds every 32-bit integer exactly, so the
// conversion loses nothing.
ShlRectangleFObject as_float(const ShlRectangleObject& r) { return {double(r.x), double(r.y), double(r.width), double(r.height)}; }

// A path gradient over an outline: its rectangle is the outline's bounds, its centre the mean of
// the outline's points; black in the centre, white around. Null after raising.
void* path_brush(const std::vector<ShlPointFObject>& outline, int32_t wrap_mode) {
    // This also keeps the later division by the number of points away from zero. Two or more
    // points can still fail in new_brush, for instance when all of them lie on one horizontal
    // line.
    if (outline.size() < 2) {
        si::interop::raise(kArgument, kNotValid);
        return nullptr;
    }
    // Bounds and coordinate sums are gathered in the same pass over the points.
    si::CoordinateBounds<2> span;
    double sx = 0, sy = 0;
    for (const auto& p : outline) {
        span.add({p.x, p.y});
        sx += p.x, sy += p.y;
    }
    si::interop::OwnedHandle brush(new_brush("System.Drawing.Drawing2D.PathGradientBrush", limnar_standin::bounds_rectangle(span), wrap_mode));
    // new_brush has already raised for an outline without area, so only the null is passed on.
    if (brush.get() == nullptr) return nullptr;
    const double n = static_cast<double>(outline.size());
    // The mean of the points is generally not the middle of the bounds: (0, 0), (9, 0) and (0, 9)
    // give the centre (3, 3), while their rectangle has its middle at (4.5, 4.5). A point listed
    // twice counts twice.
    set_point(brush.get(), "CenterPoint.X", "CenterPoint.Y", {sx / n, sy / n});
    set_point(brush.get(), "FocusScales.X", "FocusScales.Y", {0, 0});
    // The top byte is the alpha, so 0xFF000000 is opaque black and 0xFFFFFFFF below is opaque
    // white.
    limnar_standin::set_color(brush.get(), "CenterColor", limnar_standin::color_from_argb(0xFF000000u));
    // The array starts with one colour, however many points the outline has.
    set_colors(brush.get(), "SurroundColors", {limnar_standin::color_from_argb(0xFFFFFFFFu)});
    return brush.release();
}

// Form selects how the collection is read and what its items are. Whatever number type the items
// have, they become doubles here, so path_brush needs only one version.
template <class Form>
void* path_brush_of_points(const char* entry, const VariantArg* points, int32_t wrap_mode) {
    // Asked before any argument is looked at, so a call that is to fail does so whatever points
    // holds.
    if (call_fails(limnar_adapters::kPathGradientBrush, entry)) return nullptr;
    // Checked apart from the reading so that a null collection gets its own exception, which names
    // the parameter, while an empty one reaches path_brush and fails there for having too few
    // points.
    if (si::generic_adapters::is_null_collection(points)) {
        si::interop::raise_argument_null("points");
        return nullptr;
    }
    std::vector<typename Form::Item> items;
    // A false result means the collection could not be read; no further exception is raised on top
    // of it.
    if (!si::generic_adapters::read_items<Form>(points, &items)) return nullptr;
    std::vector<ShlPointFObject> outline;
    for (const auto& p : items) outline.push_back({double(p.x), double(p.y)});
    return path_brush(outline, wrap_mode);
}

// Combines the brush's transform with another matrix in the given order.
void transform_by(const char* type, const char* entry, void* brush, const Elements& other, int32_t order) {
    // The order of the two tests matters: the instance is looked at only when the call is allowed
    // to go on.
    if (call_fails(type, entry) || !si::generic::check_instance(brush)) return;
    // Reads, combines and writes back. The elements are computed in full before the first one is
    // stored.
    set_transform(brush, limnar_standin::combined(transform_of(brush), other, order));
}

// The brush is checked before the matrix, so when both are unusable the brush is the one reported.
void multiply_by(const char* type, const char* entry, void* brush, void* matrix, int32_t order) {
    if (call_fails(type, entry) || !si::generic::check_instance(brush)) return;
    // Filled only when matrix_elements succeeds; on the other paths it is never used.
    Elements other{};
    if (matrix == nullptr) {
        si::interop::raise_argument_null("matrix");
    } else if (limnar_standin::matrix_elements(matrix, &other)) {
        // Only the six numbers are taken from the matrix, so changing that matrix later leaves the
        // brush as it is.
        set_transform(brush, limnar_standin::combined(transform_of(brush), other, order));
    }
}

// A Blend of the brush that rises from 0 to `scale` at the focus and falls back to 0 (at an end the
// focus itself is the end); a bell passes through half the scale halfway on each side, a triangle
// is straight. ArgumentException for a focus or scale outside 0 to 1.
void shape_blend(const char* type, const char* entry, void* brush, float focus, float scale, bool bell) {
    if (call_fails(type, entry) || !si::generic::check_instance(brush)) return;
    // Written as negated range tests so that NaN is refused too: every comparison with NaN is
    // false, and the negation turns that into a failure. The limits 0 and 1 themselves are
    // accepted.
    if (!(focus >= 0 && focus <= 1) || !(scale >= 0 && scale <= 1)) {
        si::interop::raise(kArgument, kNotValid);
        return;
    }
    std::vector<float> positions, factors;
    // Keeps the positions strictly rising and both vectors equally long. A position that is not
    // beyond the last one is dropped, so the first factor given for a position wins.
    auto add = [&](float position, float factor) {
        if (positions.empty() || positions.back() < position) {
            positions.push_back(position);
            factors.push_back(factor);
        }
    };
    // With the focus at 0 the peak is the first point, and this call must already give it the full
    // scale, because the add of the focus below is then dropped as a repeat. Focus 0 and scale 0.8
    // give a bell the positions 0, 0.5, 1 and the factors 0.8, 0.4, 0.
    add(0, focus == 0 ? scale : 0);
    // Skipped for a focus at 0, where there is no rising side. With focus 0.5 and scale 1 a bell
    // gets the positions 0, 0.25, 0.5, 0.75, 1 and the factors 0, 0.5, 1, 0.5, 0; a triangle gets
    // 0, 0.5, 1 and 0, 1, 0.
    if (bell && focus > 0) add(focus / 2, scale / 2);
    add(focus, scale);
    // The middle between the focus and 1: a focus of 0.5 gives 0.75. With the focus at 1 there is
    // no falling side to divide.
    if (bell && focus < 1) add((focus + 1) / 2, scale / 2);
    // With the focus at 1 the position is already there from the add of the focus, so this call
    // adds nothing.
    add(1, focus == 1 ? scale : 0);
    // The blend is filled completely before it is attached to the brush, so the brush is not given
    // one with only one of its arrays.
    const si::interop::OwnedHandle blend(si::generic::construct("System.Drawing.Drawing2D.Blend"));
    for (const auto& [name, values] : {std::pair{"Factors", &factors}, std::pair{"Positions", &positions}}) {
        // Copies the vector into a managed array whose handle lasts for one turn of the loop, long
        // enough to set the property.
        const si::interop::OwnedHandle array(si::generic_adapters::new_array<brevon_forms::Form_FCB07591>(*values));
        si::generic::set_object(blend.get(), name, array.get());
    }
    // Takes the place of the Blend property's earlier value; shapes do not add up over several
    // calls.
    si::generic::set_object(brush, "Blend", blend.get());
}

// Each call makes a new matrix handle, which the caller owns. Changing that matrix has no effect
// on the brush until it is assigned back.
void* transform_copy(const char* type, void* brush) {
    if (call_fails(type, "get_Transform") || !si::generic::check_instance(brush)) return nullptr;
    return limnar_standin::new_matrix_handle(transform_of(brush));
}

// The exception for null names the parameter "value", as is usual for a .NET property setter,
// whereas multiply_by names "matrix".
void assign_transform(const char* type, void* brush, void* matrix) {
    if (call_fails(type, "set_Transform") || !si::generic::check_instance(brush)) return;
    Elements e{};
    if (matrix == nullptr) {
        si::interop::raise_argument_null("value");
    } else if (limnar_standin::matrix_elements(matrix, &e)) {
        // Replaces the whole transform instead of combining with it. When the matrix cannot be
        // read, the old transform stays.
        set_transform(brush, e);
    }
}

}  // namespace

// The members both brushes share, by the id of the managed wrapper class and its name.
#define GRADIENT_BRUSH_ENTRIES(ID, TYPE)                                                                        \
    void si_entry_##ID##_call_000_SetSigmaBellShape(void* a0, float focus) {                                    \
        shape_blend(TYPE, "call_000_SetSigmaBellShape", a0, focus, 1, true);                                    \
    }                                                                                                           \
    void si_entry_##ID##_call_001_SetSigmaBellShape(void* a0, float focus, float scale) {                       \
        shape_blend(TYPE, "call_001_SetSigmaBellShape", a0, focus, scale, true);                                \
    }                                                                                                           \
    void si_entry_##ID##_call_000_SetBlendTriangularShape(void* a0, float focus) {                              \
        shape_blend(TYPE, "call_000_SetBlendTriangularShape", a0, focus, 1, false);                             \
    }                                                                                                           \
    void si_entry_##ID##_call_001_SetBlendTriangularShape(void* a0, float focus, float scale) {                 \
        shape_blend(TYPE, "call_001_SetBlendTriangularShape", a0, focus, scale, false);                         \
    }                                                                                                           \
    void si_entry_##ID##_call_000_MultiplyTransform(void* a0, void* m) {                                        \
        multiply_by(TYPE, "call_000_MultiplyTransform", a0, m, kPrepend);                                       \
    }                                                                                                           \
    void si_entry_##ID##_call_001_MultiplyTransform(void* a0, void* m, int32_t order) {                         \
        multiply_by(TYPE, "call_001_MultiplyTransform", a0, m, order);                                          \
    }                                                                                                           \
    void si_entry_##ID##_call_000_TranslateTransform(void* a0, float dx, float dy) {                            \
        transform_by(TYPE, "call_000_TranslateTransform", a0, {1, 0, 0, 1, dx, dy}, kPrepend);                  \
    }                                                                                                           \
    void si_entry_##ID##_call_001_TranslateTransform(void* a0, float dx, float dy, int32_t order) {             \
        transform_by(TYPE, "call_001_TranslateTransform", a0, {1, 0, 0, 1, dx, dy}, order);                     \
    }                                                                                                           \
    void si_entry_##ID##_call_000_ScaleTransform(void* a0, float sx, float sy) {                                \
        transform_by(TYPE, "call_000_ScaleTransform", a0, {sx, 0, 0, sy, 0, 0}, kPrepend);                      \
    }                                                                                                           \
    void si_entry_##ID##_call_001_ScaleTransform(void* a0, float sx, float sy, int32_t order) {                 \
        transform_by(TYPE, "call_001_ScaleTransform", a0, {sx, 0, 0, sy, 0, 0}, order);                         \
    }                                                                                                           \
    void si_entry_##ID##_call_000_RotateTransform(void* a0, float angle) {                                      \
        transform_by(TYPE, "call_000_RotateTransform", a0, limnar_standin::rotation_of(angle), kPrepend);       \
    }                                                                                                           \
    void si_entry_##ID##_call_001_RotateTransform(void* a0, float angle, int32_t order) {                       \
        transform_by(TYPE, "call_001_RotateTransform", a0, limnar_standin::rotation_of(angle), order);          \
    }                                                                                                           \
    void si_entry_##ID##_call_000_ResetTransform(void* a0) {                                                    \
        if (!call_fails(TYPE, "call_000_ResetTransform") && si::generic::check_instance(a0)) {                  \
            set_transform(a0, kIdentity);                                                                       \
        }                                                                                                       \
    }                                                                                                           \
    PyObject* si_entry_##ID##_call_000_Clone(void* a0) {                                                        \
        return call_fails(TYPE, "call_000_Clone") ? nullptr : limnar_standin::clone_to_python(a0);              \
    }                                                                                                           \
    void si_entry_##ID##_get_Rectangle(void* a0, ShlRectangleFObject* out) {                                    \
        if (!call_fails(TYPE, "get_Rectangle") && si::generic::check_instance(a0)) *out = rectangle_of(a0);     \
    }                                                                                                           \
    void* si_entry_##ID##_get_Transform(void* a0) { return transform_copy(TYPE, a0); }                          \
    void si_entry_##ID##_set_Transform(void* a0, void* m) { assign_transform(TYPE, a0, m); }

// Token pasting builds the exported names from the id, so the id must match the wrapper class and
// TYPE the name that call_fails is asked about. The shorter overloads fill in a scale of 1 or the
// prepend order. A getter with an out parameter leaves it untouched when the call fails or the
// instance check does not pass.
GRADIENT_BRUSH_ENTRIES(F54A4120, limnar_adapters::kLinearGradientBrush)
GRADIENT_BRUSH_ENTRIES(ADDF5790, limnar_adapters::kPathGradientBrush)

// ---- LinearGradientBrush ------------------------------------------------------------------------

void* si_entry_F54A4120_ctor_000_LinearGradientBrush(const ShlPointFObject* p1, const ShlPointFObject* p2,
                                                    const ShlColorObject* c1, const ShlColorObject* c2) {
    // The pointers are dereferenced only in the second branch, after call_fails has let the call
    // through.
    return call_fails(limnar_adapters::kLinearGradientBrush, "ctor_000_LinearGradientBrush") ? nullptr : linear_brush(spanned(*p1, *p2), *c1, *c2);
}
void* si_entry_F54A4120_ctor_001_LinearGradientBrush(const ShlPointObject* p1, const ShlPointObject* p2,
                                                    const ShlColorObject* c1, const ShlColorObject* c2) {
    if (call_fails(limnar_adapters::kLinearGradientBrush, "ctor_001_LinearGradientBrush")) return nullptr;
    // Widens the integer points to double first, so spanned serves both point types.
    return linear_brush(spanned({double(p1->x), double(p1->y)}, {double(p2->x), double(p2->y)}), *c1, *c2);
}
void* si_entry_F54A4120_ctor_002_LinearGradientBrush(const ShlRectangleFObject* r, const ShlColorObject* c1,
                                                    const ShlColorObject* c2, int32_t) {
    return call_fails(limnar_adapters::kLinearGradientBrush, "ctor_002_LinearGradientBrush") ? nullptr : linear_brush(*r, *c1, *c2);
}
void* si_entry_F54A4120_ctor_003_LinearGradientBrush(const ShlRectangleObject* r, const ShlColorObject* c1,
                                                    const ShlColorObject* c2, int32_t) {
    // The integer rectangle is converted first; the area test in new_brush then works on the same
    // type for all constructors.
    return call_fails(limnar_adapters::kLinearGradientBrush, "ctor_003_LinearGradientBrush") ? nullptr : linear_brush(as_float(*r), *c1, *c2);
}
void* si_entry_F54A4120_ctor_004_LinearGradientBrush(const ShlRectangleFObject* r, const ShlColorObject* c1,
                                                    const ShlColorObject* c2, float) {
    return call_fails(limnar_adapters::kLinearGradientBrush, "ctor_004_LinearGradientBrush") ? nullptr : linear_brush(*r, *c1, *c2);
}
void* si_entry_F54A4120_ctor_005_LinearGradientBrush(const ShlRectangleFObject* r, const ShlColorObject* c1,
                                                    const ShlColorObject* c2, float, bool) {
    return call_fails(limnar_adapters::kLinearGradientBrush, "ctor_005_LinearGradientBrush") ? nullptr : linear_brush(*r, *c1, *c2);
}
void* si_entry_F54A4120_ctor_006_LinearGradientBrush(const ShlRectangleObject* r, const ShlColorObject* c1,
                                                    const ShlColorObject* c2, float) {
    return call_fails(limnar_adapters::kLinearGradientBrush, "ctor_006_LinearGradientBrush") ? nullptr : linear_brush(as_float(*r), *c1, *c2);
}
void* si_entry_F54A4120_ctor_007_LinearGradientBrush(const ShlRectangleObject* r, const ShlColorObject* c1,
                                                    const ShlColorObject* c2, float, bool) {
    return call_fails(limnar_adapters::kLinearGradientBrush, "ctor_007_LinearGradientBrush") ? nullptr : linear_brush(as_float(*r), *c1, *c2);
}

// ---- PathGradientBrush --------------------------------------------------------------------------

void* si_entry_ADDF5790_ctor_000_PathGradientBrush(VariantArg* points) {
    // No wrap mode is given by this overload, so the clamp mode is used; the next one passes the
    // caller's number on as it is.
    return path_brush_of_points<brevon_forms::Form_2A1D6ECF>("ctor_000_PathGradientBrush", points, kWrapClamp);
}
void* si_entry_ADDF5790_ctor_001_PathGradientBrush(VariantArg* points, int32_t wrap_mode) {
    return path_brush_of_points<brevon_forms::Form_2A1D6ECF>("ctor_001_PathGradientBrush", points, wrap_mode);
}
void* si_entry_ADDF5790_ctor_002_PathGradientBrush(VariantArg* points) {
    // Differs from the first constructor only in the form used to read the collection; the checks
    // and the resulting brush properties are the same.
    return path_brush_of_points<brevon_forms::Form_DC6A195F>("ctor_002_PathGradientBrush", points, kWrapClamp);
}
void* si_entry_ADDF5790_ctor_003_PathGradientBrush(VariantArg* points, int32_t wrap_mode) {
    return path_brush_of_points<brevon_forms::Form_DC6A195F>("ctor_003_PathGradientBrush", points, wrap_mode);
}
void* si_entry_ADDF5790_ctor_004_PathGradientBrush(void* path) {
    if (call_fails(limnar_adapters::kPathGradientBrush, "ctor_004_PathGradientBrush")) return nullptr;
    if (path == nullptr) {
        si::interop::raise_argument_null("path");
        return nullptr;
    }
    // Must stay alive as long as outline is used, because path_of returns a plain pointer that
    // does not own the path object.
    si::Ref<> keep;
    const limnar_standin::PathObject* outline = limnar_standin::path_of(path, &keep);
    // The path's stored points are used just as they are, so the control points of a curve count
    // in the bounds and the mean like any other point.
    return outline != nullptr ? path_brush(*outline->points, kWrapClamp) : nullptr;
}
void si_entry_ADDF5790_get_CenterColor(void* a0, ShlColorObject* out) {
    if (!call_fails(limnar_adapters::kPathGradientBrush, "get_CenterColor") && si::generic::check_instance(a0)) {
        *out = limnar_standin::get_color(a0, "CenterColor");
    }
}
// Changes only the centre; the surround colours are a separate property and keep their value.
void si_entry_ADDF5790_set_CenterColor(void* a0, const ShlColorObject* color) {
    if (!call_fails(limnar_adapters::kPathGradientBrush, "set_CenterColor") && si::generic::check_instance(a0)) {
        limnar_standin::set_color(a0, "CenterColor", *color);
    }
}
void si_entry_ADDF5790_get_CenterPoint(void* a0, ShlPointFObject* out) {
    if (!call_fails(limnar_adapters::kPathGradientBrush, "get_CenterPoint") && si::generic::check_instance(a0)) {
        *out = point_of(a0, "CenterPoint.X", "CenterPoint.Y");
    }
}
// Replaces the mean that path_brush worked out. The point is stored as given and is not compared
// with the rectangle.
void si_entry_ADDF5790_set_CenterPoint(void* a0, const ShlPointFObject* point) {
    if (!call_fails(limnar_adapters::kPathGradientBrush, "set_CenterPoint") && si::generic::check_instance(a0)) {
        set_point(a0, "CenterPoint.X", "CenterPoint.Y", *point);
    }
}
void si_entry_ADDF5790_get_FocusScales(void* a0, ShlPointFObject* out) {
    if (!call_fails(limnar_adapters::kPathGradientBrush, "get_FocusScales") && si::generic::check_instance(a0)) {
        *out = point_of(a0, "FocusScales.X", "FocusScales.Y");
    }
}
// Both scales are replaced together; a new brush starts with 0 for each.
void si_entry_ADDF5790_set_FocusScales(void* a0, const ShlPointFObject* point) {
    if (!call_fails(limnar_adapters::kPathGradientBrush, "set_FocusScales") && si::generic::check_instance(a0)) {
        set_point(a0, "FocusScales.X", "FocusScales.Y", *point);
    }
}
