// "Brevon.Tamblo.Interop.SiApiCntCollection": the managed adapter behind the collection wrapper,
// and the length of the list wrapper. Every managed collection is a collection.
#include "collection_operations.hpp"
#include "protocol_adapters.hpp"
#include "protocol_builtins.hpp"

namespace si::interop {
namespace {

using collection_host::kType;
constexpr const char* kInterface = "System.Collections.ICollection";

bool is_collection(const Object& object) { return object.facet(Facet::enumerable) != nullptr; }
bool accepts(const EnumerableObject&) { return true; }

constexpr Protocol kProtocol = {kType, kInterface, is_collection};
constexpr CollectionAdapter kAdapter = {kType, kInterface, accepts, false};
using Ops = CollectionEntries<kAdapter>;

const auto kEntries = adapter_entries<kProtocol, 5>({{
    entry<Collection_Length, Ops::sq_length>("SqLength"),
    entry<Collection_WithValue, Ops::sq_contains>("SqContains"),
    entry<Collection_WithValue, Ops::count_of>("CountOf"),
    entry<Collection_CreateFromPy, Ops::create_from_py_list>("CreateInstanceFromPyList"),
    entry<Collection_CreateFromPy, Ops::create_from_py_iterable>("CreateInstanceFromPyIterable"),
}});
static_assert(kEntries.size() == collection_host::kEntryCount);

}  // namespace

extern const Class collection_adapter_class = {kType, kEntries};

}  // namespace si::interop
