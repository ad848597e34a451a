#include "callbacks.hpp"

#include <mutex>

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
