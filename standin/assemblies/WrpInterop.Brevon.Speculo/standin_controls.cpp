// Test controls, reached by the tests through the assembly's own binding export (si_assembly_bind)
// as the class "Brevon.Tamblo.Generic.StandinControls"; no module binds them.
#include <cstdint>
#include <string>
#include <vector>

#include "generic.hpp"
#include "generic_adapters.hpp"
#include "speculo_forms.hpp"
#include "standin/text.hpp"
#include "standin/type_object.hpp"

namespace {

using namespace si::generic_adapters;
using speculo_forms::ObjectElement;
using speculo_forms::StringElement;
using speculo_forms::TypeElement;

// A new array of `count` items made from UTF-8 texts by `make` (a null text is a null element), as
// a new handle.
template <class Form, class Make>
void* new_array_of(int32_t count, const char* const* texts, Make make) {
    std::vector<typename Form::Item> items;
    for (int32_t k = 0; k < count; ++k) {
        items.emplace_back(texts[k] != nullptr ? make(texts[k]) : typename Form::Item());
    }
    return new_array<Form>(std::move(items));
}

// A new String[] of the texts, and a new Type[] of the types they name.
void* new_string_array(int32_t count, const char* const* texts) {
    return new_array_of<StringElement>(count, texts, si::utf16_from_utf8);
}
void* new_type_array(int32_t count, const char* const* names) {
    return new_array_of<TypeElement>(count, names, [](const char* name) -> si::Ref<> {
        return si::make_object<si::TypeObject>(name);
    });
}

// Dispose() calls on the enumerators of a typed array so far, or -1 for another handle.
int64_t array_disposals(void* handle) {
    const si::Ref<> object = si::interop::resolve(handle);
    const auto* array = si::facet_cast<TypedArrayBase>(object.get());
    return array != nullptr ? array->disposals() : -1;
}

// A new Type[] of the first `count` items of a Python list (kind 2) or sequence (kind 3) of types,
// read through the module's Type callbacks; null when a read failed (the callback's answer in
// *status, its error pending).
void* read_type_items(PyObj* source, int32_t kind, int32_t count, int32_t* status) {
    std::vector<TypeElement::Item> items;
    if (!read_python_items<TypeElement>(source, kind == 3, count, &items, status)) return nullptr;
    return new_array<TypeElement>(std::move(items));
}

// The same for an Object list or sequence: a String[] of the values' texts (a managed object's
// type name; null for None and other values).
void* read_object_items(PyObj* source, int32_t kind, int32_t count, int32_t* status) {
    std::vector<ObjectElement::Item> values;
    if (!read_python_items<ObjectElement>(source, kind == 3, count, &values, status)) return nullptr;
    std::vector<StringElement::Item> texts;
    for (const si::ManagedValue& value : values) {
        if (const auto* text = std::get_if<std::u16string>(&value)) {
            texts.emplace_back(*text);
        } else if (const auto* object = std::get_if<si::Ref<>>(&value)) {
            texts.emplace_back(si::utf16_from_utf8((*object)->type_name()));
        } else {
            texts.emplace_back();
        }
    }
    return new_array<StringElement>(std::move(texts));
}

// A new array holding the items of a collection argument, read as a module's entry reads it (null
// for None, and null with the error pending or raised on failure).
void* echo_type_array(const VariantArg* source) { return echo_array<TypeElement>(source); }
void* echo_string_array(const VariantArg* source) { return echo_array<StringElement>(source); }

// Registers an enumeration with its member names (separated by ';') in the type table.
void register_enum(const char* full_name, const char* names) {
    si::generic::register_enum(full_name, names);
}

using ReadItemsFn = void* (*)(PyObj* source, int32_t kind, int32_t count, int32_t* status);
using NewArrayFn = void* (*)(int32_t count, const char* const* items);
using DisposalsFn = int64_t (*)(void* handle);
using EchoFn = void* (*)(const VariantArg* source);
using RegisterEnumFn = void (*)(const char* full_name, const char* names);
const si::interop::Entry kControlEntries[] = {
    si::interop::entry<NewArrayFn, new_string_array>("NewStringArray"),
    si::interop::entry<NewArrayFn, new_type_array>("NewTypeArray"),
    si::interop::entry<DisposalsFn, array_disposals>("ArrayDisposals"),
    si::interop::entry<ReadItemsFn, read_type_items>("ReadTypeItems"),
    si::interop::entry<ReadItemsFn, read_object_items>("ReadObjectItems"),
    si::interop::entry<EchoFn, echo_type_array>("EchoTypeArray"),
    si::interop::entry<EchoFn, echo_string_array>("EchoStringArray"),
    si::interop::entry<RegisterEnumFn, register_enum>("RegisterEnum"),
};

}  // namespace

extern const si::interop::Class standin_controls_class = {"Brevon.Tamblo.Generic.StandinControls",
                                                          kControlEntries};
