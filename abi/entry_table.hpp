// The entry lists of the protocol and generic adapter hosts, each written once: a host's entries in
// binding order are one list macro of X(slot, "EntryName") items,
//
//     #define SOME_HOST_ENTRIES(X) X(kFirst, "First") X(kSecond, "Second") ...
//     BREVON_ENTRY_TABLE(SOME_HOST_ENTRIES);
//
// from which BREVON_ENTRY_TABLE makes, in the same order, the slot enumeration `Entry` (with
// kEntryCount after the last slot) and the entry-name array kMethodNames. The runs several hosts
// share are list macros of their own below.
#pragma once

#define BREVON_ENTRY_SLOT(slot, name) slot,
#define BREVON_ENTRY_NAME(slot, name) name,
#define BREVON_ENTRY_TABLE(ENTRIES)                                              \
    enum Entry : int { ENTRIES(BREVON_ENTRY_SLOT) kEntryCount };                 \
    inline constexpr const char* kMethodNames[] = {ENTRIES(BREVON_ENTRY_NAME)};  \
    static_assert(sizeof(kMethodNames) / sizeof(kMethodNames[0]) == kEntryCount)

// The built-ins of an interface protocol adapter.
#define BREVON_INTERFACE_BUILTIN_ENTRIES(X) \
    X(kIsAssignable, "btp_IsAssignable") \
    X(kTypeOf, "btp_TypeOf") \
    X(kCastTo, "btp_CastTo") \
    X(kCastAs, "btp_CastAs") \
    X(kAreSameProtoType, "btp_AreSameProtoType")

// The built-ins of a class protocol adapter (arrays, array lists, collection bases, streams).
#define BREVON_CLASS_BUILTIN_ENTRIES(X) \
    X(kIsAssignable, "btp_IsAssignable") \
    X(kTypeOf, "btp_TypeOf") \
    X(kCastTo, "btp_CastTo") \
    X(kReInterpretObj, "btp_ReInterpretObj") \
    X(kCastAs, "btp_CastAs") \
    X(kAreSameProtoType, "btp_AreSameProtoType")

// The built-ins of a generic interface kind (Iter, ICol, IList).
#define BREVON_GENERIC_INTERFACE_BUILTIN_ENTRIES(X) \
    X(kTypeOf, "btp_TypeOf") \
    X(kCastTo, "btp_CastTo") \
    X(kCastAs, "btp_CastAs") \
    X(kIsAssignable, "btp_IsAssignable") \
    X(kAreSameProtoType, "btp_AreSameProtoType")

// The built-ins of a generic class kind (Array, List).
#define BREVON_GENERIC_CLASS_BUILTIN_ENTRIES(X) \
    X(kTypeOf, "btp_TypeOf") \
    X(kCastTo, "btp_CastTo") \
    X(kReInterpretObj, "btp_ReInterpretObj") \
    X(kCastAs, "btp_CastAs") \
    X(kIsAssignable, "btp_IsAssignable") \
    X(kAreSameProtoType, "btp_AreSameProtoType")

// The list protocol of an array, interop or generic (its unchecked store spelled "SqSetItemNoChek").
#define BREVON_ARRAY_ENTRIES(X) \
    X(kSqLength, "SqLength") \
    X(kSqContains, "SqContains") \
    X(kSqGetItem, "SqGetItem") \
    X(kSqGetItemNoCheck, "SqGetItemNoCheck") \
    X(kSqSetItem, "SqSetItem") \
    X(kSqSetItemNoCheck, "SqSetItemNoChek") \
    X(kMpSetItems, "MpSetItems") \
    X(kReverse, "Reverse") \
    X(kSort, "Sort") \
    X(kIndexBy, "IndexBy") \
    X(kCountOf, "CountOf")

// The whole-list methods of the interop and generic list hosts, from concatenation to search.
#define BREVON_LIST_METHOD_ENTRIES(X) \
    X(kSqInplaceConcat, "SqInplaceConcat") \
    X(kSqInplaceRepeat, "SqInplaceRepeat") \
    X(kMpSetItems, "MpSetItems") \
    X(kMpRemoveItems, "MpRemoveItems") \
    X(kReverse, "Reverse") \
    X(kSort, "Sort") \
    X(kIndexBy, "IndexBy")

// The item, slice and list-method entries of the generic IList and List kinds.
#define BREVON_LIST_PART_ENTRIES(X) \
    X(kSqGetItem, "SqGetItem") \
    X(kSqGetItemNoCheck, "SqGetItemNoCheck") \
    X(kSqSetItem, "SqSetItem") \
    X(kSqSetItemNoCheck, "SqSetItemNoChek") \
    X(kInsert, "Insert") \
    X(kRemoveAt, "RemoveAt") \
    X(kPop, "Pop") \
    BREVON_LIST_METHOD_ENTRIES(X) \
    X(kCountOf, "CountOf")

// The list protocol of a growable list class: the array list and the generic List kinds.
#define BREVON_GROWABLE_LIST_ENTRIES(X) \
    X(kSqLength, "SqLength") \
    X(kAdd, "Add") \
    X(kRemove, "Remove") \
    X(kClear, "Clear") \
    X(kSqContains, "SqContains") \
    BREVON_LIST_PART_ENTRIES(X) \
    X(kEnsureCapacity, "EnsureCapacity")

// The managed collections made over a Python list or sequence (bound only).
#define BREVON_FROM_PYTHON_LIST_ENTRIES(X) \
    X(kCreateInstanceFromPyList, "CreateInstanceFromPyList") \
    X(kCreateInstanceFromPySequence, "CreateInstanceFromPySequence")
