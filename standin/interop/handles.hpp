// Handles as entries use them: a bad handle raises the managed exception the runtime would raise
// (System.NullReferenceException for null, System.ObjectDisposedException for a released or
// unknown one) and journals an error; it never crashes.
#pragma once

#include "standin/object.hpp"

namespace si::interop {

// The object of a live handle (a reference of its own), or empty after raising.
Ref<> resolve(void* handle);

// A new handle to `object` (it holds a reference of its own).
void* new_handle(const Ref<>& object);

// Releases a handle; false after raising.
bool free_handle(void* handle);

}  // namespace si::interop
