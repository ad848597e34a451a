// Native signatures of the entries of the collection protocol adapters
// ("Brevon.Tamblo.Interop.SiApiCntCollection", "...SiApiCntList", "...SiApiArray",
// "...SiApiArrayList", "...SiApiCollectionBase", "...SiApiReadOnlyCollectionBase") and their entry
// names in binding order. Both the modules and the stand-in compile against them.
//
// Results are 32-bit integers. Item results: 0 done, 2 index out of range, any other value a
// failure with a Python error pending; Pop adds 1 for an empty list. Entries whose result nobody
// relies on still answer an int (0); a failure shows as a pending Python error. Indexes, counts and
// steps cross as 32-bit integers. A value crosses as a VariantArg of the variant kinds (None, a
// wrapper's handle, a str, an int, ...); a whole-collection source (SqInplaceConcat, MpSetItems) as
// a VariantArg holding a wrapper's kind (0 class, 1 struct) and handle.
#pragma once

#include "brevon_abi.hpp"
#include "builtin_entries.hpp"
#include "entry_table.hpp"
#include "protocol_entries.hpp"

extern "C" {

// SqLength: the number of items; negative with an error pending.
typedef int32_t (*Collection_Length)(void* handle);
// SqContains (1 contained, 0 not), CountOf (the number of equal items), Remove (non-zero when one
// was removed), Add (0).
typedef int32_t (*Collection_WithValue)(void* handle, const VariantArg* value);
// CreateInstanceFromPyList, CreateInstanceFromPyIterable, CreateInstanceFromPySequence: a managed
// collection over a Python object (bound only).
typedef void* (*Collection_CreateFromPy)(struct _object* object);

// SqGetItem: 0 with a new reference to the item in *item, 2 out of range, else an error pending.
typedef int32_t (*List_GetItem)(void* handle, int32_t index, struct _object** item);
// SqGetItemNoCheck: a new reference to the item, or null with an error pending.
typedef struct _object* (*List_GetItemNoCheck)(void* handle, int32_t index);
// SqSetItem (0, 2, else an error), SqSetItemNoCheck / SqSetItemNoChek and Insert (0).
typedef int32_t (*List_WithIndexAndValue)(void* handle, int32_t index, const VariantArg* value);
// RemoveAt: 0, 2, else an error pending.
typedef int32_t (*List_WithIndex)(void* handle, int32_t index);
// Pop: 0 with a new reference to the item, 1 empty, 2 out of range, else an error pending.
typedef int32_t (*List_Pop)(void* handle, int32_t has_index, int32_t index, struct _object** item);
// Clear, Reverse (0).
typedef int32_t (*List_Action)(void* handle);
// SqInplaceRepeat (the count), Sort (1 for the reverse order), EnsureCapacity (the number of items
// about to be added): 0.
typedef int32_t (*List_WithCount)(void* handle, int32_t count);
// SqInplaceConcat: 1 when the managed side appended the whole source, anything else to decline.
typedef int32_t (*List_InplaceConcat)(void* handle, const VariantArg* source);
// MpSetItems: 1 when the managed side assigned the whole slice from the source, else declined.
typedef int32_t (*List_SetItems)(void* handle, const VariantArg* source, int32_t start,
                                 int32_t count, int32_t step);
// MpRemoveItems: 0.
typedef int32_t (*List_RemoveItems)(void* handle, int32_t start, int32_t count, int32_t step);
// IndexBy: the index of an equal item within the bounds given, negative when there is none.
typedef int32_t (*List_IndexBy)(void* handle, int32_t has_start, int32_t start, int32_t has_stop,
                                int32_t stop, const VariantArg* value);

}  // extern "C"

// "Brevon.Tamblo.Interop.SiApiCntCollection": the collection host (the interface built-ins).
namespace collection_host {

constexpr const char* kType = "Brevon.Tamblo.Interop.SiApiCntCollection";

#define BREVON_COLLECTION_HOST_ENTRIES(X) \
    X(kSqLength, "SqLength") \
    X(kSqContains, "SqContains") \
    X(kCountOf, "CountOf") \
    X(kCreateInstanceFromPyList, "CreateInstanceFromPyList") \
    X(kCreateInstanceFromPyIterable, "CreateInstanceFromPyIterable") \
    BREVON_INTERFACE_BUILTIN_ENTRIES(X)
BREVON_ENTRY_TABLE(BREVON_COLLECTION_HOST_ENTRIES);

}  // namespace collection_host

// "Brevon.Tamblo.Interop.SiApiCntList": the list host (the interface built-ins). It has no length
// entry: the list wrapper's lengths come from the collection host.
namespace list_host {

constexpr const char* kType = "Brevon.Tamblo.Interop.SiApiCntList";

#define BREVON_LIST_HOST_ENTRIES(X) \
    X(kSqGetItem, "SqGetItem") \
    X(kSqGetItemNoCheck, "SqGetItemNoCheck") \
    X(kSqSetItem, "SqSetItem") \
    X(kSqSetItemNoCheck, "SqSetItemNoCheck") \
    X(kAdd, "Add") \
    X(kInsert, "Insert") \
    X(kRemove, "Remove") \
    X(kRemoveAt, "RemoveAt") \
    X(kPop, "Pop") \
    X(kClear, "Clear") \
    BREVON_LIST_METHOD_ENTRIES(X) \
    X(kSqContains, "SqContains") \
    X(kCountOf, "CountOf") \
    BREVON_FROM_PYTHON_LIST_ENTRIES(X) \
    BREVON_INTERFACE_BUILTIN_ENTRIES(X)
BREVON_ENTRY_TABLE(BREVON_LIST_HOST_ENTRIES);

}  // namespace list_host

// "Brevon.Tamblo.Interop.SiApiArray": the array host (the class built-ins: btp_IsAssignable and
// btp_ReInterpretObj on a handle). Its item store without a range check is spelled
// "SqSetItemNoChek".
namespace array_host {

constexpr const char* kType = "Brevon.Tamblo.Interop.SiApiArray";

#define BREVON_ARRAY_HOST_ENTRIES(X) \
    BREVON_ARRAY_ENTRIES(X) \
    BREVON_FROM_PYTHON_LIST_ENTRIES(X) \
    BREVON_CLASS_BUILTIN_ENTRIES(X)
BREVON_ENTRY_TABLE(BREVON_ARRAY_HOST_ENTRIES);

}  // namespace array_host

// "Brevon.Tamblo.Interop.SiApiArrayList": the array-list host (the class built-ins). It has its
// own length and a capacity request, and spells its unchecked store "SqSetItemNoChek".
namespace array_list_host {

constexpr const char* kType = "Brevon.Tamblo.Interop.SiApiArrayList";

#define BREVON_ARRAY_LIST_HOST_ENTRIES(X) \
    BREVON_GROWABLE_LIST_ENTRIES(X) \
    BREVON_FROM_PYTHON_LIST_ENTRIES(X) \
    BREVON_CLASS_BUILTIN_ENTRIES(X)
BREVON_ENTRY_TABLE(BREVON_ARRAY_LIST_HOST_ENTRIES);

}  // namespace array_list_host

// "Brevon.Tamblo.Interop.SiApiCollectionBase" and "...SiApiReadOnlyCollectionBase": hosts of
// identity only (the class built-ins); their wrappers' collection protocol goes through the list
// and collection hosts.
namespace collection_base_host {

constexpr const char* kType = "Brevon.Tamblo.Interop.SiApiCollectionBase";
constexpr const char* kReadOnlyType = "Brevon.Tamblo.Interop.SiApiReadOnlyCollectionBase";

#define BREVON_COLLECTION_BASE_HOST_ENTRIES(X) \
    BREVON_FROM_PYTHON_LIST_ENTRIES(X) \
    BREVON_CLASS_BUILTIN_ENTRIES(X)
BREVON_ENTRY_TABLE(BREVON_COLLECTION_BASE_HOST_ENTRIES);

}  // namespace collection_base_host
