// The services table that the runtime hands to each assembly it loads.
#include <string>

#include "runtime.hpp"

namespace si::runtime {
namespace {

void* handle_new(Object* object) { return runtime().handles.add(object); }

// A live handle yields its object with a reference added, which the caller has to release; in any
// other state *out is left as it was.
int32_t handle_get(void* handle, Object** out) { return runtime().handles.get(handle, out); }

// Returns the state found before the call. The first handle of slot 0 is 0x100000001: freeing it
// answers SI_HANDLE_LIVE and moves the slot to generation 2, so freeing it again answers
// SI_HANDLE_RELEASED.
int32_t handle_free(void* handle) { return runtime().handles.free(handle); }

int64_t live_handles() { return runtime().handles.live(); }

int32_t journal_enabled() { return runtime().journal.enabled() ? 1 : 0; }

int32_t throw_controls_enabled() { return runtime().controls.throws.empty() ? 0 : 1; }

// Both outputs are borrowed from the rule's own strings, so the caller must not free them. They
// are written only when the answer is 1.
int32_t find_throw(const char* assembly, const char* type, const char* method,
                   const char** exception_type, const char** message) {
    if (assembly == nullptr || type == nullptr || method == nullptr) return 0;
    const ThrowRule* rule = runtime().controls.find_throw(assembly, type, method);
    if (rule == nullptr) return 0;
    *exception_type = rule->exception_type.c_str();
    *message = rule->message.c_str();
    return 1;
}

int32_t domain_alive() { return runtime().domain.alive() ? 1 : 0; }

// Relaxed order suffices for a plain count: no increment is lost, but the counter orders no other
// memory access.
void count_gc_tick() { runtime().gc_ticks.fetch_add(1, std::memory_order_relaxed); }

void register_type(const char* full_name, const char* base, const char* interfaces) {
    if (full_name != nullptr) runtime().types.add(full_name, base, interfaces);
}

// 1 with the base's name (empty when none; valid until this thread's next query) when the type
// is registered.
int32_t find_type(const char* full_name, const char** base) {
    // One buffer per thread, filled by a copy made under the table's lock, so neither another
    // thread's query nor a new registration changes the name while it is read.
    static thread_local std::string found_base;
    if (full_name == nullptr || !runtime().types.find(full_name, &found_base)) return 0;
    if (base != nullptr) *base = found_base.c_str();
    return 1;
}

// Null names are stored as an empty list, so enum_names then answers 1 with an empty text, not 0
// as for an unregistered type.
void register_enum_names(const char* full_name, const char* names) {
    if (full_name != nullptr) runtime().types.add_enum_names(full_name, names != nullptr ? names : "");
}

int32_t enum_names(const char* full_name, const char** names) {
    static thread_local std::string found;
    if (full_name == nullptr || !runtime().types.find_enum_names(full_name, &found)) return 0;
    if (names != nullptr) *names = found.c_str();
    return 1;
}

// A null name answers 0 even against System.Object, which the table accepts for every object type.
// The test comes first because a std::string must not be built from null.
int32_t is_assignable(const char* object_type, const char* target_type) {
    if (object_type == nullptr || target_type == nullptr) return 0;
    return runtime().types.is_assignable(object_type, target_type) ? 1 : 0;
}

// Filled by position, so the order has to follow the fields of SiRuntimeServices. journal_enabled,
// throw_controls_enabled and domain_alive share one signature, and swapping them would still
// compile.
constexpr SiRuntimeServices kServices = {
    sizeof(SiRuntimeServices), SI_SERVICES_VERSION,
    handle_new,                handle_get,
    handle_free,               live_handles,
    journal_enabled,           journal_line,
    throw_controls_enabled,    find_throw,
    domain_alive,              count_gc_tick,
    register_type,             is_assignable,
    find_type,                 register_enum_names,
    enum_names,
};

}  // namespace

const SiRuntimeServices& services() { return kServices; }

}  // namespace si::runtime
