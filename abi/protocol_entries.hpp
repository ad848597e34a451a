// Native signatures of the entries of the disposable, enumerator and enumerable protocol adapters
// ("Brevon.Tamblo.Interop.SiApiDisposable", "...SiApiEnumerator", "...SiApiEnumerable") and their
// entry names in binding order. Both the modules and the stand-in compile against them.
#pragma once

#include "brevon_abi.hpp"
#include "entry_table.hpp"

extern "C" {

// The built-ins of every interface protocol adapter.
typedef int32_t (*ProtoBtp_IsAssignable)(VariantArg* object);  // non-zero: assignable
typedef int32_t (*ProtoBtp_TypeOf)(void** type_handle);        // 0 on failure, an error pending
// btp_CastTo and btp_CastAs: 0 no cast, -1 failure with an error pending, else the success code.
typedef int32_t (*ProtoBtp_Cast)(const VariantArg* source, void** out);
// Negative an error, 0 a different protocol type, positive the same.
typedef int32_t (*Btp_AreSameProtoType)(void* type_handle);

// 0 with a new reference to the next item in *item, 1 at the end, another value with an error
// pending.
typedef int32_t (*Enumerator_MoveNext)(void* handle, struct _object** item);
// Negative with an error pending; otherwise the enumerator's handle and type key in *out.
typedef int32_t (*Enumerable_GetEnumerator)(void* handle, PyObjectOutArg* out);
// A managed enumerable over a Python iterable (bound only).
typedef void* (*Enumerable_CreateInstanceFromPyIterable)(struct _object* iterable);

}  // extern "C"

namespace disposable_host {

constexpr const char* kType = "Brevon.Tamblo.Interop.SiApiDisposable";

#define BREVON_DISPOSABLE_HOST_ENTRIES(X) \
    BREVON_INTERFACE_BUILTIN_ENTRIES(X)
BREVON_ENTRY_TABLE(BREVON_DISPOSABLE_HOST_ENTRIES);

}  // namespace disposable_host

namespace enumerator_host {

constexpr const char* kType = "Brevon.Tamblo.Interop.SiApiEnumerator";

#define BREVON_ENUMERATOR_HOST_ENTRIES(X) \
    X(kMoveNext, "MoveNext") \
    BREVON_INTERFACE_BUILTIN_ENTRIES(X)
BREVON_ENTRY_TABLE(BREVON_ENUMERATOR_HOST_ENTRIES);

}  // namespace enumerator_host

namespace enumerable_host {

constexpr const char* kType = "Brevon.Tamblo.Interop.SiApiEnumerable";

#define BREVON_ENUMERABLE_HOST_ENTRIES(X) \
    X(kGetEnumerator, "GetEnumerator") \
    X(kCreateInstanceFromPyIterable, "CreateInstanceFromPyIterable") \
    BREVON_INTERFACE_BUILTIN_ENTRIES(X)
BREVON_ENTRY_TABLE(BREVON_ENUMERABLE_HOST_ENTRIES);

}  // namespace enumerable_host
