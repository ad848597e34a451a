/*
 * Keeps the callbacks the module registered, in two stores with different rules. The general set
 * is handed out by reference and has no lock, while the object API is copied in and out under a
 * mutex because a second thread reads it.
 */
#include "callbacks.hpp"

#include <mutex>
#include <string>

#include "managed_exception.hpp"

namespace si::interop {
namespace {

// Plain data: no destructor runs at exit, when a module's static destructors may still call in.
Callbacks g_callbacks;

struct SharedObjectApi {
    std::mutex mutex;
    PyObjApiCallbacks api{};
};

SharedObjectApi& shared_object_api() {
    static SharedObjectApi* const shared = new SharedObjectApi();  // never destroyed, as above
    return *shared;
}

}  // namespace

Callbacks& callbacks() { return g_callbacks; }

const void* static_table(int position) {
    const void* const* list = g_callbacks.static_tables;
    // Checks each slot up to the position, so nothing past the terminator is read. With two
    // tables, position 2 meets the null at index 2 and raises; a negative position skips the loop
    // and is refused below.
    for (int i = 0; list != nullptr && i <= position; ++i) {
        if (list[i] == nullptr) list = nullptr;
    }
    if (list == nullptr || position < 0) {
        raise("System.InvalidOperationException",
              "The module registered no callback table at position " + std::to_string(position) +
                  ".");
        return nullptr;
    }
    return list[position];
}

PyObjApiCallbacks object_api() {
    SharedObjectApi& shared = shared_object_api();
    std::lock_guard lock(shared.mutex);
    return shared.api;
}

void set_object_api(const PyObjApiCallbacks* api) {
    SharedObjectApi& shared = shared_object_api();
    std::lock_guard lock(shared.mutex);
    shared.api = api != nullptr ? *api : PyObjApiCallbacks{};
}

}  // namespace si::interop
