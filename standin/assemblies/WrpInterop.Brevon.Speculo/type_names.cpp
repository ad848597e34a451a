/*
 * Reads type names purely as text: a handle is resolved to a full name, and the two parsers split
 * such a string at its backtick and brackets without asking the type table, so a well-formed name
 * parses even if no such type is registered.
 */
#include "type_names.hpp"

#include "handles.hpp"
#include "standin/type_object.hpp"

bool described_name(void* handle, std::string* name) {
    const si::Ref<> object = si::interop::resolve(handle);
    if (!object) return false;
    const auto* type = si::facet_cast<si::TypeObject>(object.get());
    *name = type != nullptr ? type->described_name() : object->type_name();
    return true;
}

std::vector<std::string> generic_arguments(const std::string& name) {
    std::vector<std::string> arguments;
    const std::size_t tick = name.find('`');
    const std::size_t open = tick == std::string::npos ? tick : name.find('[', tick);
    if (open == std::string::npos || name.back() != ']') return arguments;
    int depth = 0;
    std::string current;
    // The closing ']' is left out, and only commas at depth 0 split: "P`2[A,M`1[B,C]]" gives "A"
    // and "M`1[B,C]".
    for (std::size_t k = open + 1; k + 1 < name.size(); ++k) {
        const char c = name[k];
        if (c == ',' && depth == 0) {
            arguments.push_back(current);
            current.clear();
            continue;
        }
        depth += c == '[' ? 1 : (c == ']' ? -1 : 0);
        current += c;
    }
    if (!current.empty()) arguments.push_back(current);
    for (std::string& argument : arguments) {
        if (argument.size() >= 2 && argument.front() == '[' && argument.back() == ']') {
            argument = argument.substr(1, argument.size() - 2);
        }
    }
    return arguments;
}

bool generic_definition_arity(const std::string& name, std::size_t* arity) {
    const std::size_t tick = name.rfind('`');
    if (tick == std::string::npos || tick + 1 >= name.size()) return false;
    std::size_t count = 0;
    for (std::size_t k = tick + 1; k < name.size(); ++k) {
        // A constructed name such as "P`1[A]" fails here at its '['. The count test stops long
        // digit runs before they can overflow: the largest arity that passes is 10009.
        if (name[k] < '0' || name[k] > '9' || count > 1000) return false;
        count = count * 10 + static_cast<std::size_t>(name[k] - '0');
    }
    *arity = count;
    return count > 0;
}
