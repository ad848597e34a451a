// The hand-written classes that the 3D assembly adds to its generated ones: the test controls.
#pragma once

#include <cstddef>

#include "assembly.hpp"

extern const si::interop::Class* const kListControlClasses[];
extern const std::size_t kListControlClassCount;
