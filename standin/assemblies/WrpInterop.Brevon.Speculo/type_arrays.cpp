// The members of System.Type that return arrays of types: the empty array, a type's generic
// arguments (read from its full name), the interfaces of the built-in types and the types of the
// values of an Object[]. Each definition
// replaces the generated entry of the same name.
#include <string>
#include <vector>

#include "assembly.hpp"
#include "generic_adapters.hpp"
#include "handles.hpp"
#include "managed_exception.hpp"
#include "standin/sequence_objects.hpp"
#include "standin/type_object.hpp"
#include "trace.hpp"

namespace {

constexpr const char* kType = "WrpNs_Brevon.WrpNs_Speculo.WrpCs_Type_C6480AB9";

// The full name of the type a handle describes; false (an exception raised) for a bad handle.
bool described(void* handle, std::string* name) {
    const si::Ref<> object = si::interop::resolve(handle);
    if (!object) return false;
    const auto* type = si::facet_cast<si::TypeObject>(object.get());
    *name = type != nullptr ? type->described_name() : object->type_name();
    return true;
}

// The arguments of a constructed generic type's full name, "Name`2[A,B]" (nested brackets kept
// whole, an argument's own "[...]" assembly-qualified form unwrapped); none for any other name.
std::vector<std::string> generic_arguments(const std::string& name) {
    std::vector<std::string> arguments;
    const std::size_t tick = name.find('`');
    const std::size_t open = tick == std::string::npos ? tick : name.find('[', tick);
    if (open == std::string::npos || name.back() != ']') return arguments;
    int depth = 0;
    std::string current;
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

}  // namespace

void* si_entry_C6480AB9_getsa_EmptyTypes() {
    if (si::interop::call_fails(kType, "getsa_EmptyTypes")) return nullptr;
    return si_speculo_new_type_array({});
}

void* si_entry_C6480AB9_call_000_GetGenericArguments(void* self) {
    std::string name;
    if (si::interop::call_fails(kType, "call_000_GetGenericArguments") || !described(self, &name)) {
        return nullptr;
    }
    return si_speculo_new_type_array(generic_arguments(name));
}

void* si_entry_C6480AB9_get_GenericTypeArguments(void* self) {
    std::string name;
    if (si::interop::call_fails(kType, "get_GenericTypeArguments") || !described(self, &name)) {
        return nullptr;
    }
    return si_speculo_new_type_array(generic_arguments(name));
}

void* si_entry_C6480AB9_call_000_GetInterfaces(void* self) {
    std::string name;
    if (si::interop::call_fails(kType, "call_000_GetInterfaces") || !described(self, &name)) {
        return nullptr;
    }
    return si_speculo_new_type_array(interfaces_of(name));
}

// The types of the values of a managed Object[] (a Python list or sequence is not read by the
// stand-in: NotSupportedException).
void* si_entry_C6480AB9_call_000_GetTypeArray(VariantArg* args) {
    if (si::interop::call_fails(kType, "call_000_GetTypeArray")) return nullptr;
    if (args == nullptr || (args->kind == 0 && args->value == nullptr)) {
        si::interop::raise("System.ArgumentNullException", "Value cannot be null. (Parameter 'args')");
        return nullptr;
    }
    if (args->kind != 0) {
        si::interop::raise("System.NotSupportedException", "Specified method is not supported.");
        return nullptr;
    }
    const si::Ref<> object = si::interop::resolve(args->value);
    if (!object) return nullptr;
    const auto* array = si::facet_cast<si::EnumerableObject>(object.get());
    if (array == nullptr) {
        si::interop::raise("System.InvalidCastException", "Unable to cast object of type '" +
                                                              object->type_name() +
                                                              "' to type 'System.Object[]'.");
        return nullptr;
    }
    std::vector<std::string> names;
    for (std::size_t k = 0; k < array->values().size(); ++k) {
        const si::ManagedValue& value = array->values()[k];
        if (std::holds_alternative<std::monostate>(value)) {
            si::interop::raise("System.ArgumentNullException",
                               "Value cannot be null. (Parameter 'args[" + std::to_string(k) + "]')");
            return nullptr;
        }
        if (std::holds_alternative<bool>(value)) {
            names.emplace_back("System.Boolean");
        } else if (std::holds_alternative<int64_t>(value) || std::holds_alternative<uint64_t>(value)) {
            names.emplace_back("System.Int64");
        } else if (std::holds_alternative<double>(value)) {
            names.emplace_back("System.Double");
        } else if (std::holds_alternative<std::u16string>(value)) {
            names.emplace_back("System.String");
        } else {
            names.push_back(std::get<si::Ref<>>(value)->type_name());
        }
    }
    return si_speculo_new_type_array(names);
}
