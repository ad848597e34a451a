// What the reflection module's System.Type does beyond the generic behaviour: finding a type by
// name, its own type, its names, and the type queries that the tests and the other modules rely on.
// Each definition replaces the generated entry of the same name.
#include <string>

#include "builders.hpp"
#include "callbacks.hpp"
#include "generic.hpp"
#include "assembly.hpp"
#include "handles.hpp"
#include "managed_exception.hpp"
#include "speculo_adapter_names.hpp"
#include "speculo_entries.hpp"
#include "standin/text.hpp"
#include "standin/type_object.hpp"
#include "trace.hpp"

namespace {

// Types every process knows, besides those the assemblies register.
bool is_known(const std::string& name) {
    static const char* const kBuiltIn[] = {"System.Object", "System.Type", "System.Enum",
                                           "System.String", "System.Int32", "System.Boolean"};
    for (const char* builtin : kBuiltIn) {
        if (name == builtin) return true;
    }
    // Asked only after the built-in names, which are therefore found even if no assembly
    // registered them. The null second argument means that the base type is not wanted here.
    return si::interop::services().find_type(name.c_str(), nullptr) != 0;
}

std::string utf8_of(const PyStringArg* text) {
    std::string out;
    if (text == nullptr || text->length < 0) return out;
    // Works unit by unit: each UTF-16 unit outside ASCII becomes one '?', so a surrogate pair
    // gives two. A null text or a negative length has already given the empty string.
    for (char16_t unit : si::utf16_from_units(text->data, text->unit_size, text->length)) {
        out.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
    }
    return out;
}

// The described type's name of a Type handle, or empty after raising for a bad handle.
std::string described(void* handle) {
    const si::Ref<> object = si::interop::resolve(handle);
    // An object that is not a TypeObject gives an empty name here, whereas described_name answers
    // that object's own type name. The callers below take an empty name as "no answer" and return
    // null or false.
    const auto* type = si::facet_cast<si::TypeObject>(object.get());
    return type != nullptr ? type->described_name() : std::string();
}

void* type_handle(const std::string& name) {
    return si::interop::new_handle(si::make_object<si::TypeObject>(name));
}

// Shared by the three GetType overloads that take a name. A known name gets a new Type handle on
// each call; an unknown one gives null, and an exception is raised only if throw_on_error is set,
// so null alone does not mean that something was raised.
void* lookup(const PyStringArg* name, bool throw_on_error) {
    const std::string wanted = utf8_of(name);
    if (is_known(wanted)) return type_handle(wanted);
    if (throw_on_error) {
        si::interop::raise("System.TypeLoadException", "Could not load type '" + wanted + "'.");
    }
    return nullptr;
}

}  // namespace

// The unnamed last argument is not read, so this overload answers exactly as the two-argument one
// does.
void* si_entry_C6480AB9_call_000_GetType(PyStringArg* name, bool throw_on_error, bool) {
    if (si::interop::call_fails(speculo_adapters::kType, "call_000_GetType")) return nullptr;
    return lookup(name, throw_on_error);
}

void* si_entry_C6480AB9_call_001_GetType(PyStringArg* name, bool throw_on_error) {
    if (si::interop::call_fails(speculo_adapters::kType, "call_001_GetType")) return nullptr;
    return lookup(name, throw_on_error);
}

void* si_entry_C6480AB9_call_002_GetType(PyStringArg* name) {
    if (si::interop::call_fails(speculo_adapters::kType, "call_002_GetType")) return nullptr;
    return lookup(name, false);
}

void* si_entry_C6480AB9_call_003_GetType(void* self) {
    if (si::interop::call_fails(speculo_adapters::kType, "call_003_GetType")) return nullptr;
    // The type that the handle describes plays no part: whichever it is, an instance that passes
    // the check gets "System.Type", the type of the Type object itself.
    return si::generic::check_instance(self) ? type_handle("System.Type") : nullptr;
}

PyObject* si_entry_C6480AB9_get_FullName(void* self) {
    if (si::interop::call_fails(speculo_adapters::kType, "get_FullName")) return nullptr;
    const std::string name = described(self);
    return name.empty() ? nullptr : si::interop::new_py_str(si::utf16_from_utf8(name));
}

PyObject* si_entry_C6480AB9_get_Namespace(void* self) {
    if (si::interop::call_fails(speculo_adapters::kType, "get_Namespace")) return nullptr;
    const std::string name = described(self);
    if (name.empty()) return nullptr;
    // The namespace is the text before the last dot: "System.Reflection.IReflect" gives
    // "System.Reflection". A name without a dot gives an empty string, while null is kept for a
    // handle that gave no name.
    const auto dot = name.rfind('.');
    return si::interop::new_py_str(si::utf16_from_utf8(dot == std::string::npos ? "" : name.substr(0, dot)));
}

void* si_entry_C6480AB9_get_BaseType(void* self) {
    if (si::interop::call_fails(speculo_adapters::kType, "get_BaseType")) return nullptr;
    const std::string name = described(self);
    const char* base = nullptr;
    // System.Object is the root of the hierarchy, so null is its proper answer and not a failure.
    // Without this test it would reach the fallback below and be reported as its own base.
    if (name.empty() || name == "System.Object") return nullptr;
    // base is used only if the lookup succeeds and fills in a non-empty name. A type that is not
    // registered, or is registered without a base, falls back to System.Object.
    if (si::interop::services().find_type(name.c_str(), &base) && base != nullptr && *base != '\0') {
        return type_handle(base);
    }
    return type_handle("System.Object");
}

bool si_entry_C6480AB9_call_000_IsAssignableFrom(void* self, void* other) {
    if (si::interop::call_fails(speculo_adapters::kType, "call_000_IsAssignableFrom")) return false;
    const std::string target = described(self);
    const std::string source = described(other);
    // The service takes the source first and the target second, the reverse of this method's own
    // order: self is the type assigned to, other the type assigned from. Swapping them would
    // answer the opposite question.
    return !target.empty() && !source.empty() &&
           si::interop::services().is_assignable(source.c_str(), target.c_str()) != 0;
}

bool si_entry_C6480AB9_call_000_IsInstanceOfType(void* self, VariantArg* object) {
    if (si::interop::call_fails(speculo_adapters::kType, "call_000_IsInstanceOfType")) return false;
    const std::string target = described(self);
    // Only a value of kind 1 or 2 is resolved as a handle below; a null argument, a null value or
    // another kind answers false without being resolved.
    if (target.empty() || object == nullptr || object->value == nullptr ||
        (object->kind != 1 && object->kind != 2)) {
        return false;
    }
    const si::Ref<> instance = si::interop::resolve(object->value);
    // Compares the object's own type name, not a name it describes: for a Type object that
    // describes System.String, the source is the type of the Type object, not System.String. This
    // is where it differs from IsAssignableFrom, which uses the described names on both sides.
    return instance && si::interop::services().is_assignable(instance->type_name().c_str(),
                                                             target.c_str()) != 0;
}

char16_t si_entry_C6480AB9_getsa_Delimiter() {
    if (si::interop::call_fails(speculo_adapters::kType, "getsa_Delimiter")) return 0;
    return u'.';  // the separator of namespace parts
}
