// The environment variables that steer the stand-in in tests, and how their plain forms read.
#pragma once

#include <optional>
#include <string>

namespace si::support {

inline constexpr const char* kLoadFailVar = "BREVON_STANDIN_LOAD_FAIL";
inline constexpr const char* kInitStatusVar = "BREVON_STANDIN_INIT_STATUS";
inline constexpr const char* kDomainVar = "BREVON_STANDIN_DOMAIN";
inline constexpr const char* kUnboundVar = "BREVON_STANDIN_UNBOUND";
inline constexpr const char* kThrowVar = "BREVON_STANDIN_THROW";
inline constexpr const char* kJournalVar = "BREVON_STANDIN_JOURNAL";

// The value of a variable that is set and not empty.
std::optional<std::string> env_value(const char* name);

// A switch: set, not empty and not "0".
bool env_switch(const char* name);

// Where the journal goes: off (unset, empty or "0"), memory only ("1"), or memory and a file (any
// other value is the file's path).
struct JournalTarget {
    bool enabled = false;
    std::string file;  // empty: memory only
};
JournalTarget journal_target();

}  // namespace si::support
