/*
 * Builds the runtime's control settings from environment variables and answers which rule, if any,
 * applies to an entry. The two entry lists go through one shared parser, and each reader then
 * gives the rule's optional value its own meaning. A value that cannot be used is noted as a
 * problem and skipped, so one bad item does not discard the others.
 */
#include "controls.hpp"

#include "standin/status.hpp"

namespace si::runtime {
namespace {

constexpr const char* kDefaultExceptionType = "System.InvalidOperationException";
constexpr const char* kDefaultMessage = "stand-in failure";

void note_problem(Controls& controls, const char* variable, std::string_view value) {
    controls.problems.push_back(std::string("bad control ") + variable + " '" + std::string(value) +
                                "' ignored");
}

// Runs the entry-list grammar over one variable; rejected items become problems.
std::vector<support::EntryRule> read_entry_rules(Controls& controls, const char* variable) {
    const auto text = support::env_value(variable);
    if (!text.has_value()) return {};
    support::EntryRuleList list = support::parse_entry_rules(*text);
    for (const std::string& item : list.rejected) note_problem(controls, variable, item);
    // The list is a local whose member is returned, which would be copied without the move.
    return std::move(list.rules);
}

void read_unbound(Controls& controls) {
    for (support::EntryRule& rule : read_entry_rules(controls, support::kUnboundVar)) {
        int32_t status = status::entry_not_found;
        // A rule without a value keeps entry_not_found; one with a value must parse to a nonzero
        // status or the whole rule is dropped.
        if (rule.value.has_value()) {
            // A status of 0 would read as bound with no entry: it is refused.
            const auto parsed = support::parse_status(*rule.value);
            if (!parsed.has_value() || *parsed == status::ok) {
                note_problem(controls, support::kUnboundVar, *rule.value);
                continue;
            }
            status = *parsed;
        }
        // The rule is moved from here, so its value has to be read before this point.
        controls.unbound.push_back({std::move(rule), status});
    }
}

// "ExceptionType:message", either part may be left out.
void read_throws(Controls& controls) {
    for (support::EntryRule& rule : read_entry_rules(controls, support::kThrowVar)) {
        const std::string value = rule.value.value_or("");
        // Only the first colon separates, so a message may hold more: "A:b:c" gives type "A" and
        // message "b:c". "A" alone gets the default message, and ":b" the default type.
        const auto colon = value.find(':');
        std::string type = value.substr(0, colon);
        std::string message = colon == std::string::npos ? std::string() : value.substr(colon + 1);
        controls.throws.push_back({std::move(rule), type.empty() ? kDefaultExceptionType : type,
                                   message.empty() ? kDefaultMessage : message});
    }
}

void read_init_status(Controls& controls) {
    const auto text = support::env_value(support::kInitStatusVar);
    if (!text.has_value()) return;
    // A malformed value leaves this empty, which is the same as having no control set.
    controls.init_status = support::parse_status(*text);
    if (!controls.init_status.has_value()) note_problem(controls, support::kInitStatusVar, *text);
}

void read_domain_answer(Controls& controls) {
    const auto text = support::env_value(support::kDomainVar);
    if (!text.has_value()) return;
    if (*text == "0" || *text == "1") {
        controls.domain_answer = *text == "1";
    } else {
        note_problem(controls, support::kDomainVar, *text);
    }
}

}  // namespace

// The first matching rule wins, in list order. The pointer refers into the vector, so it holds
// only while the rules stay unchanged.
const UnboundRule* Controls::find_unbound(std::string_view assembly, std::string_view type,
                                          std::string_view method) const {
    for (const UnboundRule& rule : unbound) {
        if (rule.entry.matches(assembly, type, method)) return &rule;
    }
    return nullptr;
}

const ThrowRule* Controls::find_throw(std::string_view assembly, std::string_view type,
                                      std::string_view method) const {
    for (const ThrowRule& rule : throws) {
        if (rule.entry.matches(assembly, type, method)) return &rule;
    }
    return nullptr;
}

Controls read_controls() {
    Controls controls;
    controls.journal = support::journal_target();
    read_init_status(controls);
    read_domain_answer(controls);
    read_unbound(controls);
    read_throws(controls);
    return controls;
}

}  // namespace si::runtime
