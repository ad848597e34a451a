// The sum of products by which every matrix of the stand-in is applied, to a point, a vector or
// another matrix (x' = x m11 + y m21 + dx, or one element of a product): a term with an exact zero
// factor adds nothing, so a zero entry mixes no NaN or infinity of one coordinate into another
// (0 * inf and 0 * NaN are NaN), and the sum starts from -0, which added to any value leaves it as
// it is. The identity therefore changes no value, -0 and NaN included, and composing with it
// changes no element; a sum of no term at all is +0.
#pragma once

namespace si {

template <class T>
class MatrixSum {
public:
    // Adds a * b unless a or b is zero.
    MatrixSum& times(T a, T b) {
        if (a != 0 && b != 0) keep(a * b);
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
