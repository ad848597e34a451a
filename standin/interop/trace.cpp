/*
 * Holds the two tracing flags and the slow path that entries take once tracing is on. The journal
 * line for the call comes first, then the lookup of a throw rule, whose exception is raised here.
 */
#include "trace.hpp"

#include <string>

#include "assembly.hpp"
#include "managed_exception.hpp"

namespace si::interop {

namespace detail {
bool g_journal_on = false;
bool g_tracing = false;

bool trace_call(const char* type, const char* method) {
    const std::string entry = std::string(assembly_name()) + " " + type + "::" + method;
    journal("call " + entry);
    const char* exception_type = nullptr;
    const char* message = nullptr;
    if (services().find_throw(assembly_name(), type, method, &exception_type, &message) == 0) {
        return false;
    }
    journal("throw " + entry + " " + exception_type);
    raise(exception_type, message);
    return true;
}
}  // namespace detail

void enable_tracing(bool journal_on, bool throw_controls_on) {
    // With only throw controls on, calls still reach trace_call, but journal() drops their lines.
    detail::g_journal_on = journal_on;
    detail::g_tracing = journal_on || throw_controls_on;
}

void journal(std::string_view line) {
    if (!detail::g_journal_on) return;
    const std::string text(line);
    services().journal(text.c_str());
}

}  // namespace si::interop
