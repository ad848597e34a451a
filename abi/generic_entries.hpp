// Native signatures and entry names of the generic adapter classes of an interop assembly:
// "Brevon.Tamblo.Generic.SiApiArray_<E>" (Array), "...SiApiEnumerable_<E>" (Iterable),
// "...SiApiEnumerator_<E>" (Iter), "...SiApiCntCollection_<E>" (ICol), "...SiApiCntList_<E>"
// (IList) and "...SiApiList_<E>" (List), where <E> is the element id. The signatures depend on how one
// element crosses: `Pass` is what an entry takes for a value, `Out` what it hands back. Both the
// modules and the stand-in compile against them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "brevon_abi.hpp"
#include "entry_table.hpp"

namespace generic_entries {

// The managed adapter class of a kind for an element id.
inline std::string adapter_class(const char* adapter, const char* element_id) {
    return std::string("Brevon.Tamblo.Generic.") + adapter + "_" + element_id;
}

// ---- Array --------------------------------------------------------------------------------------

namespace array {

inline constexpr const char* kAdapter = "SiApiArray";

// The item store without a range check is spelled "SqSetItemNoChek".
#define BREVON_GENERIC_ARRAY_HOST_ENTRIES(X) \
    BREVON_ARRAY_ENTRIES(X) \
    BREVON_GENERIC_CLASS_BUILTIN_ENTRIES(X)
BREVON_ENTRY_TABLE(BREVON_GENERIC_ARRAY_HOST_ENTRIES);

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

#define BREVON_GENERIC_ITER_HOST_ENTRIES(X) \
    X(kMoveNext, "MoveNext") \
    BREVON_GENERIC_INTERFACE_BUILTIN_ENTRIES(X)
BREVON_ENTRY_TABLE(BREVON_GENERIC_ITER_HOST_ENTRIES);

// 0 with the item in *out, 1 past the end, another value with an error pending.
template <class Out>
using MoveNext = int32_t (*)(void* handle, Out* out);

}  // namespace iter

// ---- ICol, IList, List ----------------------------------------------------------------------------
//
// The collection kinds share one set of signatures. Results are 32-bit integers; entries whose
// result nobody relies on (Add, Clear, SqSetItemNoChek, Insert, SqInplaceRepeat, MpRemoveItems,
// Reverse, Sort, EnsureCapacity) answer 0, and a failure shows as a pending Python error. Item
// results: 0 done, 2 index out of range, another value a failure with an error pending; Pop adds 1
// for an empty list. A whole-collection source (SqInplaceConcat, MpSetItems) is a VariantArg
// holding a wrapper's kind (0 class, 1 struct) and handle; 1 answers that the managed side did
// the whole work.

template <class Pass, class Out>
struct CollectionSignatures {
    using Length = int32_t (*)(void* handle);
    using WithValue = int32_t (*)(void* handle, Pass value);  // Add, Remove, SqContains, CountOf
    using Action = int32_t (*)(void* handle);                 // Clear, Reverse
    using WholeSource = int32_t (*)(void* handle, const VariantArg* source);  // SqInplaceConcat
    using WithCount = int32_t (*)(void* handle, int32_t count);  // SqInplaceRepeat, Sort, EnsureCapacity
    using GetItem = int32_t (*)(void* handle, int32_t index, Out* out);
    using GetItemNoCheck = Out (*)(void* handle, int32_t index);
    using WithIndexAndValue = int32_t (*)(void* handle, int32_t index, Pass value);  // SqSetItem, ...
    using WithIndex = int32_t (*)(void* handle, int32_t index);                    // RemoveAt
    using Pop = int32_t (*)(void* handle, int32_t has_index, int32_t index, Out* out);
    using SetItems = int32_t (*)(void* handle, const VariantArg* source, int32_t start,
                                 int32_t count, int32_t step);
    using RemoveItems = int32_t (*)(void* handle, int32_t start, int32_t count, int32_t step);
    using IndexBy = int32_t (*)(void* handle, int32_t has_start, int32_t start, int32_t has_stop,
                                int32_t stop, Pass value);
};

namespace icol {

inline constexpr const char* kAdapter = "SiApiCntCollection";

// The collection part of a list type binds the first eight; a collection type of its own all.
#define BREVON_GENERIC_ICOL_HOST_ENTRIES(X) \
    X(kSqLength, "SqLength") \
    X(kAdd, "Add") \
    X(kRemove, "Remove") \
    X(kClear, "Clear") \
    X(kSqInplaceConcat, "SqInplaceConcat") \
    X(kSqInplaceRepeat, "SqInplaceRepeat") \
    X(kSqContains, "SqContains") \
    X(kCountOf, "CountOf") \
    BREVON_GENERIC_INTERFACE_BUILTIN_ENTRIES(X)
BREVON_ENTRY_TABLE(BREVON_GENERIC_ICOL_HOST_ENTRIES);
inline constexpr std::size_t kPartEntryCount = kTypeOf;

}  // namespace icol

namespace ilist {

inline constexpr const char* kAdapter = "SiApiCntList";

// The item store without a range check is spelled "SqSetItemNoChek".
#define BREVON_GENERIC_ILIST_HOST_ENTRIES(X) \
    BREVON_LIST_PART_ENTRIES(X) \
    BREVON_GENERIC_INTERFACE_BUILTIN_ENTRIES(X)
BREVON_ENTRY_TABLE(BREVON_GENERIC_ILIST_HOST_ENTRIES);

}  // namespace ilist

namespace list {

inline constexpr const char* kAdapter = "SiApiList";

#define BREVON_GENERIC_LIST_HOST_ENTRIES(X) \
    BREVON_GROWABLE_LIST_ENTRIES(X) \
    BREVON_GENERIC_CLASS_BUILTIN_ENTRIES(X)
BREVON_ENTRY_TABLE(BREVON_GENERIC_LIST_HOST_ENTRIES);

}  // namespace list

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
