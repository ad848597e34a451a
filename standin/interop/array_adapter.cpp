// "Brevon.Tamblo.Interop.SiApiArray": the managed adapter behind the array wrapper, for Object
// arrays, whose length never changes.
#include "collection_operations.hpp"
#include "protocol_adapters.hpp"

namespace si::interop {
namespace {

using array_host::kType;
constexpr const char* kClass = "System.Array";

bool accepts(const EnumerableObject& collection) {
    return collection.kind() == CollectionKind::array;
}
bool is_array(const Object& object) {
    const auto* collection = facet_cast<EnumerableObject>(&object);
    return collection != nullptr && accepts(*collection);
}

constexpr Protocol kProtocol = {kType, kClass, is_array};
constexpr CollectionAdapter kAdapter = {kType, kClass, accepts, false};
using Ops = CollectionEntries<kAdapter>;

const auto kEntries = class_adapter_entries<kProtocol, kAdapter, 13>({{
    entry<Collection_Length>("SqLength", Ops::sq_length),
    entry<Collection_WithValue>("SqContains", Ops::sq_contains),
    entry<List_GetItem>("SqGetItem", Ops::sq_get_item),
    entry<List_GetItemNoCheck>("SqGetItemNoCheck", Ops::sq_get_item_nocheck),
    entry<List_WithIndexAndValue>("SqSetItem", Ops::sq_set_item),
    entry<List_WithIndexAndValue>("SqSetItemNoChek", Ops::sq_set_item_nochek),
    entry<List_SetItems>("MpSetItems", Ops::set_items),
    entry<List_Action>("Reverse", Ops::reverse),
    entry<List_WithCount>("Sort", Ops::sort),
    entry<List_IndexBy>("IndexBy", Ops::index_by),
    entry<Collection_WithValue>("CountOf", Ops::count_of),
    entry<Collection_CreateFromPy>("CreateInstanceFromPyList", Ops::create_from_py_list),
    entry<Collection_CreateFromPy>("CreateInstanceFromPySequence", Ops::create_from_py_sequence),
}});
static_assert(kEntries.size() == array_host::kEntryCount);

}  // namespace

extern const Class array_adapter_class = {kType, kEntries};

}  // namespace si::interop
