// The runtime-wrapper library: five C exports that load the runtime by path and forward to its
// entry table. It keeps no state of its own beyond that table; the journal, the controls and the
// domain live in the runtime.
#include <dlfcn.h>

#include <atomic>
#include <mutex>
#include <string>
#include <type_traits>

#include "environment.hpp"
#include "journal_file.hpp"
#include "standin/export.hpp"
#include "standin/runtime_entries.hpp"
#include "standin/status.hpp"

namespace {

// Plain globals: a module may call in from its static destructors at process exit, so nothing here
// may have a destructor that runs before then.
std::mutex g_load_mutex;
static_assert(std::is_trivially_destructible_v<std::mutex>);
std::atomic<const SiRuntimeEntries*> g_runtime{nullptr};

const SiRuntimeEntries* loaded_runtime() { return g_runtime.load(std::memory_order_acquire); }

// Journals through the runtime when one is loaded; before that only a journal file can take it.
void journal(const std::string& line) {
    if (const SiRuntimeEntries* runtime = loaded_runtime()) {
        runtime->journal(line.c_str());
    } else {
        si::support::append_to_journal_file(line);
    }
}

// The entry table of the runtime library at `path`, loading it; null with the reason.
const SiRuntimeEntries* open_runtime(const char* path, std::string* reason) {
    void* library = ::dlopen(path, RTLD_NOW | RTLD_GLOBAL);
    if (library == nullptr) {
        const char* error = ::dlerror();
        *reason = error != nullptr ? error : "dlopen failed";
        return nullptr;
    }
    const auto entries =
        reinterpret_cast<si_runtime_entries_fn>(::dlsym(library, SI_RUNTIME_ENTRIES_SYMBOL));
    const SiRuntimeEntries* table = entries != nullptr ? entries() : nullptr;
    if (table == nullptr || table->size < sizeof(SiRuntimeEntries) ||
        table->version != SI_RUNTIME_ENTRIES_VERSION) {
        *reason = "no runtime entry table of this version";
    } else if (const SiRuntimeEntries* current = loaded_runtime(); current && current != table) {
        *reason = "another runtime is loaded already";
    } else {
        return table;
    }
    ::dlclose(library);
    return nullptr;
}

}  // namespace

SI_EXPORT int clrgate_load(const char* runtime_path) {
    const std::string shown = runtime_path != nullptr ? runtime_path : "(null)";
    std::string reason = "no path";
    const SiRuntimeEntries* table = nullptr;
    if (si::support::env_switch(si::support::kLoadFailVar)) {
        reason = std::string("set by ") + si::support::kLoadFailVar;
    } else if (runtime_path != nullptr) {
        std::lock_guard lock(g_load_mutex);
        table = open_runtime(runtime_path, &reason);
        if (table != nullptr) g_runtime.store(table, std::memory_order_release);
    }
    if (table == nullptr) {
        journal("clrgate_load-failed " + shown);
        journal("error clrgate_load: " + reason);
        return 0;
    }
    journal("clrgate_load " + shown);
    return 1;
}

SI_EXPORT int clrgate_initialize(const char* exe_path, const char* domain_name, int property_count,
                                 const char** keys, const char** values) {
    const SiRuntimeEntries* runtime = loaded_runtime();
    if (runtime == nullptr) return si::status::unexpected;
    return runtime->initialize(exe_path, domain_name, property_count, keys, values);
}

SI_EXPORT int clrgate_create_delegate(const char* assembly, const char* type_name,
                                      const char* method, void** out) {
    const SiRuntimeEntries* runtime = loaded_runtime();
    if (runtime == nullptr) {
        if (out != nullptr) *out = nullptr;
        return si::status::unexpected;
    }
    return runtime->create_delegate(assembly, type_name, method, out);
}

SI_EXPORT int clrgate_shutdown() {
    const SiRuntimeEntries* runtime = loaded_runtime();
    return runtime != nullptr ? runtime->shutdown() : si::status::ok;
}

SI_EXPORT int clrgate_is_domain_initialized() {
    const SiRuntimeEntries* runtime = loaded_runtime();
    return runtime != nullptr ? runtime->is_domain_initialized() : 0;
}
