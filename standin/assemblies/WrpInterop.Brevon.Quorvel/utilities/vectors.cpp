// The vectors of the utilities namespace: constructors that set every component (so that boxes
// compare by value), the component aliases U and V of Vector2, lengths, normalisation, dot and
// cross products, angles in radians, component-wise sine and cosine, and comparison in component
// order, which sorts of the vectors follow too. Each definition replaces the generated entry of the
// same name.
#include <array>
#include <cmath>

#include "drawing_values.hpp"
#include "generic.hpp"
#include "quorvel_adapter_names.hpp"
#include "utilities_entries.hpp"
#include "value_entries.hpp"
#include "vector_math.hpp"

using namespace quorvel_standin;

namespace {

// The components of a colour, each channel over 255, alpha last.
Values color_values(const ShlColorObject& c) { return {c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0}; }

// The components of one value copied as another's (the first `n`, the rest as `rest`).
Values first(const Values& v, std::size_t n, double rest = 0) {
    // The loop fills the first four slots, taking `rest` for those from `n` on, and slots past the
    // fourth stay zero. With `n` 3 and `rest` 1, (1, 2, 3, 9) becomes (1, 2, 3, 1); with `rest`
    // left out the last slot becomes 0, so a dropped component leaves no stale number behind.
    Values r{};
    for (std::size_t i = 0; i < 4; ++i) r[i] = i < n ? v[i] : rest;
    return r;
}

// Handles three components only; the others come out zero. The parameter type also matters to
// callers: passing the overloaded std::sin or std::cos works because `double (*)(double)` selects
// the double overload.
Values componentwise(const Values& v, double (*f)(double)) { return {f(v[0]), f(v[1]), f(v[2])}; }

// The order CompareTo reports is the vectors' default comparison: arrays and lists of them sort by
// it.
template <const Shape& S>
int vector_order(const si::generic::GenericObject& a, const si::generic::GenericObject& b) {
    // Components are fetched through the lambdas one at a time, so nothing past the first
    // difference is read from either object. For (1, 5) and (1, 7) component 0 ties and component
    // 1 gives -1. CompareTo ends in the same compare_components, and the two must stay in step or
    // a sorted list would disagree with CompareTo.
    return compare_components(S.size, [&](std::size_t i) { return component(a, S, i); },
                              [&](std::size_t i) { return component(b, S, i); });
}

// The constant exists for its initialiser, which registers the three comparisons during static
// initialisation, before any entry here is called. The && chain stops at the first registration
// that returns false, leaving the later ones undone.
const bool kVectorOrders = si::generic::register_comparison(kVector2.full_name, vector_order<kVector2>) &&
                           si::generic::register_comparison(kVector3.full_name, vector_order<kVector3>) &&
                           si::generic::register_comparison(kVector4.full_name, vector_order<kVector4>);

}  // namespace

// ---- Vector2 ------------------------------------------------------------------------------------

void* si_entry_9F9569E6_ctor_000_Vector2(double s) {
    // One number is spread over both components: 2 gives (2, 2).
    return made(quorvel_adapters::kVector2, "ctor_000_Vector2", kVector2, [&] { return Values{s, s}; });
}
void* si_entry_9F9569E6_ctor_001_Vector2(VariantArg* vec) {
    // The values pass through unchanged because both shapes list their components in the same
    // order; only the shape they are read by and made with differs.
    return derived(quorvel_adapters::kVector2, "ctor_001_Vector2", vec, kFVector2, kVector2, [](const Values& v) { return v; });
}
void* si_entry_9F9569E6_ctor_002_Vector2(double x, double y) {
    return made(quorvel_adapters::kVector2, "ctor_002_Vector2", kVector2, [&] { return Values{x, y}; });
}
void* si_entry_9F9569E6_ctor_003_Vector2() {
    return made(quorvel_adapters::kVector2, "ctor_003_Vector2", kVector2, [] { return Values{}; });
}
// A result of 0 means perpendicular vectors, a zero vector, or a failed call, since `compared`
// answers a zero value when a read fails.
double si_entry_9F9569E6_call_000_Dot(void* h, VariantArg* rhs) {
    return compared(quorvel_adapters::kVector2, "call_000_Dot", h, rhs, kVector2,
                    [](const Values& a, const Values& b) { return dot(a, b, 2); });
}
// Equality is exact, with no tolerance, and follows ==: 0.0 equals -0.0, and a vector holding NaN
// is not equal even to itself, although CompareTo answers 0 for it. A failed read answers false.
bool si_entry_9F9569E6_call_000_Equals(void* h, VariantArg* rhs) {
    return compared(quorvel_adapters::kVector2, "call_000_Equals", h, rhs, kVector2,
                    [](const Values& a, const Values& b) { return same(a, b, 2); });
}
// The 2D cross product is a single number, the z component of the 3D one. It is positive when `v`
// lies counter-clockwise from the receiver: (1, 0) with (0, 1) gives 1, and swapping the two gives
// -1.
double si_entry_9F9569E6_call_000_Cross(void* h, VariantArg* v) {
    return compared(quorvel_adapters::kVector2, "call_000_Cross", h, v, kVector2,
                    [](const Values& a, const Values& b) { return a[0] * b[1] - a[1] * b[0]; });
}
// Answers a new vector and leaves the receiver as it was: (3, 4) yields (0.6, 0.8).
void* si_entry_9F9569E6_call_000_Normalize(void* h) {
    return derived(quorvel_adapters::kVector2, "call_000_Normalize", h, kVector2, kVector2,
                   [](const Values& v) { return normalized(v, 2); });
}
// x decides first and y only breaks ties, so (1, 9) comes before (2, 0). After a failed read the
// answer is 0, the same as for equal vectors.
int32_t si_entry_9F9569E6_call_000_CompareTo(void* h, VariantArg* other) {
    return compared(quorvel_adapters::kVector2, "call_000_CompareTo", h, other, kVector2,
                    [](const Values& a, const Values& b) { return compare(a, b, 2); });
}
double si_entry_9F9569E6_get_U(void* h) {
    return measured(quorvel_adapters::kVector2, "get_U", h, kVector2, [](const Values& v) { return v[0]; });
}
// U is component 0, so assigning a prefix of one component replaces it and keeps V. The count is
// spelled out because it cannot be deduced from a braced list.
void si_entry_9F9569E6_set_U(void* h, double u) { assign<1>(quorvel_adapters::kVector2, "set_U", h, kVector2, {u}); }
double si_entry_9F9569E6_get_V(void* h) {
    return measured(quorvel_adapters::kVector2, "get_V", h, kVector2, [](const Values& v) { return v[1]; });
}
void si_entry_9F9569E6_set_V(void* h, double value) {
    // V is component 1, which `assign` cannot set alone because it replaces components from the
    // first on. The receiver is therefore read whole, changed in one place and written back, which
    // keeps U; when the read fails nothing is written.
    Values v{};
    if (si::interop::call_fails(quorvel_adapters::kVector2, "set_V") || !read(h, kVector2, &v)) return;
    v[1] = value;
    write(h, kVector2, v);
}
double si_entry_9F9569E6_get_Length(void* h) {
    return measured(quorvel_adapters::kVector2, "get_Length", h, kVector2, [](const Values& v) { return length(v, 2); });
}

// ---- Vector3 ------------------------------------------------------------------------------------

void* si_entry_361B67C0_ctor_000_Vector3(double x, double y, double z) {
    return made(quorvel_adapters::kVector3, "ctor_000_Vector3", kVector3, [&] { return Values{x, y, z}; });
}
void* si_entry_361B67C0_ctor_001_Vector3(VariantArg* vec) {
    return derived(quorvel_adapters::kVector3, "ctor_001_Vector3", vec, kFVector3, kVector3, [](const Values& v) { return v; });
}
void* si_entry_361B67C0_ctor_002_Vector3(const ShlColorObject* color) {
    // Dividing by 255 maps a channel to 0..1, so 51 becomes 0.2, and alpha is dropped. The colour
    // is read inside the lambda, which `made` does not run when the call is made to fail.
    return made(quorvel_adapters::kVector3, "ctor_002_Vector3", kVector3, [&] { return first(color_values(*color), 3); });
}
void* si_entry_361B67C0_ctor_003_Vector3(double v) {
    return made(quorvel_adapters::kVector3, "ctor_003_Vector3", kVector3, [&] { return Values{v, v, v}; });
}
void* si_entry_361B67C0_ctor_004_Vector3(VariantArg* vec4) {
    // The fourth component is discarded, not divided by: (2, 4, 6, 2) becomes (2, 4, 6), not (1,
    // 2, 3).
    return derived(quorvel_adapters::kVector3, "ctor_004_Vector3", vec4, kVector4, kVector3,
                   [](const Values& v) { return first(v, 3); });
}
void* si_entry_361B67C0_ctor_005_Vector3() {
    return made(quorvel_adapters::kVector3, "ctor_005_Vector3", kVector3, [] { return Values{}; });
}
// The angle to `dir`, negative where turning towards it goes clockwise about `up`.
double si_entry_361B67C0_call_000_AngleBetween(void* h, VariantArg* dir, VariantArg* up) {
    // All three vectors are read before anything is computed, so a failure in any of them answers
    // 0.
    Values a{}, b{}, u{};
    if (si::interop::call_fails(quorvel_adapters::kVector3, "call_000_AngleBetween") || !read(h, kVector3, &a) ||
        !read(dir, kVector3, &b) || !read(up, kVector3, &u)) {
        return 0;
    }
    // This angle is unsigned, 0 to pi; `up` only chooses its sign. From (1, 0, 0) to (0, 1, 0) the
    // cross product is (0, 0, 1), so `up` (0, 0, 1) gives pi/2 and (0, 0, -1) gives -pi/2. A side
    // of exactly 0 keeps the angle positive, as with opposite vectors (pi) or a zero `up`. If the
    // receiver or `dir` is zero the angle is NaN and is returned as such.
    const double angle = angle_between(a, b);
    // The side is taken on unit vectors, as the angle is, so that large components do not overflow.
    return dot(cross(normalized(a, 3), normalized(b, 3)), normalized(u, 3), 3) < 0 ? -angle : angle;
}
double si_entry_361B67C0_call_001_AngleBetween(void* h, VariantArg* dir) {
    // Without an `up` there is no side to take, so the answer stays within 0 to pi and is the same
    // with the two vectors swapped. The helper limits the cosine to -1..1 first, because a rounded
    // value just above 1 would make acos answer NaN for parallel vectors.
    return compared(quorvel_adapters::kVector3, "call_001_AngleBetween", h, dir, kVector3, angle_between);
}
double si_entry_361B67C0_call_000_Dot(void* h, VariantArg* rhs) {
    return compared(quorvel_adapters::kVector3, "call_000_Dot", h, rhs, kVector3,
                    [](const Values& a, const Values& b) { return dot(a, b, 3); });
}
void* si_entry_361B67C0_call_000_Normalize(void* h) {
    return derived(quorvel_adapters::kVector3, "call_000_Normalize", h, kVector3, kVector3,
                   [](const Values& v) { return normalized(v, 3); });
}
void* si_entry_361B67C0_call_000_Sin(void* h) {
    // Each component is taken as an angle in radians, independently of the others.
    return derived(quorvel_adapters::kVector3, "call_000_Sin", h, kVector3, kVector3,
                   [](const Values& v) { return componentwise(v, std::sin); });
}
void* si_entry_361B67C0_call_000_Cos(void* h) {
    // The cosine of zero is 1, so the zero vector yields (1, 1, 1).
    return derived(quorvel_adapters::kVector3, "call_000_Cos", h, kVector3, kVector3,
                   [](const Values& v) { return componentwise(v, std::cos); });
}
void* si_entry_361B67C0_call_000_Cross(void* h, VariantArg* rhs) {
    // The receiver is the left operand, and the order matters: (1, 0, 0) with (0, 1, 0) gives (0,
    // 0, 1), while the reverse gives (0, 0, -1).
    return combined(quorvel_adapters::kVector3, "call_000_Cross", h, kVector3, rhs, kVector3, kVector3, cross);
}
void si_entry_361B67C0_call_000_Set(void* h, double x, double y, double z) {
    // Changes the receiver in place, unlike Normalize, Sin, Cos and Cross, which answer new
    // vectors.
    assign<3>(quorvel_adapters::kVector3, "call_000_Set", h, kVector3, {x, y, z});
}
int32_t si_entry_361B67C0_call_000_CompareTo(void* h, VariantArg* other) {
    return compared(quorvel_adapters::kVector3, "call_000_CompareTo", h, other, kVector3,
                    [](const Values& a, const Values& b) { return compare(a, b, 3); });
}
double si_entry_361B67C0_get_Length2(void* h) {
    // The squared length is the plain sum of squares, without the scaling that Length uses. For
    // (1e200, 0, 0) the square exceeds the range of a double and the result is infinity, while
    // Length still answers 1e200.
    return measured(quorvel_adapters::kVector3, "get_Length2", h, kVector3, [](const Values& v) { return dot(v, v, 3); });
}
double si_entry_361B67C0_get_Length(void* h) {
    return measured(quorvel_adapters::kVector3, "get_Length", h, kVector3, [](const Values& v) { return length(v, 3); });
}
void* si_entry_361B67C0_getsa_Origin() {
    // A new vector is made on every call, here and in the constants below, so changing one through
    // Set does not alter what the next call answers.
    return made(quorvel_adapters::kVector3, "getsa_Origin", kVector3, [] { return Values{}; });
}
void* si_entry_361B67C0_getsa_UnitScale() {
    return made(quorvel_adapters::kVector3, "getsa_UnitScale", kVector3, [] { return Values{1, 1, 1}; });
}
void* si_entry_361B67C0_getsa_XAxis() {
    return made(quorvel_adapters::kVector3, "getsa_XAxis", kVector3, [] { return Values{1, 0, 0}; });
}
void* si_entry_361B67C0_getsa_YAxis() {
    return made(quorvel_adapters::kVector3, "getsa_YAxis", kVector3, [] { return Values{0, 1, 0}; });
}
void* si_entry_361B67C0_getsa_ZAxis() {
    return made(quorvel_adapters::kVector3, "getsa_ZAxis", kVector3, [] { return Values{0, 0, 1}; });
}

// ---- Vector4 ------------------------------------------------------------------------------------

void* si_entry_29B75A02_ctor_000_Vector4(const ShlColorObject* color) {
    // All four channels are kept, alpha becoming the last component: (255, 0, 0, 51) gives (1, 0,
    // 0, 0.2).
    return made(quorvel_adapters::kVector4, "ctor_000_Vector4", kVector4, [&] { return color_values(*color); });
}
void* si_entry_29B75A02_ctor_001_Vector4(VariantArg* vec, double w) {
    return derived(quorvel_adapters::kVector4, "ctor_001_Vector4", vec, kVector3, kVector4,
                   [&](const Values& v) { return first(v, 3, w); });
}
void* si_entry_29B75A02_ctor_002_Vector4(VariantArg* vec) {
    // The last component defaults to 1, which in homogeneous coordinates marks a point, so that a
    // translation matrix moves it; with 0 it would not.
    return derived(quorvel_adapters::kVector4, "ctor_002_Vector4", vec, kVector3, kVector4,
                   [](const Values& v) { return first(v, 3, 1); });
}
void* si_entry_29B75A02_ctor_003_Vector4(VariantArg* vec) {
    return derived(quorvel_adapters::kVector4, "ctor_003_Vector4", vec, kFVector4, kVector4, [](const Values& v) { return v; });
}
void* si_entry_29B75A02_ctor_004_Vector4(double x, double y, double z) {
    return made(quorvel_adapters::kVector4, "ctor_004_Vector4", kVector4, [&] { return Values{x, y, z, 1}; });
}
void* si_entry_29B75A02_ctor_005_Vector4(double x, double y, double z, double w) {
    return made(quorvel_adapters::kVector4, "ctor_005_Vector4", kVector4, [&] { return Values{x, y, z, w}; });
}
void* si_entry_29B75A02_ctor_006_Vector4() {
    // Everything is zero here, the last component included, unlike the constructors from three
    // components, which set it to 1.
    return made(quorvel_adapters::kVector4, "ctor_006_Vector4", kVector4, [] { return Values{}; });
}
void si_entry_29B75A02_call_000_Set(void* h, double x, double y, double z) {
    // Only the first three components are replaced and the fourth keeps its value: (1, 2, 3, 9)
    // set to 4, 5, 6 becomes (4, 5, 6, 9). The three-number constructor would give 1 there
    // instead.
    assign<3>(quorvel_adapters::kVector4, "call_000_Set", h, kVector4, {x, y, z});
}
void si_entry_29B75A02_call_001_Set(void* h, double x, double y, double z, double w) {
    // Although all four components are replaced, `assign` still reads the receiver first, so a
    // receiver that cannot be read is not written.
    assign<4>(quorvel_adapters::kVector4, "call_001_Set", h, kVector4, {x, y, z, w});
}
int32_t si_entry_29B75A02_call_000_CompareTo(void* h, VariantArg* other) {
    // The fourth component takes part too, and decides only when the first three tie.
    return compared(quorvel_adapters::kVector4, "call_000_CompareTo", h, other, kVector4,
                    [](const Values& a, const Values& b) { return compare(a, b, 4); });
}

// ---- FVector2, FVector3, FVector4 ----------------------------------------------------------------

void* si_entry_F91C323A_ctor_000_FVector2(float x, float y) {
    // Values holds doubles, and widening a float to double is exact, so the braced list accepts
    // the floats without a cast.
    return made(quorvel_adapters::kFVector2, "ctor_000_FVector2", kFVector2, [&] { return Values{x, y}; });
}
void* si_entry_F91C323A_ctor_001_FVector2(VariantArg* vec) {
    // The components are handed on as doubles with no rounding in this step; fitting them to the
    // target shape is left to `make`.
    return derived(quorvel_adapters::kFVector2, "ctor_001_FVector2", vec, kVector2, kFVector2, [](const Values& v) { return v; });
}
void* si_entry_F91C323A_ctor_002_FVector2() {
    return made(quorvel_adapters::kFVector2, "ctor_002_FVector2", kFVector2, [] { return Values{}; });
}
bool si_entry_F91C323A_call_000_Equals(void* h, VariantArg* rhs) {
    return compared(quorvel_adapters::kFVector2, "call_000_Equals", h, rhs, kFVector2,
                    [](const Values& a, const Values& b) { return same(a, b, 2); });
}
void* si_entry_90A22F14_ctor_000_FVector3(float x, float y, float z) {
    return made(quorvel_adapters::kFVector3, "ctor_000_FVector3", kFVector3, [&] { return Values{x, y, z}; });
}
void* si_entry_90A22F14_ctor_001_FVector3(VariantArg* vec) {
    return derived(quorvel_adapters::kFVector3, "ctor_001_FVector3", vec, kVector3, kFVector3, [](const Values& v) { return v; });
}
void* si_entry_90A22F14_ctor_002_FVector3(VariantArg* vec) {
    return derived(quorvel_adapters::kFVector3, "ctor_002_FVector3", vec, kVector4, kFVector3,
                   [](const Values& v) { return first(v, 3); });
}
void* si_entry_90A22F14_ctor_003_FVector3() {
    return made(quorvel_adapters::kFVector3, "ctor_003_FVector3", kFVector3, [] { return Values{}; });
}
void* si_entry_90A22F14_call_000_Normalize(void* h) {
    // The length and the division are computed in double, as for Vector3, and only the result is
    // made into the FVector3 shape.
    return derived(quorvel_adapters::kFVector3, "call_000_Normalize", h, kFVector3, kFVector3,
                   [](const Values& v) { return normalized(v, 3); });
}
void* si_entry_90A22F14_call_000_Cross(void* h, VariantArg* rhs) {
    return combined(quorvel_adapters::kFVector3, "call_000_Cross", h, kFVector3, rhs, kFVector3, kFVector3, cross);
}
void* si_entry_90A22F14_getsa_Zero() {
    return made(quorvel_adapters::kFVector3, "getsa_Zero", kFVector3, [] { return Values{}; });
}
void* si_entry_90A22F14_getsa_UnitScale() {
    return made(quorvel_adapters::kFVector3, "getsa_UnitScale", kFVector3, [] { return Values{1, 1, 1}; });
}
void* si_entry_6FFB401E_ctor_000_FVector4(float x, float y, float z, float w) {
    return made(quorvel_adapters::kFVector4, "ctor_000_FVector4", kFVector4, [&] { return Values{x, y, z, w}; });
}
void* si_entry_6FFB401E_ctor_001_FVector4(float x, float y, float z) {
    return made(quorvel_adapters::kFVector4, "ctor_001_FVector4", kFVector4, [&] { return Values{x, y, z, 1}; });
}
void* si_entry_6FFB401E_ctor_002_FVector4(VariantArg* vec) {
    return derived(quorvel_adapters::kFVector4, "ctor_002_FVector4", vec, kVector4, kFVector4, [](const Values& v) { return v; });
}
void* si_entry_6FFB401E_ctor_003_FVector4(VariantArg* vec) {
    return derived(quorvel_adapters::kFVector4, "ctor_003_FVector4", vec, kVector3, kFVector4,
                   [](const Values& v) { return first(v, 3, 1); });
}
void* si_entry_6FFB401E_ctor_004_FVector4(VariantArg* vec, float w) {
    // `w` is captured by reference, which holds because `derived` runs the lambda before this
    // entry returns.
    return derived(quorvel_adapters::kFVector4, "ctor_004_FVector4", vec, kVector3, kFVector4,
                   [&](const Values& v) { return first(v, 3, w); });
}
void* si_entry_6FFB401E_ctor_005_FVector4() {
    return made(quorvel_adapters::kFVector4, "ctor_005_FVector4", kFVector4, [] { return Values{}; });
}
