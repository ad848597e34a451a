// The transform builder keeps its matrix in its store as a Matrix4 does (rotation_math.hpp: row
// vectors, a product A B applies A first) and its compose order in the generated property. Each
// step makes a step matrix S and composes it: with the order 0 (append) the step applies after
// what is there (M = M S), with 1 (prepend) before it (M = S M). append and prepend compose their
// matrix so whatever the order, compose by the order. Euler rotations with a rotation order (0
// XYZ, 1 XZY, 2 YZX, 3 YXZ, 4 ZXY, 5 ZYX) turn about the first axis first; a quaternion is
// normalised first. rearrange sends the x, y and z axes to the axes it names (0 x, 1 y, 2 z),
// which must differ. A chaining step answers a new handle to the same builder. Each definition
// replaces the generated entry of the same name.
#include <numbers>

#include "generic.hpp"
#include "handles.hpp"
#include "managed_exception.hpp"
#include "quorvel_adapter_names.hpp"
#include "rotation_math.hpp"
#include "trace.hpp"
#include "utilities_entries.hpp"

using namespace quorvel_standin;
using si::interop::call_fails;

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

// The rotation by `angle` radians about the axis.
Values axis_rotation(double angle, const Values& axis) { return to_matrix(from_angle_axis(angle, axis)); }

// The axes of each rotation order, first turned about first.
constexpr int kOrders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 2, 0}, {1, 0, 2}, {2, 0, 1}, {2, 1, 0}};

Values euler(const Values& angles, int order) {
    Values r = kIdentityMatrix;
    for (const int axis : kOrders[order]) {
        Values unit{};
        unit[axis] = 1;
        r = product(r, axis_rotation(angles[axis], unit));
    }
    return r;
}

void* new_builder(const Values& m, int32_t order) {
    si::interop::OwnedHandle handle(si::generic::construct("Brevon.Quorvel.Utilities.TransformBuilder"));
    write(handle.get(), kMatrix4, m);
    si::generic::set_scalar<int32_t>(handle.get(), "ComposeOrder", order);
    return handle.release();
}

// Composes the step into the builder's matrix (`order`: 0 after, 1 before, -1 by the builder's own
// order); answers a new handle to the builder, or nullptr after raising.
void* compose_step(void* self, const Values& step, int order = -1) {
    Values m{};
    if (!read(self, kMatrix4, &m)) return nullptr;
    if (order < 0) order = si::generic::get_scalar<int32_t>(self, "ComposeOrder", 0) == 1 ? 1 : 0;
    write(self, kMatrix4, order == 0 ? product(m, step) : product(step, m));
    return si::interop::new_handle(si::interop::resolve(self));
}

// A step that answers nothing composes all the same and drops the handle.
void compose_only(void* self, const Values& step) {
    if (void* handle = compose_step(self, step)) si::interop::free_handle(handle);
}

// The step made by `f` from a value argument of `shape`, composed; nullptr after raising.
template <class F>
void* compose_from(const char* entry, void* self, const VariantArg* argument, const Shape& shape, F f) {
    Values v{};
    if (call_fails(quorvel_adapters::kTransformBuilder, entry) || !read(argument, shape, &v)) return nullptr;
    return compose_step(self, f(v));
}

// A rotation by Euler angles (in units of `unit` radians) in a rotation order.
void rotate_euler(const char* entry, void* self, const VariantArg* rot, int32_t order, double unit) {
    Values angles{};
    if (call_fails(quorvel_adapters::kTransformBuilder, entry) || !read(rot, kVector3, &angles)) return;
    if (order < 0 || order > 5) {
        si::interop::raise("System.ArgumentOutOfRangeException",
                           "Specified argument was out of the range of valid values. (Parameter 'order')");
        return;
    }
    for (double& angle : angles) angle *= unit;
    compose_only(self, euler(angles, order));
}

}  // namespace

void* si_entry_5105DD2E_ctor_000_TransformBuilder(VariantArg* initial, int32_t order) {
    Values m{};
    if (call_fails(quorvel_adapters::kTransformBuilder, "ctor_000_TransformBuilder") || !read(initial, kMatrix4, &m)) return nullptr;
    return new_builder(m, order);
}
void* si_entry_5105DD2E_ctor_001_TransformBuilder(int32_t order) {
    return call_fails(quorvel_adapters::kTransformBuilder, "ctor_001_TransformBuilder") ? nullptr : new_builder(kIdentityMatrix, order);
}

void* si_entry_5105DD2E_call_000_Scale(void* self, double s) {
    return call_fails(quorvel_adapters::kTransformBuilder, "call_000_Scale") ? nullptr : compose_step(self, scaling(s, s, s));
}
void* si_entry_5105DD2E_call_001_Scale(void* self, double x, double y, double z) {
    return call_fails(quorvel_adapters::kTransformBuilder, "call_001_Scale") ? nullptr : compose_step(self, scaling(x, y, z));
}
void* si_entry_5105DD2E_call_002_Scale(void* self, VariantArg* s) {
    return compose_from("call_002_Scale", self, s, kVector3, [](const Values& v) { return scaling(v[0], v[1], v[2]); });
}

void* si_entry_5105DD2E_call_000_RotateDegree(void* self, double angle, VariantArg* axis) {
    return compose_from("call_000_RotateDegree", self, axis, kVector3,
                        [&](const Values& v) { return axis_rotation(angle * kDegree, v); });
}
void si_entry_5105DD2E_call_001_RotateDegree(void* self, VariantArg* rot, int32_t order) {
    rotate_euler("call_001_RotateDegree", self, rot, order, kDegree);
}
void* si_entry_5105DD2E_call_000_RotateRadian(void* self, double angle, VariantArg* axis) {
    return compose_from("call_000_RotateRadian", self, axis, kVector3,
                        [&](const Values& v) { return axis_rotation(angle, v); });
}
void si_entry_5105DD2E_call_001_RotateRadian(void* self, VariantArg* rot, int32_t order) {
    rotate_euler("call_001_RotateRadian", self, rot, order, 1.0);
}
void* si_entry_5105DD2E_call_000_RotateEulerRadian(void* self, double x, double y, double z) {
    return call_fails(quorvel_adapters::kTransformBuilder, "call_000_RotateEulerRadian") ? nullptr : compose_step(self, euler({x, y, z}, 0));
}
void* si_entry_5105DD2E_call_001_RotateEulerRadian(void* self, VariantArg* r) {
    return compose_from("call_001_RotateEulerRadian", self, r, kVector3, [](const Values& v) { return euler(v, 0); });
}
void* si_entry_5105DD2E_call_000_RotateEulerDegree(void* self, double x, double y, double z) {
    if (call_fails(quorvel_adapters::kTransformBuilder, "call_000_RotateEulerDegree")) return nullptr;
    return compose_step(self, euler({x * kDegree, y * kDegree, z * kDegree}, 0));
}

void* si_entry_5105DD2E_call_000_Translate(void* self, double x, double y, double z) {
    return call_fails(quorvel_adapters::kTransformBuilder, "call_000_Translate") ? nullptr : compose_step(self, translation_matrix(x, y, z));
}
void* si_entry_5105DD2E_call_001_Translate(void* self, VariantArg* v) {
    return compose_from("call_001_Translate", self, v, kVector3,
                        [](const Values& t) { return translation_matrix(t[0], t[1], t[2]); });
}

void si_entry_5105DD2E_call_000_Compose(void* self, VariantArg* m) {
    Values step{};
    if (!call_fails(quorvel_adapters::kTransformBuilder, "call_000_Compose") && read(m, kMatrix4, &step)) compose_only(self, step);
}
void* si_entry_5105DD2E_call_000_Append(void* self, VariantArg* m) {
    Values step{};
    if (call_fails(quorvel_adapters::kTransformBuilder, "call_000_Append") || !read(m, kMatrix4, &step)) return nullptr;
    return compose_step(self, step, 0);
}
void* si_entry_5105DD2E_call_000_Prepend(void* self, VariantArg* m) {
    Values step{};
    if (call_fails(quorvel_adapters::kTransformBuilder, "call_000_Prepend") || !read(m, kMatrix4, &step)) return nullptr;
    return compose_step(self, step, 1);
}

void* si_entry_5105DD2E_call_000_Rearrange(void* self, int32_t new_x, int32_t new_y, int32_t new_z) {
    if (call_fails(quorvel_adapters::kTransformBuilder, "call_000_Rearrange")) return nullptr;
    const int32_t axes[] = {new_x, new_y, new_z};
    bool valid = true;
    for (int i = 0; i < 3; ++i) valid = valid && axes[i] >= 0 && axes[i] <= 2 && axes[i] != axes[(i + 1) % 3];
    if (!valid) {
        si::interop::raise("System.ArgumentException", "The three axes must be distinct axes.");
        return nullptr;
    }
    Values step{};
    step[15] = 1;
    for (int row = 0; row < 3; ++row) step[row * 4 + axes[row]] = 1;
    return compose_step(self, step);
}

void* si_entry_5105DD2E_call_000_Rotate(void* self, VariantArg* q) {
    return compose_from("call_000_Rotate", self, q, kQuaternion,
                        [](const Values& v) { return to_matrix(normalized(v, 4)); });
}

void si_entry_5105DD2E_call_000_Reset(void* self) {
    if (!call_fails(quorvel_adapters::kTransformBuilder, "call_000_Reset")) write(self, kMatrix4, kIdentityMatrix);
}

void* si_entry_5105DD2E_get_Matrix(void* self) {
    Values m{};
    if (call_fails(quorvel_adapters::kTransformBuilder, "get_Matrix") || !read(self, kMatrix4, &m)) return nullptr;
    return make(kMatrix4, m);
}
void si_entry_5105DD2E_set_Matrix(void* self, VariantArg* value) {
    Values m{};
    if (!call_fails(quorvel_adapters::kTransformBuilder, "set_Matrix") && read(value, kMatrix4, &m)) write(self, kMatrix4, m);
}
