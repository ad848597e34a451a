// Strings for the module, made by the builders it registered.
#pragma once

#include <string_view>

#include "brevon_abi.hpp"

namespace si::interop {

// A new Python str. Null when the builder failed (its Python error is pending) or was never
// registered (a managed exception is raised).
brevon_abi::PyObj* new_py_str(std::u16string_view text);

// A native UTF-16 string object that the caller owns. Null likewise.
void* new_u16_buffer(std::u16string_view text);

}  // namespace si::interop
