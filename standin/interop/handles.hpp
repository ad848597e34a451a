// Handles as entries use them: a bad handle raises the managed exception the runtime would raise
// (System.NullReferenceException for null, System.ObjectDisposedException for a released or
// unknown one) and journals an error; it never crashes.
#pragma once

#include "standin/object.hpp"

namespace si::interop {

// The object of a live handle (a reference of its own), or empty after raising.
Ref<> resolve(void* handle);

// A new handle to `object` (it holds a reference of its own).
void* new_handle(const Ref<>& object);

// Releases a handle; false after raising.
bool free_handle(void* handle);

// A handle an entry made for itself (or makes to return), released when the owner goes out of
// scope unless release() hands it on, so that an allocation failing after the handle was made
// (std::bad_alloc, passing through to the entry's guard) leaves no handle behind. Freeing a live
// handle neither allocates nor raises (the runtime's table keeps room to free every slot it made),
// so the destructor cannot throw; the handle must be one the owner alone frees.
class OwnedHandle {
public:
    explicit OwnedHandle(void* handle) noexcept : handle_(handle) {}
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;
    ~OwnedHandle() {
        if (handle_ != nullptr) free_handle(handle_);
    }

    void* get() const noexcept { return handle_; }
    // Hands the handle on (the entry's result): the owner no longer frees it.
    void* release() noexcept {
        void* handle = handle_;
        handle_ = nullptr;
        return handle;
    }

private:
    void* handle_;
};

}  // namespace si::interop
