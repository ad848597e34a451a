// "Brevon.Tamblo.Interop.SiApiArrayList": the managed adapter behind the array-list wrapper. Unlike
// the list adapter, MpRemoveItems takes the lowest index of a run of step -1 as its start.
#include "collection_operations.hpp"
#include "protocol_adapters.hpp"

namespace si::interop {
namespace {

using array_list_host::kType;
constexpr const char* kClass = "System.Collections.ArrayList";

// The kind must match exactly: a plain array is refused here, although its adapter is built from
// the same CollectionEntries template.
bool accepts(const EnumerableObject& collection) {
    return collection.kind() == CollectionKind::array_list;
}
bool is_array_list(const Object& object) {
    const auto* collection = facet_cast<EnumerableObject>(&object);
    return collection != nullptr && accepts(*collection);
}

constexpr Protocol kProtocol = {kType, kClass, is_array_list};
// Both CollectionEntries and list_method_entries are instantiated with this one descriptor, so the
// two sources of entries below work on the same type with the same predicate.
constexpr CollectionAdapter kAdapter = {kType, kClass, accepts, true};
using Ops = CollectionEntries<kAdapter>;

// join_entries lays the parts end to end: 12 entries from index 0, those of list_method_entries
// from index 12, then the last 4. The total of 23 leaves 7 for the middle part, and a new entry
// raises both its own part's count and the 23. Order does not matter for binding, which goes by
// name, but if a name occurred twice, attach would keep the first and journal an error.
const auto kEntries = class_adapter_entries<kProtocol, kAdapter, 23>(join_entries(
    std::array<Entry, 12>{{
        entry<Collection_Length, Ops::sq_length>("SqLength"),
        entry<Collection_WithValue, Ops::add>("Add"),
        entry<Collection_WithValue, Ops::remove>("Remove"),
        entry<List_Action, Ops::clear>("Clear"),
        entry<Collection_WithValue, Ops::sq_contains>("SqContains"),
        entry<List_GetItem, Ops::sq_get_item>("SqGetItem"),
        entry<List_GetItemNoCheck, Ops::sq_get_item_nocheck>("SqGetItemNoCheck"),
        entry<List_WithIndexAndValue, Ops::sq_set_item>("SqSetItem"),
        entry<List_WithIndexAndValue, Ops::sq_set_item_nochek>("SqSetItemNoChek"),
        entry<List_WithIndexAndValue, Ops::insert>("Insert"),
        entry<List_WithIndex, Ops::remove_at>("RemoveAt"),
        entry<List_Pop, Ops::pop>("Pop"),
    }},
    list_method_entries<kAdapter>(),
    std::array<Entry, 4>{{
        entry<Collection_WithValue, Ops::count_of>("CountOf"),
        entry<List_WithCount, Ops::ensure_capacity>("EnsureCapacity"),
        entry<Collection_CreateFromPy, Ops::create_from_py_list>("CreateInstanceFromPyList"),
        entry<Collection_CreateFromPy, Ops::create_from_py_sequence>("CreateInstanceFromPySequence"),
    }}));
static_assert(kEntries.size() == array_list_host::kEntryCount);

}  // namespace

extern const Class array_list_adapter_class = {kType, kEntries};

}  // namespace si::interop
