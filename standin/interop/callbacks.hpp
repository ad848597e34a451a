// The callbacks that the module hosting this assembly registered through its exchange host. Each
// assembly library has its own set (this code is linked into each), as each module registers its
// own.
#pragma once

#include "brevon_abi.hpp"

namespace si::interop {

struct Callbacks {
    ClrExceptionCallback exception = nullptr;
    CatchAndClearErrorCallback catch_and_clear_error = nullptr;
    U16BufferBuilderCallback u16_builder = nullptr;
    PyStrBuilderCallback str_builder = nullptr;
    PyStrBuilderCallback unraisable_str_builder = nullptr;
    PyBytesBuilderCallback bytes_builder = nullptr;
    const void* const* static_tables = nullptr;   // the module's pointer, null-terminated list
    const void* const* generic_tables = nullptr;  // the module's pointer, fixed-length list
    bool services_started = false;
};

// Set and read by entries, that is on the thread holding the interpreter lock.
Callbacks& callbacks();

// The table at a position of the module's null-terminated static list (PyStaticTable, and the
// protocol tables after it), or null after raising a managed exception when the module registered
// none there.
const void* static_table(int position);

// The object API is read by the maintenance thread too, so it is kept as a copy under a lock.
PyObjApiCallbacks object_api();
void set_object_api(const PyObjApiCallbacks* api);  // null clears it

}  // namespace si::interop
