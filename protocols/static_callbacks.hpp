// The null-terminated list of static callback tables that a module hands to the managed side.
#pragma once

// read, write, buffer and typed-object tables, then the protocol tables as they exist, then null.
const void* const* get_all_py_wrapper_callbacks();
