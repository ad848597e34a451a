// The member names of an enumeration: Type.GetEnumNames and Enum.GetNames answer the names that
// the enumeration's assembly registered in the type table (none for an enumeration registered
// without them). Each definition replaces the generated entry of the same name.
#include <string>
#include <vector>

#include "assembly.hpp"
#include "managed_exception.hpp"
#include "speculo_forms.hpp"
#include "standin/text.hpp"
#include "trace.hpp"
#include "type_names.hpp"

namespace {

constexpr const char* kType = "WrpNs_Brevon.WrpNs_Speculo.WrpCs_Type_C6480AB9";
constexpr const char* kEnum = "WrpNs_Brevon.WrpNs_Speculo.WrpCs_Enum_B52C6CAD";

// A new String[] of the enumeration's member names; null after raising (a bad handle, or a type
// that is no enumeration).
void* names_of(void* type_handle) {
    std::string name;
    if (!described_name(type_handle, &name)) return nullptr;
    const SiRuntimeServices& services = si::interop::services();
    if (name == "System.Enum" || services.is_assignable(name.c_str(), "System.Enum") == 0) {
        si::interop::raise("System.ArgumentException",
                           "Type provided must be an Enum. (Parameter 'enumType')");
        return nullptr;
    }
    std::vector<speculo_forms::StringElement::Item> items;
    const char* names = nullptr;
    if (services.enum_names(name.c_str(), &names) != 0) {
        const std::string list = names;
        std::size_t start = 0;
        while (start < list.size()) {
            const std::size_t end = std::min(list.find(';', start), list.size());
            if (end > start) items.emplace_back(si::utf16_from_utf8(list.substr(start, end - start)));
            start = end + 1;
        }
    }
    return si::generic_adapters::new_array<speculo_forms::StringElement>(std::move(items));
}

}  // namespace

void* si_entry_C6480AB9_call_000_GetEnumNames(void* self) {
    if (si::interop::call_fails(kType, "call_000_GetEnumNames")) return nullptr;
    return names_of(self);
}

void* si_entry_B52C6CAD_call_000_GetNames(void* enum_type) {
    if (si::interop::call_fails(kEnum, "call_000_GetNames")) return nullptr;
    if (enum_type == nullptr) {
        si::interop::raise("System.ArgumentNullException",
                           "Value cannot be null. (Parameter 'enumType')");
        return nullptr;
    }
    return names_of(enum_type);
}
