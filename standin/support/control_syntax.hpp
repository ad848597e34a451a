// The grammar of the test controls' values.
//
//   status      := ["-"] digits | ["-"] ("0x" | "0X") hexdigits
//                  a value up to 0xFFFFFFFF is taken as its 32-bit pattern, so 0x80131513 and
//                  -2146233069 are the same status
//   entry list  := item { ";" item }        empty items and blanks around parts are ignored
//   item        := [assembly "|"] type "::" method ["=" value]
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace si::support {

std::optional<int32_t> parse_status(std::string_view text);

struct EntryRule {
    std::string assembly;  // empty: any assembly
    std::string type;
    std::string method;
    std::optional<std::string> value;  // the text after "=", if any

    bool matches(std::string_view assembly_name, std::string_view type_name,
                 std::string_view method_name) const;
};

struct EntryRuleList {
    std::vector<EntryRule> rules;
    std::vector<std::string> rejected;  // items not of the form above, as written
};

EntryRuleList parse_entry_rules(std::string_view text);

}  // namespace si::support
