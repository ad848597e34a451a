// The reflection module's generic adapter classes (generic_adapters.cpp): "Brevon.Tamblo.Generic.
// SiApiArray_<E>", "...SiApiEnumerable_<E>" and "...SiApiEnumerator_<E>" for Type (C6480AB9) and
// String (CBE911FC), over arrays that store their elements typed.
#pragma once

#include <cstddef>

#include "assembly.hpp"

extern const si::interop::Class* const kGenericAdapterClasses[];
extern const std::size_t kGenericAdapterClassCount;

#include <string>
#include <vector>

// A new managed Type[] of the types with these full names, as a new handle (for the entries of
// this assembly that return arrays).
void* si_speculo_new_type_array(const std::vector<std::string>& names);
