// The test controls of the runtime, read from the environment once, when the runtime starts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "control_syntax.hpp"
#include "environment.hpp"

namespace si::runtime {

struct UnboundRule {
    support::EntryRule entry;
    int32_t status;
};

struct ThrowRule {
    support::EntryRule entry;
    std::string exception_type;
    std::string message;
};

struct Controls {
    support::JournalTarget journal;
    std::optional<int32_t> init_status;  // clrgate_initialize answers this and makes no domain
    std::optional<bool> domain_answer;   // clrgate_is_domain_initialized answers this
    std::vector<UnboundRule> unbound;    // entries that do not bind
    std::vector<ThrowRule> throws;       // entries that raise a managed exception when called
    std::vector<std::string> problems;   // malformed control values, for the journal

    const UnboundRule* find_unbound(std::string_view assembly, std::string_view type,
                                    std::string_view method) const;
    const ThrowRule* find_throw(std::string_view assembly, std::string_view type,
                                std::string_view method) const;
};

Controls read_controls();

}  // namespace si::runtime
