// The entries of the quaternions and 4x4 matrices of the utilities namespace (their arithmetic is
// in rotation_math.hpp). Each definition replaces the generated entry of the same name.
#include <algorithm>
#include <cmath>
#include <vector>

#include "generic.hpp"
#include "generic_items.hpp"
#include "managed_exception.hpp"
#include "quorvel_adapter_names.hpp"
#include "quorvel_generic_forms.hpp"
#include "rotation_math.hpp"
#include "utilities_entries.hpp"
#include "value_entries.hpp"

using namespace quorvel_standin;

// ---- Quaternion ---------------------------------------------------------------------------------

void* si_entry_44B6DF76_ctor_000_Quaternion(double w, double x, double y, double z) {
    // The components are stored as given, w first and with no normalizing, so a quaternion of any
    // length can exist. The entries that need unit length, such as ToMatrix, normalize for
    // themselves.
    return made(quorvel_adapters::kQuaternion, "ctor_000_Quaternion", kQuaternion, [&] { return Values{w, x, y, z}; });
}
void* si_entry_44B6DF76_ctor_001_Quaternion() {
    // All four components are zero here, w included. That is not the identity rotation, which
    // getsa_Identity builds with w = 1.
    return made(quorvel_adapters::kQuaternion, "ctor_001_Quaternion", kQuaternion, [] { return Values{}; });
}
void* si_entry_44B6DF76_call_000_FromEulerAngle(double pitch, double yaw, double roll) {
    // Pitch turns about X, yaw about Y and roll about Z, in radians and in that order. A pitch of
    // pi/2 alone gives about (0.7071, 0.7071, 0, 0), the cosine and sine of half the angle.
    return made(quorvel_adapters::kQuaternion, "call_000_FromEulerAngle", kQuaternion, [&] { return from_euler(pitch, yaw, roll); });
}
void* si_entry_44B6DF76_call_001_FromEulerAngle(VariantArg* euler) {
    return derived(quorvel_adapters::kQuaternion, "call_001_FromEulerAngle", euler, kVector3, kQuaternion,
                   [](const Values& e) { return from_euler(e[0], e[1], e[2]); });
}
void* si_entry_44B6DF76_call_000_Conjugate(void* h) {
    // Negating x, y and z undoes the rotation, but the product with the original is the identity
    // only at unit length. Inverse also divides by the squared length.
    return derived(quorvel_adapters::kQuaternion, "call_000_Conjugate", h, kQuaternion, kQuaternion, conjugate);
}
void* si_entry_44B6DF76_call_000_Inverse(void* h) {
    return derived(quorvel_adapters::kQuaternion, "call_000_Inverse", h, kQuaternion, kQuaternion, [](const Values& q) {
        // The conjugate over the squared length, both taken from the components scaled as for
        // the length (vector_math.hpp) and divided by the length twice, so that neither overflows
        // nor underflows for components near the ends of the double range; the power of two the
        // components were scaled by is taken out last.
        const ScaledVector s = scaled_vector(q, 4);
        Values r = conjugate(s.components);
        // The scaled components carry one factor 2^-e and the squared scaled length two, so -e is
        // the power left to apply. For (0, 0, 3, 4) scaled by 2^-2 to (0, 0, 0.75, 1), the length
        // is 1.25, and -0.75 / 1.25 / 1.25 = -0.48 becomes -0.12, which is -3 / 25.
        for (int i = 0; i < 4; ++i) r[i] = std::ldexp(r[i] / s.length / s.length, -s.exponent);
        return r;
    });
}
double si_entry_44B6DF76_call_000_Dot(void* h, VariantArg* other) {
    // A quaternion and its negation are the same rotation, so for unit values both 1 and -1 mean
    // equal rotations.
    return compared(quorvel_adapters::kQuaternion, "call_000_Dot", h, other, kQuaternion,
                    [](const Values& a, const Values& b) { return dot(a, b, 4); });
}
void* si_entry_44B6DF76_call_000_EulerAngles(void* h) {
    // The angles come back as X, Y, Z, the order FromEulerAngle takes. The formulas assume unit
    // length and get the components as stored.
    return derived(quorvel_adapters::kQuaternion, "call_000_EulerAngles", h, kQuaternion, kVector3, euler_angles);
}
void* si_entry_44B6DF76_call_000_Normalize(void* h) {
    return derived(quorvel_adapters::kQuaternion, "call_000_Normalize", h, kQuaternion, kQuaternion,
                   [](const Values& q) { return normalized(q, 4); });
}
void* si_entry_44B6DF76_call_000_Concat(void* h, VariantArg* rhs) {
    // The Hamilton product applies rhs first and then h. Matrix4 Concatenate works the other way
    // round, applying h first, so the operands must be swapped when moving between the two forms.
    return combined(quorvel_adapters::kQuaternion, "call_000_Concat", h, kQuaternion, rhs, kQuaternion, kQuaternion, concat);
}
void* si_entry_44B6DF76_call_000_FromAngleAxis(double angle, VariantArg* axis) {
    // The axis is normalized on the way, so only its direction counts: pi about (0, 0, 2) gives
    // about (0, 0, 0, 1).
    return derived(quorvel_adapters::kQuaternion, "call_000_FromAngleAxis", axis, kVector3, kQuaternion,
                   [&](const Values& a) { return from_angle_axis(angle, a); });
}
void* si_entry_44B6DF76_call_000_FromRotation(VariantArg* orig, VariantArg* dest) {
    // The dot and cross products form (1 + d, c), which normalizes to the half-angle quaternion
    // without any trigonometry. From (1, 0, 0) to (0, 1, 0), d is 0 and c is (0, 0, 1), so the
    // result is (0.7071, 0, 0, 0.7071), a quarter turn about Z.
    return combined(quorvel_adapters::kQuaternion, "call_000_FromRotation", orig, kVector3, dest, kVector3, kQuaternion,
                    rotation_between);
}
void* si_entry_44B6DF76_call_000_Interpolate(float t, VariantArg* from, VariantArg* to) {
    // Here t is not clamped, so values outside 0 to 1 extrapolate. Halfway from the identity to a
    // quarter turn about Z, the angle between them is pi/4 and both weights are about 0.5412,
    // giving (0.9239, 0, 0, 0.3827), an eighth turn.
    return combined(quorvel_adapters::kQuaternion, "call_000_Interpolate", from, kQuaternion, to, kQuaternion, kQuaternion,
                    [&](const Values& a, const Values& b) { return slerp(t, a, b); });
}
void* si_entry_44B6DF76_call_000_ToMatrix(void* h) {
    // The matrix formula holds only for unit length. For (0, 0, 0, 2) it would put 1 - 2 * 4 = -7
    // on the diagonal, where the normalized value gives the -1 of a half turn.
    return derived(quorvel_adapters::kQuaternion, "call_000_ToMatrix", h, kQuaternion, kMatrix4,
                   [](const Values& q) { return to_matrix(normalized(q, 4)); });
}
double si_entry_44B6DF76_get_Length(void* h) {
    return measured(quorvel_adapters::kQuaternion, "get_Length", h, kQuaternion, [](const Values& q) { return length(q, 4); });
}
void* si_entry_44B6DF76_getsa_Identity() {
    return made(quorvel_adapters::kQuaternion, "getsa_Identity", kQuaternion, [] { return Values{1, 0, 0, 0}; });
}

// ---- Matrix4 and FMatrix4 -------------------------------------------------------------------------

namespace {

// A matrix of four row vectors of `row` values; null after raising.
void* from_rows(const char* wrapper, const char* entry, const Shape& row, const Shape& result,
                const VariantArg* const (&rows)[4]) {
    // The fault control comes before any row is read, so a call told to fail does not touch its
    // arguments.
    if (si::interop::call_fails(wrapper, entry)) return nullptr;
    Values m{};
    for (int i = 0; i < 4; ++i) {
        Values v{};
        // The first row that cannot be read ends the call before a result is made, so no partly
        // filled matrix gets out.
        if (!read(rows[i], row, &v)) return nullptr;
        // Argument i fills elements 4i to 4i + 3, which makes the fourth argument the translation
        // row, m[12] to m[15].
        for (int j = 0; j < 4; ++j) m[i * 4 + j] = v[j];
    }
    return make(result, m);
}

}  // namespace

void* si_entry_FB77D528_ctor_000_Matrix4(VariantArg* r0, VariantArg* r1, VariantArg* r2, VariantArg* r3) {
    return from_rows(quorvel_adapters::kMatrix4, "ctor_000_Matrix4", kVector4, kMatrix4, {r0, r1, r2, r3});
}
void* si_entry_FB77D528_ctor_001_Matrix4(double m00, double m01, double m02, double m03, double m10,
                                         double m11, double m12, double m13, double m20, double m21,
                                         double m22, double m23, double m30, double m31, double m32,
                                         double m33) {
    return made(quorvel_adapters::kMatrix4, "ctor_001_Matrix4", kMatrix4, [&] {
        return Values{m00, m01, m02, m03, m10, m11, m12, m13, m20, m21, m22, m23, m30, m31, m32, m33};
    });
}
void* si_entry_FB77D528_ctor_002_Matrix4(VariantArg* m) {
    // The elements pass through unchanged; the conversion lies entirely in the two shapes, one for
    // reading and one for making.
    return derived(quorvel_adapters::kMatrix4, "ctor_002_Matrix4", m, kFMatrix4, kMatrix4, [](const Values& v) { return v; });
}
// The sixteen elements in the order m00, m01, ..., m33.
void* si_entry_FB77D528_ctor_003_Matrix4(VariantArg* elements) {
    if (si::interop::call_fails(quorvel_adapters::kMatrix4, "ctor_003_Matrix4")) return nullptr;
    // Null is tested before the items are read, so that it raises ArgumentNullException rather
    // than the size error below.
    if (si::generic_adapters::is_null_collection(elements)) {
        si::interop::raise_argument_null("m");
        return nullptr;
    }
    std::vector<double> items;
    if (!si::generic_adapters::read_items<brevon_forms::Form_1BA766B5>(elements, &items)) return nullptr;
    // The count must be checked before the copy, because std::copy does not check its destination:
    // more than 16 items would run past the matrix, and fewer would leave zeros at its end.
    if (items.size() != 16) {
        si::interop::raise("System.ArgumentException", "The array must hold 16 elements. (Parameter 'm')");
        return nullptr;
    }
    Values m{};
    std::copy(items.begin(), items.end(), m.begin());
    return make(kMatrix4, m);
}
void* si_entry_FB77D528_call_000_ToArray(void* h) {
    Values m{};
    if (si::interop::call_fails(quorvel_adapters::kMatrix4, "call_000_ToArray") || !read(h, kMatrix4, &m)) return nullptr;
    // The elements leave row by row, in the order the array constructor accepts, so an array from
    // here rebuilds the same matrix.
    return si::generic_adapters::new_array<brevon_forms::Form_1BA766B5>(std::vector<double>(m.begin(), m.end()));
}
// The matrix with each axis (the first three rows) scaled to unit length; a zero axis stays zero
// and the translation row is kept.
void* si_entry_FB77D528_call_000_Normalize(void* h) {
    // The lambda takes its matrix by value and edits that copy. The fourth column is left alone
    // along with the translation row.
    return derived(quorvel_adapters::kMatrix4, "call_000_Normalize", h, kMatrix4, kMatrix4, [](Values m) {
        for (int row = 0; row < 3; ++row) {
            double* axis = &m[static_cast<std::size_t>(row) * 4];
            const ScaledVector s = scaled_vector({axis[0], axis[1], axis[2]}, 3);
            // Without this test a zero axis would divide 0 by 0 and turn into NaN. The components
            // and the length share the same power of two, so it cancels: (0, 3, 4) becomes (0,
            // 0.6, 0.8).
            if (s.length > 0) {
                for (int i = 0; i < 3; ++i) axis[i] = s.components[i] / s.length;
            }
        }
        return m;
    });
}
void* si_entry_FB77D528_ctor_004_Matrix4() {
    // This is the all-zero matrix, not the identity. Its determinant is 0, so it has no inverse.
    return made(quorvel_adapters::kMatrix4, "ctor_004_Matrix4", kMatrix4, [] { return Values{}; });
}
void* si_entry_FB77D528_call_001_Translate(double x, double y, double z) {
    // The offsets go into the last row, where a row vector with w = 1 picks them up: Translate(5,
    // 6, 7) takes (1, 2, 3, 1) to (6, 8, 10, 1).
    return made(quorvel_adapters::kMatrix4, "call_001_Translate", kMatrix4, [&] { return translation_matrix(x, y, z); });
}
void* si_entry_FB77D528_call_000_Translate(VariantArg* t) {
    return derived(quorvel_adapters::kMatrix4, "call_000_Translate", t, kVector3, kMatrix4,
                   [](const Values& v) { return translation_matrix(v[0], v[1], v[2]); });
}
void* si_entry_FB77D528_call_000_Scale(VariantArg* s) {
    return derived(quorvel_adapters::kMatrix4, "call_000_Scale", s, kVector3, kMatrix4,
                   [](const Values& v) { return scaling(v[0], v[1], v[2]); });
}
void* si_entry_FB77D528_call_001_Scale(double s) {
    // Only the three axes are scaled and m33 stays 1, so a factor of 2 gives a determinant of 8,
    // not 16.
    return made(quorvel_adapters::kMatrix4, "call_001_Scale", kMatrix4, [&] { return scaling(s, s, s); });
}
void* si_entry_FB77D528_call_002_Scale(double x, double y, double z) {
    return made(quorvel_adapters::kMatrix4, "call_002_Scale", kMatrix4, [&] { return scaling(x, y, z); });
}
void* si_entry_FB77D528_call_001_RotateFromEuler(double x, double y, double z) {
    // Going through the quaternion keeps this the same rotation as FromEulerAngle. The result
    // needs no normalizing, being a product of unit quaternions. With x = pi/2, the Y axis turns
    // into the Z axis.
    return made(quorvel_adapters::kMatrix4, "call_001_RotateFromEuler", kMatrix4, [&] { return to_matrix(from_euler(x, y, z)); });
}
void* si_entry_FB77D528_call_000_RotateFromEuler(VariantArg* e) {
    return derived(quorvel_adapters::kMatrix4, "call_000_RotateFromEuler", e, kVector3, kMatrix4,
                   [](const Values& v) { return to_matrix(from_euler(v[0], v[1], v[2])); });
}
void* si_entry_FB77D528_call_000_Rotate(double angle, VariantArg* axis) {
    return derived(quorvel_adapters::kMatrix4, "call_000_Rotate", axis, kVector3, kMatrix4,
                   [&](const Values& a) { return to_matrix(from_angle_axis(angle, a)); });
}
void* si_entry_FB77D528_call_001_Rotate(VariantArg* q) {
    // A quaternion argument may have any length, so it is normalized here, unlike the ones built
    // from angles above.
    return derived(quorvel_adapters::kMatrix4, "call_001_Rotate", q, kQuaternion, kMatrix4,
                   [](const Values& v) { return to_matrix(normalized(v, 4)); });
}
void* si_entry_FB77D528_call_000_Concatenate(void* h, VariantArg* m2) {
    // The vector meets h first. With h a scale of 2 and m2 a translation of 5 along X, x = 1
    // becomes 2 and then 7; swapped, it would become 12.
    return combined(quorvel_adapters::kMatrix4, "call_000_Concatenate", h, kMatrix4, m2, kMatrix4, kMatrix4, product);
}
void* si_entry_FB77D528_call_000_Transpose(void* h) {
    return derived(quorvel_adapters::kMatrix4, "call_000_Transpose", h, kMatrix4, kMatrix4, transposed);
}
void* si_entry_FB77D528_call_000_Inverse(void* h) {
    // The determinant is not tested first. An all-zero matrix divides 0 by 0 and ends up as NaN in
    // each element.
    return derived(quorvel_adapters::kMatrix4, "call_000_Inverse", h, kMatrix4, kMatrix4, inverse);
}
// Replaces the matrix by the one of scale, then rotation (Euler angles), then translation.
void si_entry_FB77D528_call_000_SetTRS(void* h, VariantArg* translation, VariantArg* rotation, VariantArg* scale) {
    Values t{}, r{}, s{};
    // Everything is read before the write below, so a bad argument leaves the matrix as it was.
    if (si::interop::call_fails(quorvel_adapters::kMatrix4, "call_000_SetTRS") || !si::generic::check_instance(h) ||
        !read(translation, kVector3, &t) || !read(rotation, kVector3, &r) || !read(scale, kVector3, &s)) {
        return;
    }
    // This changes the matrix behind h instead of returning another. Translation comes last and is
    // therefore neither scaled nor turned: the last row is exactly (t[0], t[1], t[2], 1) for
    // finite input.
    write(h, kMatrix4, compose(t, from_euler(r[0], r[1], r[2]), s));
}
double si_entry_FB77D528_get_Determinant(void* h) {
    // A negative value means the matrix mirrors space, and 0 means that it flattens it.
    return measured(quorvel_adapters::kMatrix4, "get_Determinant", h, kMatrix4, determinant);
}
void* si_entry_FB77D528_getsa_Identity() {
    return made(quorvel_adapters::kMatrix4, "getsa_Identity", kMatrix4, [] { return kIdentityMatrix; });
}
void* si_entry_1D2EF32E_ctor_000_FMatrix4(float m00, float m01, float m02, float m03, float m10, float m11,
                                          float m12, float m13, float m20, float m21, float m22, float m23,
                                          float m30, float m31, float m32, float m33) {
    return made(quorvel_adapters::kFMatrix4, "ctor_000_FMatrix4", kFMatrix4, [&] {
        // The floats widen to double without loss, since the shared arithmetic works on doubles.
        return Values{m00, m01, m02, m03, m10, m11, m12, m13, m20, m21, m22, m23, m30, m31, m32, m33};
    });
}
void* si_entry_1D2EF32E_ctor_002_FMatrix4(VariantArg* r0, VariantArg* r1, VariantArg* r2, VariantArg* r3) {
    return from_rows(quorvel_adapters::kFMatrix4, "ctor_002_FMatrix4", kFVector4, kFMatrix4, {r0, r1, r2, r3});
}
void* si_entry_1D2EF32E_ctor_001_FMatrix4(VariantArg* m) {
    return derived(quorvel_adapters::kFMatrix4, "ctor_001_FMatrix4", m, kMatrix4, kFMatrix4, [](const Values& v) { return v; });
}
void* si_entry_1D2EF32E_ctor_003_FMatrix4() {
    return made(quorvel_adapters::kFMatrix4, "ctor_003_FMatrix4", kFMatrix4, [] { return Values{}; });
}
void* si_entry_1D2EF32E_call_000_Concatenate(void* h, VariantArg* m2) {
    return combined(quorvel_adapters::kFMatrix4, "call_000_Concatenate", h, kFMatrix4, m2, kFMatrix4, kFMatrix4, product);
}
void* si_entry_1D2EF32E_call_001_Concatenate(void* h, VariantArg* m2) {
    // The right operand is read as a Matrix4, so its elements enter the product in double
    // precision; only the result takes the FMatrix4 shape.
    return combined(quorvel_adapters::kFMatrix4, "call_001_Concatenate", h, kFMatrix4, m2, kMatrix4, kFMatrix4, product);
}
void* si_entry_1D2EF32E_call_000_Transpose(void* h) {
    return derived(quorvel_adapters::kFMatrix4, "call_000_Transpose", h, kFMatrix4, kFMatrix4, transposed);
}
void* si_entry_1D2EF32E_call_000_Inverse(void* h) {
    return derived(quorvel_adapters::kFMatrix4, "call_000_Inverse", h, kFMatrix4, kFMatrix4, inverse);
}
void* si_entry_1D2EF32E_getsa_Identity() {
    return made(quorvel_adapters::kFMatrix4, "getsa_Identity", kFMatrix4, [] { return kIdentityMatrix; });
}

// ---- Outputs by reference -----------------------------------------------------------------------
// Each handle output is also placed in its release slot. The fault control is consulted once the
// outputs are handed over, so that a failing call leaves handles behind for the member to release.

bool si_entry_FB77D528_call_000_Decompose(void* h, VariantArg*, void** translation, VariantArg*, void** scaling,
                                          VariantArg*, void** rotation, void** slots) {
    Values m{};
    // A handle that cannot be read returns before any output or slot is set.
    if (!read(h, kMatrix4, &m)) return false;
    // A failed decomposition still fills all its parts: the translation row, a zero scale and the
    // identity rotation. The handles below are therefore made in that case too, and only the
    // returned bool tells the difference.
    const Decomposition parts = decompose(m);
    // The slot order follows the output parameters: translation, scaling, rotation.
    slots[0] = *translation = make(kVector3, parts.translation);
    slots[1] = *scaling = make(kVector3, parts.scale);
    slots[2] = *rotation = make(kQuaternion, parts.rotation);
    // The fault control stands first in the condition, so it is consulted even when the
    // decomposition failed.
    return !si::interop::call_fails(quorvel_adapters::kMatrix4, "call_000_Decompose") && parts.ok;
}

void si_entry_44B6DF76_call_000_ToAngleAxis(void* h, double, double* angle, VariantArg*, void** axis, void** slots) {
    Values q{}, direction{};
    if (!read(h, kQuaternion, &q)) return;
    // The quaternion is normalized inside and the angle is written straight to the caller: (0, 0,
    // 0, 1) gives pi about (0, 0, 1).
    angle_axis(q, angle, &direction);
    slots[0] = *axis = make(kVector3, direction);
    // The result is not used, because the outputs are already set and there is nothing left to
    // skip.
    si::interop::call_fails(quorvel_adapters::kQuaternion, "call_000_ToAngleAxis");
}
