// The journal and the THROW control as an entry meets them. Each entry starts with
//
//     if (call_fails(kType, "Method")) return <failure value>;
//
// which journals "call <assembly> <type>::<method>" and, when a THROW control names the entry,
// raises its managed exception and journals "throw ...". With the journal and the controls off
// (fixed at attach) this is one test of a plain bool.
#pragma once

#include <string_view>

namespace si::interop {

namespace detail {
extern bool g_journal_on;
extern bool g_tracing;  // journal on, or any THROW control set
bool trace_call(const char* type, const char* method);
}  // namespace detail

void enable_tracing(bool journal_on, bool throw_controls_on);

inline bool journal_on() { return detail::g_journal_on; }

// One journal line (without "\n"); does nothing when the journal is off.
void journal(std::string_view line);

// True when the entry must fail at once: a managed exception was raised for it.
inline bool call_fails(const char* type, const char* method) {
    if (!detail::g_tracing) [[likely]] return false;
    return detail::trace_call(type, method);
}

}  // namespace si::interop
