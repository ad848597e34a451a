// "Brevon.Tamblo.Interop.SiApiArrayList": the managed adapter behind the array-list wrapper. Unlike
// the list adapter, MpRemoveItems takes the lowest index of a run of step -1 as its start.
#include "collection_operations.hpp"
#include "protocol_adapters.hpp"

namespace si::interop {
namespace {

using array_list_host::kType;
constexpr const char* kClass = "System.Collections.ArrayList";

bool accepts(const EnumerableObject& collection) {
    return collection.kind() == CollectionKind::array_list;
}
bool is_array_list(const Object& object) {
    const auto* collection = facet_cast<EnumerableObject>(&object);
    return collection != nullptr && accepts(*collection);
}

constexpr Protocol kProtocol = {kType, kClass, is_array_list};
constexpr CollectionAdapter kAdapter = {kType, kClass, accepts, true};
using Ops = CollectionEntries<kAdapter>;

const auto kEntries = class_adapter_entries<kProtocol, kAdapter, 23>({{
    entry<Collection_Length>("SqLength", Ops::sq_length),
    entry<Collection_WithValue>("Add", Ops::add),
    entry<Collection_WithValue>("Remove", Ops::remove),
    entry<List_Action>("Clear", Ops::clear),
    entry<Collection_WithValue>("SqContains", Ops::sq_contains),
    entry<List_GetItem>("SqGetItem", Ops::sq_get_item),
    entry<List_GetItemNoCheck>("SqGetItemNoCheck", Ops::sq_get_item_nocheck),
    entry<List_WithIndexAndValue>("SqSetItem", Ops::sq_set_item),
    entry<List_WithIndexAndValue>("SqSetItemNoChek", Ops::sq_set_item_nochek),
    entry<List_WithIndexAndValue>("Insert", Ops::insert),
    entry<List_WithIndex>("RemoveAt", Ops::remove_at),
    entry<List_Pop>("Pop", Ops::pop),
    entry<List_InplaceConcat>("SqInplaceConcat", Ops::inplace_concat),
    entry<List_WithCount>("SqInplaceRepeat", Ops::inplace_repeat),
    entry<List_SetItems>("MpSetItems", Ops::set_items),
    entry<List_RemoveItems>("MpRemoveItems", Ops::remove_items),
    entry<List_Action>("Reverse", Ops::reverse),
    entry<List_WithCount>("Sort", Ops::sort),
    entry<List_IndexBy>("IndexBy", Ops::index_by),
    entry<Collection_WithValue>("CountOf", Ops::count_of),
    entry<List_WithCount>("EnsureCapacity", Ops::ensure_capacity),
    entry<Collection_CreateFromPy>("CreateInstanceFromPyList", Ops::create_from_py_list),
    entry<Collection_CreateFromPy>("CreateInstanceFromPySequence", Ops::create_from_py_sequence),
}});
static_assert(kEntries.size() == array_list_host::kEntryCount);

}  // namespace

extern const Class array_list_adapter_class = {kType, kEntries};

}  // namespace si::interop
