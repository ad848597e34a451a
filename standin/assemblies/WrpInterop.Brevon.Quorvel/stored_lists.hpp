// What the 3D assembly's hand-written entries share: the lists that an object keeps in its store
// under a property name (made on first use, handed out as the live list), collection and handle
// results, and string arguments.
#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "brevon_abi.hpp"
#include "generic.hpp"
#include "generic_typed_array.hpp"
#include "handles.hpp"
#include "scene_graph.hpp"
#include "standin/text.hpp"
#include "trace.hpp"

namespace quorvel_standin {

// A managed List of objects of one class, kept typed as handles.
using HandleList = si::generic_adapters::TypedArray<si::Ref<>>;

// The object kept under `property`, made by `make()` (a new reference) on first use; null when
// the object has no store.
template <class Make>
si::Object* kept_in(const si::Ref<>& object, const char* property, Make make) {
    si::generic::GenericObject* generic = store_of(object);
    if (generic == nullptr) return nullptr;
    const auto found = generic->store.find(property);
    if (found != generic->store.end()) {
        if (const auto* held = std::get_if<si::Ref<>>(&found->second); held != nullptr && *held) return held->get();
    }
    // Made before the store changes, so that a failure leaves no empty entry behind.
    si::Ref<> made(make());
    si::Object* kept = made.get();
    if (found != generic->store.end()) {
        found->second = std::move(made);
    } else {
        generic->store.emplace(property, std::move(made));
    }
    return kept;
}

// The list kept under `property` (made on first use), or null when the object has no store.
template <class List>
List* list_in(const si::Ref<>& object, const char* property, const char* element_type) {
    return static_cast<List*>(kept_in(object, property, [&] {
        return si::make_object<List>(element_type, decltype(List::items){}, /*growable=*/true);
    }));
}

// A string argument's text; "" for None.
inline std::u16string text_arg(const PyStringArg* text) {
    return text == nullptr || text->length < 0 ? std::u16string()
                                               : si::utf16_from_units(text->data, text->unit_size, text->length);
}

// A handle result: a new handle, or null for none.
inline void* handle_of(const si::Ref<>& object) { return object ? si::interop::new_handle(object) : nullptr; }

// A collection result: the managed list itself, with the key of its type.
inline void fill(PyCollectionArg* out, const si::Ref<>& list) {
    *out = PyCollectionArg{};
    out->object.handle = handle_of(list);
    if (list) out->object.type_key = static_cast<int64_t>(std::hash<std::string>{}(list->type_name()));
}

// A collection result: the list that `self` keeps under `property`, once the call passed the test
// controls.
template <class List>
void stored_list_result(const char* type, const char* entry, const char* property, const char* element_type,
                        void* self, PyCollectionArg* out) {
    *out = PyCollectionArg{};
    if (si::interop::call_fails(type, entry)) return;
    const si::Ref<> object = si::interop::resolve(self);
    if (object) fill(out, si::Ref<>::share(list_in<List>(object, property, element_type)));
}

}  // namespace quorvel_standin
