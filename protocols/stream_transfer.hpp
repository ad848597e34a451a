// The transfers of the stream wrapper: readers that land the managed stream's bytes directly in the
// bytes object they return (or in the caller's buffer), and the chunked write. Every managed Read
// and Write carries at most 2,147,483,647 bytes; longer transfers are cut into such chunks.
#pragma once

#include "python.hpp"

// The line reader: a line up to and including its newline, at most `limit` bytes (negative: no
// limit). It reads ahead in growing chunks and gives the excess back by one relative seek, so the
// stream must be seekable. A new bytes object (empty at the end), or NULL with an error.
PyObject* wrpPye_stream_read_line(void* handle, Py_ssize_t limit);

// The bulk reader: up to `limit` bytes (negative: to the end of the stream).
PyObject* wrpPye_stream_read_bulk(void* handle, Py_ssize_t limit);

// read(size) for 0 <= size < 2^31: one managed Read of `size` bytes.
PyObject* wrpPye_stream_read_once(void* handle, Py_ssize_t size);

// Reads into the buffer until it is full or a chunk comes back short; the total, or -1 with an
// error. A zero-length buffer makes one Read of 0 bytes.
Py_ssize_t wrpPye_stream_read_into(void* handle, char* data, Py_ssize_t length);

// Writes all bytes (a zero-length buffer makes one Write of 0 bytes); 0, or -1 with an error.
int wrpPye_stream_write_all(void* handle, const char* data, Py_ssize_t length);
