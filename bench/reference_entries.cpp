/*
 * Resolves the managed entries by name into one table private to this library, which the bindings
 * then read through reference_entries(). The table's pointers start null and are filled only by
 * bind_reference_entries(), so that has to succeed before any entry is called. A failure comes
 * back as text, which the module initialisers turn into an ImportError.
 */
#include "reference_entries.hpp"

#include <exception>

#include "host_environment.hpp"
#include "host_table.hpp"
#include "identifiers.hpp"
#include "strings.hpp"

namespace {

constexpr const char* kAssembly = "WrpInterop.Brevon.Bench";
constexpr const char* kTargetClass = "WrpNs_Brevon.WrpNs_Bench.WrpCs_Target_BE7C1A01";
constexpr const char* kExchangeHostClass = "Brevon.Tamblo.Interop.ExchangeHost";

ReferenceEntries g_entries;

}  // namespace

std::string bind_reference_entries() {
    fn_intern_identifiers();  // the core's converters look their standard types up by these names
    try {
        // Joins the runtime and domain that are already up; the folders come from the environment.
        HostEnvironment::instance("3.1", false, "brevon", "bench", nullptr, nullptr);
    } catch (const std::exception& failure) {
        return failure.what();
    }
    EntryBinder target(kAssembly, kTargetClass);
    target("ctor_000_Target", g_entries.construct)("call_000_Touch", g_entries.touch)
        ("call_000_Pick", g_entries.pick_int32)("call_001_Pick", g_entries.pick_bool)
        ("call_002_Pick", g_entries.pick_str)("get_Flag", g_entries.get_flag)
        ("set_Flag", g_entries.set_flag);
    // The chained lookups are checked once, after the last name; a failure here returns before
    // free_instance is bound.
    if (target.failed()) return target.error();
    EntryBinder exchange(kAssembly, kExchangeHostClass);
    exchange("FreeInstance", g_entries.free_instance);
    return exchange.failed() ? exchange.error() : std::string();
}

const ReferenceEntries& reference_entries() { return g_entries; }

int lend_string(PyObject* object, PyStringArg* record) {
    return fn_conv_py_string_to_clr_string(object, record);
}
