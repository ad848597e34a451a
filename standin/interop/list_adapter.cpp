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

const auto kEntries = adapter_entries<kProtocol, 21>(join_entries(
    std::array<Entry, 10>{{
        entry<List_GetItem, Ops::sq_get_item>("SqGetItem"),
        entry<List_GetItemNoCheck, Ops::sq_get_item_nocheck>("SqGetItemNoCheck"),
        entry<List_WithIndexAndValue, Ops::sq_set_item>("SqSetItem"),
        entry<List_WithIndexAndValue, Ops::sq_set_item_nocheck>("SqSetItemNoCheck"),
        entry<Collection_WithValue, Ops::add>("Add"),
        entry<List_WithIndexAndValue, Ops::insert>("Insert"),
        entry<Collection_WithValue, Ops::remove>("Remove"),
        entry<List_WithIndex, Ops::remove_at>("RemoveAt"),
        entry<List_Pop, Ops::pop>("Pop"),
        entry<List_Action, Ops::clear>("Clear"),
    }},
    list_method_entries<kAdapter>(),
    std::array<Entry, 4>{{
        entry<Collection_WithValue, Ops::sq_contains>("SqContains"),
        entry<Collection_WithValue, Ops::count_of>("CountOf"),
        entry<Collection_CreateFromPy, Ops::create_from_py_list>("CreateInstanceFromPyList"),
        entry<Collection_CreateFromPy, Ops::create_from_py_sequence>("CreateInstanceFromPySequence"),
    }}));
static_assert(kEntries.size() == list_host::kEntryCount);

}  // namespace

extern const Class list_adapter_class = {kType, kEntries};

}  // namespace si::interop
