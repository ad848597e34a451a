// The runtime's exports: the entry table for the runtime-wrapper library, and the few functions
// that tests reach through ctypes.
#include "runtime.hpp"
#include "standin/export.hpp"
#include "standin/object.hpp"
#include "standin/runtime_entries.hpp"
#include "standin/sequence_objects.hpp"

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
    std::vector<int32_t> values(static_cast<std::size_t>(count));
    for (int32_t i = 0; i < count; ++i) values[static_cast<std::size_t>(i)] = i;
    const si::Ref<> list = si::make_object<si::EnumerableObject>(std::move(values));
    return si::runtime::runtime().handles.add(list.get());
}

// How often the enumerators of the list behind `handle` were disposed; -1 when the handle is no
// live list.
SI_EXPORT int64_t standin_enumerator_disposals(void* handle) {
    si::Object* object = nullptr;
    if (si::runtime::runtime().handles.get(handle, &object) != SI_HANDLE_LIVE) return -1;
    const si::Ref<> held = si::Ref<>::adopt(object);
    const auto* list = si::facet_cast<si::EnumerableObject>(held.get());
    return list != nullptr ? list->disposals() : -1;
}
