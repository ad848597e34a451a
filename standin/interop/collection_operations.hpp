// What the collection protocol adapters ("SiApiCntCollection", "SiApiCntList", "SiApiArray",
// "SiApiArrayList", "SiApiCollectionBase", "SiApiReadOnlyCollectionBase") do with a collection,
// written once: each adapter's entries (CollectionEntries<A>) bind these operations to its own
// class name, the managed interface it casts to and the collections it accepts.
//
// Results follow the entry signatures of collection_entries.hpp: item results 0, 2 for an index
// out of range, -1 with a Python error pending; entries whose result the module ignores answer 0
// and report failure by the pending error alone. Positions follow Python's list where the module
// leaves them to the managed side: Insert and IndexBy count a negative position from the end and
// clamp to the list; Pop counts a negative index from the end. Whole-collection sources
// (SqInplaceConcat, MpSetItems) are taken over only when they hold the target's element type
// (Int32 for a List<Int32>, Object for every other kind), copied first so that a collection can be
// its own source; any other source is declined with 0.
//
// With the journal on, every entry that takes positions, counts or flags journals them after its
// "call" line: "args <type>::<method> <integer> ...".
#pragma once

#include "brevon_abi.hpp"
#include "collection_entries.hpp"
#include "protocol_builtins.hpp"
#include "standin/sequence_objects.hpp"

namespace si::interop {

struct CollectionAdapter {
    const char* type;       // the adapter class, for the journal and the THROW control
    const char* interface;  // the managed type the entries take the collection as
    bool (*accepts)(const EnumerableObject& collection);
    // MpRemoveItems with a step of -1: true when start is the lowest index of the run (the array
    // list), false when it is the highest (the list).
    bool unit_step_from_lowest;
};

namespace collection_ops {

int32_t length(const CollectionAdapter& a, void* handle);
int32_t contains(const CollectionAdapter& a, void* handle, const VariantArg* value);
int32_t count_of(const CollectionAdapter& a, void* handle, const VariantArg* value);
int32_t get_item(const CollectionAdapter& a, void* handle, int32_t index, brevon_abi::PyObj** item);
brevon_abi::PyObj* get_item_nocheck(const CollectionAdapter& a, void* handle, int32_t index);
int32_t set_item(const CollectionAdapter& a, void* handle, int32_t index, const VariantArg* value);
int32_t set_item_nocheck(const CollectionAdapter& a, const char* method, void* handle,
                         int32_t index, const VariantArg* value);
int32_t add(const CollectionAdapter& a, void* handle, const VariantArg* value);
int32_t insert(const CollectionAdapter& a, void* handle, int32_t index, const VariantArg* value);
int32_t remove(const CollectionAdapter& a, void* handle, const VariantArg* value);
int32_t remove_at(const CollectionAdapter& a, void* handle, int32_t index);
int32_t pop(const CollectionAdapter& a, void* handle, int32_t has_index, int32_t index,
            brevon_abi::PyObj** item);
int32_t clear(const CollectionAdapter& a, void* handle);
int32_t inplace_concat(const CollectionAdapter& a, void* handle, const VariantArg* source);
int32_t inplace_repeat(const CollectionAdapter& a, void* handle, int32_t count);
int32_t set_items(const CollectionAdapter& a, void* handle, const VariantArg* source, int32_t start,
                  int32_t count, int32_t step);
int32_t remove_items(const CollectionAdapter& a, void* handle, int32_t start, int32_t count,
                     int32_t step);
int32_t reverse(const CollectionAdapter& a, void* handle);
int32_t sort(const CollectionAdapter& a, void* handle, int32_t reverse);
int32_t index_by(const CollectionAdapter& a, void* handle, int32_t has_start, int32_t start,
                 int32_t has_stop, int32_t stop, const VariantArg* value);
int32_t ensure_capacity(const CollectionAdapter& a, void* handle, int32_t count);
// The CreateInstanceFrom... entries: a managed collection over a Python object is not offered.
void* create_from_py(const CollectionAdapter& a, const char* method);

// The class built-ins of the class adapters: assignability from a handle alone, and
// reinterpreting any object the adapter accepts.
int32_t is_assignable(const CollectionAdapter& a, void* handle);
int32_t reinterpret(const CollectionAdapter& a, void* handle, void** out);

}  // namespace collection_ops

// The operations as entries of one adapter, each a function with its entry's exact signature.
template <const CollectionAdapter& A>
struct CollectionEntries {
    static int32_t sq_length(void* h) { return collection_ops::length(A, h); }
    static int32_t sq_contains(void* h, const VariantArg* v) {
        return collection_ops::contains(A, h, v);
    }
    static int32_t count_of(void* h, const VariantArg* v) {
        return collection_ops::count_of(A, h, v);
    }
    static int32_t sq_get_item(void* h, int32_t i, brevon_abi::PyObj** item) {
        return collection_ops::get_item(A, h, i, item);
    }
    static brevon_abi::PyObj* sq_get_item_nocheck(void* h, int32_t i) {
        return collection_ops::get_item_nocheck(A, h, i);
    }
    static int32_t sq_set_item(void* h, int32_t i, const VariantArg* v) {
        return collection_ops::set_item(A, h, i, v);
    }
    // "SqSetItemNoCheck" of the list adapter.
    static int32_t sq_set_item_nocheck(void* h, int32_t i, const VariantArg* v) {
        return collection_ops::set_item_nocheck(A, "SqSetItemNoCheck", h, i, v);
    }
    // "SqSetItemNoChek" of the array and array-list adapters.
    static int32_t sq_set_item_nochek(void* h, int32_t i, const VariantArg* v) {
        return collection_ops::set_item_nocheck(A, "SqSetItemNoChek", h, i, v);
    }
    static int32_t add(void* h, const VariantArg* v) { return collection_ops::add(A, h, v); }
    static int32_t insert(void* h, int32_t i, const VariantArg* v) {
        return collection_ops::insert(A, h, i, v);
    }
    static int32_t remove(void* h, const VariantArg* v) { return collection_ops::remove(A, h, v); }
    static int32_t remove_at(void* h, int32_t i) { return collection_ops::remove_at(A, h, i); }
    static int32_t pop(void* h, int32_t has_index, int32_t i, brevon_abi::PyObj** item) {
        return collection_ops::pop(A, h, has_index, i, item);
    }
    static int32_t clear(void* h) { return collection_ops::clear(A, h); }
    static int32_t inplace_concat(void* h, const VariantArg* source) {
        return collection_ops::inplace_concat(A, h, source);
    }
    static int32_t inplace_repeat(void* h, int32_t count) {
        return collection_ops::inplace_repeat(A, h, count);
    }
    static int32_t set_items(void* h, const VariantArg* source, int32_t start, int32_t count,
                             int32_t step) {
        return collection_ops::set_items(A, h, source, start, count, step);
    }
    static int32_t remove_items(void* h, int32_t start, int32_t count, int32_t step) {
        return collection_ops::remove_items(A, h, start, count, step);
    }
    static int32_t reverse(void* h) { return collection_ops::reverse(A, h); }
    static int32_t sort(void* h, int32_t reverse) { return collection_ops::sort(A, h, reverse); }
    static int32_t index_by(void* h, int32_t has_start, int32_t start, int32_t has_stop,
                            int32_t stop, const VariantArg* v) {
        return collection_ops::index_by(A, h, has_start, start, has_stop, stop, v);
    }
    static int32_t ensure_capacity(void* h, int32_t count) {
        return collection_ops::ensure_capacity(A, h, count);
    }
    static void* create_from_py_list(brevon_abi::PyObj*) {
        return collection_ops::create_from_py(A, "CreateInstanceFromPyList");
    }
    static void* create_from_py_sequence(brevon_abi::PyObj*) {
        return collection_ops::create_from_py(A, "CreateInstanceFromPySequence");
    }
    static void* create_from_py_iterable(brevon_abi::PyObj*) {
        return collection_ops::create_from_py(A, "CreateInstanceFromPyIterable");
    }
    static int32_t is_assignable(void* h) { return collection_ops::is_assignable(A, h); }
    static int32_t reinterpret(void* h, void** out) {
        return collection_ops::reinterpret(A, h, out);
    }
};

// The whole-list, slice and list-method entries that the list and array-list adapters share, in
// their binding order.
template <const CollectionAdapter& A>
std::array<Entry, 7> list_method_entries() {
    using Ops = CollectionEntries<A>;
    return {{
        entry<List_InplaceConcat, Ops::inplace_concat>("SqInplaceConcat"),
        entry<List_WithCount, Ops::inplace_repeat>("SqInplaceRepeat"),
        entry<List_SetItems, Ops::set_items>("MpSetItems"),
        entry<List_RemoveItems, Ops::remove_items>("MpRemoveItems"),
        entry<List_Action, Ops::reverse>("Reverse"),
        entry<List_WithCount, Ops::sort>("Sort"),
        entry<List_IndexBy, Ops::index_by>("IndexBy"),
    }};
}

// A class adapter's entry table: its own entries, then the class built-ins in binding order
// (assignability and reinterpretation from a handle; the type, the casts and the prototype test of
// the protocol).
template <const Protocol& P, const CollectionAdapter& A, std::size_t Own>
std::array<Entry, Own + 6> class_adapter_entries(const std::array<Entry, Own>& own) {
    using Builtins = ProtocolBuiltins<P>;
    std::array<Entry, Own + 6> table{};
    for (std::size_t i = 0; i < Own; ++i) table[i] = own[i];
    table[Own + 0] =
        entry<Btp_IsAssignableInt32, CollectionEntries<A>::is_assignable>("btp_IsAssignable");
    table[Own + 1] = entry<ProtoBtp_TypeOf, Builtins::type_of>("btp_TypeOf");
    table[Own + 2] = entry<ProtoBtp_Cast, Builtins::cast_to>("btp_CastTo");
    table[Own + 3] =
        entry<Btp_ReInterpretObj, CollectionEntries<A>::reinterpret>("btp_ReInterpretObj");
    table[Own + 4] = entry<ProtoBtp_Cast, Builtins::cast_as>("btp_CastAs");
    table[Own + 5] =
        entry<Btp_AreSameProtoType, Builtins::are_same_proto_type>("btp_AreSameProtoType");
    return table;
}

}  // namespace si::interop
