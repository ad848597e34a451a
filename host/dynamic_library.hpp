// An owned handle of a dynamically loaded library.
#pragma once

#include <stdexcept>
#include <string>

class DynamicLibrary {
public:
    DynamicLibrary() = default;
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;
    DynamicLibrary(DynamicLibrary&& other) noexcept;
    DynamicLibrary& operator=(DynamicLibrary&& other) noexcept;
    ~DynamicLibrary();

    // Finds the library in the process or loads it; throws std::runtime_error "DynamicLibrary::load"
    // when it can do neither. The name plays no part.
    static DynamicLibrary load(const std::string& path, const std::string& name);
    static bool try_load(const std::string& path, const std::string& name, DynamicLibrary& library);

    // The named export as a function pointer; throws "No such symbol: <name>" when it is missing and
    // std::logic_error "Library was not opened!" when no library is held.
    template <typename Function>
    Function get_symbol(const char* name) const {
        return reinterpret_cast<Function>(get_symbol_address(name));
    }

    bool is_loaded() const { return handle_ != nullptr; }
    bool is_first_load() const { return first_load_; }
    void set_can_free(bool can_free) { can_free_ = can_free; }
    void free();

private:
    void* get_symbol_address(const char* name) const;

    bool can_free_ = true;
    void* handle_ = nullptr;
    bool first_load_ = false;
};
