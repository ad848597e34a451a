// What Rectangle and RectangleF share, written once over the record: construction, the location,
// size and edge properties, the members common to both and the mixed methods inflate and
// intersect (a static form through the class, an instance form that changes the rectangle in
// place through an object).
#pragma once

#include <cstdint>

#include "descriptors.hpp"
#include "value_builtins.hpp"
#include "value_construction.hpp"
#include "value_fields.hpp"

namespace limnar_values {

// The general template is only declared, so using Rectangles with a record that has no
// specialisation fails to compile.
template <class Rectangle>
struct RectangleKind;

// The integer rectangle: everything that differs between the two kinds is collected here, so the
// shared template needs no branches on the record type.
template <>
struct RectangleKind<ShlRectangleObject> {
    using Point = ShlPointObject;
    using Size = ShlSizeObject;
    using Parsed = int;   // what the "iiii" format fills
    using Edge = int64_t;  // right and bottom are summed in 64 bits, so they never wrap
    // The format must agree with Parsed, because PyArg_ParseTuple writes through plain pointers
    // and the compiler does not check their types.
    static constexpr const char kFourFormat[] = "iiii";
    static constexpr const char kPairText[] =
        "\"Point\" and \"Size\" is required (got type '%s and %s')";
    static constexpr const char kCountText[] = "0, 2 or 4 arguments is required (%zd given)";
    static constexpr const char kPointText[] = "\"Point\" is required (got type '%s')";
    static constexpr const char kSizeText[] = "\"Size\" is required (got type '%s')";
    // These names are visible to Python callers, and they differ from the x and y that the float
    // rectangle uses for the same call.
    static constexpr const char* kInflateKeywords[] = {"width", "height", nullptr};
    static PyGetSetDef field(const ValueField& f) { return int32_field(f); }
    // The 64-bit conversion is needed because an edge can lie outside the 32-bit range of the
    // fields.
    static PyObject* edge(Edge value) { return PyLong_FromLongLong(value); }
};

// The float rectangle: its point and size must be the float types, and its edges are Python
// floats.
template <>
struct RectangleKind<ShlRectangleFObject> {
    using Point = ShlPointFObject;
    using Size = ShlSizeFObject;
    using Parsed = double;
    using Edge = double;
    // Four "d" items fill four doubles, so integers are accepted as well and stored as floats.
    static constexpr const char kFourFormat[] = "dddd";
    static constexpr const char kPairText[] =
        "\"PointF\" and \"SizeF\" is required (got type '%s and %s')";
    static constexpr const char kCountText[] =
        "function takes 0 () or 4 (x y width height) arguments (%zd given)";
    static constexpr const char kPointText[] = "\"PointF\" is required (got type '%s')";
    static constexpr const char kSizeText[] = "\"SizeF\" is required (got type '%s')";
    static constexpr const char* kInflateKeywords[] = {"x", "y", nullptr};
    static PyGetSetDef field(const ValueField& f) { return double_field(f); }
    // The sum of two doubles stays a double, so no wider type is needed here.
    static PyObject* edge(Edge value) { return PyFloat_FromDouble(value); }
};

// Rectangles holds only static members and is never instantiated as an object. Each function
// reaches the record inside the Python object through V::record, and takes formats, texts and
// number types from K.
template <class Record>
struct Rectangles {
    using K = RectangleKind<Record>;
    using T = ValueTraits<Record>;
    using V = ValueType<Record>;
    using PointType = ValueType<typename K::Point>;
    using SizeType = ValueType<typename K::Size>;
    using Edge = typename K::Edge;

    // (), (point, size) or (x, y, width, height); keyword arguments are not looked at.
    static int wrpPye_tybm_tp_init(PyObject* self, PyObject* args, PyObject*) {
        const Py_ssize_t count = PyTuple_GET_SIZE(args);
        Record& rectangle = V::record(self);
        // The empty form succeeds and leaves the record as it is.
        if (count == 0) return 0;
        if (count == 2) {
            PyObject* first = PyTuple_GET_ITEM(args, 0);
            PyObject* second = PyTuple_GET_ITEM(args, 1);
            // Both types are tested in their fixed positions, so a size followed by a point is
            // refused. The message names both argument types.
            if (!PointType::is_instance(first) || !SizeType::is_instance(second)) {
                return refuse_arguments(K::kPairText, first, second);
            }
            // These references point into the argument objects, which the args tuple keeps alive
            // during the call.
            const auto& point = PointType::record(first);
            const auto& size = SizeType::record(second);
            // A point (1, 2) with a size of 30 by 40 gives x=1, y=2, width=30, height=40.
            rectangle = {point.x, point.y, size.width, size.height};
            return 0;
        }
        if (count == 4) {
            typename K::Parsed x = 0, y = 0, width = 0, height = 0;
            // A failed parse returns before the record is assigned, so the rectangle keeps its old
            // values. Negative widths and heights are not refused here.
            if (!PyArg_ParseTuple(args, K::kFourFormat, &x, &y, &width, &height)) return -1;
            rectangle = {x, y, width, height};
            return 0;
        }
        // Counts 1, 3 and above 4 end up here.
        return refuse_argument_count(K::kCountText, count);
    }

    // The point is built from copies of x and y, so changing the returned object does not move the
    // rectangle; the caller has to assign location again.
    static PyObject* get_location(PyObject* self, void*) {
        const Record& rectangle = V::record(self);
        return PointType::from_record({rectangle.x, rectangle.y});
    }
    static int set_location(PyObject* self, PyObject* value, void*) {
        // Python signals "del rectangle.location" by passing a null value to the setter, so this
        // test must come before the value is used.
        if (value == nullptr) return wrp_refuse_deletion("location");
        // The type is checked before the first write, so a refused value leaves both coordinates
        // alone.
        if (!PointType::is_instance(value)) return refuse_argument(K::kPointText, value);
        const auto& point = PointType::record(value);
        Record& rectangle = V::record(self);
        // Only the position changes; width and height stay, so the right and bottom edges move
        // along.
        rectangle.x = point.x;
        rectangle.y = point.y;
        return 0;
    }
    // As with location, the result is a separate object and not a view of the rectangle.
    static PyObject* get_size(PyObject* self, void*) {
        const Record& rectangle = V::record(self);
        return SizeType::from_record({rectangle.width, rectangle.height});
    }
    static int set_size(PyObject* self, PyObject* value, void*) {
        if (value == nullptr) return wrp_refuse_deletion("size");
        // The size has to match the kind of rectangle: the record is read as K::Size, so no other
        // type may get past this test.
        if (!SizeType::is_instance(value)) return refuse_argument(K::kSizeText, value);
        const auto& size = SizeType::record(value);
        Record& rectangle = V::record(self);
        // The upper left corner stays where it is, and only right and bottom follow the new size.
        rectangle.width = size.width;
        rectangle.height = size.height;
        return 0;
    }
    // left is another name for x, passed through K::edge so that all four edges have the same
    // Python type.
    static PyObject* get_left(PyObject* self, void*) { return K::edge(V::record(self).x); }
    static PyObject* get_top(PyObject* self, void*) { return K::edge(V::record(self).y); }
    static PyObject* get_right(PyObject* self, void*) {
        const Record& rectangle = V::record(self);
        // Each operand is widened before the addition. With x=2147483647 and width=1 the integer
        // rectangle gives 2147483648, where a 32-bit sum would overflow.
        return K::edge(Edge{rectangle.x} + Edge{rectangle.width});
    }
    static PyObject* get_bottom(PyObject* self, void*) {
        const Record& rectangle = V::record(self);
        // The height is added with its sign: y=10 and height=-4 give a bottom of 6, which lies
        // above the top.
        return K::edge(Edge{rectangle.y} + Edge{rectangle.height});
    }

    // The keyword lists shared by both rectangles; only the names for inflate depend on the kind
    // and come from K.
    static constexpr const char* kXY[] = {"x", "y", nullptr};
    static constexpr const char* kPt[] = {"pt", nullptr};
    static constexpr const char* kRect[] = {"rect", nullptr};
    static constexpr const char* kPos[] = {"pos", nullptr};
    static constexpr const char* kSize[] = {"size", nullptr};
    static constexpr const char* kRectXY[] = {"rect", "x", "y", nullptr};
    static constexpr const char* kAB[] = {"a", "b", nullptr};
    static constexpr const char* kLTRB[] = {"left", "top", "right", "bottom", nullptr};

    // The entry names are the same for both records, but T resolves them for the record in use, so
    // both kinds need an entry under each name used here.
    static constexpr ValueCall kContainsXY{kXY, T::call_000_Contains};
    static constexpr ValueCall kContainsPoint{kPt, T::call_001_Contains};
    static constexpr ValueCall kContainsRect{kRect, T::call_002_Contains};
    static constexpr ValueCall kOffsetByPoint{kPos, T::call_000_Offset};
    static constexpr ValueCall kOffsetBy{kXY, T::call_001_Offset};
    static constexpr ValueCall kFromLTRB{kLTRB, T::call_000_FromLTRB};
    static constexpr ValueCall kIntersectsWith{kRect, T::call_000_IntersectsWith};
    static constexpr ValueCall kUnion{kAB, T::call_000_Union};
    static constexpr ValueCall kInflateBy{K::kInflateKeywords, T::call_000_Inflate};
    static constexpr ValueCall kInflateBySize{kSize, T::call_001_Inflate};
    // The static inflate takes the rectangle as its first argument, while the two instance calls
    // above take it from the object.
    static constexpr ValueCall kInflated{kRectXY, T::call_002_Inflate};
    static constexpr ValueCall kIntersectWith{kRect, T::call_000_Intersect};
    static constexpr ValueCall kIntersection{kAB, T::call_001_Intersect};
    static constexpr ValueCall kIsEmpty{kNoKeywords, T::get_IsEmpty};

    // Two arguments fit only the x, y form. A single argument can be a point or a rectangle, so
    // its type decides between the last two forms.
    static constexpr PyShOverloadFn kContains[] = {instance_form<Record, kContainsXY>,
                                                   instance_form<Record, kContainsPoint>,
                                                   instance_form<Record, kContainsRect>};
    // One argument is the position and two are x and y, so the forms do not compete.
    static constexpr PyShOverloadFn kOffset[] = {instance_form<Record, kOffsetByPoint>,
                                                 instance_form<Record, kOffsetBy>};
    static constexpr PyShOverloadFn kFromLTRBForms[] = {static_form<Record, kFromLTRB>};
    static constexpr PyShOverloadFn kIntersectsWithForms[] = {instance_form<Record, kIntersectsWith>};
    static constexpr PyShOverloadFn kUnionForms[] = {static_form<Record, kUnion>};
    // On an object, inflate takes either two amounts or one size; the static list below holds the
    // single form with the rectangle in front.
    static constexpr PyShOverloadFn kInflateInstance[] = {instance_form<Record, kInflateBy>,
                                                          instance_form<Record, kInflateBySize>};
    static constexpr PyShOverloadFn kInflateStatic[] = {static_form<Record, kInflated>};
    static constexpr PyShOverloadFn kIntersectInstance[] = {instance_form<Record, kIntersectWith>};
    static constexpr PyShOverloadFn kIntersectStatic[] = {static_form<Record, kIntersection>};
    static constexpr PyShOverloadFn kIsEmptyForms[] = {instance_form<Record, kIsEmpty>};

    // These helpers return the table rows by value, so each rectangle file can place them in its
    // own method table next to its own entries.
    static PyMethodDef contains() { return instance_method("contains", method<Record, kContains>); }
    static PyMethodDef offset() { return instance_method("offset", method<Record, kOffset>); }
    static PyMethodDef from_ltrb() {
        return static_method("from_ltrb", method<Record, kFromLTRBForms>);
    }
    static PyMethodDef intersects_with() {
        return instance_method("intersects_with", method<Record, kIntersectsWithForms>);
    }
    static PyMethodDef union_of() { return static_method("union", method<Record, kUnionForms>); }

    // The two definitions of each mixed method: static through the class, bound on an object.
    static inline const PyMethodDef kInflateClass = {
        "inflate", as_cfunction(method<Record, kInflateStatic>), METH_VARARGS | METH_KEYWORDS | METH_STATIC,
        nullptr};
    // The definitions are static because the mixed-method descriptors are given their addresses.
    static inline const PyMethodDef kInflateObject = instance_method("inflate", method<Record, kInflateInstance>);
    static inline const PyMethodDef kIntersectClass = {
        "intersect", as_cfunction(method<Record, kIntersectStatic>),
        METH_VARARGS | METH_KEYWORDS | METH_STATIC, nullptr};
    // As with inflate, both definitions carry the same Python name, so the lookup through the
    // class or through an object decides which one runs.
    static inline const PyMethodDef kIntersectObject =
        instance_method("intersect", method<Record, kIntersectInstance>);

    // The post-registration step: the mixed methods inflate and intersect into the type's
    // dictionary; -1 with ImportError (-1020) naming the member.
    static int install_mixed_methods() {
        PyTypeObject* type = V::type();
        // A failure with inflate returns at once, and intersect is then not installed.
        if (wrp_install_attribute(type, "inflate",
                                  PyShDescr_NewMixedMethod(type, &kInflateClass, &kInflateObject)) < 0) {
            return -1;
        }
        return wrp_install_attribute(
            type, "intersect", PyShDescr_NewMixedMethod(type, &kIntersectClass, &kIntersectObject));
    }

    // The offsets are computed for the record in use, so the same four names serve 32-bit integers
    // and doubles.
    static inline const ValueField kX{"x", field_offset<Record>(offsetof(Record, x))};
    static inline const ValueField kY{"y", field_offset<Record>(offsetof(Record, y))};
    static inline const ValueField kWidth{"width", field_offset<Record>(offsetof(Record, width))};
    static inline const ValueField kHeight{"height", field_offset<Record>(offsetof(Record, height))};

    // x, y, width, height, location, size, left, top, right, bottom, is_empty; then the sentinel.
    static std::array<PyGetSetDef, 12> properties() {
        // The size 12 counts eleven properties and the closing null row, so a new property needs a
        // larger array. K::field supplies the accessors for the kind's number type; the four edges
        // and is_empty have no setter and are read-only.
        return {{
            K::field(kX),
            K::field(kY),
            K::field(kWidth),
            K::field(kHeight),
            {"location", get_location, set_location, nullptr, nullptr},
            {"size", get_size, set_size, nullptr, nullptr},
            {"left", get_left, nullptr, nullptr, nullptr},
            {"top", get_top, nullptr, nullptr, nullptr},
            {"right", get_right, nullptr, nullptr, nullptr},
            {"bottom", get_bottom, nullptr, nullptr, nullptr},
            {"is_empty", managed_property<Record, kIsEmptyForms>, nullptr, nullptr, nullptr},
            {nullptr, nullptr, nullptr, nullptr, nullptr},
        }};
    }
};

}  // namespace limnar_values
