// The element forms of the reflection module's generic instantiations (generated with the
// assembly's adapter classes), under the names this assembly's hand-written entries use: arrays of
// Type (C6480AB9) and String (CBE911FC), and the Object (F372CE9B) arrays that GetTypeArray takes.
#pragma once

#include <string>
#include <vector>

#include "generic_forms.hpp"
#include "generic_items.hpp"
#include "speculo_generic_forms.hpp"

namespace speculo_forms {

using TypeElement = brevon_forms::Form_C6480AB9;
using StringElement = brevon_forms::Form_CBE911FC;
using ObjectElement = brevon_forms::Form_F372CE9B;

}  // namespace speculo_forms

// A new managed Type[] of the types with these full names, as a new handle (for the entries of
// this assembly that return arrays).
void* si_speculo_new_type_array(const std::vector<std::string>& names);
