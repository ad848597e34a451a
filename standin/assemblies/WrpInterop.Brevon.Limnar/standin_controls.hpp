// Test controls of "WrpInterop.Brevon.Limnar", reached by the tests through the assembly's own
// binding export (si_assembly_bind) as the class "Brevon.Tamblo.Generic.StandinControls"; no
// module binds them.
#pragma once

#include <cstddef>

#include "assembly.hpp"

extern const si::interop::Class* const kStandinControlClasses[2];
constexpr std::size_t kStandinControlClassCount = 2;
