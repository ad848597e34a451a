// "Brevon.Vacuon.GcHost": starts and joins the collector's maintenance thread.
#include "host_entries.hpp"
#include "managed_exception.hpp"
#include "maintenance_thread.hpp"
#include "trace.hpp"
#include "vacuon_classes.hpp"

namespace vacuon {
namespace {

constexpr const char* kType = "Brevon.Vacuon.GcHost";

void initialize() {
    if (si::interop::call_fails(kType, "Initialize")) return;
    // Calling this while the thread runs succeeds without starting a second one.
    if (!start_maintenance()) {
        si::interop::raise("System.OutOfMemoryException", "cannot start the maintenance thread");
    }
}

void join() {
    if (si::interop::call_fails(kType, "Join")) return;
    // Blocks until a visit to Python in progress has ended; the pause between visits is cut short.
    // Initialize can start a new thread afterwards.
    stop_maintenance();
}

const si::interop::Entry kEntries[] = {
    si::interop::entry<GcHost_Initialize, initialize>("Initialize"),
    si::interop::entry<GcHost_Join, join>("Join"),
};

}  // namespace

extern const si::interop::Class gc_host_class = {kType, kEntries};

}  // namespace vacuon
