// Quaternions and 4x4 matrices of the utilities namespace. A matrix keeps its elements row by row
// (m00 to m33) and transforms row vectors, v' = v M, so its translation is its last row and a
// product A B applies A first. A quaternion (w, x, y, z) rotates by the right-hand rule; Euler
// angles (radians) turn about X, then Y, then Z. Each definition replaces the generated entry of
// the same name.
#include <cmath>

#include "generic.hpp"
#include "matrix_math.hpp"
#include "utilities_entries.hpp"
#include "value_entries.hpp"
#include "vector_math.hpp"

using namespace quorvel_standin;

namespace {

Values transposed(const Values& m) {
    Values r{};
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) r[i * 4 + j] = m[j * 4 + i];
    }
    return r;
}

// The 3x3 minor of m without row `row` and column `column`.
double minor(const Values& m, int row, int column) {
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

double determinant(const Values& m) {
    double d = 0;
    for (int j = 0; j < 4; ++j) d += ((j % 2) ? -1 : 1) * m[j] * minor(m, 0, j);
    return d;
}

// The adjugate over the determinant: a singular matrix gives non-finite elements.
Values inverse(const Values& m) {
    const double d = determinant(m);
    Values r{};
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) r[j * 4 + i] = (((i + j) % 2) ? -1 : 1) * minor(m, i, j) / d;
    }
    return r;
}

Values conjugate(const Values& q) { return {q[0], -q[1], -q[2], -q[3]}; }

Values euler_angles(const Values& q) {
    const double w = q[0], x = q[1], y = q[2], z = q[3];
    const double s = 2 * (w * y - z * x);
    return {std::atan2(2 * (w * x + y * z), 1 - 2 * (x * x + y * y)), std::asin(s > 1 ? 1 : s < -1 ? -1 : s),
            std::atan2(2 * (w * z + x * y), 1 - 2 * (y * y + z * z))};
}

}  // namespace

// ---- Quaternion ---------------------------------------------------------------------------------

void* si_entry_44B6DF76_ctor_000_Quaternion(double w, double x, double y, double z) {
    return made(kQuaternionWrapper, "ctor_000_Quaternion", kQuaternion, [&] { return Values{w, x, y, z}; });
}
void* si_entry_44B6DF76_ctor_001_Quaternion() {
    return made(kQuaternionWrapper, "ctor_001_Quaternion", kQuaternion, [] { return Values{}; });
}
void* si_entry_44B6DF76_call_000_FromEulerAngle(double pitch, double yaw, double roll) {
    return made(kQuaternionWrapper, "call_000_FromEulerAngle", kQuaternion, [&] { return from_euler(pitch, yaw, roll); });
}
void* si_entry_44B6DF76_call_001_FromEulerAngle(VariantArg* euler) {
    return derived(kQuaternionWrapper, "call_001_FromEulerAngle", euler, kVector3, kQuaternion,
                   [](const Values& e) { return from_euler(e[0], e[1], e[2]); });
}
void* si_entry_44B6DF76_call_000_Conjugate(void* h) {
    return derived(kQuaternionWrapper, "call_000_Conjugate", h, kQuaternion, kQuaternion, conjugate);
}
void* si_entry_44B6DF76_call_000_Inverse(void* h) {
    return derived(kQuaternionWrapper, "call_000_Inverse", h, kQuaternion, kQuaternion, [](const Values& q) {
        Values r = conjugate(q);
        const double n = dot(q, q, 4);
        for (int i = 0; i < 4; ++i) r[i] /= n;
        return r;
    });
}
double si_entry_44B6DF76_call_000_Dot(void* h, VariantArg* other) {
    return compared(kQuaternionWrapper, "call_000_Dot", h, other, kQuaternion,
                    [](const Values& a, const Values& b) { return dot(a, b, 4); });
}
void* si_entry_44B6DF76_call_000_EulerAngles(void* h) {
    return derived(kQuaternionWrapper, "call_000_EulerAngles", h, kQuaternion, kVector3, euler_angles);
}
void* si_entry_44B6DF76_call_000_Normalize(void* h) {
    return derived(kQuaternionWrapper, "call_000_Normalize", h, kQuaternion, kQuaternion,
                   [](const Values& q) { return normalized(q, 4); });
}
void* si_entry_44B6DF76_call_000_Concat(void* h, VariantArg* rhs) {
    return combined(kQuaternionWrapper, "call_000_Concat", h, kQuaternion, rhs, kQuaternion, kQuaternion, concat);
}
void* si_entry_44B6DF76_call_000_FromAngleAxis(double angle, VariantArg* axis) {
    return derived(kQuaternionWrapper, "call_000_FromAngleAxis", axis, kVector3, kQuaternion,
                   [&](const Values& a) { return from_angle_axis(angle, a); });
}
void* si_entry_44B6DF76_call_000_ToMatrix(void* h) {
    return derived(kQuaternionWrapper, "call_000_ToMatrix", h, kQuaternion, kMatrix4,
                   [](const Values& q) { return to_matrix(normalized(q, 4)); });
}
double si_entry_44B6DF76_get_Length(void* h) {
    return measured(kQuaternionWrapper, "get_Length", h, kQuaternion, [](const Values& q) { return length(q, 4); });
}
void* si_entry_44B6DF76_getsa_Identity() {
    return made(kQuaternionWrapper, "getsa_Identity", kQuaternion, [] { return Values{1, 0, 0, 0}; });
}

// ---- Matrix4 and FMatrix4 -------------------------------------------------------------------------

void* si_entry_FB77D528_ctor_001_Matrix4(double m00, double m01, double m02, double m03, double m10,
                                         double m11, double m12, double m13, double m20, double m21,
                                         double m22, double m23, double m30, double m31, double m32,
                                         double m33) {
    return made(kMatrix4Wrapper, "ctor_001_Matrix4", kMatrix4, [&] {
        return Values{m00, m01, m02, m03, m10, m11, m12, m13, m20, m21, m22, m23, m30, m31, m32, m33};
    });
}
void* si_entry_FB77D528_ctor_002_Matrix4(VariantArg* m) {
    return derived(kMatrix4Wrapper, "ctor_002_Matrix4", m, kFMatrix4, kMatrix4, [](const Values& v) { return v; });
}
void* si_entry_FB77D528_ctor_004_Matrix4() {
    return made(kMatrix4Wrapper, "ctor_004_Matrix4", kMatrix4, [] { return Values{}; });
}
void* si_entry_FB77D528_call_001_Translate(double x, double y, double z) {
    return made(kMatrix4Wrapper, "call_001_Translate", kMatrix4, [&] { return translation(x, y, z); });
}
void* si_entry_FB77D528_call_000_Translate(VariantArg* t) {
    return derived(kMatrix4Wrapper, "call_000_Translate", t, kVector3, kMatrix4,
                   [](const Values& v) { return translation(v[0], v[1], v[2]); });
}
void* si_entry_FB77D528_call_000_Scale(VariantArg* s) {
    return derived(kMatrix4Wrapper, "call_000_Scale", s, kVector3, kMatrix4,
                   [](const Values& v) { return scaling(v[0], v[1], v[2]); });
}
void* si_entry_FB77D528_call_001_Scale(double s) {
    return made(kMatrix4Wrapper, "call_001_Scale", kMatrix4, [&] { return scaling(s, s, s); });
}
void* si_entry_FB77D528_call_002_Scale(double x, double y, double z) {
    return made(kMatrix4Wrapper, "call_002_Scale", kMatrix4, [&] { return scaling(x, y, z); });
}
void* si_entry_FB77D528_call_001_RotateFromEuler(double x, double y, double z) {
    return made(kMatrix4Wrapper, "call_001_RotateFromEuler", kMatrix4, [&] { return to_matrix(from_euler(x, y, z)); });
}
void* si_entry_FB77D528_call_000_RotateFromEuler(VariantArg* e) {
    return derived(kMatrix4Wrapper, "call_000_RotateFromEuler", e, kVector3, kMatrix4,
                   [](const Values& v) { return to_matrix(from_euler(v[0], v[1], v[2])); });
}
void* si_entry_FB77D528_call_000_Rotate(double angle, VariantArg* axis) {
    return derived(kMatrix4Wrapper, "call_000_Rotate", axis, kVector3, kMatrix4,
                   [&](const Values& a) { return to_matrix(from_angle_axis(angle, a)); });
}
void* si_entry_FB77D528_call_001_Rotate(VariantArg* q) {
    return derived(kMatrix4Wrapper, "call_001_Rotate", q, kQuaternion, kMatrix4,
                   [](const Values& v) { return to_matrix(normalized(v, 4)); });
}
void* si_entry_FB77D528_call_000_Concatenate(void* h, VariantArg* m2) {
    return combined(kMatrix4Wrapper, "call_000_Concatenate", h, kMatrix4, m2, kMatrix4, kMatrix4, product);
}
void* si_entry_FB77D528_call_000_Transpose(void* h) {
    return derived(kMatrix4Wrapper, "call_000_Transpose", h, kMatrix4, kMatrix4, transposed);
}
void* si_entry_FB77D528_call_000_Inverse(void* h) {
    return derived(kMatrix4Wrapper, "call_000_Inverse", h, kMatrix4, kMatrix4, inverse);
}
double si_entry_FB77D528_get_Determinant(void* h) {
    return measured(kMatrix4Wrapper, "get_Determinant", h, kMatrix4, determinant);
}
void* si_entry_FB77D528_getsa_Identity() {
    return made(kMatrix4Wrapper, "getsa_Identity", kMatrix4, [] { return kIdentityMatrix; });
}
void* si_entry_1D2EF32E_ctor_001_FMatrix4(VariantArg* m) {
    return derived(kFMatrix4Wrapper, "ctor_001_FMatrix4", m, kMatrix4, kFMatrix4, [](const Values& v) { return v; });
}
void* si_entry_1D2EF32E_ctor_003_FMatrix4() {
    return made(kFMatrix4Wrapper, "ctor_003_FMatrix4", kFMatrix4, [] { return Values{}; });
}
void* si_entry_1D2EF32E_call_000_Concatenate(void* h, VariantArg* m2) {
    return combined(kFMatrix4Wrapper, "call_000_Concatenate", h, kFMatrix4, m2, kFMatrix4, kFMatrix4, product);
}
void* si_entry_1D2EF32E_call_000_Transpose(void* h) {
    return derived(kFMatrix4Wrapper, "call_000_Transpose", h, kFMatrix4, kFMatrix4, transposed);
}
void* si_entry_1D2EF32E_call_000_Inverse(void* h) {
    return derived(kFMatrix4Wrapper, "call_000_Inverse", h, kFMatrix4, kFMatrix4, inverse);
}
void* si_entry_1D2EF32E_getsa_Identity() {
    return made(kFMatrix4Wrapper, "getsa_Identity", kFMatrix4, [] { return kIdentityMatrix; });
}
