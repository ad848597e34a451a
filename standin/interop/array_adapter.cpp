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
// Gives the same answer as accepts, but for an object of any type: one that facet_cast does not
// see as enumerable is refused before its kind is read.
bool is_array(const Object& object) {
    const auto* collection = facet_cast<EnumerableObject>(&object);
    return collection != nullptr && accepts(*collection);
}

constexpr Protocol kProtocol = {kType, kClass, is_array};
// Has to stay constexpr, because CollectionEntries takes it as a template argument: the functions
// in Ops are tied to this type and predicate at compile time.
constexpr CollectionAdapter kAdapter = {kType, kClass, accepts, false};
using Ops = CollectionEntries<kAdapter>;

// bind looks an entry up by its exact name, so a string such as "SqSetItemNoChek" must keep its
// spelling. The 13 is the number of entries in these braces and changes with them.
const auto kEntries = class_adapter_entries<kProtocol, kAdapter, 13>({{
    entry<Collection_Length, Ops::sq_length>("SqLength"),
    entry<Collection_WithValue, Ops::sq_contains>("SqContains"),
    entry<List_GetItem, Ops::sq_get_item>("SqGetItem"),
    entry<List_GetItemNoCheck, Ops::sq_get_item_nocheck>("SqGetItemNoCheck"),
    entry<List_WithIndexAndValue, Ops::sq_set_item>("SqSetItem"),
    entry<List_WithIndexAndValue, Ops::sq_set_item_nochek>("SqSetItemNoChek"),
    entry<List_SetItems, Ops::set_items>("MpSetItems"),
    entry<List_Action, Ops::reverse>("Reverse"),
    entry<List_WithCount, Ops::sort>("Sort"),
    entry<List_IndexBy, Ops::index_by>("IndexBy"),
    entry<Collection_WithValue, Ops::count_of>("CountOf"),
    entry<Collection_CreateFromPy, Ops::create_from_py_list>("CreateInstanceFromPyList"),
    entry<Collection_CreateFromPy, Ops::create_from_py_sequence>("CreateInstanceFromPySequence"),
}});
static_assert(kEntries.size() == array_host::kEntryCount);

}  // namespace

// The Class holds a span over kEntries, not a copy, so the table must keep static storage.
extern const Class array_adapter_class = {kType, kEntries};

}  // namespace si::interop
