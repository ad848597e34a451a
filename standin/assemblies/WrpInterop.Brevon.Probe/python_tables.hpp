// What the probe assembly uses of the module that hosts it: the tables of the static callback list
// and the builders, as managed code reaches them. Each accessor raises the managed exception that
// the runtime raises for a missing callback and answers null when the module registered nothing.
#pragma once

#include <cstdint>

#include "brevon_abi.hpp"
#include "callback_tables.hpp"

namespace probe {

const PyReadCallbacks* read_callbacks();
const PyWriteCallbacks* write_callbacks();
const PyBufferCallbacks* buffer_callbacks();
const PyTpoCallbacks* typed_object_callbacks();

// A new reference to None through the object API.
brevon_abi::PyObj* py_none();
// A new Python byte array through the bytes builder.
brevon_abi::PyObj* py_bytes(const void* data, int32_t length);

}  // namespace probe
