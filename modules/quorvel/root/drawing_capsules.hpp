// The drawing module's converters that brevon.quorvel keeps for its members with drawing arguments
// and results, copied from brevon.limnar's capsules at start-up (and never freed: the drawing module
// is never unloaded).
#pragma once

#include "drawing_values.hpp"
#include "python.hpp"

// By-value capsule slot 0: copies a Python value object into the caller's record; 1, or 0 with an
// error. Slot 1: a new Python value object from a record.
template <class Record>
using PyShValueToRecordFn = int (*)(PyObject* object, Record* out);
template <class Record>
using PyShRecordToValueFn = PyObject* (*)(const Record& record);
// Handle capsule slot 0: an "O&" converter to a handle; slot 1 wraps a handle.
using PyShObjectToHandleFn = int (*)(PyObject* object, void** out);
using PyShHandleToObjectFn = PyObject* (*)(void* handle);

extern PyShValueToRecordFn<ShlRectangleObject> wrpPyl_convcaps_py_to_clr_56D518C3_Rectangle;
extern PyShRecordToValueFn<ShlRectangleObject> wrpPyl_convcaps_clr_to_py_56D518C3_Rectangle;
extern PyShValueToRecordFn<ShlColorObject> wrpPyl_convcaps_py_to_clr_52DA2AC5_Color;
extern PyShRecordToValueFn<ShlColorObject> wrpPyl_convcaps_clr_to_py_52DA2AC5_Color;
extern PyShValueToRecordFn<ShlSizeObject> wrpPyl_convcaps_py_to_clr_9AEB81BC_Size;
extern PyShRecordToValueFn<ShlSizeObject> wrpPyl_convcaps_clr_to_py_9AEB81BC_Size;
extern PyShObjectToHandleFn wrpPyl_convcaps_py_to_clr_0C548EAB_Bitmap;
extern PyShHandleToObjectFn wrpPyl_convcaps_clr_to_py_0C548EAB_Bitmap;
extern PyShObjectToHandleFn wrpPyl_convcaps_py_to_clr_A73C31DF_ImageFormat;

// Imports brevon.limnar on behalf of `importer_name` with the version check against 22.11.0.0 and
// copies the entries of its capsules, in the order Rectangle, Bitmap, Color, Size, ImageFormat.
// 0, or -1 with ImportError: the dependency's own, or "can't import capsule '%s'" naming the first
// capsule missing (entries copied before it keep their values). The module stays imported through
// the interpreter's table; no reference is kept.
int PyShImport_DrawingConverters(const char* importer_name);

// The names under which the generated members of drawing value kinds call their converters: here,
// the drawing module's own, through its capsules.
inline int fn_conv_py_color_to_clr_color_v1(PyObject* object, ShlColorObject* out) {
    return wrpPyl_convcaps_py_to_clr_52DA2AC5_Color(object, out);
}
inline PyObject* fn_conv_clr_color_to_py_color(const ShlColorObject& record) {
    return wrpPyl_convcaps_clr_to_py_52DA2AC5_Color(record);
}
inline int fn_conv_py_size_to_clr_size_v1(PyObject* object, ShlSizeObject* out) {
    return wrpPyl_convcaps_py_to_clr_9AEB81BC_Size(object, out);
}
inline PyObject* fn_conv_clr_size_to_py_size(const ShlSizeObject& record) {
    return wrpPyl_convcaps_clr_to_py_9AEB81BC_Size(record);
}
inline int fn_conv_py_rectangle_to_clr_rectangle_v1(PyObject* object, ShlRectangleObject* out) {
    return wrpPyl_convcaps_py_to_clr_56D518C3_Rectangle(object, out);
}
inline PyObject* fn_conv_clr_rectangle_to_py_rectangle(const ShlRectangleObject& record) {
    return wrpPyl_convcaps_clr_to_py_56D518C3_Rectangle(record);
}

// The drawing classes that generated members take and return as handles (None: a null handle).
inline int wrpPyl_conv_py_to_clr_drawing_bitmap(PyObject* object, void** out) {
    return wrpPyl_convcaps_py_to_clr_0C548EAB_Bitmap(object, out);
}
inline PyObject* wrpPyl_conv_clr_to_py_drawing_bitmap(void* handle) {
    return wrpPyl_convcaps_clr_to_py_0C548EAB_Bitmap(handle);
}
inline int wrpPyl_conv_py_to_clr_drawing_image_format(PyObject* object, void** out) {
    return wrpPyl_convcaps_py_to_clr_A73C31DF_ImageFormat(object, out);
}
