/*
 * Fetches the tables and builders that the hosting module registered, raising a managed exception
 * and answering null when one is missing. The table accessors share static_table, which checks the
 * null-terminated list on every call and leaves the cast to them, while py_none and py_bytes go
 * through the object API and the bytes builder.
 */
#include "python_tables.hpp"

#include "callbacks.hpp"
#include "managed_exception.hpp"

namespace probe {
namespace {

using si::interop::callbacks;
using si::interop::raise;

void raise_missing(const char* what) {
    raise("System.InvalidOperationException", what);
}

// The table at a position of the module's null-terminated list, or null after raising.
const void* static_table(PyStaticTable position) {
    const void* const* list = callbacks().static_tables;
    if (list == nullptr) {
        raise_missing("no static callback list registered");
        return nullptr;
    }
    // A null slot ends the list, so the walk must stop there and not read beyond it. For position
    // 2, a null in slot 1 already raises.
    for (int i = 0; i <= position; ++i) {
        if (list[i] == nullptr) {
            raise_missing("the static callback list ends before the table");
            return nullptr;
        }
    }
    return list[position];
}

}  // namespace

const PyReadCallbacks* read_callbacks() {
    return static_cast<const PyReadCallbacks*>(static_table(kStaticRead));
}

const PyWriteCallbacks* write_callbacks() {
    return static_cast<const PyWriteCallbacks*>(static_table(kStaticWrite));
}

const PyBufferCallbacks* buffer_callbacks() {
    return static_cast<const PyBufferCallbacks*>(static_table(kStaticBuffer));
}

const PyTpoCallbacks* typed_object_callbacks() {
    return static_cast<const PyTpoCallbacks*>(static_table(kStaticTypedObject));
}

brevon_abi::PyObj* py_none() {
    const PyObjApiCallbacks api = si::interop::object_api();
    // The API record is held by value, so a missing registration shows as a null member.
    if (api.get_none == nullptr) {
        raise_missing("no object API registered");
        return nullptr;
    }
    return api.get_none();
}

brevon_abi::PyObj* py_bytes(const void* data, int32_t length) {
    const PyBytesBuilderCallback build = callbacks().bytes_builder;
    if (build == nullptr) {
        raise_missing("no bytes builder callback registered");
        return nullptr;
    }
    return build(static_cast<const uint8_t*>(data), length);
}

}  // namespace probe
