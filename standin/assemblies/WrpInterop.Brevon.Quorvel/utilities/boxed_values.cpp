/*
 * Moves component values between plain arrays of doubles and the named entries of a managed
 * object's store. A shape drives each transfer: it supplies the names to visit, their count and
 * whether values are narrowed on the way in. Handles go through `read` and `write`, which check
 * the instance first, while `boxed`, `unboxed` and `component` work on the object itself.
 * Narrowing happens only when storing, so reading needs no conversion.
 */
#include "boxed_values.hpp"

#include <cmath>
#include <limits>

#include "generic.hpp"
#include "handles.hpp"
#include "managed_exception.hpp"

namespace quorvel_standin {

namespace {

constexpr const char* kXY[] = {"x", "y"};
constexpr const char* kXYZ[] = {"x", "y", "z"};
constexpr const char* kXYZW[] = {"x", "y", "z", "w"};
// Puts w first, so index 0 of a quaternion's values is w, whereas in a four-component vector w is
// index 3.
constexpr const char* kWXYZ[] = {"w", "x", "y", "z"};
constexpr const char* kElements[] = {"m00", "m01", "m02", "m03", "m10", "m11", "m12", "m13",
                                     "m20", "m21", "m22", "m23", "m30", "m31", "m32", "m33"};

// A double narrowed to single precision, saturating to infinity beyond the float range as the
// managed conversion does (a plain cast would be undefined there).
double narrowed(double value) {
    constexpr double kMax = std::numeric_limits<float>::max();
    // 1e39 becomes infinity and -1e39 negative infinity; NaN and existing infinities skip this
    // branch and survive the cast.
    if (std::isfinite(value) && std::fabs(value) > kMax) return std::copysign(HUGE_VAL, value);
    return static_cast<float>(value);
}

}  // namespace

// The header's extern declaration gives these constants external linkage. Each size must match its
// name table, since the loops are bounded by size alone.
const Shape kVector2{"Brevon.Quorvel.Utilities.Vector2", 2, kXY, false};
const Shape kVector3{"Brevon.Quorvel.Utilities.Vector3", 3, kXYZ, false};
const Shape kVector4{"Brevon.Quorvel.Utilities.Vector4", 4, kXYZW, false};
const Shape kFVector2{"Brevon.Quorvel.Utilities.FVector2", 2, kXY, true};
const Shape kFVector3{"Brevon.Quorvel.Utilities.FVector3", 3, kXYZ, true};
const Shape kFVector4{"Brevon.Quorvel.Utilities.FVector4", 4, kXYZW, true};
const Shape kQuaternion{"Brevon.Quorvel.Utilities.Quaternion", 4, kWXYZ, false};
const Shape kMatrix4{"Brevon.Quorvel.Utilities.Matrix4", 16, kElements, false};
const Shape kFMatrix4{"Brevon.Quorvel.Utilities.FMatrix4", 16, kElements, true};

bool read(void* handle, const Shape& shape, Values* values) {
    if (!si::generic::check_instance(handle)) return false;
    // Clears all sixteen slots, so those past the shape's size are zero; after a failed check the
    // caller's array is untouched.
    values->fill(0);
    for (std::size_t i = 0; i < shape.size; ++i) {
        (*values)[i] = si::generic::get_scalar<double>(handle, shape.names[i], 0);
    }
    return true;
}

bool read(const VariantArg* argument, const Shape& shape, Values* values) {
    if (argument == nullptr || argument->value == nullptr) {
        si::interop::raise("System.ArgumentNullException", "Value cannot be null.");
        return false;
    }
    return read(argument->value, shape, values);
}

bool write(void* handle, const Shape& shape, const Values& values) {
    if (!si::generic::check_instance(handle)) return false;
    for (std::size_t i = 0; i < shape.size; ++i) {
        si::generic::set_scalar<double>(handle, shape.names[i],
                                        shape.single ? narrowed(values[i]) : values[i]);
    }
    return true;
}

void* make(const Shape& shape, const Values& values) { return si::interop::new_handle(boxed(shape, values)); }

si::Ref<> boxed(const Shape& shape, const Values& values) {
    si::Ref<si::generic::GenericObject> box = si::make_object<si::generic::GenericObject>(shape.full_name);
    for (std::size_t i = 0; i < shape.size; ++i) {
        // Both branches give a double, the type `component` looks up.
        box->store[shape.names[i]] = shape.single ? narrowed(values[i]) : values[i];
    }
    return box;
}

// Unlike `read`, reports failure only through its result, without raising here.
bool unboxed(const si::Ref<>& box, const Shape& shape, Values* values) {
    const auto* generic = si::facet_cast<si::generic::GenericObject>(box.get());
    if (generic == nullptr) return false;
    values->fill(0);
    for (std::size_t i = 0; i < shape.size; ++i) (*values)[i] = component(*generic, shape, i);
    return true;
}

// The index must be below the shape's size: for kVector2, 0 or 1.
double component(const si::generic::GenericObject& box, const Shape& shape, std::size_t i) {
    const double* value = si::generic::stored<double>(box, shape.names[i]);
    return value != nullptr ? *value : 0;
}

}  // namespace quorvel_standin
