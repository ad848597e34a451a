// "Brevon.Vacuon.PyGilHost": takes the module's interpreter-lock callbacks for the maintenance
// thread.
#include "host_entries.hpp"
#include "maintenance_thread.hpp"
#include "trace.hpp"
#include "vacuon_classes.hpp"

namespace vacuon {
namespace {

constexpr const char* kType = "Brevon.Vacuon.PyGilHost";

void set_py_gil_callbacks(const PyGilCallbacks* callbacks) {
    if (si::interop::call_fails(kType, "SetPyGilCallbacks")) return;
    set_lock_callbacks(callbacks);
}

const si::interop::Entry kEntries[] = {
    si::interop::entry<PyGilHost_SetPyGilCallbacks, set_py_gil_callbacks>("SetPyGilCallbacks"),
};

}  // namespace

extern const si::interop::Class pygil_host_class = {kType, kEntries};

}  // namespace vacuon
