// Native signatures of two test classes of the probe assembly, compiled by both sides:
//
// "Brevon.Tamblo.Testing.StreamLab" makes managed memory streams that tests script (contents,
// capabilities, the most bytes one Read delivers) and reads back what a stream was asked.
//
// "Brevon.Tamblo.Testing.PyConsumers" is managed code that reads and changes Python objects lent
// to it as themselves (lists, sequences, iterables, iterators, file objects for bytes) through the
// module's callback tables only. Its consumers turn a failed callback into a managed exception that
// carries the Python error's text; Call runs one table entry and reports its raw answer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "brevon_abi.hpp"

extern "C" {

typedef void* (*StreamLab_NewStream)(const PyBytesArg* contents, int32_t capabilities,
                                     int32_t chunk);
typedef struct _object* (*StreamLab_TakeLog)(void* stream);   // a str, one line per call served
typedef struct _object* (*StreamLab_Contents)(void* stream);  // a bytearray
typedef void (*StreamLab_CloseManaged)(void* stream);

// Reads the stream to its end in chunks of `chunk` bytes: a bytearray.
typedef struct _object* (*PyConsumers_ReadStream)(const VariantArg* stream, int32_t chunk);
// Writes all bytes in chunks of `chunk` bytes, then flushes: the bytes written, -1 on failure.
typedef int64_t (*PyConsumers_WriteStream)(const VariantArg* stream, const PyBytesArg* data,
                                           int32_t chunk);
// A new list of the items (each rebuilt through the write callbacks); kind 2 a list, kind 3
// another sequence, or an iterator / iterable for Drain / Enumerate.
typedef struct _object* (*PyConsumers_Collect)(const VariantArg* source);
// Runs the table entry named "<table>.<entry>" ("olist.add", "rawio.length", ...) on the target
// with the arguments a and b and, where the entry takes one, the item (rebuilt as a new reference)
// and answers [the entry's result, what it produced or None, the Python error's text or None].
typedef struct _object* (*PyConsumers_Call)(const VariantArg* target, const PyStringArg* entry,
                                            int64_t a, int64_t b, const VariantArg* item);

}  // extern "C"

namespace stream_lab {

constexpr const char* kType = "Brevon.Tamblo.Testing.StreamLab";
enum Entry : std::size_t { kNewStream, kTakeLog, kContents, kCloseManaged, kEntryCount };
inline constexpr const char* kMethodNames[] = {"NewStream", "TakeLog", "Contents", "CloseManaged"};
static_assert(sizeof(kMethodNames) / sizeof(kMethodNames[0]) == kEntryCount);

}  // namespace stream_lab

namespace py_consumers {

constexpr const char* kType = "Brevon.Tamblo.Testing.PyConsumers";
enum Entry : std::size_t {
    kReadStream,
    kWriteStream,
    kCopyList,
    kCopySequence,
    kDrain,
    kEnumerate,
    kCall,
    kEntryCount
};
inline constexpr const char* kMethodNames[] = {
    "ReadStream", "WriteStream", "CopyList", "CopySequence", "Drain", "Enumerate", "Call",
};
static_assert(sizeof(kMethodNames) / sizeof(kMethodNames[0]) == kEntryCount);

}  // namespace py_consumers
