// The read, write, buffer and typed-object callback tables, the first four entries of the list of
// static tables that every module hands to the managed side.
#pragma once

#include "callback_tables.hpp"  // the table layouts (abi/)

extern const PyReadCallbacks m_py_read_callbacks;
extern const PyWriteCallbacks m_py_write_callbacks;
extern const PyBufferCallbacks m_py_buffer_callbacks;
extern const PyTpoCallbacks m_py_tpo_api_callbacks;
