// Native signatures of the entries of "Brevon.Tamblo.Interop.SiApiStream", the managed adapter
// behind the stream wrapper, in binding order. Both the modules and the stand-in compile against
// them. The built-ins take the class forms of builtin_entries.hpp (btp_IsAssignable and
// btp_ReInterpretObj on a handle) and the protocol forms of protocol_entries.hpp (btp_TypeOf,
// btp_CastTo and btp_CastAs on a VariantArg, btp_AreSameProtoType).
#pragma once

#include "brevon_abi.hpp"
#include "builtin_entries.hpp"
#include "entry_table.hpp"
#include "protocol_entries.hpp"

extern "C" {

typedef uint8_t (*StreamHost_Can)(void* handle);  // CanRead, CanSeek, CanWrite: an 8-bit boolean
typedef int64_t (*StreamHost_Length)(void* handle);
typedef int64_t (*StreamHost_Position)(void* handle);
typedef void (*StreamHost_Action)(void* handle);  // Close, Flush
// The number of bytes stored (0 at the end of the stream).
typedef int32_t (*StreamHost_Read)(void* handle, uint8_t* destination, int32_t count);
// whence: 0 start, 1 current, 2 end; the new position.
typedef int64_t (*StreamHost_Seek)(void* handle, int64_t offset, int32_t whence);
// no_size is 1 when no size was given (the size is then 0); the value handed back to Python.
typedef int64_t (*StreamHost_SetLength)(void* handle, int32_t no_size, int64_t size);
typedef void (*StreamHost_Write)(void* handle, const uint8_t* source, int32_t count);

}  // extern "C"

// The managed class and its entries in binding order.
namespace stream_host {

constexpr const char* kType = "Brevon.Tamblo.Interop.SiApiStream";

#define BREVON_STREAM_HOST_ENTRIES(X) \
    X(kCanRead, "CanRead") \
    X(kCanSeek, "CanSeek") \
    X(kCanWrite, "CanWrite") \
    X(kLength, "Length") \
    X(kPosition, "Position") \
    X(kClose, "Close") \
    X(kFlush, "Flush") \
    X(kRead, "Read") \
    X(kSeek, "Seek") \
    X(kSetLength, "SetLength") \
    X(kWrite, "Write") \
    BREVON_CLASS_BUILTIN_ENTRIES(X)
BREVON_ENTRY_TABLE(BREVON_STREAM_HOST_ENTRIES);

}  // namespace stream_host
