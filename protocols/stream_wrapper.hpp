// _StreamWrapper: a managed stream with the Python file protocol for bytes (reads into new bytes
// objects or caller buffers, writes from any contiguous buffer, seeking, truncation, line reading
// and iteration by lines, a closed flag, the context-manager protocol), driven through the adapter
// "Brevon.Tamblo.Interop.SiApiStream". And the stream converter, which passes a stream wrapper's
// handle or hands a Python file object for bytes to managed code as itself.
#pragma once

#include <cstdint>
#include <string>

#include "brevon_abi.hpp"
#include "clr_object.hpp"
#include "protocol_types.hpp"  // wrpPye_stream_wrapper_type()

// The instance record: the wrapper base, then the wrapper's own closed flag (0 open, 1 after
// close() or __exit__). The flag is never read back from the managed stream.
struct PyShStreamObject {
    PyClrObject clr;
    int32_t closed;
};

// "O&" converter of a managed Stream parameter: None (null handle) and managed streams give kind 0
// with the handle; an io.RawIOBase, an io.BufferedIOBase or a brevon.fluxet.BufferStream gives
// kind 2 with the object itself, which managed code drives through the raw-stream callbacks.
// 1, or 0 with an error.
int wrpPye_conv_py_to_clr_stream(PyObject* object, VariantArg* target);

// True, with the message copied out, when the stream wrapper cannot be used.
bool wrpPye_is_not_valid_stream(std::string* message);

// Marks a stream wrapper open (a field initialiser).
void wrpPye_init_fields_stream(PyObject* object);
