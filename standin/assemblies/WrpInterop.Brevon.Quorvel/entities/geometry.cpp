// Geometry keeps its control points, vertex elements and deformers; elements are created, added and
// found by their kind, UV elements also by their texture mapping. The named constructors of the geometry
// classes keep their names. Each definition replaces the generated entry of the same name.
#include <string>

#include "../stored_lists.hpp"
#include "deformers/deformer_lists.hpp"
#include "entities_entries.hpp"
#include "entity_objects.hpp"
#include "handles.hpp"
#include "managed_exception.hpp"
#include "quorvel_adapter_names.hpp"
#include "trace.hpp"

using si::Ref;
using si::interop::call_fails;
using namespace quorvel_standin;

namespace {

// A new generic object of the class with that name, as a handle.
void* named(const char* full_name, const PyStringArg* name) {
    Ref<si::generic::GenericObject> object = si::make_object<si::generic::GenericObject>(full_name);
    object->store["Name"] = text_arg(name);
    object->store["Visible"] = true;
    return si::interop::new_handle(object);
}

// A new element of that kind (a UV element with its texture mapping, when `mapping` is given) added
// to the geometry behind `self`, as a handle; null after raising. The element is made whole and its
// handle made before it is added, the one change, which either adds it or leaves the list as it was.
void* create(const char* entry, void* self, int32_t kind, int32_t mapping_mode, int32_t reference_mode,
             const int32_t* mapping = nullptr) {
    if (call_fails(quorvel_adapters::kGeometry, entry)) return nullptr;
    const Ref<> geometry = si::interop::resolve(self);
    if (!geometry) return nullptr;
    Ref<> element = new_element(kind, mapping_mode, reference_mode);
    if (!element) return nullptr;
    if (mapping != nullptr) set_number(element, "TextureMapping", *mapping);
    ElementList* elements = elements_of(geometry);
    if (elements == nullptr) return nullptr;
    si::interop::OwnedHandle handle(handle_of(element));
    elements->items.push_back(element);
    elements->changed();
    return handle.release();
}

// The first element of the geometry that satisfies `test`, as a handle (null for none).
template <class Test>
void* find_element(const char* entry, void* self, Test test) {
    if (call_fails(quorvel_adapters::kGeometry, entry)) return nullptr;
    const Ref<> geometry = si::interop::resolve(self);
    if (!geometry) return nullptr;
    const ElementList* elements = elements_of(geometry);
    if (elements == nullptr) return nullptr;
    for (const Ref<>& element : elements->items) {
        if (element && test(element)) return si::interop::new_handle(element);
    }
    return nullptr;
}

}  // namespace

void* si_entry_55FA2394_ctor_000_Geometry(PyStringArg* name) {
    if (call_fails(quorvel_adapters::kGeometry, "ctor_000_Geometry")) return nullptr;
    return named("Brevon.Quorvel.Entities.Geometry", name);
}

void* si_entry_55FA2394_call_000_CreateElement(void* self, int32_t type) {
    return create("call_000_CreateElement", self, type, 0, 0);
}

void* si_entry_55FA2394_call_001_CreateElement(void* self, int32_t type, int32_t mapping_mode, int32_t reference_mode) {
    return create("call_001_CreateElement", self, type, mapping_mode, reference_mode);
}

void* si_entry_55FA2394_call_000_CreateElementUV(void* self, int32_t mapping) {
    return create("call_000_CreateElementUV", self, kUVKind, 0, 0, &mapping);
}

void* si_entry_55FA2394_call_001_CreateElementUV(void* self, int32_t mapping, int32_t mapping_mode,
                                                 int32_t reference_mode) {
    return create("call_001_CreateElementUV", self, kUVKind, mapping_mode, reference_mode, &mapping);
}

void* si_entry_55FA2394_call_000_GetElement(void* self, int32_t type) {
    return find_element("call_000_GetElement", self, [&](const Ref<>& e) { return element_kind(*e) == type; });
}

void* si_entry_55FA2394_call_000_GetVertexElementOfUV(void* self, int32_t mapping) {
    return find_element("call_000_GetVertexElementOfUV", self, [&](const Ref<>& e) {
        return element_kind(*e) == kUVKind && number_of(e, "TextureMapping", 0) == mapping;
    });
}

void si_entry_55FA2394_call_000_AddElement(void* self, void* element) {
    if (call_fails(quorvel_adapters::kGeometry, "call_000_AddElement")) return;
    const Ref<> geometry = si::interop::resolve(self);
    if (!geometry) return;
    if (element == nullptr) {
        si::interop::raise_argument_null("element");
        return;
    }
    const Ref<> item = si::interop::resolve(element);
    if (!item) return;
    ElementList* elements = elements_of(geometry);
    if (elements == nullptr) return;
    elements->items.push_back(item);
    elements->changed();
}

void si_entry_55FA2394_get_ControlPoints(void* self, PyCollectionArg* out) {
    *out = PyCollectionArg{};
    if (call_fails(quorvel_adapters::kGeometry, "get_ControlPoints")) return;
    const Ref<> geometry = si::interop::resolve(self);
    if (!geometry) return;
    if (Vector4List* points = control_points_of(geometry)) fill(out, Ref<>::share(points));
}

void si_entry_55FA2394_get_Deformers(void* self, PyCollectionArg* out) {
    *out = PyCollectionArg{};
    if (call_fails(quorvel_adapters::kGeometry, "get_Deformers")) return;
    const Ref<> geometry = si::interop::resolve(self);
    if (!geometry) return;
    if (OwnedItems* deformers = deformers_of(geometry)) fill(out, Ref<>::share(deformers));
}

void si_entry_55FA2394_get_VertexElements(void* self, PyCollectionArg* out) {
    *out = PyCollectionArg{};
    if (call_fails(quorvel_adapters::kGeometry, "get_VertexElements")) return;
    const Ref<> geometry = si::interop::resolve(self);
    if (!geometry) return;
    if (ElementList* elements = elements_of(geometry)) fill(out, Ref<>::share(elements));
}

void* si_entry_A2849ED4_ctor_000_PointCloud(PyStringArg* name) {
    if (call_fails(quorvel_adapters::kPointCloud, "ctor_000_PointCloud")) return nullptr;
    return named("Brevon.Quorvel.Entities.PointCloud", name);
}

void* si_entry_B85AFE6F_ctor_001_Shape(PyStringArg* name) {
    if (call_fails(quorvel_adapters::kShape, "ctor_001_Shape")) return nullptr;
    return named("Brevon.Quorvel.Entities.Shape", name);
}
