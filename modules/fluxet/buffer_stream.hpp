// BufferStream: a raw binary stream over the memory of any object with the buffer protocol, so that
// a Python buffer can go wherever a managed stream is expected. Its length is the buffer's and never
// changes; while the stream holds the buffer view, the object is pinned (a bytearray cannot resize).
// The held view also keeps the object alive: a stream made over the buffer that managed code lends
// to a Python stream's readinto or write (a _ShlBufferView, which owns its copy of the lent bytes)
// reads and writes that copy, never the managed buffer, for as long as the stream lives.
#pragma once

#include <cstdint>

#include "python.hpp"

struct PyShlBufferStreamObject {
    PyObject_HEAD
    Py_buffer view;       // zeroed whenever no view is held
    int32_t closed;
    int32_t has_view;     // 1 while the view is held: from construction until close or re-init
    int32_t readable;
    int32_t writable;
    Py_ssize_t position;  // 0 .. view.len
};

// The type "brevon.fluxet.BufferStream" (not yet readied).
PyTypeObject* PyShlBufferStream_GetType();
