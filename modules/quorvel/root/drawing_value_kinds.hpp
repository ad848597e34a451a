// The drawing value kinds as the 3D module's generated members name them: a colour argument is
// copied by value through the converter that the start-up takes from the drawing module's capsule.
#pragma once

#include "drawing_capsules.hpp"

inline int fn_conv_py_color_to_clr_color_v1(PyObject* object, ShlColorObject* target) {
    return wrpPyl_convcaps_py_to_clr_52DA2AC5_Color(object, target);
}
