// Node placements: a node's own Transform, made on first use and kept in the node's store, and
// the GlobalTransform that combines it with the placements of the node's ancestors.
//
// A Transform keeps its parts as boxed values in its own store under their property names, so the
// generated property entries read and write them by value; the entries here derive what is not
// kept: the Euler angles from the rotation, and the transform matrix from translation, rotation and
// scale (applied scale first, translation last; pre- and post-rotation and the geometric offsets
// are kept as given and do not enter the matrix, the geometric ones enter the global evaluation
// that asks for them). Setting the matrix sets the three parts it decomposes into. Each definition
// replaces the generated entry of the same name.
#include "handles.hpp"
#include "managed_exception.hpp"
#include "quorvel_adapter_names.hpp"
#include "quorvel_entries.hpp"
#include "scene_graph.hpp"
#include "trace.hpp"
#include "utilities/rotation_math.hpp"

using si::Ref;
using si::interop::call_fails;
using namespace quorvel_standin;

namespace {

constexpr const char* kTransformClass = "Brevon.Quorvel.Transform";
constexpr const char* kGlobalTransformClass = "Brevon.Quorvel.GlobalTransform";

constexpr Values kUnitScale = {1, 1, 1};
constexpr Values kNoRotation = {1, 0, 0, 0};

// A part of a placement, or `neutral` when the store holds none.
Values part(const Ref<>& placement, const char* property, const Shape& shape, const Values& neutral) {
    Values values = neutral;
    const si::generic::GenericObject* generic = store_of(placement);
    if (generic == nullptr) return values;
    const Ref<>* held = si::generic::stored<Ref<>>(*generic, property);
    if (held != nullptr && *held) unboxed(*held, shape, &values);
    return values;
}

void set_part(const Ref<>& placement, const char* property, const Shape& shape, const Values& values) {
    if (si::generic::GenericObject* generic = store_of(placement)) generic->store[property] = boxed(shape, values);
}

Values rotation_of(const Ref<>& transform) { return part(transform, "Rotation", kQuaternion, kNoRotation); }

Values matrix_of(const Ref<>& transform) {
    return compose(part(transform, "Translation", kVector3, {}), rotation_of(transform),
                   part(transform, "Scale", kVector3, kUnitScale));
}

Values geometric_matrix_of(const Ref<>& transform) {
    const Values angles = part(transform, "GeometricRotation", kVector3, {});
    return compose(part(transform, "GeometricTranslation", kVector3, {}), from_euler(angles[0], angles[1], angles[2]),
                   part(transform, "GeometricScaling", kVector3, kUnitScale));
}

// Sets the parts that the matrix decomposes into (a singular matrix keeps its translation and gets
// a zero scale).
// The three are stored as one change, so a call that runs out of memory sets none of them.
void set_matrix(const Ref<>& transform, const Values& matrix) {
    const Decomposition parts = decompose(matrix);
    if (si::generic::GenericObject* generic = store_of(transform)) {
        si::generic::store_all(generic->store, {{"Translation", boxed(kVector3, parts.translation)},
                                                {"Scale", boxed(kVector3, parts.scale)},
                                                {"Rotation", boxed(kQuaternion, parts.rotation)}});
    }
}

// The node's transform, made with its neutral parts on first use.
Ref<> transform_of(const Ref<>& node) {
    si::generic::GenericObject* generic = store_of(node);
    if (generic == nullptr) return {};
    si::generic::Value& slot = generic->store["Transform"];
    if (const auto* held = std::get_if<Ref<>>(&slot); held != nullptr && *held) return *held;
    Ref<> transform = si::make_object<si::generic::GenericObject>(kTransformClass);
    for (const char* offset : {"Translation", "GeometricTranslation", "GeometricRotation", "PreRotation", "PostRotation"}) {
        set_part(transform, offset, kVector3, {});
    }
    set_part(transform, "Scale", kVector3, kUnitScale);
    set_part(transform, "GeometricScaling", kVector3, kUnitScale);
    set_part(transform, "Rotation", kQuaternion, kNoRotation);
    slot = transform;
    return transform;
}

// The node's transform if it has one, else an empty reference. What only reads placements takes
// a node without one as placed at the identity and makes none, so that a walk up a deep chain
// keeps nothing per level.
Ref<> existing_transform_of(const Ref<>& node) {
    const si::generic::GenericObject* generic = store_of(node);
    const Ref<>* held = generic != nullptr ? si::generic::stored<Ref<>>(*generic, "Transform") : nullptr;
    return held != nullptr ? *held : Ref<>();
}

// The node's placement in the scene: its own matrix, then each ancestor's, up to the root. A node
// without a transform adds the identity, which changes no element of the product.
Values global_matrix_of(const Ref<>& node) {
    Values matrix = kIdentityMatrix;
    for (Ref<> at = node; at; at = parent_of(at)) {
        if (const Ref<> transform = existing_transform_of(at)) matrix = product(matrix, matrix_of(transform));
    }
    return matrix;
}

// The receiver of a transform entry, or empty after raising.
Ref<> receiver(const char* entry, void* self) {
    return call_fails(quorvel_adapters::kTransform, entry) ? Ref<>() : si::interop::resolve(self);
}

// A chaining setter: sets one part of the receiver and hands back a new handle to it.
void* set_and_chain(const char* entry, void* self, const char* property, const Shape& shape, const Values& values) {
    const Ref<> transform = receiver(entry, self);
    if (!transform) return nullptr;
    set_part(transform, property, shape, values);
    return si::interop::new_handle(transform);
}

void* set_rotation_and_chain(const char* entry, void* self, const Values& rotation) {
    return set_and_chain(entry, self, "Rotation", kQuaternion, rotation);
}

}  // namespace

// ---- Node ----------------------------------------------------------------------------------------

void* si_entry_F44BC945_get_Transform(void* self) {
    if (call_fails(quorvel_adapters::kNode, "get_Transform")) return nullptr;
    const Ref<> node = si::interop::resolve(self);
    const Ref<> transform = node ? transform_of(node) : Ref<>();
    return transform ? si::interop::new_handle(transform) : nullptr;
}

// A snapshot of the node's global placement when it is read.
void* si_entry_F44BC945_get_GlobalTransform(void* self) {
    if (call_fails(quorvel_adapters::kNode, "get_GlobalTransform")) return nullptr;
    const Ref<> node = si::interop::resolve(self);
    if (!node) return nullptr;
    const Values matrix = global_matrix_of(node);
    const Decomposition parts = decompose(matrix);
    Ref<> global = si::make_object<si::generic::GenericObject>(kGlobalTransformClass);
    set_part(global, "Translation", kVector3, parts.translation);
    set_part(global, "Scale", kVector3, parts.scale);
    set_part(global, "Rotation", kQuaternion, parts.rotation);
    set_part(global, "EulerAngles", kVector3, euler_angles(parts.rotation));
    set_part(global, "TransformMatrix", kMatrix4, matrix);
    return si::interop::new_handle(global);
}

void* si_entry_F44BC945_call_000_EvaluateGlobalTransform(void* self, bool with_geometric_transform) {
    if (call_fails(quorvel_adapters::kNode, "call_000_EvaluateGlobalTransform")) return nullptr;
    const Ref<> node = si::interop::resolve(self);
    if (!node) return nullptr;
    Values matrix = global_matrix_of(node);
    const Ref<> transform = existing_transform_of(node);
    if (with_geometric_transform && transform) matrix = product(geometric_matrix_of(transform), matrix);
    return make(kMatrix4, matrix);
}

// ---- Transform: the chaining setters -------------------------------------------------------------

void* si_entry_487DAA2C_call_000_SetGeometricTranslation(void* self, double x, double y, double z) {
    return set_and_chain("call_000_SetGeometricTranslation", self, "GeometricTranslation", kVector3, {x, y, z});
}
void* si_entry_487DAA2C_call_000_SetGeometricScaling(void* self, double x, double y, double z) {
    return set_and_chain("call_000_SetGeometricScaling", self, "GeometricScaling", kVector3, {x, y, z});
}
void* si_entry_487DAA2C_call_000_SetGeometricRotation(void* self, double x, double y, double z) {
    return set_and_chain("call_000_SetGeometricRotation", self, "GeometricRotation", kVector3, {x, y, z});
}
void* si_entry_487DAA2C_call_000_SetTranslation(void* self, double x, double y, double z) {
    return set_and_chain("call_000_SetTranslation", self, "Translation", kVector3, {x, y, z});
}
void* si_entry_487DAA2C_call_000_SetScale(void* self, double x, double y, double z) {
    return set_and_chain("call_000_SetScale", self, "Scale", kVector3, {x, y, z});
}
void* si_entry_487DAA2C_call_000_SetEulerAngles(void* self, double x, double y, double z) {
    return set_rotation_and_chain("call_000_SetEulerAngles", self, from_euler(x, y, z));
}
void* si_entry_487DAA2C_call_000_SetRotation(void* self, double w, double x, double y, double z) {
    return set_rotation_and_chain("call_000_SetRotation", self, {w, x, y, z});
}
void* si_entry_487DAA2C_call_000_SetPreRotation(void* self, double x, double y, double z) {
    return set_and_chain("call_000_SetPreRotation", self, "PreRotation", kVector3, {x, y, z});
}
void* si_entry_487DAA2C_call_000_SetPostRotation(void* self, double x, double y, double z) {
    return set_and_chain("call_000_SetPostRotation", self, "PostRotation", kVector3, {x, y, z});
}

// ---- Transform: the derived properties -----------------------------------------------------------

void* si_entry_487DAA2C_get_EulerAngles(void* self) {
    const Ref<> transform = receiver("get_EulerAngles", self);
    return transform ? make(kVector3, euler_angles(rotation_of(transform))) : nullptr;
}
void si_entry_487DAA2C_set_EulerAngles(void* self, VariantArg* value) {
    Values angles{};
    const Ref<> transform = receiver("set_EulerAngles", self);
    if (transform && read(value, kVector3, &angles)) {
        set_part(transform, "Rotation", kQuaternion, from_euler(angles[0], angles[1], angles[2]));
    }
}
void* si_entry_487DAA2C_get_TransformMatrix(void* self) {
    const Ref<> transform = receiver("get_TransformMatrix", self);
    return transform ? make(kMatrix4, matrix_of(transform)) : nullptr;
}
void si_entry_487DAA2C_set_TransformMatrix(void* self, VariantArg* value) {
    Values matrix{};
    const Ref<> transform = receiver("set_TransformMatrix", self);
    if (transform && read(value, kMatrix4, &matrix)) set_matrix(transform, matrix);
}
