#include "maintenance_thread.hpp"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

#include "assembly.hpp"
#include "callbacks.hpp"
#include "trace.hpp"

namespace vacuon {
namespace {

constexpr auto kPeriod = std::chrono::milliseconds(20);
constexpr int kMaxLockStateBytes = 64;

// Never destroyed: if the module never joins, the std::thread here is never destroyed either, so
// process exit neither terminates on a joinable thread nor waits for it.
struct Maintenance {
    std::mutex control;  // serialises start and stop, including the join
    std::mutex mutex;    // guards the fields below
    std::condition_variable wake;
    std::optional<PyGilCallbacks> lock_callbacks;
    bool stop = false;
    bool warned = false;
    std::thread thread;
};

Maintenance& maintenance() {
    static Maintenance* const instance = new Maintenance();
    return *instance;
}

void warn_once(Maintenance& m, const char* text) {
    {
        std::lock_guard lock(m.mutex);
        if (m.warned) return;
        m.warned = true;
    }
    si::interop::journal(std::string("error GcHost: ") + text);
}

// One visit to Python. Not noexcept: while the interpreter finalises, the lock callback may end
// this thread by forced unwinding, which must pass through here.
void visit_python(Maintenance& m, const std::optional<PyGilCallbacks>& gil) {
    if (si::interop::services().domain_alive() == 0) return;  // Python may be gone already
    const PyObjApiCallbacks api = si::interop::object_api();
    if (!gil.has_value() || gil->state_size == nullptr || gil->ensure == nullptr ||
        gil->release == nullptr || api.get_none == nullptr || api.xdec_ref == nullptr) {
        warn_once(m, "interpreter-lock callbacks or object API not registered");
        return;
    }
    const int size = gil->state_size();
    if (size <= 0 || size > kMaxLockStateBytes) {
        warn_once(m, "unexpected size of the interpreter-lock state");
        return;
    }
    int state[kMaxLockStateBytes / sizeof(int)] = {};
    gil->ensure(state);  // answers the saved state, which `state` holds too
    api.xdec_ref(api.get_none());
    si::interop::services().count_gc_tick();
    gil->release(state);
}

void run(Maintenance& m) {
    std::unique_lock lock(m.mutex);
    while (!m.stop) {
        const std::optional<PyGilCallbacks> gil = m.lock_callbacks;
        lock.unlock();
        visit_python(m, gil);
        lock.lock();
        m.wake.wait_for(lock, kPeriod, [&] { return m.stop; });
    }
}

}  // namespace

void set_lock_callbacks(const PyGilCallbacks* callbacks) {
    Maintenance& m = maintenance();
    std::lock_guard lock(m.mutex);
    m.lock_callbacks.reset();
    if (callbacks != nullptr) m.lock_callbacks = *callbacks;
}

bool start_maintenance() {
    Maintenance& m = maintenance();
    std::lock_guard control(m.control);
    if (m.thread.joinable()) return true;
    {
        std::lock_guard lock(m.mutex);
        m.stop = false;
    }
    try {
        m.thread = std::thread(run, std::ref(m));
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void stop_maintenance() {
    Maintenance& m = maintenance();
    std::lock_guard control(m.control);
    if (!m.thread.joinable()) return;
    {
        std::lock_guard lock(m.mutex);
        m.stop = true;
        m.wake.notify_all();
    }
    m.thread.join();
}

}  // namespace vacuon
