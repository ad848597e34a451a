/*
 * Keeps the state of the one default domain and carries out its start, entry lookup and shutdown.
 * Starting stores the properties and search folders and then sets the alive flag; lookups need
 * that flag, and pass through the controls before they reach the loader. A mutex serialises
 * starting and binding, while the flag is atomic so that it can be read without the lock.
 */
#include "domain.hpp"

#include <algorithm>

#include "standin/status.hpp"

namespace si::runtime {
namespace {

std::string shown(const char* text) { return text != nullptr ? text : "(null)"; }

std::vector<std::string> split_folders(const std::string& list) {
    std::vector<std::string> folders;
    std::size_t start = 0;
    // Empty items are skipped: "/a::/b" gives "/a" and "/b". An empty folder would otherwise make
    // the loader look relative to the current directory.
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(':', start), list.size());
        if (end > start) folders.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return folders;
}

}  // namespace

void Domain::journal_initialize(const char* domain_name, int property_count, const char** keys,
                                const char** values) {
    if (!journal_.enabled()) return;
    journal_.write("clrgate_initialize " + shown(domain_name) + " " + std::to_string(property_count));
    if (keys == nullptr || values == nullptr) return;
    for (int i = 0; i < property_count; ++i) {
        journal_.write("property " + shown(keys[i]) + "=" + shown(values[i]));
    }
}

int Domain::initialize(const char* domain_name, int property_count, const char** keys,
                       const char** values) {
    // Journaled before anything is checked, so refused calls show up too; that is why the helper
    // has to cope with null arrays itself.
    journal_initialize(domain_name, property_count, keys, values);
    if (controls_.init_status.has_value()) return *controls_.init_status;
    // Null arrays are accepted when the count is 0.
    if (property_count < 0 || (property_count > 0 && (keys == nullptr || values == nullptr))) {
        return status::invalid_arg;
    }
    std::lock_guard lock(mutex_);
    if (alive()) {
        journal_.write("error clrgate_initialize: the default domain exists already");
        return status::already_exists;
    }
    name_ = shown(domain_name);
    properties_.clear();
    app_paths_.clear();
    for (int i = 0; i < property_count; ++i) {
        if (keys[i] == nullptr || values[i] == nullptr) continue;
        properties_.emplace_back(keys[i], values[i]);
        // If the key occurs more than once, the last list replaces the earlier ones.
        if (properties_.back().first == "APP_PATHS") app_paths_ = split_folders(values[i]);
    }
    // Set last, so a thread that sees the domain alive also sees the fields stored above.
    alive_.store(true, std::memory_order_release);
    return status::ok;
}

int32_t Domain::bind(const char* assembly, const char* type, const char* method, void** out) {
    if (assembly == nullptr || type == nullptr || method == nullptr || out == nullptr) {
        return status::invalid_arg;
    }
    // Held across the loader call, since the loader does no locking of its own.
    std::lock_guard lock(mutex_);
    if (!alive()) return status::fail;
    // Asked before the loader, so an unbound rule applies even to an assembly that does not exist.
    if (const UnboundRule* rule = controls_.find_unbound(assembly, type, method)) return rule->status;
    int32_t found = status::ok;
    const LoadedAssembly* loaded = loader_.find(assembly, app_paths_, &found);
    if (loaded == nullptr) return found;
    void* entry = nullptr;
    if (loaded->bind(type, method, &entry) != 0 || entry == nullptr) return status::entry_not_found;
    *out = entry;
    return status::ok;
}

int Domain::create_delegate(const char* assembly, const char* type, const char* method,
                            void** out) {
    // bind writes the slot only on success, so clearing it here leaves null after every failure.
    if (out != nullptr) *out = nullptr;
    const int32_t result = bind(assembly, type, method, out);
    if (journal_.enabled()) {
        journal_.write("bind " + shown(assembly) + " " + shown(type) + "::" + shown(method) + " " +
                       std::to_string(result));
    }
    return result;
}

int Domain::shutdown() {
    journal_.write("clrgate_shutdown");
    // Only the flag changes: loaded assemblies stay in the loader, and a later initialize may
    // start the domain again.
    alive_.store(false, std::memory_order_release);
    return status::ok;
}

int Domain::is_initialized() {
    // A control overrides this answer alone; bind still goes by the real flag.
    const bool answer = controls_.domain_answer.value_or(alive());
    if (journal_.enabled()) journal_.write("clrgate_is_domain_initialized " + std::to_string(answer));
    return answer ? 1 : 0;
}

}  // namespace si::runtime
