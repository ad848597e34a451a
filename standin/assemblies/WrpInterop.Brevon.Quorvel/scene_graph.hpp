// The scene graph of the 3D assembly: nodes and scenes are generic objects (their plain properties
// live in the object's store) that also keep a process-wide record of the live ones, so that an
// entity's nodes and a node's scene are found without back references (a parent owns its
// children; nothing owns its parent, so there are no cycles). A node notes the node whose child
// list it last joined, unowned; it is its parent while that node lives and its list holds it.
//
// Every way into a child list (the node's entries and the list's own: append, insert, item and
// slice stores, extend, repetition) keeps the nodes a tree: a node that would become its own
// ancestor is refused, and a node that joins a list leaves the list it was in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "generic.hpp"
#include "generic_typed_array.hpp"
#include "quorvel_generic_forms.hpp"

namespace quorvel_standin {

using NodeList = si::generic_adapters::ArrayOf<brevon_forms::Form_F44BC945>;
using EntityList = si::generic_adapters::ArrayOf<brevon_forms::Form_4F4F4155>;

// "Brevon.Quorvel.Node" and "Brevon.Quorvel.Scene" objects made by this assembly.
class SceneNode final : public si::generic::GenericObject {
public:
    SceneNode();
    ~SceneNode() override;
    si::Object* noted_parent = nullptr;  // not owned: see parent_of
    const uint64_t serial;               // grows with each node made: the live record's order
};

class SceneDocument final : public si::generic::GenericObject {
public:
    SceneDocument();
    ~SceneDocument() override;
    const uint64_t serial;               // grows with each scene made: the live record's order
    const si::Object* indexed_root = nullptr;  // the root the scenes' index lists it under (see set_root)
};

// A new node with that name, visible.
si::Ref<> new_node(const std::u16string& name);
// A new scene with a new root node.
si::Ref<> new_scene();

class NodeEntities;

// The node's children and entities (lists made on first use); null when the object is no node.
NodeList* children_of(const si::Ref<>& node);
NodeEntities* entities_of(const si::Ref<>& node);
// The node whose children hold `node`, or an empty reference.
si::Ref<> parent_of(const si::Ref<>& node);
class IndexedItems;
// The child list that holds the node, with where it stands (*place), or null for an object that is
// no node or a node without a parent.
IndexedItems* child_list_holding(const si::Ref<>& node, std::size_t* place);
// Makes `child` the last child of `parent` (after taking it from its former parent); false after
// raising when that would make a node its own ancestor.
bool attach(const si::Ref<>& parent, const si::Ref<>& child);
// The same for a new child handed out: a new handle to it once attached, or null after raising.
// The handle is made first (the handle table may have to grow), so that no call attaches a child
// and then fails.
void* attach_new(const si::Ref<>& parent, const si::Ref<>& child);
// The scene's root node.
si::Ref<> root_of(const si::Ref<>& scene);
// Makes `root` the scene's root node, in its store and in the index of scenes by root node (which
// finds a node's scene without asking every live scene).
void set_root(const si::Ref<>& scene, const si::Ref<>& root);

// The store of a generic object, or null for another object.
si::generic::GenericObject* store_of(const si::Ref<>& object);
// Store access of a generic object (null store: an empty or neutral answer).
std::u16string text_of(const si::Ref<>& object, const char* property);
si::Ref<> object_of(const si::Ref<>& object, const char* property);
void set_text(const si::Ref<>& object, const char* property, std::u16string text);
bool flag_of(const si::Ref<>& object, const char* property, bool neutral);

}  // namespace quorvel_standin
