// The managed type table of the process: each assembly registers the types it defines (full name,
// base, interfaces), and casts and assignability are answered from it.
#pragma once

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace si::runtime {

class TypeTable {
public:
    // interfaces: the full names separated by ';' (may be empty).
    void add(const char* full_name, const char* base, const char* interfaces);
    // Whether an object of `object_type` may be used as `target_type`: the same type, a base, an
    // implemented interface (also of a base), or System.Object.
    bool is_assignable(const std::string& object_type, const std::string& target_type) const;
    // Whether an assembly registered the type; its base (empty when none) through `base`.
    bool find(const std::string& full_name, std::string* base) const;
    // An enumeration's member names, separated by ';'.
    void add_enum_names(const std::string& full_name, const std::string& names);
    bool find_enum_names(const std::string& full_name, std::string* names) const;

private:
    struct Entry {
        std::string base;
        std::vector<std::string> interfaces;
    };
    mutable std::mutex mutex_;
    std::unordered_map<std::string, Entry> types_;
    std::unordered_map<std::string, std::string> enum_names_;
};

}  // namespace si::runtime
