// The runtime's exports: the entry table for the runtime-wrapper library, and the few functions
// that tests reach through ctypes.
#include "runtime.hpp"
#include "standin/export.hpp"
#include "standin/object.hpp"
#include "standin/runtime_entries.hpp"
#include "standin/sequence_objects.hpp"
#include "standin/text.hpp"

namespace si::runtime {
namespace {

int initialize(const char* /*exe_path*/, const char* domain_name, int property_count,
               const char** keys, const char** values) {
    return runtime().domain.initialize(domain_name, property_count, keys, values);
}

int create_delegate(const char* assembly, const char* type, const char* method, void** out) {
    return runtime().domain.create_delegate(assembly, type, method, out);
}

int shutdown() { return runtime().domain.shutdown(); }

int is_domain_initialized() { return runtime().domain.is_initialized(); }

constexpr SiRuntimeEntries kEntries = {
    sizeof(SiRuntimeEntries), SI_RUNTIME_ENTRIES_VERSION, journal_line, initialize, create_delegate,
    shutdown, is_domain_initialized,
};

}  // namespace
}  // namespace si::runtime

SI_EXPORT const SiRuntimeEntries* si_runtime_entries() { return &si::runtime::kEntries; }

SI_EXPORT int64_t standin_live_handles() { return si::runtime::runtime().handles.live(); }

SI_EXPORT const char* standin_journal_text() { return si::runtime::runtime().journal.text(); }

SI_EXPORT void standin_journal_clear() { si::runtime::runtime().journal.clear(); }

SI_EXPORT int64_t standin_gc_ticks() {
    return si::runtime::runtime().gc_ticks.load(std::memory_order_relaxed);
}

// A handle to a new plain object of the given managed type (string form: the type name; hash and
// equality: identity), for tests that need an object no entry makes. Null for a null or empty name.
SI_EXPORT void* standin_new_object(const char* type_name) {
    if (type_name == nullptr || *type_name == '\0') return nullptr;
    const si::Ref<> object = si::make_object<si::Object>(type_name);
    return si::runtime::runtime().handles.add(object.get());
}

// A handle to a new managed list of the Int32 values 0 .. count-1, which the protocol adapters
// enumerate; null for a negative count.
SI_EXPORT void* standin_new_enumerable(int32_t count) {
    if (count < 0) return nullptr;
    std::vector<si::ManagedValue> values(static_cast<std::size_t>(count));
    for (int32_t i = 0; i < count; ++i) values[static_cast<std::size_t>(i)] = int64_t{i};
    const si::Ref<> list =
        si::make_object<si::EnumerableObject>(si::CollectionKind::int32_list, std::move(values));
    return si::runtime::runtime().handles.add(list.get());
}

namespace {

// The collection behind a live handle (a reference of its own), or empty.
si::Ref<si::EnumerableObject> collection_of(void* handle) {
    si::Object* object = nullptr;
    if (si::runtime::runtime().handles.get(handle, &object) != SI_HANDLE_LIVE) return {};
    const si::Ref<> held = si::Ref<>::adopt(object);
    return si::Ref<si::EnumerableObject>::share(si::facet_cast<si::EnumerableObject>(held.get()));
}

}  // namespace

// How often the enumerators of the collection behind `handle` were disposed; -1 when the handle is
// no live collection.
SI_EXPORT int64_t standin_enumerator_disposals(void* handle) {
    const si::Ref<si::EnumerableObject> list = collection_of(handle);
    return list ? list->disposals() : -1;
}

// A handle to a new empty collection of a kind of si::CollectionKind (0 List<Int32>, 1
// List<Object>, 2 Object[], 3 ArrayList, 4 CollectionBase, 5 ReadOnlyCollectionBase); null for
// another kind.
SI_EXPORT void* standin_new_collection(int32_t kind) {
    if (kind < 0 || kind >= si::kCollectionKindCount) return nullptr;
    const si::Ref<> collection = si::make_object<si::EnumerableObject>(
        static_cast<si::CollectionKind>(kind), std::vector<si::ManagedValue>{});
    return si::runtime::runtime().handles.add(collection.get());
}

// Appends one value to the collection behind `handle`, whatever its kind (an array grows too): tag
// 0 null, 1 the Boolean `integer != 0`, 2 the integer, 3 the double `real`, 4 the UTF-8 string
// `text`. 0, or -1 for a handle that is no live collection or an unknown tag.
SI_EXPORT int32_t standin_collection_add(void* handle, int32_t tag, int64_t integer, double real,
                                         const char* text) {
    const si::Ref<si::EnumerableObject> list = collection_of(handle);
    if (!list) return -1;
    si::ManagedValue value;
    switch (tag) {
        case 0: break;
        case 1: value = integer != 0; break;
        case 2: value = integer; break;
        case 3: value = real; break;
        case 4: value = si::utf16_from_utf8(text != nullptr ? text : ""); break;
        default: return -1;
    }
    list->edit().push_back(std::move(value));
    return 0;
}

// The values the collection behind `handle` holds room for (tests count its changes to count its
// reallocations), or -1 for a handle that is no live collection.
SI_EXPORT int64_t standin_collection_capacity(void* handle) {
    const si::Ref<si::EnumerableObject> list = collection_of(handle);
    return list ? static_cast<int64_t>(list->capacity()) : -1;
}

// Makes the collection behind `handle` report a count `skew` items off its real size (its
// enumeration is unchanged). 0, or -1 for a handle that is no live collection.
SI_EXPORT int32_t standin_collection_set_count_skew(void* handle, int32_t skew) {
    const si::Ref<si::EnumerableObject> list = collection_of(handle);
    if (!list) return -1;
    list->set_count_skew(skew);
    return 0;
}
