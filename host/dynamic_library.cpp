/*
 * Holds one library handle, found in the process or newly loaded, and remembers which of the two
 * it was. Moves pass on the handle and that first-load flag, but the can-free flag stays with each
 * object.
 */
#include "dynamic_library.hpp"

#include <utility>

#include "pal.hpp"
#include "trace.hpp"

// The source is left with a null handle, so its destructor has nothing to release.
DynamicLibrary::DynamicLibrary(DynamicLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)),
      first_load_(std::exchange(other.first_load_, false)) {}

DynamicLibrary& DynamicLibrary::operator=(DynamicLibrary&& other) noexcept {
    if (this != &other) {
        // The old handle goes first, since the next line overwrites it.
        free();
        handle_ = std::exchange(other.handle_, nullptr);
        first_load_ = std::exchange(other.first_load_, false);
    }
    return *this;
}

DynamicLibrary::~DynamicLibrary() { free(); }

void DynamicLibrary::free() {
    // With can_free_ off the handle is kept, so the library stays loaded even after the
    // destructor.
    if (can_free_ && handle_ != nullptr) {
        pal::free_library(handle_);
        handle_ = nullptr;
    }
}

DynamicLibrary DynamicLibrary::load(const std::string& path, const std::string& name) {
    DynamicLibrary library;
    if (!try_load(path, name, library)) throw std::runtime_error("DynamicLibrary::load");
    return library;
}

bool DynamicLibrary::try_load(const std::string& path, const std::string&, DynamicLibrary& library) {
    library.free();
    trace::info("Try get module...");
    void* handle = nullptr;
    // A library already in the process wins over a load; callers use the resulting first-load flag
    // to tell whether they own its set-up.
    if (pal::get_module(path, &handle)) {
        trace::info("Using existed module...");
        library.handle_ = handle;
        library.first_load_ = false;
        return true;
    }
    trace::info("No existed module...");
    handle = pal::load_library(path);
    if (handle == nullptr) {
        trace::info("No module...");
        trace::verbose("No: '%s'", path.c_str());
        return false;
    }
    library.handle_ = handle;
    library.first_load_ = true;
    return true;
}

void* DynamicLibrary::get_symbol_address(const char* name) const {
    if (handle_ == nullptr) throw std::logic_error("Library was not opened!");
    void* address = pal::get_symbol(handle_, name);
    if (address == nullptr) throw std::runtime_error(std::string("No such symbol: ") + name);
    return address;
}
