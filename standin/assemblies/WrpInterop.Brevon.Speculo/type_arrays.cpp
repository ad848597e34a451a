// The members of System.Type that return arrays of types: the empty array, a type's generic
// arguments (read from its full name), the interfaces of the built-in types, the nested types and
// generic parameter constraints (none: the type table knows neither), and the types of the values
// of an Object[]. Each definition replaces the generated entry of the same name.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "generic.hpp"
#include "managed_exception.hpp"
#include "speculo_adapter_names.hpp"
#include "speculo_forms.hpp"
#include "trace.hpp"
#include "type_names.hpp"

namespace {

// The interfaces of the built-in types, in the order the runtime reports them.
std::vector<std::string> interfaces_of(const std::string& name) {
    if (name == "System.String") {
        return {"System.IComparable", "System.ICloneable", "System.IConvertible",
                "System.Collections.IEnumerable", "System.IEquatable`1[System.String]"};
    }
    if (name == "System.Int32") {
        return {"System.IComparable", "System.IFormattable", "System.IConvertible",
                "System.IComparable`1[System.Int32]", "System.IEquatable`1[System.Int32]"};
    }
    if (name == "System.Boolean") {
        return {"System.IComparable", "System.IConvertible", "System.IComparable`1[System.Boolean]",
                "System.IEquatable`1[System.Boolean]"};
    }
    if (name == "System.Type") return {"System.Reflection.IReflect"};
    if (name == "System.Enum") return {"System.IComparable", "System.IFormattable", "System.IConvertible"};
    return {};
}

// The managed type of a value of an Object[] (an integer as the smallest of Int32, Int64 and
// UInt64 that holds it, as the module's variant conversion boxes it).
std::string type_of_value(const si::ManagedValue& value) {
    if (std::holds_alternative<bool>(value)) return "System.Boolean";
    if (const auto* integer = std::get_if<int64_t>(&value)) {
        const bool small = *integer >= std::numeric_limits<int32_t>::min() &&
                           *integer <= std::numeric_limits<int32_t>::max();
        return small ? "System.Int32" : "System.Int64";
    }
    if (std::holds_alternative<uint64_t>(value)) return "System.UInt64";
    if (std::holds_alternative<double>(value)) return "System.Double";
    if (std::holds_alternative<std::u16string>(value)) return "System.String";
    return std::get<si::Ref<>>(value)->type_name();
}

// An empty Type[] for a live Type handle.
void* no_types(const char* method, void* self) {
    if (si::interop::call_fails(speculo_adapters::kType, method) || !si::generic::check_instance(self)) return nullptr;
    return si_speculo_new_type_array({});
}

}  // namespace

void* si_entry_C6480AB9_getsa_EmptyTypes() {
    if (si::interop::call_fails(speculo_adapters::kType, "getsa_EmptyTypes")) return nullptr;
    return si_speculo_new_type_array({});
}

void* si_entry_C6480AB9_call_000_GetGenericArguments(void* self) {
    std::string name;
    if (si::interop::call_fails(speculo_adapters::kType, "call_000_GetGenericArguments") ||
        !described_name(self, &name)) {
        return nullptr;
    }
    return si_speculo_new_type_array(generic_arguments(name));
}

void* si_entry_C6480AB9_get_GenericTypeArguments(void* self) {
    std::string name;
    if (si::interop::call_fails(speculo_adapters::kType, "get_GenericTypeArguments") || !described_name(self, &name)) {
        return nullptr;
    }
    return si_speculo_new_type_array(generic_arguments(name));
}

void* si_entry_C6480AB9_call_000_GetInterfaces(void* self) {
    std::string name;
    if (si::interop::call_fails(speculo_adapters::kType, "call_000_GetInterfaces") || !described_name(self, &name)) {
        return nullptr;
    }
    return si_speculo_new_type_array(interfaces_of(name));
}

void* si_entry_C6480AB9_call_000_GetNestedTypes(void* self) {
    return no_types("call_000_GetNestedTypes", self);
}

void* si_entry_C6480AB9_call_000_GetGenericParameterConstraints(void* self) {
    return no_types("call_000_GetGenericParameterConstraints", self);
}

// The types of the values of an Object[]: a managed one, or a Python list or sequence read through
// the module's Object callbacks.
void* si_entry_C6480AB9_call_000_GetTypeArray(VariantArg* args) {
    if (si::interop::call_fails(speculo_adapters::kType, "call_000_GetTypeArray")) return nullptr;
    if (si::generic_adapters::is_null_collection(args)) {
        si::interop::raise_argument_null("args");
        return nullptr;
    }
    std::vector<si::ManagedValue> values;
    if (!si::generic_adapters::read_items<speculo_forms::ObjectElement>(args, &values)) {
        return nullptr;
    }
    std::vector<std::string> names;
    for (std::size_t k = 0; k < values.size(); ++k) {
        if (std::holds_alternative<std::monostate>(values[k])) {
            si::interop::raise_argument_null("args[" + std::to_string(k) + "]");
            return nullptr;
        }
        names.push_back(type_of_value(values[k]));
    }
    return si_speculo_new_type_array(names);
}
