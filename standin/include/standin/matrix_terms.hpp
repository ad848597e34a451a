// The sum of products by which every matrix of the stand-in is applied to a point or a vector
// (x' = x m11 + y m21 + dx) or composed with another matrix (one element of a product). A zero
// element of a matrix adds no term, so it mixes no NaN or infinity of one coordinate into another
// (0 * inf and 0 * NaN are NaN), and the sum starts from -0, which added to any value leaves it as
// it is. The identity therefore moves no point, NaN, infinities and -0 included, and composing a
// matrix with the identity changes none of its numbers; a sum of no term at all is +0.
#pragma once

namespace si {

template <class T>
class MatrixSum {
public:
    // Adds the product of two matrix elements unless either is zero.
    MatrixSum& times(T a, T b) {
        if (a != 0 && b != 0) keep(a * b);
        return *this;
    }
    // Adds a coordinate times a matrix element unless the element is zero; a coordinate of zero
    // adds its signed zero, so -0 stays -0.
    MatrixSum& coordinate(T value, T element) {
        if (element != 0) keep(value * element);
        return *this;
    }
    // Adds an offset (a translation element) unless it is zero.
    MatrixSum& plus(T offset) {
        if (offset != 0) keep(offset);
        return *this;
    }
    T value() const { return any_ ? sum_ : T(0); }

private:
    void keep(T term) {
        sum_ += term;
        any_ = true;
    }
    T sum_ = -T(0);
    bool any_ = false;
};

}  // namespace si
