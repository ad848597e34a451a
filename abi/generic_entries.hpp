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

enum Entry : int { kGetEnumerator, kEntryCount };

inline constexpr const char* kMethodNames[] = {"GetEnumerator"};

// Negative with an error pending; otherwise the enumerator's handle and type key in *out.
using GetEnumerator = int32_t (*)(void* handle, PyObjectOutArg* out);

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

// What the module hands the managed side for reading a Python list or sequence that was passed for
// an array parameter (kinds 2 and 3), one table of one entry per element and form. `Record` is the
// element's argument record (a PyInterimArg for a class element read through an interim
// conversion, a VariantArg for Object). Results: 0 the item was delivered, -2 the index is out of
// range (the IndexError stays pending), -1 any other failure (its error pending).
namespace generic_callbacks {

// The list form reads the item borrowed from the list.
template <class Record>
using ListGetItem = int32_t (*)(struct _object* list, int32_t index, Record* out);
// The sequence form hands the item out (a new reference that passes to the caller, which keeps
// whatever the record points into alive).
template <class Record>
using SequenceGetItem = int32_t (*)(struct _object* sequence, int32_t index,
                                    struct _object** item, Record* out);

template <class Record>
struct ListTable {
    ListGetItem<Record> get_item;
};
template <class Record>
struct SequenceTable {
    SequenceGetItem<Record> get_item;
};

}  // namespace generic_callbacks
