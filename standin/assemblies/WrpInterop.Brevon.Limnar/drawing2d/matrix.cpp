// The 3x2 affine matrix of the drawing 2D namespace: its six elements kept in the property store
// (m11, m12, m21, m22, dx, dy; a point is a row vector, x' = x m11 + y m21 + dx), real arithmetic
// with the order argument honoured (0 prepends the other matrix, anything else appends it), and
// point arrays transformed in place: a managed array and a Python list keep the new values, another
// Python sequence is only read. Each definition replaces the generated entry of the same name.
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "drawing2d_entries.hpp"
#include "generic.hpp"
#include "generic_items.hpp"
#include "generic_write_back.hpp"
#include "handles.hpp"
#include "limnar_adapter_names.hpp"
#include "limnar_generic_forms.hpp"
#include "matrix_elements.hpp"
#include "managed_exception.hpp"
#include "standin/matrix_terms.hpp"
#include "trace.hpp"

using si::interop::call_fails;

namespace {

constexpr const char* kMatrixType = "System.Drawing.Drawing2D.Matrix";
// The position of each name is its element index everywhere below: 0 to 3 are the linear part row
// by row, 4 and 5 the offset.
constexpr limnar_standin::MatrixElementKeys kNames = {"M11", "M12", "M21", "M22", "DX", "DY"};
constexpr int32_t kPrepend = 0;
constexpr double kPi = 3.14159265358979323846;

using Elements = limnar_standin::MatrixElements;
// Serves as the value of a new matrix, as the target of Reset, as the fallback for elements that
// are not stored, and as the value IsIdentity compares with.
constexpr Elements kIdentity = {1, 0, 0, 1, 0, 0};

Elements elements_of(void* handle) { return limnar_standin::stored_elements(handle, kNames); }

void store(void* handle, const Elements& e) { limnar_standin::store_elements(handle, kNames, e); }

// Takes a complete set of elements, so no matrix leaves here half filled. If the construction
// gives null, nothing is stored and the null is returned; otherwise the caller owns the handle.
void* new_matrix(const Elements& e) {
    si::interop::OwnedHandle handle(si::generic::construct(kMatrixType));
    if (handle.get() != nullptr) store(handle.get(), e);
    return handle.release();
}

using Sum = si::MatrixSum<float>;

// a then b: the matrix that applies a to a point first, then b (standin/matrix_terms.hpp: a zero
// element adds no term, so the identity on either side changes nothing).
Elements product(const Elements& a, const Elements& b) {
    // Row by column, with an implied third column of 0, 0, 1, which is why only the last two
    // elements add b's offset. For a moving by (10, 0) and b doubling, dx is 10 * 2 + 0 = 20; with
    // the two swapped it is 0 * 1 + 10 = 10.
    return {Sum().times(a[0], b[0]).times(a[1], b[2]).value(), Sum().times(a[0], b[1]).times(a[1], b[3]).value(),
            Sum().times(a[2], b[0]).times(a[3], b[2]).value(), Sum().times(a[2], b[1]).times(a[3], b[3]).value(),
            Sum().times(a[4], b[0]).times(a[5], b[2]).plus(b[4]).value(),
            Sum().times(a[4], b[1]).times(a[5], b[3]).plus(b[5]).value()};
}

// Combines the matrix of the handle with another in the given order; false after raising.
bool combine(void* handle, const Elements& other, int32_t order) {
    // Checked before the elements are read, so an unusable handle leaves the store untouched.
    if (!si::generic::check_instance(handle)) return false;
    store(handle, limnar_standin::combined(elements_of(handle), other, order));
    return true;
}

// The angle is in degrees. Sine and cosine are worked out in double and only the results are
// narrowed to float. At 90 degrees (1, 0) goes to (0, 1) up to rounding, which is clockwise where
// y points down.
Elements rotation(float angle) {
    const double radians = angle * kPi / 180.0;
    const float c = static_cast<float>(std::cos(radians)), s = static_cast<float>(std::sin(radians));
    return {c, s, -s, c, 0, 0};
}

// Moves the point to the origin, rotates, then moves back, so the point itself stays fixed. For 90
// degrees about (10, 0), the point (20, 0) goes to (10, 0), then (0, 10), then (10, 10).
Elements rotation_at(float angle, const ShlPointFObject& p) {
    const float x = static_cast<float>(p.x), y = static_cast<float>(p.y);
    return product(product({1, 0, 0, 1, -x, -y}, rotation(angle)), {1, 0, 0, 1, x, y});
}

// Only the linear part counts; the offset has no influence on whether the matrix can be inverted.
float determinant(const Elements& e) { return e[0] * e[3] - e[1] * e[2]; }

// The two overloads let the transform template call the same name for either item type.
void apply(const Elements& e, bool vectors, ShlPointFObject* p) { *p = limnar_standin::transformed(e, *p, vectors); }

void apply(const Elements& e, bool vectors, ShlPointObject* p) {
    const ShlPointFObject moved = limnar_standin::transformed(e, {double(p->x), double(p->y)}, vectors);
    p->x = static_cast<int32_t>(std::lround(moved.x));
    p->y = static_cast<int32_t>(std::lround(moved.y));
}

// Transforms the points of an array argument in place: a managed array of the form and a Python
// list keep the results, another Python sequence is only read (generic_write_back.hpp).
template <class Form>
void transform(void* handle, const VariantArg* points, bool vectors) {
    if (!si::generic::check_instance(handle)) return;
    std::vector<typename Form::Item> items;
    if (!si::generic_adapters::read_items<Form>(points, &items)) return;
    // Read once before the loop, so every point is moved by the same matrix.
    const Elements e = elements_of(handle);
    for (auto& item : items) apply(e, vectors, &item);
    // Runs only after all points are computed, and starts at index 0, so the results land where
    // the items were read.
    si::generic_adapters::write_items<Form>(points, 0, std::move(items));
}

// The matrix that maps the rectangle onto the parallelogram of three points (its upper-left,
// upper-right and lower-left corners); null after raising.
template <class Form, class Rect>
void* mapping(const Rect& rect, const VariantArg* points) {
    std::vector<typename Form::Item> p;
    if (!si::generic_adapters::read_items<Form>(points, &p)) return nullptr;
    // Exactly three corners are needed; the fourth follows from them, because an affine map keeps
    // parallel sides parallel.
    if (p.size() != 3) {
        si::interop::raise("System.ArgumentException", "Parameter is not valid.");
        return nullptr;
    }
    const double w = rect.width, h = rect.height;
    // Both sides are divisors below, so a zero side has to be refused here.
    if (w == 0 || h == 0) {
        si::interop::raise("System.ArgumentException", "Parameter is not valid.");
        return nullptr;
    }
    // Each edge of the parallelogram is divided by the matching side of the rectangle. A rectangle
    // at (10, 10), 10 wide and 20 high, with the corners (5, 5), (25, 5) and (5, 45) gives m11 =
    // 20 / 10 = 2, m22 = 40 / 20 = 2 and 0 for the other two.
    const double m11 = (p[1].x - p[0].x) / w, m12 = (p[1].y - p[0].y) / w;
    const double m21 = (p[2].x - p[0].x) / h, m22 = (p[2].y - p[0].y) / h;
    // The offsets move the rectangle's corner by the linear part through the one matrix sum.
    using Corner = si::MatrixSum<double>;
    // What is still missing once the linear part has moved the rectangle's own corner. In the
    // example above that corner goes to (20, 20) and has to end at (5, 5), so both offsets are
    // -15.
    const double dx = p[0].x - Corner().coordinate(rect.x, m11).coordinate(rect.y, m21).value();
    const double dy = p[0].y - Corner().coordinate(rect.x, m12).coordinate(rect.y, m22).value();
    return new_matrix({static_cast<float>(m11), static_cast<float>(m12), static_cast<float>(m21),
                       static_cast<float>(m22), static_cast<float>(dx), static_cast<float>(dy)});
}

// The other matrix of Multiply: its elements, or false after raising (a null or released handle).
bool other_elements(void* other, Elements* e) {
    if (other == nullptr) {
        si::interop::raise_argument_null("matrix");
        return false;
    }
    return limnar_standin::matrix_elements(other, e);
}

// The other matrix is read into a local copy before this one is changed, so multiplying a matrix
// by itself works. It is also checked first, so its error is the one raised when both are
// unusable.
void multiply(void* handle, void* other, int32_t order) {
    Elements e{};
    if (other_elements(other, &e)) combine(handle, e, order);
}

}  // namespace

// The keys are a parameter so that a brush can keep a matrix among its own properties and share
// this code. Elements are read as float and must be stored as float too.
limnar_standin::MatrixElements limnar_standin::stored_elements(void* handle, const MatrixElementKeys& keys) {
    Elements e{};
    for (int i = 0; i < 6; ++i) e[i] = si::generic::get_scalar<float>(handle, keys[i], kIdentity[i]);
    return e;
}

void limnar_standin::store_elements(void* handle, const MatrixElementKeys& keys, const MatrixElements& e) {
    for (int i = 0; i < 6; ++i) si::generic::set_scalar<float>(handle, keys[i], e[i]);
}

void* limnar_standin::new_matrix_handle(const MatrixElements& elements) { return new_matrix(elements); }

// Prepending applies the other matrix first. With an own matrix that doubles and another that
// moves by (10, 0), the point (1, 0) goes to (22, 0) when prepended and to (12, 0) when appended.
limnar_standin::MatrixElements limnar_standin::combined(const MatrixElements& own, const MatrixElements& other,
                                                        int32_t order) {
    return order == kPrepend ? product(other, own) : product(own, other);
}

limnar_standin::MatrixElements limnar_standin::rotation_of(float angle) { return rotation(angle); }

// On false the output keeps its earlier content, so callers must test the result before using it.
bool limnar_standin::matrix_elements(void* handle, MatrixElements* elements) {
    if (!si::generic::check_instance(handle)) return false;
    *elements = elements_of(handle);
    return true;
}

// A vector is a direction without a position, so the offset is left out for it and only the linear
// part acts. The sums run in double although the elements are floats.
ShlPointFObject limnar_standin::transformed(const MatrixElements& e, const ShlPointFObject& p, bool vector) {
    using Coordinate = si::MatrixSum<double>;
    return {Coordinate().coordinate(p.x, e[0]).coordinate(p.y, e[2]).plus(vector ? 0.0 : e[4]).value(),
            Coordinate().coordinate(p.x, e[1]).coordinate(p.y, e[3]).plus(vector ? 0.0 : e[5]).value()};
}

void* si_entry_0B05A18F_ctor_000_Matrix() {
    return call_fails(limnar_adapters::kMatrix, "ctor_000_Matrix") ? nullptr : new_matrix(kIdentity);
}
// Takes the six values as they are, including a set that cannot be inverted; that shows only in
// IsInvertible and Invert.
void* si_entry_0B05A18F_ctor_001_Matrix(float m11, float m12, float m21, float m22, float dx, float dy) {
    return call_fails(limnar_adapters::kMatrix, "ctor_001_Matrix") ? nullptr : new_matrix({m11, m12, m21, m22, dx, dy});
}
void* si_entry_0B05A18F_ctor_002_Matrix(const ShlRectangleFObject* rect, VariantArg* points) {
    if (call_fails(limnar_adapters::kMatrix, "ctor_002_Matrix")) return nullptr;
    return mapping<brevon_forms::Form_2A1D6ECF>(*rect, points);
}
void* si_entry_0B05A18F_ctor_003_Matrix(const ShlRectangleObject* rect, VariantArg* points) {
    if (call_fails(limnar_adapters::kMatrix, "ctor_003_Matrix")) return nullptr;
    return mapping<brevon_forms::Form_DC6A195F>(*rect, points);
}

void si_entry_0B05A18F_call_000_Multiply(void* a0, void* a1) {
    if (!call_fails(limnar_adapters::kMatrix, "call_000_Multiply")) multiply(a0, a1, kPrepend);
}
void si_entry_0B05A18F_call_001_Multiply(void* a0, void* a1, int32_t order) {
    if (!call_fails(limnar_adapters::kMatrix, "call_001_Multiply")) multiply(a0, a1, order);
}
void si_entry_0B05A18F_call_000_Translate(void* a0, float x, float y) {
    if (!call_fails(limnar_adapters::kMatrix, "call_000_Translate")) combine(a0, {1, 0, 0, 1, x, y}, kPrepend);
}
void si_entry_0B05A18F_call_001_Translate(void* a0, float x, float y, int32_t order) {
    if (!call_fails(limnar_adapters::kMatrix, "call_001_Translate")) combine(a0, {1, 0, 0, 1, x, y}, order);
}
void si_entry_0B05A18F_call_000_Scale(void* a0, float x, float y) {
    if (!call_fails(limnar_adapters::kMatrix, "call_000_Scale")) combine(a0, {x, 0, 0, y, 0, 0}, kPrepend);
}
void si_entry_0B05A18F_call_001_Scale(void* a0, float x, float y, int32_t order) {
    if (!call_fails(limnar_adapters::kMatrix, "call_001_Scale")) combine(a0, {x, 0, 0, y, 0, 0}, order);
}
void si_entry_0B05A18F_call_000_Rotate(void* a0, float angle) {
    if (!call_fails(limnar_adapters::kMatrix, "call_000_Rotate")) combine(a0, rotation(angle), kPrepend);
}
void si_entry_0B05A18F_call_001_Rotate(void* a0, float angle, int32_t order) {
    if (!call_fails(limnar_adapters::kMatrix, "call_001_Rotate")) combine(a0, rotation(angle), order);
}
// The rotation about the point is built as one matrix first and then prepended as a whole.
void si_entry_0B05A18F_call_000_RotateAt(void* a0, float angle, const ShlPointFObject* point) {
    if (!call_fails(limnar_adapters::kMatrix, "call_000_RotateAt")) combine(a0, rotation_at(angle, *point), kPrepend);
}
void si_entry_0B05A18F_call_001_RotateAt(void* a0, float angle, const ShlPointFObject* point, int32_t order) {
    if (!call_fails(limnar_adapters::kMatrix, "call_001_RotateAt")) combine(a0, rotation_at(angle, *point), order);
}
// x goes into m21 and y into m12, so x' = px + x * py and y' = py + y * px: a shear of (2, 0)
// takes (3, 4) to (11, 4).
void si_entry_0B05A18F_call_000_Shear(void* a0, float x, float y) {
    if (!call_fails(limnar_adapters::kMatrix, "call_000_Shear")) combine(a0, {1, y, x, 1, 0, 0}, kPrepend);
}
void si_entry_0B05A18F_call_001_Shear(void* a0, float x, float y, int32_t order) {
    if (!call_fails(limnar_adapters::kMatrix, "call_001_Shear")) combine(a0, {1, y, x, 1, 0, 0}, order);
}
void si_entry_0B05A18F_call_000_TransformPoints(void* a0, VariantArg* points) {
    if (!call_fails(limnar_adapters::kMatrix, "call_000_TransformPoints")) transform<brevon_forms::Form_2A1D6ECF>(a0, points, false);
}
void si_entry_0B05A18F_call_001_TransformPoints(void* a0, VariantArg* points) {
    if (!call_fails(limnar_adapters::kMatrix, "call_001_TransformPoints")) transform<brevon_forms::Form_DC6A195F>(a0, points, false);
}
// Differs from TransformPoints only in the flag that leaves out the offset.
void si_entry_0B05A18F_call_000_TransformVectors(void* a0, VariantArg* points) {
    if (!call_fails(limnar_adapters::kMatrix, "call_000_TransformVectors")) transform<brevon_forms::Form_2A1D6ECF>(a0, points, true);
}
void si_entry_0B05A18F_call_001_TransformVectors(void* a0, VariantArg* points) {
    if (!call_fails(limnar_adapters::kMatrix, "call_001_TransformVectors")) transform<brevon_forms::Form_DC6A195F>(a0, points, true);
}
void si_entry_0B05A18F_call_000_VectorTransformPoints(void* a0, VariantArg* points) {
    if (!call_fails(limnar_adapters::kMatrix, "call_000_VectorTransformPoints")) transform<brevon_forms::Form_DC6A195F>(a0, points, true);
}

// The copy has its own handle and its own stored elements, so later changes to either matrix do
// not reach the other.
void* si_entry_0B05A18F_call_000_Clone(void* a0) {
    if (call_fails(limnar_adapters::kMatrix, "call_000_Clone") || !si::generic::check_instance(a0)) return nullptr;
    return new_matrix(elements_of(a0));
}
void si_entry_0B05A18F_call_000_Reset(void* a0) {
    if (!call_fails(limnar_adapters::kMatrix, "call_000_Reset") && si::generic::check_instance(a0)) store(a0, kIdentity);
}
void si_entry_0B05A18F_call_000_Invert(void* a0) {
    if (call_fails(limnar_adapters::kMatrix, "call_000_Invert") || !si::generic::check_instance(a0)) return;
    const Elements e = elements_of(a0);
    const float d = determinant(e);
    // Checked before the divisions and before anything is stored, so a matrix that cannot be
    // inverted keeps its elements.
    if (d == 0) {
        si::interop::raise("System.ArgumentException", "Matrix is not invertible.");
        return;
    }
    // The inverse of the linear part: the diagonal elements change places, the other two change
    // sign, and all are divided by the determinant.
    const float m11 = e[3] / d, m12 = -e[1] / d, m21 = -e[2] / d, m22 = e[0] / d;
    // The old offset goes through the inverted linear part and is negated. Doubling with offset
    // (10, 6) has d = 4 and inverts to 0.5 on the diagonal with offset (-5, -3): (1, 1) goes to
    // (12, 8) and back to (1, 1).
    store(a0, {m11, m12, m21, m22, -Sum().coordinate(e[4], m11).coordinate(e[5], m21).value(),
               -Sum().coordinate(e[4], m12).coordinate(e[5], m22).value()});
}

// Returns a new array in the element order of kNames; writing to it does not change the matrix.
void* si_entry_0B05A18F_get_Elements(void* a0) {
    if (call_fails(limnar_adapters::kMatrix, "get_Elements") || !si::generic::check_instance(a0)) return nullptr;
    const Elements e = elements_of(a0);
    return si::generic_adapters::new_array<brevon_forms::Form_FCB07591>({e.begin(), e.end()});
}
// The condition covers both tests, so a failed call and an unusable handle both give 0.
float si_entry_0B05A18F_get_OffsetX(void* a0) {
    return call_fails(limnar_adapters::kMatrix, "get_OffsetX") || !si::generic::check_instance(a0) ? 0.0f : elements_of(a0)[4];
}
float si_entry_0B05A18F_get_OffsetY(void* a0) {
    return call_fails(limnar_adapters::kMatrix, "get_OffsetY") || !si::generic::check_instance(a0) ? 0.0f : elements_of(a0)[5];
}
// Uses the same determinant and the same exact comparison as Invert, so the two agree on which
// matrices can be inverted.
bool si_entry_0B05A18F_get_IsInvertible(void* a0) {
    return !call_fails(limnar_adapters::kMatrix, "get_IsInvertible") && si::generic::check_instance(a0) &&
           determinant(elements_of(a0)) != 0;
}
// Compares exactly, without a tolerance. Rotating an identity matrix by 360 degrees leaves a tiny
// nonzero sine in it, so it no longer counts as the identity.
bool si_entry_0B05A18F_get_IsIdentity(void* a0) {
    return !call_fails(limnar_adapters::kMatrix, "get_IsIdentity") && si::generic::check_instance(a0) &&
           elements_of(a0) == kIdentity;
}
