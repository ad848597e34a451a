#include "assembly.hpp"

#include <string>
#include <string_view>
#include <unordered_map>

#include "trace.hpp"

namespace si::interop {
namespace {

// The key of an entry: its type's and its method's names. Both views point into the classes'
// static tables (or, for a lookup, into the caller's strings), so building the map and looking up
// allocate no strings.
struct EntryKey {
    std::string_view type;
    std::string_view method;
    bool operator==(const EntryKey&) const = default;
};

struct EntryKeyHash {
    std::size_t operator()(const EntryKey& key) const {
        const std::hash<std::string_view> hash;
        return hash(key.type) * 31 + hash(key.method);
    }
};

using EntryMap = std::unordered_map<EntryKey, void*, EntryKeyHash>;

// Set once by attach and never destroyed: entries may run during process exit.
const char* g_name = "";
const SiRuntimeServices* g_services = nullptr;
EntryMap* g_entries = nullptr;

std::string entry_key(std::string_view type, std::string_view method) {
    std::string key;
    key.reserve(type.size() + 2 + method.size());
    key.append(type).append("::").append(method);
    return key;
}

}  // namespace

void attach(const char* assembly, const SiRuntimeServices* services,
            std::span<const Class* const> classes) {
    if (g_services != nullptr || services == nullptr || services->size < sizeof(SiRuntimeServices) ||
        services->version != SI_SERVICES_VERSION) {
        return;
    }
    g_name = assembly;
    g_services = services;
    enable_tracing(services->journal_enabled() != 0, services->throw_controls_enabled() != 0);
    std::size_t count = 0;
    for (const Class* cls : classes) count += cls->entries.size();
    auto* entries = new EntryMap();
    entries->reserve(count);
    for (const Class* cls : classes) {
        for (const Entry& e : cls->entries) {
            if (!entries->emplace(EntryKey{cls->type, e.method}, e.function).second) {
                journal(std::string("error duplicate entry ") + assembly + " " +
                        entry_key(cls->type, e.method));
            }
        }
    }
    g_entries = entries;
}

int bind(const char* type, const char* method, void** out) {
    if (g_entries == nullptr || type == nullptr || method == nullptr || out == nullptr) return -1;
    const auto found = g_entries->find(EntryKey{type, method});
    if (found == g_entries->end()) return 1;
    *out = found->second;
    return 0;
}

const char* assembly_name() { return g_name; }

const SiRuntimeServices& services() { return *g_services; }

}  // namespace si::interop
