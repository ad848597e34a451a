// The drawing value classes of "WrpInterop.Brevon.Limnar": the managed wrapper classes of Color,
// Point, PointF, Size, SizeF, Rectangle and RectangleF, which read and write the value records
// through pointers.
#pragma once

#include <cstddef>

#include "assembly.hpp"

extern const si::interop::Class color_value_class;
extern const si::interop::Class point_value_class;
extern const si::interop::Class point_f_value_class;
extern const si::interop::Class size_value_class;
extern const si::interop::Class size_f_value_class;
extern const si::interop::Class rectangle_value_class;
extern const si::interop::Class rectangle_f_value_class;

// The seven classes, for the assembly's class list.
extern const si::interop::Class* const kValueClasses[7];
constexpr std::size_t kValueClassCount = 7;

// Registers the managed value types ("System.Drawing.Point", ...) in the process's type table;
// run once when the assembly is attached.
void register_value_types();
