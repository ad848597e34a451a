// Vertex elements keep their indices and their values in their stores: set_indices and set_data
// replace them (None empties them), copy_to copies both onto another element, clear empties both,
// and the value lists are the kept lists themselves. A UV element's add_data appends Vector2 or
// Vector3 values as Vector4 values (w 1). An element's kind follows from its class. Each definition
// replaces the generated entry of the same name.
#include <algorithm>
#include <utility>
#include <vector>

#include "../stored_lists.hpp"
#include "../utilities/boxed_values.hpp"
#include "entities_entries.hpp"
#include "entity_objects.hpp"
#include "generic_items.hpp"
#include "growth.hpp"
#include "handles.hpp"
#include "managed_exception.hpp"
#include "quorvel_adapter_names.hpp"
#include "trace.hpp"

using si::Ref;
using si::interop::call_fails;
using namespace quorvel_standin;
using namespace brevon_forms;

namespace {

// The element behind a handle, or an empty reference after raising (or when the entry fails).
Ref<> element(const char* type, const char* entry, void* self) {
    if (call_fails(type, entry)) return {};
    return si::interop::resolve(self);
}

// The list of the form kept under `property`, or null after raising (an object without a store).
template <class Form>
si::generic_adapters::ArrayOf<Form>* kept(const Ref<>& object, const char* property) {
    auto* list = list_in<si::generic_adapters::ArrayOf<Form>>(object, property, Form::kElementType);
    if (list == nullptr) si::interop::raise("System.InvalidCastException", "The object is no vertex element.");
    return list;
}

// Replaces a kept list's items: a move, which cannot fail, so an entry that replaces two lists
// finds (or makes) both first.
template <class List>
void replace(List* list, decltype(List::items) items) {
    list->items = std::move(items);
    list->changed();
}

template <class Form>
void replace(const Ref<>& object, const char* property, std::vector<typename Form::Item> items) {
    if (auto* list = kept<Form>(object, property)) replace(list, std::move(items));
}

// Replaces the kept list with the items of an array argument (None: no items).
template <class Form>
void set_from(const char* type, const char* entry, void* self, const VariantArg* data, const char* property) {
    const Ref<> object = element(type, entry, self);
    if (!object) return;
    std::vector<typename Form::Item> items;
    if (!si::generic_adapters::read_items<Form>(data, &items)) return;
    replace<Form>(object, property, std::move(items));
}

template <class Form>
void give_list(const char* type, const char* entry, void* self, PyCollectionArg* out, const char* property) {
    *out = PyCollectionArg{};
    const Ref<> object = element(type, entry, self);
    if (!object) return;
    if (auto* list = kept<Form>(object, property)) fill(out, Ref<>::share(list));
}

// Empties the values (when the element keeps some of the form) and the indices.
template <class Form>
void clear(const char* type, const char* entry, void* self) {
    const Ref<> object = element(type, entry, self);
    if (!object) return;
    auto* data = kept<Form>(object, "Data");
    auto* indices = kept<Form_A4A29720>(object, "Indices");
    if (data == nullptr || indices == nullptr) return;
    replace(data, {});
    replace(indices, {});
}

// Copies the values and the indices onto the target element.
template <class Form>
void copy_to(const char* type, const char* entry, void* self, void* target) {
    const Ref<> object = element(type, entry, self);
    if (!object) return;
    if (target == nullptr) {
        si::interop::raise_argument_null("target");
        return;
    }
    const Ref<> other = si::interop::resolve(target);
    if (!other) return;
    const auto* data = kept<Form>(object, "Data");
    const auto* indices = kept<Form_A4A29720>(object, "Indices");
    auto* to_data = kept<Form>(other, "Data");
    auto* to_indices = kept<Form_A4A29720>(other, "Indices");
    if (data == nullptr || indices == nullptr || to_data == nullptr || to_indices == nullptr) return;
    // Both copies first, then the two moves.
    auto data_copy = data->items;
    auto indices_copy = indices->items;
    replace(to_data, std::move(data_copy));
    replace(to_indices, std::move(indices_copy));
}

// Appends the enumerable's values, each widened to a Vector4 with w 1.
template <class Form>
void add_data(const char* entry, void* self, const VariantArg* data, const Shape& shape) {
    const Ref<> object = element(quorvel_adapters::kVertexElementUV, entry, self);
    if (!object) return;
    std::vector<Ref<>> items;
    if (!si::generic_adapters::read_enumerable<Form>(data, &items)) return;
    auto* list = kept<Form_29B75A02>(object, "Data");
    if (list == nullptr) return;
    // Every value widened, and room for all, before the first is appended.
    std::vector<Ref<>> widened;
    widened.reserve(items.size());
    for (const Ref<>& item : items) {
        Values values{};
        unboxed(item, shape, &values);
        widened.push_back(vector4_box({values[0], values[1], shape.size > 2 ? values[2] : 0.0, 1.0}));
    }
    if (!si::interop::room_for(list->items, list->items.size() + widened.size())) return;
    list->items.insert(list->items.end(), widened.begin(), widened.end());
    list->changed();
}

}  // namespace

// ---- VertexElement and its interface -------------------------------------------------------------

int32_t si_entry_B9948951_get_VertexElementType(void* self) {
    const Ref<> object = element(quorvel_adapters::kVertexElement, "get_VertexElementType", self);
    return object ? std::max(element_kind(*object), 0) : 0;
}

void si_entry_B9948951_call_000_SetIndices(void* self, VariantArg* data) {
    set_from<Form_A4A29720>(quorvel_adapters::kVertexElement, "call_000_SetIndices", self, data, "Indices");
}

void si_entry_B9948951_call_000_Clear(void* self) {
    const Ref<> object = element(quorvel_adapters::kVertexElement, "call_000_Clear", self);
    if (object) replace<Form_A4A29720>(object, "Indices", {});
}

void si_entry_B9948951_get_Indices(void* self, PyCollectionArg* out) {
    give_list<Form_A4A29720>(quorvel_adapters::kVertexElement, "get_Indices", self, out, "Indices");
}

void si_entry_4755293A_get_Indices(void* self, PyCollectionArg* out) {
    give_list<Form_A4A29720>(quorvel_adapters::kIIndexedVertexElement, "get_Indices", self, out, "Indices");
}

// ---- Vector values -------------------------------------------------------------------------------

void si_entry_6C94F4B9_call_000_CopyTo(void* self, void* target) {
    copy_to<Form_29B75A02>(quorvel_adapters::kVertexElementVector4, "call_000_CopyTo", self, target);
}

void si_entry_6C94F4B9_call_000_SetData(void* self, VariantArg* data) {
    set_from<Form_29B75A02>(quorvel_adapters::kVertexElementVector4, "call_000_SetData", self, data, "Data");
}

void si_entry_6C94F4B9_call_000_Clear(void* self) { clear<Form_29B75A02>(quorvel_adapters::kVertexElementVector4, "call_000_Clear", self); }

void si_entry_6C94F4B9_get_Data(void* self, PyCollectionArg* out) {
    give_list<Form_29B75A02>(quorvel_adapters::kVertexElementVector4, "get_Data", self, out, "Data");
}

void* si_entry_2A0FDD31_ctor_001_VertexElementUV(int32_t mapping) {
    if (call_fails(quorvel_adapters::kVertexElementUV, "ctor_001_VertexElementUV")) return nullptr;
    Ref<> uv = new_element(kUVKind, 0, 0);
    set_number(uv, "TextureMapping", mapping);
    return si::interop::new_handle(uv);
}

void si_entry_2A0FDD31_call_000_AddData(void* self, VariantArg* data) {
    add_data<Form_9F9569E6>("call_000_AddData", self, data, kVector2);
}

void si_entry_2A0FDD31_call_001_AddData(void* self, VariantArg* data) {
    add_data<Form_361B67C0>("call_001_AddData", self, data, kVector3);
}

// ---- Scalar values -------------------------------------------------------------------------------

void si_entry_8FC7D613_call_000_CopyTo(void* self, void* target) {
    copy_to<Form_1BA766B5>(quorvel_adapters::kVertexElementDoublesTemplate, "call_000_CopyTo", self, target);
}

void si_entry_8FC7D613_call_000_SetData(void* self, VariantArg* data) {
    set_from<Form_1BA766B5>(quorvel_adapters::kVertexElementDoublesTemplate, "call_000_SetData", self, data, "Data");
}

void si_entry_8FC7D613_call_000_Clear(void* self) { clear<Form_1BA766B5>(quorvel_adapters::kVertexElementDoublesTemplate, "call_000_Clear", self); }

void si_entry_595FBFE2_call_000_CopyTo(void* self, void* target) {
    copy_to<Form_A4A29720>(quorvel_adapters::kVertexElementIntsTemplate, "call_000_CopyTo", self, target);
}

void si_entry_595FBFE2_call_000_SetData(void* self, VariantArg* data) {
    set_from<Form_A4A29720>(quorvel_adapters::kVertexElementIntsTemplate, "call_000_SetData", self, data, "Data");
}

void si_entry_595FBFE2_call_000_Clear(void* self) { clear<Form_A4A29720>(quorvel_adapters::kVertexElementIntsTemplate, "call_000_Clear", self); }

void si_entry_595FBFE2_get_Data(void* self, PyCollectionArg* out) {
    give_list<Form_A4A29720>(quorvel_adapters::kVertexElementIntsTemplate, "get_Data", self, out, "Data");
}

// ---- Elements with their own data ----------------------------------------------------------------

void si_entry_67BA6BC7_call_000_SetData(void* self, VariantArg* data) {
    set_from<Form_3AC634AC>(quorvel_adapters::kVertexElementHole, "call_000_SetData", self, data, "Data");
}

void si_entry_67BA6BC7_call_000_Clear(void* self) { clear<Form_3AC634AC>(quorvel_adapters::kVertexElementHole, "call_000_Clear", self); }

void si_entry_90C885D4_call_000_SetData(void* self, VariantArg* data) {
    set_from<Form_3AC634AC>(quorvel_adapters::kVertexElementVisibility, "call_000_SetData", self, data, "Data");
}

void si_entry_90C885D4_call_000_Clear(void* self) {
    clear<Form_3AC634AC>(quorvel_adapters::kVertexElementVisibility, "call_000_Clear", self);
}

void si_entry_57B08751_call_000_Clear(void* self) {
    const Ref<> object = element(quorvel_adapters::kVertexElementMaterial, "call_000_Clear", self);
    if (object) replace<Form_A4A29720>(object, "Indices", {});
}

// The user value is forgotten with the indices.
void si_entry_BAB1F902_call_000_Clear(void* self) {
    const Ref<> object = element(quorvel_adapters::kVertexElementUserData, "call_000_Clear", self);
    if (!object) return;
    auto* indices = kept<Form_A4A29720>(object, "Indices");
    if (indices == nullptr) return;
    if (si::generic::GenericObject* store = store_of(object)) store->store.erase("Data");
    replace(indices, {});
}
