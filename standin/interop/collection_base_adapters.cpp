// "Brevon.Tamblo.Interop.SiApiCollectionBase" and "...SiApiReadOnlyCollectionBase": the managed
// adapters that give the collection-base wrappers their identity (conversion, comparison and the
// cast built-ins); their collection protocol goes through the list and collection adapters.
#include "collection_operations.hpp"
#include "protocol_adapters.hpp"

namespace si::interop {
namespace {

// Builds the constant descriptions of two adapter classes from one set of templates, so that they
// differ only in type name, managed class name and collection kind. Each class has a Protocol,
// whose test starts from any Object, and a CollectionAdapter, whose test starts from an object
// already known to be a collection; both tests end in the same comparison of kinds. base_entries
// joins the creation entries to the shared built-ins, and the Class objects at the end pair each
// type name with its table.
template <CollectionKind Kind>
bool accepts(const EnumerableObject& collection) {
    return collection.kind() == Kind;
}
template <CollectionKind Kind>
bool is_kind(const Object& object) {
    // An object that is no collection gives null here and so answers false instead of being
    // dereferenced.
    const auto* collection = facet_cast<EnumerableObject>(&object);
    return collection != nullptr && accepts<Kind>(*collection);
}

// The entries of one of the two adapters.
template <const Protocol& P, const CollectionAdapter& A>
auto base_entries() {
    using Ops = CollectionEntries<A>;
    // The 2 is the number of own entries; class_adapter_entries appends 6 built-ins, which makes a
    // table of 8.
    return class_adapter_entries<P, A, 2>({{
        entry<Collection_CreateFromPy, Ops::create_from_py_list>("CreateInstanceFromPyList"),
        entry<Collection_CreateFromPy, Ops::create_from_py_sequence>("CreateInstanceFromPySequence"),
    }});
}

constexpr const char* kClass = "System.Collections.CollectionBase";
// Passed to base_entries as a reference template argument, so it needs static storage.
constexpr Protocol kProtocol = {collection_base_host::kType, kClass,
                                is_kind<CollectionKind::collection_base>};
constexpr CollectionAdapter kAdapter = {collection_base_host::kType, kClass,
                                        accepts<CollectionKind::collection_base>, false};
const auto kEntries = base_entries<kProtocol, kAdapter>();
// Stops the build when the table and the count declared for it drift apart.
static_assert(kEntries.size() == collection_base_host::kEntryCount);

constexpr const char* kReadOnlyClass = "System.Collections.ReadOnlyCollectionBase";
constexpr Protocol kReadOnlyProtocol = {collection_base_host::kReadOnlyType, kReadOnlyClass,
                                        is_kind<CollectionKind::read_only_collection_base>};
constexpr CollectionAdapter kReadOnlyAdapter = {collection_base_host::kReadOnlyType, kReadOnlyClass,
                                                accepts<CollectionKind::read_only_collection_base>,
                                                false};
const auto kReadOnlyEntries = base_entries<kReadOnlyProtocol, kReadOnlyAdapter>();

}  // namespace

// A const at namespace scope has internal linkage by default; extern makes it visible to other
// translation units.
extern const Class collection_base_adapter_class = {collection_base_host::kType, kEntries};
extern const Class read_only_collection_base_adapter_class = {collection_base_host::kReadOnlyType,
                                                              kReadOnlyEntries};

}  // namespace si::interop
