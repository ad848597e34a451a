// "Brevon.Tamblo.Interop.SiApiCntList": the managed adapter behind the list wrapper and the
// collection-base wrapper's list protocol. Lists, arrays, array lists and collection bases are
// lists; an array refuses every change of its length. MpRemoveItems walks a run of step -1 down
// from its start, the highest index.
#include "collection_operations.hpp"
#include "protocol_adapters.hpp"
#include "protocol_builtins.hpp"

namespace si::interop {
namespace {

using list_host::kType;
constexpr const char* kInterface = "System.Collections.IList";

bool accepts(const EnumerableObject& collection) { return collection.is_list(); }
bool is_list(const Object& object) {
    const auto* collection = facet_cast<EnumerableObject>(&object);
    return collection != nullptr && accepts(*collection);
}

constexpr Protocol kProtocol = {kType, kInterface, is_list};
constexpr CollectionAdapter kAdapter = {kType, kInterface, accepts, false};
using Ops = CollectionEntries<kAdapter>;

const auto kEntries = adapter_entries<kProtocol, 21>({{
    entry<List_GetItem>("SqGetItem", Ops::sq_get_item),
    entry<List_GetItemNoCheck>("SqGetItemNoCheck", Ops::sq_get_item_nocheck),
    entry<List_WithIndexAndValue>("SqSetItem", Ops::sq_set_item),
    entry<List_WithIndexAndValue>("SqSetItemNoCheck", Ops::sq_set_item_nocheck),
    entry<Collection_WithValue>("Add", Ops::add),
    entry<List_WithIndexAndValue>("Insert", Ops::insert),
    entry<Collection_WithValue>("Remove", Ops::remove),
    entry<List_WithIndex>("RemoveAt", Ops::remove_at),
    entry<List_Pop>("Pop", Ops::pop),
    entry<List_Action>("Clear", Ops::clear),
    entry<List_InplaceConcat>("SqInplaceConcat", Ops::inplace_concat),
    entry<List_WithCount>("SqInplaceRepeat", Ops::inplace_repeat),
    entry<List_SetItems>("MpSetItems", Ops::set_items),
    entry<List_RemoveItems>("MpRemoveItems", Ops::remove_items),
    entry<List_Action>("Reverse", Ops::reverse),
    entry<List_WithCount>("Sort", Ops::sort),
    entry<List_IndexBy>("IndexBy", Ops::index_by),
    entry<Collection_WithValue>("SqContains", Ops::sq_contains),
    entry<Collection_WithValue>("CountOf", Ops::count_of),
    entry<Collection_CreateFromPy>("CreateInstanceFromPyList", Ops::create_from_py_list),
    entry<Collection_CreateFromPy>("CreateInstanceFromPySequence", Ops::create_from_py_sequence),
}});
static_assert(kEntries.size() == list_host::kEntryCount);

}  // namespace

extern const Class list_adapter_class = {kType, kEntries};

}  // namespace si::interop
