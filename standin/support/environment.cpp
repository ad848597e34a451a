/*
 * Reads the process environment afresh on each call. The switch and the journal target both go
 * through env_value, so an empty variable counts as off for either.
 */
#include "environment.hpp"

#include <cstdlib>

namespace si::support {

std::optional<std::string> env_value(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

bool env_switch(const char* name) {
    const auto value = env_value(name);
    return value.has_value() && *value != "0";
}

JournalTarget journal_target() {
    const auto value = env_value(kJournalVar);
    if (!value.has_value() || *value == "0") return {};
    // "1" leaves the path empty, so a file named just "1" needs a form such as "./1".
    return {true, *value == "1" ? std::string() : *value};
}

}  // namespace si::support
