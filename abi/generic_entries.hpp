// Native signatures and entry names of the generic adapter classes of an interop assembly:
// "Brevon.Tamblo.Generic.SiApiArray_<E>" (Array), "...SiApiEnumerable_<E>" (Iterable) and
// "...SiApiEnumerator_<E>" (Iter), where <E> is the element id. The signatures depend on how one
// element crosses: `Pass` is what an entry takes for a value, `Out` what it hands back. Both the
// modules and the stand-in compile against them.
#pragma once

#include <cstdint>
#include <string>

#include "brevon_abi.hpp"

namespace generic_entries {

// The managed adapter class of a kind for an element id.
inline std::string adapter_class(const char* adapter, const char* element_id) {
    return std::string("Brevon.Tamblo.Generic.") + adapter + "_" + element_id;
}

// ---- Array --------------------------------------------------------------------------------------

namespace array {

inline constexpr const char* kAdapter = "SiApiArray";

enum Entry : int {
    kSqLength,
    kSqContains,
    kSqGetItem,
    kSqGetItemNoCheck,
    kSqSetItem,
    kSqSetItemNoCheck,
    kMpSetItems,
    kReverse,
    kSort,
    kIndexBy,
    kCountOf,
    kTypeOf,
    kCastTo,
    kReInterpretObj,
    kCastAs,
    kIsAssignable,
    kAreSameProtoType,
    kEntryCount
};

// The item store without a range check is spelled "SqSetItemNoChek".
inline constexpr const char* kMethodNames[] = {
    "SqLength",   "SqContains",      "SqGetItem",   "SqGetItemNoCheck", "SqSetItem",
    "SqSetItemNoChek", "MpSetItems", "Reverse",     "Sort",             "IndexBy",
    "CountOf",    "btp_TypeOf",      "btp_CastTo",  "btp_ReInterpretObj", "btp_CastAs",
    "btp_IsAssignable", "btp_AreSameProtoType",
};
static_assert(sizeof(kMethodNames) / sizeof(kMethodNames[0]) == kEntryCount, "17 entries");

// An argument-only array (an element whose arrays the module only passes) binds one entry.
inline constexpr const char* kArgumentOnlyNames[] = {"btp_IsAssignable"};

template <class Pass, class Out>
struct Signatures {
    using SqLength = int32_t (*)(void* handle);
    using WithValue = int32_t (*)(void* handle, Pass value);  // SqContains, CountOf
    using GetItem = int32_t (*)(void* handle, int32_t index, Out* out);  // 0, 2 out of range
    using GetItemNoCheck = Out (*)(void* handle, int32_t index);
    // Value records and Guid are written through an out pointer instead.
    using GetItemNoCheckByOut = void (*)(void* handle, int32_t index, Out* out);
    using SetItem = int32_t (*)(void* handle, int32_t index, Pass value);  // 0, 2 out of range
    using SetItemNoCheck = void (*)(void* handle, int32_t index, Pass value);
    // 1 when the managed side copied the whole run from the managed collection itself.
    using SetItems = int32_t (*)(void* handle, const VariantArg* source, int32_t start,
                                 int32_t count, int32_t step);
    using Action = void (*)(void* handle);
    using Sort = void (*)(void* handle, int32_t reverse);
    using IndexBy = int32_t (*)(void* handle, int32_t has_start, int32_t start, int32_t has_stop,
                                int32_t stop, Pass value);
};

}  // namespace array

// ---- Iterable -----------------------------------------------------------------------------------

namespace iterable {

inline constexpr const char* kAdapter = "SiApiEnumerable";

// A module binds the entries it uses: GetEnumerator when it iterates over the element,
// btp_IsAssignable when an enumerable of the element is a parameter type; both in this order when
// both.
inline constexpr const char* kIteratedNames[] = {"GetEnumerator"};
inline constexpr const char* kTakenNames[] = {"btp_IsAssignable"};
inline constexpr const char* kIteratedAndTakenNames[] = {"GetEnumerator", "btp_IsAssignable"};

// Negative with an error pending; otherwise the enumerator's handle and type key in *out.
using GetEnumerator = int32_t (*)(void* handle, PyObjectOutArg* out);
// Non-zero when the wrapped managed object in *value (kind 0 class, 1 struct) is an enumerable of
// the element.
using IsAssignable = int32_t (*)(const VariantArg* value);

}  // namespace iterable

// ---- Iter ---------------------------------------------------------------------------------------

namespace iter {

inline constexpr const char* kAdapter = "SiApiEnumerator";

enum Entry : int {
    kMoveNext,
    kTypeOf,
    kCastTo,
    kCastAs,
    kIsAssignable,
    kAreSameProtoType,
    kEntryCount
};

inline constexpr const char* kMethodNames[] = {
    "MoveNext", "btp_TypeOf", "btp_CastTo", "btp_CastAs", "btp_IsAssignable", "btp_AreSameProtoType",
};
static_assert(sizeof(kMethodNames) / sizeof(kMethodNames[0]) == kEntryCount, "6 entries");

// 0 with the item in *out, 1 past the end, another value with an error pending.
template <class Out>
using MoveNext = int32_t (*)(void* handle, Out* out);

}  // namespace iter

}  // namespace generic_entries

// ---- Per-element callbacks ----------------------------------------------------------------------

// What the module hands the managed side for reading (and, in the full forms, changing or searching)
// a Python list, sequence or iterator passed where a managed generic collection is expected (kinds 2
// and 3 of the collection converters). One small table per element and family; the module's generic
// table lists them by position, without an end marker.
//
// `Record` is what a reader writes for one item (the element's passing form: a number, a value
// record, a PyStringArg, a PyInterimArg, a VariantArg, a handle); `Value` is what the managed side
// hands a writing or searching callback (the element's result form: a handle, a number, ...), which
// the callback turns into a new Python object and releases.
//
// Readers: 0 the item was written, -2 the index is out of range (the IndexError stays pending), -1
// any other failure (its error pending). A list item is borrowed; a sequence or iterator item that
// was converted is handed out through `keep` (a new reference the managed side releases once it no
// longer needs the record, which may point into it). Iterator reader: 0 an item, 1 exhausted, 2
// failure.
namespace generic_callbacks {

using PyObj = struct _object;

template <class Record>
struct ListTable {
    int32_t (*get_item)(PyObj* list, int32_t index, Record* out);
};

// The full list table: the managed side may also change the list in place and search it.
//   set_item  0 stored, -2 index out of range, -1 failure
//   add       0 appended, -1 failure
//   insert    0 inserted, -2 IndexError, -1 failure
//   remove    1 removed, 0 no equal item, -1 failure
//   contains  1 found, 0 not found, -1 failure
//   index_of  the index of the first equal item, -1 none, -2 failure
template <class Record, class Value>
struct FullListTable {
    int32_t (*get_item)(PyObj* list, int32_t index, Record* out);
    int32_t (*set_item)(PyObj* list, int32_t index, Value value);
    int32_t (*add)(PyObj* list, Value value);
    int32_t (*insert)(PyObj* list, int32_t index, Value value);
    int32_t (*remove)(PyObj* list, Value value);
    int32_t (*contains)(PyObj* list, Value value);
    int32_t (*index_of)(PyObj* list, Value value);
};

template <class Record>
struct SequenceTable {
    int32_t (*get_item)(PyObj* sequence, int32_t index, PyObj** keep, Record* out);
};

template <class Record, class Value>
struct FullSequenceTable {
    int32_t (*get_item)(PyObj* sequence, int32_t index, PyObj** keep, Record* out);
    int32_t (*contains)(PyObj* sequence, Value value);
    int32_t (*index_of)(PyObj* sequence, Value value);
};

template <class Record>
struct IteratorTable {
    int32_t (*iter_next)(PyObj* iterator, PyObj** keep, Record* out);
};

// byte[] readers also take the managed side's storage for a buffer view (of the size the buffer
// callbacks report), which the managed side releases through the buffer-release callback.
struct BytesListTable {
    int32_t (*get_item)(PyObj* list, int32_t index, void* view, PyBytesArg* out);
};
struct BytesSequenceTable {
    int32_t (*get_item)(PyObj* sequence, int32_t index, PyObj** keep, void* view, PyBytesArg* out);
};

}  // namespace generic_callbacks
