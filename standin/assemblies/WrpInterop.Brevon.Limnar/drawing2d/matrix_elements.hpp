// The six elements of a stand-in Matrix (m11, m12, m21, m22, dx, dy; a point is a row vector,
// x' = x m11 + y m21 + dx) as the other drawing 2D objects read them.
#pragma once

#include <array>
#include <cstdint>

#include "drawing_values.hpp"

namespace limnar_standin {

using MatrixElements = std::array<float, 6>;
// The property names under which an object's store keeps the six elements.
using MatrixElementKeys = std::array<const char*, 6>;

// The six elements kept in the store of the handle's object (the identity's where none is kept).
MatrixElements stored_elements(void* handle, const MatrixElementKeys& keys);
void store_elements(void* handle, const MatrixElementKeys& keys, const MatrixElements& elements);

// The elements of a matrix handle; false after raising for a null or released handle.
bool matrix_elements(void* handle, MatrixElements* elements);
// A new Matrix of the elements, as a new handle.
void* new_matrix_handle(const MatrixElements& elements);
// The matrix combined with another as Multiply does: order 0 prepends the other, anything else
// appends it.
MatrixElements combined(const MatrixElements& own, const MatrixElements& other, int32_t order);
// The rotation by an angle in degrees.
MatrixElements rotation_of(float angle);
// The point moved by the matrix (without the offsets for a vector).
ShlPointFObject transformed(const MatrixElements& e, const ShlPointFObject& point, bool vector = false);

}  // namespace limnar_standin
