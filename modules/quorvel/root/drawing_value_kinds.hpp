// The drawing value kinds as the 3D module's generated members name them: colour, size and
// rectangle arguments are copied by value, and rectangle results made, through the converters that
// the start-up takes from the drawing module's capsules.
#pragma once

#include "drawing_capsules.hpp"

inline int fn_conv_py_color_to_clr_color_v1(PyObject* object, ShlColorObject* target) {
    return wrpPyl_convcaps_py_to_clr_52DA2AC5_Color(object, target);
}
inline int fn_conv_py_size_to_clr_size_v1(PyObject* object, ShlSizeObject* target) {
    return wrpPyl_convcaps_py_to_clr_9AEB81BC_Size(object, target);
}
inline int fn_conv_py_rectangle_to_clr_rectangle_v1(PyObject* object, ShlRectangleObject* target) {
    return wrpPyl_convcaps_py_to_clr_56D518C3_Rectangle(object, target);
}
inline PyObject* fn_conv_clr_rectangle_to_py_rectangle(const ShlRectangleObject& record) {
    return wrpPyl_convcaps_clr_to_py_56D518C3_Rectangle(record);
}
