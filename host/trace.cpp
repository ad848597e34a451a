/*
 * Formats trace lines through pal, gated by one flag that starts off; error() ignores the flag.
 */
#include "trace.hpp"

#include <cstdarg>
#include <string>

#include "pal.hpp"

namespace trace {
namespace {

bool g_enabled = false;

}  // namespace

void initialize() {
    if (g_enabled) return;
    std::string value;
    if (pal::getenv("COREHOST_TRACE", value) && pal::to_int(value) > 0) {
        g_enabled = true;
        // Has to follow the assignment, because info() writes nothing while the flag is off.
        info("%s", "CLR host tracing enabled");
    }
}

// A macro because va_start has to run inside the variadic function itself; it expects the last
// named parameter to be called format.
#define BREVON_TRACE_LINE(sink)        \
    do {                               \
        va_list args;                  \
        va_start(args, format);        \
        pal::sink(format, args);       \
        va_end(args);                  \
    } while (0)

void info(const char* format, ...) {
    if (g_enabled) BREVON_TRACE_LINE(out_vprintf);
}

void verbose(const char* format, ...) {
    if (g_enabled) BREVON_TRACE_LINE(out_vprintf);
}

void warning(const char* format, ...) {
    if (g_enabled) BREVON_TRACE_LINE(out_vprintf);
}

void error(const char* format, ...) { BREVON_TRACE_LINE(err_vprintf); }

#undef BREVON_TRACE_LINE

// Unlike initialize(), this switches without reading the environment or writing a line.
void enable() { g_enabled = true; }
void disable() { g_enabled = false; }
bool is_enabled() { return g_enabled; }

}  // namespace trace
