// The drawing module's seven native value types: Color, Point, PointF, Size, SizeF, Rectangle and
// RectangleF. Each Python object holds its value record itself (no managed handle); members that
// need the managed side pass the record by pointer to the type's managed wrapper class in
// "WrpInterop.Brevon.Limnar".
//
// This is what the rest of the drawing module uses: the set-up that the root set-up calls, the type
// objects, and per type the converters (by pointer, by value, record to object), the validity query
// and the post-registration steps.
#pragma once

#include <string>

#include "drawing_values.hpp"
#include "python.hpp"

// The two steps of the seven types in the root set-up, each in the order Point, PointF, Rectangle,
// RectangleF, Size, SizeF, Color, and each 0 or -1 with ImportError carrying the start-up code.
// Readying (-1015) comes with the readying of the root classes, before the enumerations are added.
int wrpPy_limnar_values_ready();
// Publishing in `module`, after the root classes: per type the castable marker True (-1021), the
// type under its short name (-1014), its post-registration step (-1020), then its by-value capsule
// `_C_APITV1_<T>` and its by-pointer capsule `_C_APIT_<T>` (-1012). The descriptor types
// (PyShDescr_ReadyTypes) must be ready.
int wrpPy_limnar_values_publish(PyObject* module);

// The Python object of each type: the interpreter's header, then the record.
template <class Record>
struct PyShValueObject {
    PyObject_HEAD
    Record value;
};
using PyShColorObject = PyShValueObject<ShlColorObject>;
using PyShPointObject = PyShValueObject<ShlPointObject>;
using PyShPointFObject = PyShValueObject<ShlPointFObject>;
using PyShSizeObject = PyShValueObject<ShlSizeObject>;
using PyShSizeFObject = PyShValueObject<ShlSizeFObject>;
using PyShRectangleObject = PyShValueObject<ShlRectangleObject>;
using PyShRectangleFObject = PyShValueObject<ShlRectangleFObject>;

// X(type name, record, lower-case name, id): the seven types. Per type this declares the type object
// wrpPye_tyds_FFFFFFFF_<T>, the converters fn_conv_py_<t>_to_clr_<t>_v0 (a pointer into the
// object's record), fn_conv_py_<t>_to_clr_<t>_v1 (a copy of it) and fn_conv_clr_<t>_to_py_<t> (a
// new object holding a copy of the record), and the validity query wrpPy_is_not_valid_<id>_<T>.
#define BREVON_VALUE_TYPES(X)                              \
    X(Color, ShlColorObject, color, 52DA2AC5)              \
    X(Point, ShlPointObject, point, A31206A9)              \
    X(PointF, ShlPointFObject, point_f, EDE1485C)          \
    X(Size, ShlSizeObject, size, 9AEB81BC)                 \
    X(SizeF, ShlSizeFObject, size_f, 3C9568BB)             \
    X(Rectangle, ShlRectangleObject, rectangle, 56D518C3)  \
    X(RectangleF, ShlRectangleFObject, rectangle_f, 9003D9E4)

#define BREVON_DECLARE_VALUE_TYPE(T, Record, t, id)                              \
    extern PyTypeObject wrpPye_tyds_FFFFFFFF_##T;                               \
    int fn_conv_py_##t##_to_clr_##t##_v0(PyObject* object, Record** target);    \
    int fn_conv_py_##t##_to_clr_##t##_v1(PyObject* object, Record* target);     \
    PyObject* fn_conv_clr_##t##_to_py_##t(const Record& record);                \
    bool wrpPy_is_not_valid_##id##_##T(std::string* message);
BREVON_VALUE_TYPES(BREVON_DECLARE_VALUE_TYPE)
#undef BREVON_DECLARE_VALUE_TYPE

// PointF's by-pointer converter under its second name.
int fn_conv_py_point_f_to_clr_point_f(PyObject* object, ShlPointFObject** target);

// Post-registration steps: Color's 141 named colours, the mixed methods inflate and intersect of
// the rectangles. 0, or -1 with ImportError (-1020).
int wrpPy_eypi_52DA2AC5_Color();
int wrpPy_eypi_56D518C3_Rectangle();
int wrpPy_eypi_9003D9E4_RectangleF();
