// The collector's maintenance thread: at once and then about every 20 ms it takes the interpreter
// lock through the module's lock callbacks, touches Python through the object API (a reference to
// None taken and dropped) and counts the visit, until it is stopped.
#pragma once

#include "brevon_abi.hpp"

namespace vacuon {

// The module's interpreter-lock callbacks (copied; null clears them).
void set_lock_callbacks(const PyGilCallbacks* callbacks);

// Starts the thread unless it runs already; false when no thread could be started.
bool start_maintenance();

// Stops and joins the thread; nothing when none runs. The caller must not hold the interpreter
// lock, so that a visit waiting for it can finish.
void stop_maintenance();

}  // namespace vacuon
