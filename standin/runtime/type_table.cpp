/*
 * Decides whether one type can be used as another by walking up the base names that add recorded,
 * checking the interfaces of each type on the way. Types are linked by name and only at query
 * time, so a type may be registered before its base. One mutex guards the types and the separate
 * enum names, and lookups copy strings out while holding it.
 */
#include "type_table.hpp"

namespace si::runtime {

void TypeTable::add(const char* full_name, const char* base, const char* interfaces) {
    Entry entry;
    entry.base = base != nullptr ? base : "";
    std::string list = interfaces != nullptr ? interfaces : "";
    std::size_t start = 0;
    // Empty items are dropped: "A;;B;" gives A and B.
    while (start < list.size()) {
        const std::size_t end = list.find(';', start);
        const std::string item = list.substr(start, end == std::string::npos ? end : end - start);
        if (!item.empty()) entry.interfaces.push_back(item);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    const std::lock_guard<std::mutex> lock(mutex_);
    // Registering a name again replaces its base and interfaces as a whole.
    types_[full_name] = std::move(entry);
}

bool TypeTable::is_assignable(const std::string& object_type, const std::string& target_type) const {
    if (target_type == "System.Object") return true;
    const std::lock_guard<std::mutex> lock(mutex_);
    std::string current = object_type;
    // At most 64 names are tried, which ends the walk even when bases form a loop such as A, B, A.
    for (int depth = 0; !current.empty() && depth < 64; ++depth) {
        if (current == target_type) return true;
        const auto found = types_.find(current);
        // The name was compared before this lookup, so an unregistered base still matches itself;
        // only what lies above it is unknown.
        if (found == types_.end()) return false;
        for (const std::string& interface : found->second.interfaces) {
            if (interface == target_type) return true;
        }
        current = found->second.base;
    }
    return false;
}

bool TypeTable::find(const std::string& full_name, std::string* base) const {
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto found = types_.find(full_name);
    if (found == types_.end()) return false;
    if (base != nullptr) *base = found->second.base;
    return true;
}

void TypeTable::add_enum_names(const std::string& full_name, const std::string& names) {
    const std::lock_guard<std::mutex> lock(mutex_);
    enum_names_[full_name] = names;
}

bool TypeTable::find_enum_names(const std::string& full_name, std::string* names) const {
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto found = enum_names_.find(full_name);
    if (found == enum_names_.end()) return false;
    *names = found->second;
    return true;
}

}  // namespace si::runtime
