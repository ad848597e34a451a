// Raising a managed exception from an entry: the exception's type name and message become two
// Python strs (by the module's str builder) handed to the module's exception callback, which turns
// them into a pending Python error. The entry then returns its failure value.
#pragma once

#include <string_view>

namespace si::interop {

// Without the callbacks (not registered yet, or the domain is shut down and Python may be gone)
// the exception is only journaled, as "error unraised <type>: <message>".
void raise(std::string_view exception_type, std::string_view message);

}  // namespace si::interop
