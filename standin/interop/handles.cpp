/*
 * Turns the state codes of the runtime's handle table into references or managed exceptions:
 * resolve and free_handle go on only with a live state and pass any other to one shared helper,
 * which journals before it raises.
 */
#include "handles.hpp"

#include <cstdio>
#include <string>

#include "assembly.hpp"
#include "managed_exception.hpp"
#include "trace.hpp"

namespace si::interop {
namespace {

// The state alone picks the exception; the pointer is used only in the journal text. Call it for
// non-live states only, since a live one would be reported as unknown.
void raise_bad_handle(int32_t state, void* handle) {
    if (state == SI_HANDLE_NULL) {
        journal("error null handle");
        raise("System.NullReferenceException",
              "Object reference not set to an instance of an object.");
        return;
    }
    if (journal_on()) {
        char text[64];
        std::snprintf(text, sizeof text, "error %s handle %p",
                      state == SI_HANDLE_RELEASED ? "released" : "unknown", handle);
        journal(text);
    }
    raise("System.ObjectDisposedException", "Cannot access a disposed object.");
}

}  // namespace

Ref<> resolve(void* handle) {
    Object* object = nullptr;
    const int32_t state = services().handle_get(handle, &object);
    // Adopting takes over the reference handle_get handed out, so no second one is counted.
    if (state == SI_HANDLE_LIVE) return Ref<>::adopt(object);
    raise_bad_handle(state, handle);
    return {};
}

void* new_handle(const Ref<>& object) { return services().handle_new(object.get()); }

bool free_handle(void* handle) {
    const int32_t state = services().handle_free(handle);
    // Live here is the state found by the call that has just released the handle.
    if (state == SI_HANDLE_LIVE) return true;
    raise_bad_handle(state, handle);
    return false;
}

}  // namespace si::interop
