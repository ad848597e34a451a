// The null-terminated list of static callback tables that a module hands to the managed side.
#pragma once

// The read, write, buffer and typed-object tables, then the iterator, collection, list, sequence
// and raw-stream tables, then null.
const void* const* get_all_py_wrapper_callbacks();
