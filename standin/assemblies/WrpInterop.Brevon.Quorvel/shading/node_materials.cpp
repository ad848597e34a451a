// A node's materials: a list kept in the node's store, made on first use. Its first material is
// the node's material; setting one makes it the only one. Each definition replaces the generated
// entry of the same name.
#include "../node_entities.hpp"
#include "handles.hpp"
#include "managed_exception.hpp"
#include "materials.hpp"
#include "quorvel_adapter_names.hpp"
#include "quorvel_entries.hpp"
#include "trace.hpp"

using si::Ref;
using si::interop::call_fails;
using namespace quorvel_standin;

namespace {

HandleList* materials_of(const Ref<>& node) { return list_in<HandleList>(node, "Materials", kMaterialClass); }

// The object behind a handle that may be null: false after raising for a bad one.
bool optional(void* handle, Ref<>* object) {
    return handle == nullptr || static_cast<bool>(*object = si::interop::resolve(handle));
}

}  // namespace

void si_entry_F44BC945_get_Materials(void* self, PyCollectionArg* out) {
    *out = PyCollectionArg{};
    if (call_fails(quorvel_adapters::kNode, "get_Materials")) return;
    const Ref<> node = si::interop::resolve(self);
    if (node) fill(out, Ref<>::share(materials_of(node)));
}

void* si_entry_F44BC945_get_Material(void* self) {
    if (call_fails(quorvel_adapters::kNode, "get_Material")) return nullptr;
    const Ref<> node = si::interop::resolve(self);
    const HandleList* materials = node ? materials_of(node) : nullptr;
    return materials != nullptr && !materials->items.empty() ? si::interop::new_handle(materials->items.front())
                                                             : nullptr;
}

void si_entry_F44BC945_set_Material(void* self, void* material) {
    if (call_fails(quorvel_adapters::kNode, "set_Material")) return;
    const Ref<> node = si::interop::resolve(self);
    Ref<> item;
    if (!node || !optional(material, &item)) return;
    if (HandleList* materials = materials_of(node)) {
        materials->items.clear();
        if (item) materials->items.push_back(item);
        materials->changed();
    }
}

// A new last child with that name, holding the entity and the material (either may be null).
void* si_entry_F44BC945_call_004_CreateChildNode(void* self, PyStringArg* name, void* entity, void* material) {
    if (call_fails(quorvel_adapters::kNode, "call_004_CreateChildNode")) return nullptr;
    const Ref<> parent = si::interop::resolve(self);
    Ref<> entity_object, material_object;
    if (!parent || !optional(entity, &entity_object) || !optional(material, &material_object)) return nullptr;
    const Ref<> child = new_node(text_arg(name));
    if (entity_object) entities_of(child)->add(entity_object);
    if (material_object) materials_of(child)->items.push_back(material_object);
    return attach_new(parent, child);
}
