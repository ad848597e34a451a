#include "assembly.hpp"

#include <string>
#include <unordered_map>

#include "trace.hpp"

namespace si::interop {
namespace {

// Set once by attach and never destroyed: entries may run during process exit.
const char* g_name = "";
const SiRuntimeServices* g_services = nullptr;
std::unordered_map<std::string, void*>* g_entries = nullptr;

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
    auto* entries = new std::unordered_map<std::string, void*>();
    for (const Class* cls : classes) {
        for (const Entry& e : cls->entries) {
            if (!entries->emplace(entry_key(cls->type, e.method), e.function).second) {
                journal(std::string("error duplicate entry ") + assembly + " " +
                        entry_key(cls->type, e.method));
            }
        }
    }
    g_entries = entries;
}

int bind(const char* type, const char* method, void** out) {
    if (g_entries == nullptr || type == nullptr || method == nullptr || out == nullptr) return -1;
    const auto found = g_entries->find(entry_key(type, method));
    if (found == g_entries->end()) return 1;
    *out = found->second;
    return 0;
}

const char* assembly_name() { return g_name; }

const SiRuntimeServices& services() { return *g_services; }

}  // namespace si::interop
