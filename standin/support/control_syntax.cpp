/*
 * Reads statuses and entry rules from text. parse_entry_rules cuts the list at each ';' and passes
 * the trimmed items to parse_item; an item it refuses is kept in rejected, so one bad item does
 * not cost the others. A rule's value stays plain text here, and matches compares the names
 * exactly, case included.
 */
#include "control_syntax.hpp"

#include <charconv>
#include <limits>

namespace si::support {
namespace {

std::string_view trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::optional<EntryRule> parse_item(std::string_view item) {
    EntryRule rule;
    // The value is cut off first, so it may itself hold '|', "::" or a further '='. It cannot hold
    // ';', which has already split the list.
    const auto equals = item.find('=');
    if (equals != std::string_view::npos) {
        rule.value = std::string(trim(item.substr(equals + 1)));
        item = item.substr(0, equals);
    }
    const auto bar = item.find('|');
    if (bar != std::string_view::npos) {
        rule.assembly = trim(item.substr(0, bar));
        // A bar with nothing before it is refused; taken as an empty assembly, "|T::M" would match
        // every assembly.
        if (rule.assembly.empty()) return std::nullopt;
        item = item.substr(bar + 1);
    }
    const auto colons = item.find("::");
    if (colons == std::string_view::npos) return std::nullopt;
    rule.type = trim(item.substr(0, colons));
    rule.method = trim(item.substr(colons + 2));
    // Catches separators left over from the cuts at the first '|' and "::": "A|B|T::M" leaves the
    // type "B|T", and "T::M::N" leaves the method "M::N".
    if (rule.type.empty() || rule.method.empty() || rule.type.find('|') != std::string::npos ||
        rule.method.find_first_of(":|") != std::string::npos) {
        return std::nullopt;
    }
    return rule;
}

}  // namespace

std::optional<int32_t> parse_status(std::string_view text) {
    text = trim(text);
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    int base = 10;
    // from_chars takes no "0x" prefix, so it is removed here. A bare "0x" stays decimal and fails
    // below, as parsing stops at the 'x'.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    if (negative) {
        // The negative side reaches one further than the positive int32_t range, to 2^31; negating
        // in 64 bits keeps that value from overflowing.
        if (magnitude > uint64_t{1} << 31) return std::nullopt;
        return static_cast<int32_t>(-static_cast<int64_t>(magnitude));
    }
    if (magnitude > std::numeric_limits<uint32_t>::max()) return std::nullopt;
    // 0x80131513 is 2148734227, above INT32_MAX, and becomes 2148734227 - 2^32 = -2146233069.
    return static_cast<int32_t>(static_cast<uint32_t>(magnitude));
}

bool EntryRule::matches(std::string_view assembly_name, std::string_view type_name,
                        std::string_view method_name) const {
    return type == type_name && method == method_name &&
           (assembly.empty() || assembly == assembly_name);
}

EntryRuleList parse_entry_rules(std::string_view text) {
    EntryRuleList list;
    while (!text.empty()) {
        const auto semicolon = text.find(';');
        const std::string_view item = trim(text.substr(0, semicolon));
        text = semicolon == std::string_view::npos ? std::string_view() : text.substr(semicolon + 1);
        if (item.empty()) continue;
        if (auto rule = parse_item(item)) {
            list.rules.push_back(std::move(*rule));
        } else {
            list.rejected.emplace_back(item);
        }
    }
    return list;
}

}  // namespace si::support
