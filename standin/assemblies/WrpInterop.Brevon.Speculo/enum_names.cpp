// The members of an enumeration: Type.GetEnumNames and Enum.GetNames answer the names, and
// Type.GetEnumValues and Enum.GetValues the values (in an Object[]), that the enumeration's
// assembly registered in the type table (none for an enumeration registered without them). Each
// definition replaces the generated entry of the same name.
#include <charconv>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "assembly.hpp"
#include "handles.hpp"
#include "managed_exception.hpp"
#include "speculo_adapter_names.hpp"
#include "speculo_forms.hpp"
#include "standin/sequence_objects.hpp"
#include "standin/text.hpp"
#include "trace.hpp"
#include "type_names.hpp"

namespace {

struct Member {
    std::string name;
    int64_t value;
};

// The registered members, "Name" or "Name=Value" separated by ';' (a member without a value
// follows the one before it).
std::vector<Member> parse_members(const std::string& list) {
    std::vector<Member> members;
    int64_t next = 0;
    std::size_t start = 0;
    while (start < list.size()) {
        const std::size_t end = std::min(list.find(';', start), list.size());
        const std::string entry = list.substr(start, end - start);
        start = end + 1;
        if (entry.empty()) continue;
        const std::size_t equals = entry.find('=');
        Member member{entry.substr(0, equals), next};
        if (equals != std::string::npos) {
            const char* first = entry.data() + equals + 1;
            std::from_chars(first, entry.data() + entry.size(), member.value);
        }
        next = member.value + 1;
        members.push_back(std::move(member));
    }
    return members;
}

// The members of the enumeration a Type handle describes, with its full name; false after raising
// (a bad handle, or a type that is no enumeration).
bool members_of(void* type_handle, std::string* name, std::vector<Member>* members) {
    if (!described_name(type_handle, name)) return false;
    const SiRuntimeServices& services = si::interop::services();
    if (*name == "System.Enum" || services.is_assignable(name->c_str(), "System.Enum") == 0) {
        si::interop::raise("System.ArgumentException",
                           "Type provided must be an Enum. (Parameter 'enumType')");
        return false;
    }
    const char* list = nullptr;
    if (services.enum_names(name->c_str(), &list) != 0) *members = parse_members(list);
    return true;
}

// A new String[] of the enumeration's member names; null after raising.
void* names_of(void* type_handle) {
    std::string name;
    std::vector<Member> members;
    if (!members_of(type_handle, &name, &members)) return nullptr;
    std::vector<speculo_forms::StringElement::Item> items;
    for (const Member& member : members) items.emplace_back(si::utf16_from_utf8(member.name));
    return si::generic_adapters::new_array<speculo_forms::StringElement>(std::move(items));
}

// The enumeration's values in a new Object[] (left empty after raising). The stand-in boxes them as
// their underlying integers, which Python receives as ints (an IntEnum member equals its int).
void values_of(void* type_handle, PyCollectionArg* out) {
    *out = PyCollectionArg{};
    std::string name;
    std::vector<Member> members;
    if (!members_of(type_handle, &name, &members)) return;
    std::vector<si::ManagedValue> values;
    for (const Member& member : members) values.emplace_back(member.value);
    const si::Ref<> array =
        si::make_object<si::EnumerableObject>(si::CollectionKind::array, std::move(values));
    out->object.handle = si::interop::new_handle(array);
    out->object.type_key = static_cast<int64_t>(std::hash<std::string>{}(array->type_name()));
}

bool null_enum_type(void* enum_type) {
    if (enum_type != nullptr) return false;
    si::interop::raise_argument_null("enumType");
    return true;
}

}  // namespace

void* si_entry_C6480AB9_call_000_GetEnumNames(void* self) {
    if (si::interop::call_fails(speculo_adapters::kType, "call_000_GetEnumNames")) return nullptr;
    return names_of(self);
}

void* si_entry_B52C6CAD_call_000_GetNames(void* enum_type) {
    if (si::interop::call_fails(speculo_adapters::kEnum, "call_000_GetNames") || null_enum_type(enum_type)) {
        return nullptr;
    }
    return names_of(enum_type);
}

void si_entry_C6480AB9_call_000_GetEnumValues(void* self, PyCollectionArg* out) {
    if (si::interop::call_fails(speculo_adapters::kType, "call_000_GetEnumValues")) return;
    values_of(self, out);
}

void si_entry_B52C6CAD_call_000_GetValues(void* enum_type, PyCollectionArg* out) {
    if (si::interop::call_fails(speculo_adapters::kEnum, "call_000_GetValues")) return;
    if (null_enum_type(enum_type)) {
        *out = PyCollectionArg{};
        return;
    }
    values_of(enum_type, out);
}
