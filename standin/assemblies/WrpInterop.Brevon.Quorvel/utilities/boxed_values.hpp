// The boxed values of the utilities namespace as the stand-in keeps them: each component in the
// value's own store under its managed name (single-precision values rounded as they are stored),
// read back as doubles. Every value an entry returns is a new box.
#pragma once

#include <array>
#include <cstddef>

#include "brevon_abi.hpp"
#include "standin/object.hpp"

namespace si::generic {
class GenericObject;
}

namespace quorvel_standin {

// Up to sixteen components (a matrix); vectors and quaternions use the first few.
using Values = std::array<double, 16>;

struct Shape {
    const char* full_name;     // the managed type, "Brevon.Quorvel.Utilities.Vector3"
    std::size_t size;          // the number of components
    const char* const* names;  // their names in the store, in component order
    bool single;               // 32-bit components
};

extern const Shape kVector2, kVector3, kVector4, kFVector2, kFVector3, kFVector4, kQuaternion,
    kMatrix4, kFMatrix4;

// The components of the value behind a handle; false after raising (a null or released handle).
bool read(void* handle, const Shape& shape, Values* values);
// The components of a value argument; false after raising (ArgumentNullException for none).
bool read(const VariantArg* argument, const Shape& shape, Values* values);
// Replaces the components of the value behind a handle; false after raising.
bool write(void* handle, const Shape& shape, const Values& values);
// A new box of the shape's type holding the values, as a handle or as an object.
void* make(const Shape& shape, const Values& values);
si::Ref<> boxed(const Shape& shape, const Values& values);
// The components of a box; false, with `values` left as they are, for no box.
bool unboxed(const si::Ref<>& box, const Shape& shape, Values* values);
// Component i of a box of the shape's type (0 where it keeps none, as in `unboxed`).
double component(const si::generic::GenericObject& box, const Shape& shape, std::size_t i);

}  // namespace quorvel_standin
