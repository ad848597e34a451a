// The host's trace: one switch per module, lines to standard output (standard error for errors),
// each ended by "\r\n".
#pragma once

namespace trace {

// Turns tracing on when COREHOST_TRACE holds a number above 0; does nothing when it is on already.
void initialize();

void info(const char* format, ...) __attribute__((format(printf, 1, 2)));
void verbose(const char* format, ...) __attribute__((format(printf, 1, 2)));
void warning(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Written whether tracing is on or off.
void error(const char* format, ...) __attribute__((format(printf, 1, 2)));

void enable();
void disable();
bool is_enabled();

}  // namespace trace
