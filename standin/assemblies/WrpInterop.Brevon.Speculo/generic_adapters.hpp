// The hand-written classes that the assembly adds to its generated ones (the generic adapter
// classes of Type, String and Object arrays are generated): the test controls.
#pragma once

#include <cstddef>

#include "assembly.hpp"

extern const si::interop::Class* const kGenericAdapterClasses[];
extern const std::size_t kGenericAdapterClassCount;

// "Brevon.Tamblo.Generic.StandinControls" (standin_controls.cpp).
extern const si::interop::Class standin_controls_class;
