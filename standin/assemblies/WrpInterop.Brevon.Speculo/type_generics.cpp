// Constructing generic types by name: MakeGenericType and MakeGenericSignatureType give the type
// "Name`N[A,B]" for a definition "Name`N" and N type arguments (a Type[] that may also be a Python
// list or sequence, read through the module's Type callbacks); GetGenericTypeDefinition goes back.
// Each definition replaces the generated entry of the same name.
#include <string>
#include <vector>

#include "generic.hpp"
#include "handles.hpp"
#include "managed_exception.hpp"
#include "speculo_adapter_names.hpp"
#include "speculo_forms.hpp"
#include "standin/type_object.hpp"
#include "trace.hpp"
#include "type_names.hpp"

namespace {

void* type_handle(const std::string& name) {
    return si::interop::new_handle(si::make_object<si::TypeObject>(name));
}
// The constructed type of `definition` over the type arguments, as a new handle; null after
// raising (or with the Python error of a failed read pending).
void* construct(const std::string& definition, const VariantArg* arguments) {
    std::size_t arity = 0;
    if (!generic_definition_arity(definition, &arity)) {
        si::interop::raise("System.InvalidOperationException",
                           definition + " is not a GenericTypeDefinition. MakeGenericType may only "
                                        "be called on a type for which "
                                        "Type.IsGenericTypeDefinition is true.");
        return nullptr;
    }
    if (si::generic_adapters::is_null_collection(arguments)) {
        si::interop::raise_argument_null("typeArguments");
        return nullptr;
    }
    std::vector<si::Ref<>> types;
    if (!si::generic_adapters::read_items<speculo_forms::TypeElement>(arguments, &types)) {
        return nullptr;
    }
    if (types.size() != arity) {
        si::interop::raise("System.ArgumentException",
                           "The number of generic arguments provided doesn't equal the arity of "
                           "the generic type definition. (Parameter 'instantiation')");
        return nullptr;
    }
    std::string name = definition + "[";
    for (std::size_t k = 0; k < types.size(); ++k) {
        const auto* type = si::facet_cast<si::TypeObject>(types[k].get());
        if (type == nullptr) {
            si::interop::raise_argument_null("typeArguments");
            return nullptr;
        }
        name += (k == 0 ? "" : ",") + type->described_name();
    }
    return type_handle(name + "]");
}

}  // namespace

void* si_entry_C6480AB9_call_000_MakeGenericType(void* self, VariantArg* arguments) {
    std::string definition;
    if (si::interop::call_fails(speculo_adapters::kType, "call_000_MakeGenericType") ||
        !described_name(self, &definition)) {
        return nullptr;
    }
    return construct(definition, arguments);
}

// The stand-in's signature types are the constructed types themselves.
void* si_entry_C6480AB9_call_000_MakeGenericSignatureType(void* definition_type,
                                                          VariantArg* arguments) {
    if (si::interop::call_fails(speculo_adapters::kType, "call_000_MakeGenericSignatureType")) return nullptr;
    if (definition_type == nullptr) {
        si::interop::raise_argument_null("genericTypeDefinition");
        return nullptr;
    }
    std::string definition;
    if (!described_name(definition_type, &definition)) return nullptr;
    return construct(definition, arguments);
}

void* si_entry_C6480AB9_call_000_GetGenericTypeDefinition(void* self) {
    std::string name;
    if (si::interop::call_fails(speculo_adapters::kType, "call_000_GetGenericTypeDefinition") ||
        !described_name(self, &name)) {
        return nullptr;
    }
    std::size_t arity = 0;
    if (generic_definition_arity(name, &arity)) return type_handle(name);
    const std::size_t tick = name.find('`');
    const std::size_t open = tick == std::string::npos ? tick : name.find('[', tick);
    if (open == std::string::npos || generic_arguments(name).empty()) {
        si::interop::raise("System.InvalidOperationException",
                           "This operation is only valid on generic types.");
        return nullptr;
    }
    return type_handle(name.substr(0, open));
}
