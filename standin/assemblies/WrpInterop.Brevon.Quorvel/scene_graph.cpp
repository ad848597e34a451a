// Nodes, their children and entities, and scenes with their root node. Each definition of an
// entry replaces the generated entry of the same name.
#include "scene_graph.hpp"

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <unordered_map>

#include "growth.hpp"
#include "handles.hpp"
#include "live_record.hpp"
#include "managed_exception.hpp"
#include "named_lists.hpp"
#include "node_entities.hpp"
#include "owned_lists.hpp"
#include "quorvel_adapter_names.hpp"
#include "quorvel_entries.hpp"
#include "standin/text.hpp"
#include "stored_lists.hpp"
#include "trace.hpp"

using si::Ref;
using si::interop::call_fails;

namespace quorvel_standin {
namespace {

constexpr const char* kNodeClass = "Brevon.Quorvel.Node";
constexpr const char* kSceneClass = "Brevon.Quorvel.Scene";

// The live nodes and scenes. An object leaves its record in its destructor, before its store
// (and with it its children) is released.
struct Live {
    std::mutex mutex;
    LiveRecord nodes;
    LiveRecord scenes;
    // The live scenes by their root node: one, but where scenes share a root (one whose content
    // another took, until it goes).
    std::unordered_map<const si::Object*, std::vector<SceneDocument*>> scenes_by_root;
};

Live& live() {
    static Live* const kLive = new Live();  // outlives every object released at exit
    return *kLive;
}

void enter(LiveRecord Live::*record, si::Object* object) {
    std::lock_guard<std::mutex> lock(live().mutex);
    (live().*record).add(object);
}

void forget(LiveRecord Live::*record, const si::Object* object) {
    std::lock_guard<std::mutex> lock(live().mutex);
    (live().*record).remove(object);
}

// A node's children: a list that keeps the nodes a tree (see scene_graph.hpp). `owner` is the
// node whose children these are; it owns the list and clears the pointer when it goes, so a list
// that outlives its node keeps no rule: it is a plain list, which a node in it joins another
// parent without leaving.
class ChildList final : public OwnedList {
public:
    explicit ChildList(si::Object* owner)
        : OwnedList(kNodeClass, "A node cannot be a child of the same node twice."), owner(owner) {
        track_names(&names_);
    }

    si::Object* owner;

    // The first child of that name, or an empty reference: through the list's index by name,
    // which follows its changes and the renames of its children.
    Ref<> first_named(const std::u16string& name) { return Ref<>::share(names_.first(*this, name)); }

protected:
    bool keeps_rule() const override { return owner != nullptr; }
    bool prepare(const Ref<>* joining, std::size_t count) override;
    OwnedItems* former_of(const Ref<>& object) override;
    void noted(const Ref<>& object) override;

private:
    // A node's name, where its store keeps it ("" for none).
    static const std::u16string* name_of_child(const Ref<>& child, std::u16string* scratch) {
        if (!child) return nullptr;
        const si::generic::GenericObject* generic = store_of(child);
        const auto* text = generic != nullptr ? si::generic::stored<std::u16string>(*generic, "Name") : nullptr;
        return text != nullptr ? text : scratch;  // the scratch is empty
    }
    ListIndex<std::u16string> names_{name_of_child};
};

// The live objects of a record that satisfy `test`, each kept alive by a reference of its own.
template <class Test>
std::vector<Ref<>> live_where(LiveRecord Live::*record, Test test) {
    std::lock_guard<std::mutex> lock(live().mutex);
    std::vector<Ref<>> found;
    for (si::Object* object : (live().*record).in_order()) {
        if (test(object)) found.push_back(Ref<>::share(object));
    }
    return found;
}

// The list that the store keeps under the property, or null.
template <class List>
List* stored_list(const si::generic::GenericObject& generic, const char* property) {
    const Ref<>* list = si::generic::stored<Ref<>>(generic, property);
    return list != nullptr ? static_cast<List*>(list->get()) : nullptr;
}

// Whether the list that the store keeps under the property holds the object.
template <class List>
bool list_holds(const si::generic::GenericObject& generic, const char* property, const si::Object* object) {
    List* list = stored_list<List>(generic, property);
    return list != nullptr && holds(*list, object);
}

}  // namespace

si::generic::GenericObject* store_of(const Ref<>& object) {
    return si::facet_cast<si::generic::GenericObject>(object.get());
}

namespace {

uint64_t next_node_serial() {
    static std::atomic<uint64_t> count{0};
    return count.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

SceneNode::SceneNode() : GenericObject(kNodeClass), serial(next_node_serial()) { enter(&Live::nodes, this); }

SceneNode::~SceneNode() {
    forget(&Live::nodes, this);
    if (const Ref<>* held = si::generic::stored<Ref<>>(*this, "Entities")) {
        if (auto* entities = dynamic_cast<NodeEntities*>(held->get())) entities->detach();
    }
    const Ref<>* list = si::generic::stored<Ref<>>(*this, "ChildNodes");
    if (auto* children = list != nullptr ? dynamic_cast<ChildList*>(list->get()) : nullptr) children->owner = nullptr;
}

namespace {

// Takes the scene out of the index of scenes by root, under the record's lock.
void unindex_root(SceneDocument* scene) {
    if (scene->indexed_root == nullptr) return;
    const auto found = live().scenes_by_root.find(scene->indexed_root);
    if (found != live().scenes_by_root.end()) {
        std::erase(found->second, scene);
        if (found->second.empty()) live().scenes_by_root.erase(found);
    }
    scene->indexed_root = nullptr;
}

}  // namespace

SceneDocument::SceneDocument() : GenericObject(kSceneClass), serial(next_node_serial()) { enter(&Live::scenes, this); }

SceneDocument::~SceneDocument() {
    forget(&Live::scenes, this);
    std::lock_guard<std::mutex> lock(live().mutex);
    unindex_root(this);
}

// All or nothing: the store's entry and room in the index of scenes by root are made before the
// scene changes, so that a set that runs out of memory leaves the scene and the index as they were.
void set_root(const Ref<>& scene, const Ref<>& root) {
    si::generic::GenericObject* generic = store_of(scene);
    if (generic == nullptr) return;
    si::generic::Value& slot = generic->store["RootNode"];
    auto* document = dynamic_cast<SceneDocument*>(scene.get());
    if (document == nullptr) {  // a scene this assembly did not make is in no record
        slot = root;
        return;
    }
    Ref<> previous;  // released after the lock: a root that goes releases its nodes, which take it
    std::lock_guard<std::mutex> lock(live().mutex);
    if (document->indexed_root != root.get() && root) {
        std::vector<SceneDocument*>& scenes = live().scenes_by_root[root.get()];
        try {
            if (scenes.capacity() == scenes.size()) scenes.reserve(2 * scenes.size() + 1);
        } catch (...) {
            if (scenes.empty()) live().scenes_by_root.erase(root.get());
            throw;
        }
        unindex_root(document);  // another root's entry: the one just made stays
        scenes.push_back(document);
        document->indexed_root = root.get();
    } else if (!root) {
        unindex_root(document);
    }
    if (const Ref<>* held = std::get_if<Ref<>>(&slot)) previous = *held;
    slot = root;
}

Ref<> new_node(const std::u16string& name) {
    Ref<SceneNode> node = si::make_object<SceneNode>();
    node->store["Name"] = name;
    node->store["Visible"] = true;
    return node;
}

Ref<> new_scene() {
    Ref<> scene = si::make_object<SceneDocument>();
    set_root(scene, new_node(u"RootNode"));
    return scene;
}

NodeList* children_of(const Ref<>& node) {
    si::generic::GenericObject* generic = store_of(node);
    if (generic == nullptr) return nullptr;
    si::generic::Value& slot = generic->store["ChildNodes"];
    const auto* held = std::get_if<Ref<>>(&slot);
    if (held == nullptr || !*held) slot = Ref<>(si::make_object<ChildList>(node.get()));
    return static_cast<NodeList*>(std::get<Ref<>>(slot).get());
}

NodeEntities* entities_of(const Ref<>& node) {
    return dynamic_cast<NodeEntities*>(kept_in(node, "Entities", [&] {
        return si::make_object<NodeEntities>(dynamic_cast<SceneNode*>(node.get()));
    }));
}

Ref<> parent_of(const Ref<>& node) {
    const auto* noted = dynamic_cast<const SceneNode*>(node.get());
    if (noted == nullptr) {
        // A node this assembly did not make notes nothing: the live node whose children hold it.
        const std::vector<Ref<>> parents = live_where(&Live::nodes, [&](si::Object* candidate) {
            const auto* generic = si::facet_cast<si::generic::GenericObject>(candidate);
            return list_holds<NodeList>(*generic, "ChildNodes", node.get());
        });
        return parents.empty() ? Ref<>() : parents.front();
    }
    Ref<> parent;
    {
        std::lock_guard<std::mutex> lock(live().mutex);
        if (noted->noted_parent != nullptr && live().nodes.holds(noted->noted_parent)) {
            parent = Ref<>::share(noted->noted_parent);
        }
    }
    if (!parent) return {};
    return list_holds<NodeList>(*store_of(parent), "ChildNodes", node.get()) ? parent : Ref<>();
}

IndexedItems* child_list_holding(const Ref<>& node, std::size_t* place) {
    if (dynamic_cast<const SceneNode*>(node.get()) == nullptr) return nullptr;
    const Ref<> parent = parent_of(node);
    auto* children = parent ? dynamic_cast<ChildList*>(children_of(parent)) : nullptr;
    if (children == nullptr) return nullptr;
    *place = children->position_of(node.get());
    return children;
}

namespace {

// Whether the node has no child nodes, and so is no node's ancestor.
bool childless(const si::Object* node) {
    const auto* generic = si::facet_cast<si::generic::GenericObject>(node);
    const NodeList* children = generic != nullptr ? stored_list<NodeList>(*generic, "ChildNodes") : nullptr;
    return children == nullptr || children->items.empty();
}

// Whether `node` is `parent` or one of its ancestors. A node without children is only its own
// ancestor, which spares the walk up a deep tree for the common case of a new node joining it
// (a tree grown a node at a time at its bottom would otherwise walk its whole depth per node).
bool is_ancestor_or_self(const si::Object* node, const Ref<>& parent) {
    if (node == parent.get()) return true;
    if (childless(node)) return false;
    for (Ref<> ancestor = parent_of(parent); ancestor; ancestor = parent_of(ancestor)) {
        if (ancestor.get() == node) return true;
    }
    return false;
}

}  // namespace

bool ChildList::prepare(const Ref<>* joining, std::size_t count) {
    if (owner == nullptr) return true;
    const Ref<> parent = Ref<>::share(owner);
    for (std::size_t i = 0; i < count; ++i) {
        if (is_ancestor_or_self(joining[i].get(), parent)) {
            si::interop::raise("System.InvalidOperationException", "A node cannot be a child of itself or of its descendants.");
            return false;
        }
    }
    return true;
}

OwnedItems* ChildList::former_of(const Ref<>& object) {
    if (owner == nullptr || dynamic_cast<SceneNode*>(object.get()) == nullptr) return nullptr;
    const Ref<> former = parent_of(object);
    return former ? children_of(former) : nullptr;
}

void ChildList::noted(const Ref<>& object) {
    auto* child = dynamic_cast<SceneNode*>(object.get());
    if (owner != nullptr && child != nullptr) child->noted_parent = owner;
}

bool attach(const Ref<>& parent, const Ref<>& child) {
    NodeList* children = children_of(parent);
    // Room first: once admitted, the child has left its former parent.
    if (children == nullptr || !si::interop::room_for(children->items, children->items.size() + 1) ||
        !children->admit(&child, 1, si::generic_adapters::JoinBy::adding)) {
        return false;
    }
    children->items.push_back(child);
    children->changed();
    children->joined();
    return true;
}

void* attach_new(const Ref<>& parent, const Ref<>& child) {
    si::interop::OwnedHandle handle(si::interop::new_handle(child));
    return attach(parent, child) ? handle.release() : nullptr;
}

Ref<> root_of(const Ref<>& scene) {
    si::generic::GenericObject* generic = store_of(scene);
    if (generic == nullptr) return {};
    if (const Ref<>* held = si::generic::stored<Ref<>>(*generic, "RootNode"); held != nullptr && *held) return *held;
    Ref<> root = new_node(u"RootNode");
    set_root(scene, root);
    return root;
}

std::u16string text_of(const Ref<>& object, const char* property) {
    const si::generic::GenericObject* generic = store_of(object);
    if (generic == nullptr) return {};
    const auto* text = si::generic::stored<std::u16string>(*generic, property);
    return text != nullptr ? *text : std::u16string();
}

Ref<> object_of(const Ref<>& object, const char* property) {
    const si::generic::GenericObject* generic = store_of(object);
    const Ref<>* held = generic != nullptr ? si::generic::stored<Ref<>>(*generic, property) : nullptr;
    return held != nullptr ? *held : Ref<>();
}

void set_text(const Ref<>& object, const char* property, std::u16string text) {
    if (si::generic::GenericObject* generic = store_of(object)) generic->store[property] = std::move(text);
}

bool flag_of(const Ref<>& object, const char* property, bool neutral) {
    const si::generic::GenericObject* generic = store_of(object);
    if (generic == nullptr) return neutral;
    const bool* flag = si::generic::stored<bool>(*generic, property);
    return flag != nullptr ? *flag : neutral;
}

}  // namespace quorvel_standin

using namespace quorvel_standin;

namespace {

// A new child of the node behind `self` with that name and entity (either may be empty).
void* create_child(const char* entry, void* self, const PyStringArg* name, void* entity) {
    if (call_fails(quorvel_adapters::kNode, entry)) return nullptr;
    const Ref<> parent = si::interop::resolve(self);
    if (!parent) return nullptr;
    Ref<> entity_object;
    if (entity != nullptr && !(entity_object = si::interop::resolve(entity))) return nullptr;
    Ref<> child = new_node(text_arg(name));
    if (entity_object) entities_of(child)->add(entity_object);
    return attach_new(parent, child);
}

// `use(node, other)` with both handles resolved (the other may be null when `other_optional`).
template <class Use>
void with_two(const char* type, const char* entry, void* self, void* other, bool other_optional, Use use) {
    if (call_fails(type, entry)) return;
    const Ref<> object = si::interop::resolve(self);
    if (!object) return;
    Ref<> second;
    if (other != nullptr) {
        if (!(second = si::interop::resolve(other))) return;
    } else if (!other_optional) {
        si::interop::raise("System.ArgumentNullException", "Value cannot be null.");
        return;
    }
    use(object, second);
}

}  // namespace

// ---- Node ----------------------------------------------------------------------------------------

void* si_entry_F44BC945_ctor_000_Node() {
    if (call_fails(quorvel_adapters::kNode, "ctor_000_Node")) return nullptr;
    return si::interop::new_handle(new_node(u""));
}

void* si_entry_F44BC945_ctor_001_Node(PyStringArg* name, void* entity) {
    if (call_fails(quorvel_adapters::kNode, "ctor_001_Node")) return nullptr;
    Ref<> entity_object;
    if (entity != nullptr && !(entity_object = si::interop::resolve(entity))) return nullptr;
    Ref<> node = new_node(text_arg(name));
    if (entity_object) entities_of(node)->add(entity_object);
    return si::interop::new_handle(node);
}

void* si_entry_F44BC945_ctor_002_Node(PyStringArg* name) {
    if (call_fails(quorvel_adapters::kNode, "ctor_002_Node")) return nullptr;
    return si::interop::new_handle(new_node(text_arg(name)));
}

void* si_entry_F44BC945_call_000_CreateChildNode(void* self) {
    return create_child("call_000_CreateChildNode", self, nullptr, nullptr);
}

void* si_entry_F44BC945_call_001_CreateChildNode(void* self, PyStringArg* name) {
    return create_child("call_001_CreateChildNode", self, name, nullptr);
}

void* si_entry_F44BC945_call_002_CreateChildNode(void* self, void* entity) {
    return create_child("call_002_CreateChildNode", self, nullptr, entity);
}

void* si_entry_F44BC945_call_003_CreateChildNode(void* self, PyStringArg* name, void* entity) {
    return create_child("call_003_CreateChildNode", self, name, entity);
}

void* si_entry_F44BC945_call_000_GetChild(void* self, int32_t index) {
    if (call_fails(quorvel_adapters::kNode, "call_000_GetChild")) return nullptr;
    const Ref<> node = si::interop::resolve(self);
    if (!node) return nullptr;
    const NodeList* children = children_of(node);
    if (index < 0 || static_cast<std::size_t>(index) >= children->items.size()) {
        si::interop::raise_argument_out_of_range("index");
        return nullptr;
    }
    return handle_of(children->items[static_cast<std::size_t>(index)]);
}

// The first child of that name; null when there is none.
void* si_entry_F44BC945_call_001_GetChild(void* self, PyStringArg* name) {
    if (call_fails(quorvel_adapters::kNode, "call_001_GetChild")) return nullptr;
    const Ref<> node = si::interop::resolve(self);
    if (!node) return nullptr;
    auto* children = dynamic_cast<ChildList*>(children_of(node));
    const Ref<> child = children != nullptr ? children->first_named(text_arg(name)) : Ref<>();
    return child ? si::interop::new_handle(child) : nullptr;
}

// Takes over the other node's children and entities. The lists and the room in them come first,
// then the children are admitted together (which takes them out of the other node), so that a
// merge that fails changes nothing.
void si_entry_F44BC945_call_000_Merge(void* self, void* other) {
    with_two(quorvel_adapters::kNode, "call_000_Merge", self, other, true, [](const Ref<>& node, const Ref<>& from) {
        if (!from || from.get() == node.get()) return;
        NodeList* children = children_of(node);
        NodeEntities* entities = entities_of(node);
        NodeEntities* leaving = entities_of(from);
        const std::vector<Ref<>> moving = children_of(from)->items;
        if (!si::interop::room_for(children->items, children->items.size() + moving.size()) ||
            !entities->prepare_for(leaving->items.data(), leaving->items.size()) ||
            !children->admit(moving.data(), moving.size(), si::generic_adapters::JoinBy::adding)) {
            return;
        }
        children->items.insert(children->items.end(), moving.begin(), moving.end());
        children->changed();
        children->joined();
        entities->append_prepared(leaving->items.data(), leaving->items.size());
        leaving->clear();
    });
}

void si_entry_F44BC945_call_000_AddEntity(void* self, void* entity) {
    with_two(quorvel_adapters::kNode, "call_000_AddEntity", self, entity, false, [](const Ref<>& node, const Ref<>& item) {
        entities_of(node)->add(item);
    });
}

void si_entry_F44BC945_call_000_AddChildNode(void* self, void* child) {
    with_two(quorvel_adapters::kNode, "call_000_AddChildNode", self, child, false,
             [](const Ref<>& node, const Ref<>& item) { attach(node, item); });
}

void si_entry_F44BC945_get_ChildNodes(void* self, PyCollectionArg* out) {
    *out = PyCollectionArg{};
    if (call_fails(quorvel_adapters::kNode, "get_ChildNodes")) return;
    const Ref<> node = si::interop::resolve(self);
    if (node) fill(out, Ref<>::share(children_of(node)));
}

void si_entry_F44BC945_get_Entities(void* self, PyCollectionArg* out) {
    *out = PyCollectionArg{};
    if (call_fails(quorvel_adapters::kNode, "get_Entities")) return;
    const Ref<> node = si::interop::resolve(self);
    if (node) fill(out, Ref<>::share(entities_of(node)));
}

// The first entity; setting one makes it the only one.
void* si_entry_F44BC945_get_Entity(void* self) {
    if (call_fails(quorvel_adapters::kNode, "get_Entity")) return nullptr;
    const Ref<> node = si::interop::resolve(self);
    if (!node) return nullptr;
    const EntityList* entities = entities_of(node);
    return entities->items.empty() ? nullptr : handle_of(entities->items.front());
}

void si_entry_F44BC945_set_Entity(void* self, void* entity) {
    with_two(quorvel_adapters::kNode, "set_Entity", self, entity, true, [](const Ref<>& node, const Ref<>& item) {
        // Setting one makes it the only one; the new one's room and listing come first.
        NodeEntities* entities = entities_of(node);
        if (item && !entities->prepare_for(&item, 1)) return;
        entities->clear();
        if (item) entities->append_prepared(&item, 1);
    });
}

void* si_entry_F44BC945_get_ParentNode(void* self) {
    if (call_fails(quorvel_adapters::kNode, "get_ParentNode")) return nullptr;
    const Ref<> node = si::interop::resolve(self);
    return node ? handle_of(parent_of(node)) : nullptr;
}

// A new parent takes the node as its last child; null detaches it.
void si_entry_F44BC945_set_ParentNode(void* self, void* parent) {
    with_two(quorvel_adapters::kNode, "set_ParentNode", self, parent, true, [](const Ref<>& node, const Ref<>& item) {
        if (item) {
            attach(item, node);
        } else if (const Ref<> former = parent_of(node)) {
            remove_from(children_of(former), node.get());
        }
    });
}

// ---- Entity and SceneObject ----------------------------------------------------------------------

void si_entry_4F4F4155_get_ParentNodes(void* self, PyCollectionArg* out) {
    *out = PyCollectionArg{};
    if (call_fails(quorvel_adapters::kEntity, "get_ParentNodes")) return;
    const Ref<> entity = si::interop::resolve(self);
    if (!entity) return;
    out->object.handle = si::generic_adapters::new_list<brevon_forms::Form_F44BC945>(nodes_holding(entity.get()));
}

void* si_entry_4F4F4155_get_ParentNode(void* self) {
    if (call_fails(quorvel_adapters::kEntity, "get_ParentNode")) return nullptr;
    const Ref<> entity = si::interop::resolve(self);
    if (!entity) return nullptr;
    const std::vector<Ref<>> nodes = nodes_holding(entity.get());
    return nodes.empty() ? nullptr : handle_of(nodes.front());
}

// The entity leaves every node that holds it and joins the new one (none for null).
void si_entry_4F4F4155_set_ParentNode(void* self, void* node) {
    with_two(quorvel_adapters::kEntity, "set_ParentNode", self, node, true, [](const Ref<>& entity, const Ref<>& parent) {
        // The entity's holders, the new parent's room and its listing under the entity first, so
        // that the entity cannot leave its holders without joining the new parent.
        const std::vector<Ref<>> holders = nodes_holding(entity.get());
        NodeEntities* joined = parent ? entities_of(parent) : nullptr;
        if (joined != nullptr && !joined->prepare_for(&entity, 1)) return;
        for (const Ref<>& holder : holders) entities_of(holder)->remove_every(entity.get());
        if (joined != nullptr) joined->append_prepared(&entity, 1);
    });
}

// A node's scene: the scene whose root node is the top of the node's chain of parents; a scene's
// own: the scene.
void* si_entry_7F751523_get_Scene(void* self) {
    if (call_fails(quorvel_adapters::kSceneObject, "get_Scene")) return nullptr;
    Ref<> object = si::interop::resolve(self);
    if (!object) return nullptr;
    if (object->type_name() == kSceneClass) return handle_of(object);
    for (Ref<> parent = parent_of(object); parent; parent = parent_of(object)) object = parent;
    Ref<> scene;
    {
        // The first made of the live scenes whose root the top is.
        std::lock_guard<std::mutex> lock(live().mutex);
        const auto found = live().scenes_by_root.find(object.get());
        if (found != live().scenes_by_root.end()) {
            const auto first = std::min_element(found->second.begin(), found->second.end(),
                                                 [](const SceneDocument* a, const SceneDocument* b) { return a->serial < b->serial; });
            scene = Ref<>::share(*first);
        }
    }
    return handle_of(scene);
}

// ---- Scene (the graph; files and streams are in scene_file.cpp) ---------------------------------

void* si_entry_B2322C55_ctor_000_Scene() {
    if (call_fails(quorvel_adapters::kScene, "ctor_000_Scene")) return nullptr;
    return si::interop::new_handle(new_scene());
}

// A scene whose root node has one child holding the entity (none for null).
void* si_entry_B2322C55_ctor_001_Scene(void* entity) {
    if (call_fails(quorvel_adapters::kScene, "ctor_001_Scene")) return nullptr;
    Ref<> entity_object;
    if (entity != nullptr && !(entity_object = si::interop::resolve(entity))) return nullptr;
    Ref<> scene = new_scene();
    if (entity_object) {
        Ref<> child = new_node(u"");
        entities_of(child)->add(entity_object);
        attach(root_of(scene), child);
    }
    return si::interop::new_handle(scene);
}

// A named scene that the parent lists among its sub-scenes.
void* si_entry_B2322C55_ctor_002_Scene(void* parent, PyStringArg* name) {
    if (call_fails(quorvel_adapters::kScene, "ctor_002_Scene")) return nullptr;
    Ref<> parent_scene;
    if (parent != nullptr && !(parent_scene = si::interop::resolve(parent))) return nullptr;
    Ref<> scene = new_scene();
    set_text(scene, "Name", text_arg(name));
    // The handle first, so that no call lists the scene among the parent's and then fails.
    si::interop::OwnedHandle handle(si::interop::new_handle(scene));
    if (parent_scene) {
        auto* subscenes = list_in<si::generic_adapters::ArrayOf<brevon_forms::Form_B2322C55>>(
            parent_scene, "SubScenes", brevon_forms::Form_B2322C55::kElementType);
        if (subscenes != nullptr) {
            subscenes->items.push_back(scene);
            subscenes->changed();
        }
    }
    return handle.release();
}

void* si_entry_B2322C55_get_RootNode(void* self) {
    if (call_fails(quorvel_adapters::kScene, "get_RootNode")) return nullptr;
    const Ref<> scene = si::interop::resolve(self);
    return scene ? handle_of(root_of(scene)) : nullptr;
}

// Removes the root node's children and entities.
void si_entry_B2322C55_call_000_Clear(void* self) {
    if (call_fails(quorvel_adapters::kScene, "call_000_Clear")) return;
    const Ref<> scene = si::interop::resolve(self);
    if (!scene) return;
    const Ref<> root = root_of(scene);
    children_of(root)->items.clear();
    children_of(root)->changed();
    entities_of(root)->clear();
}




// ---- Lists of the other objects: made on first use, kept in the object's store ------------------

namespace {

template <class Form>
void stored_list(const char* type, const char* entry, const char* property, void* self, PyCollectionArg* out) {
    *out = PyCollectionArg{};
    if (call_fails(type, entry)) return;
    const Ref<> object = si::interop::resolve(self);
    if (object) {
        fill(out, Ref<>::share(list_in<si::generic_adapters::ArrayOf<Form>>(object, property, Form::kElementType)));
    }
}

}  // namespace

void si_entry_F44BC945_get_MetaDatas(void* self, PyCollectionArg* out) {
    stored_list<brevon_forms::Form_8A107839>(quorvel_adapters::kNode, "get_MetaDatas", "MetaDatas", self, out);
}

void si_entry_FD7D0633_get_BonePoses(void* self, PyCollectionArg* out) {
    stored_list<brevon_forms::Form_8B4B1CEE>(quorvel_adapters::kPose, "get_BonePoses",
                                             "BonePoses", self, out);
}

namespace {

// A bone pose added to a pose: a new BonePose of the node with a copy of the matrix and the flag,
// last in the pose's list.
void add_bone_pose(const char* entry, void* self, void* node, const VariantArg* matrix, bool local) {
    if (call_fails(quorvel_adapters::kPose, entry)) return;
    const Ref<> pose = si::interop::resolve(self);
    if (!pose) return;
    if (node == nullptr || matrix == nullptr || matrix->value == nullptr) {
        si::interop::raise("System.ArgumentNullException", "Value cannot be null.");
        return;
    }
    using BonePoses = si::generic_adapters::ArrayOf<brevon_forms::Form_8B4B1CEE>;
    BonePoses* list = list_in<BonePoses>(pose, "BonePoses", brevon_forms::Form_8B4B1CEE::kElementType);
    if (list == nullptr) return;
    const si::interop::OwnedHandle bone(si::generic::construct("Brevon.Quorvel.BonePose"));
    si::generic::set_object(bone.get(), "Node", node);
    si::generic::set_variant(bone.get(), "Matrix", matrix);
    si::generic::set_scalar<bool>(bone.get(), "IsLocal", local);
    list->items.push_back(si::interop::resolve(bone.get()));
    list->changed();
}

}  // namespace

void si_entry_FD7D0633_call_000_AddBonePose(void* self, void* node, VariantArg* matrix, bool local) {
    add_bone_pose("call_000_AddBonePose", self, node, matrix, local);
}

void si_entry_FD7D0633_call_001_AddBonePose(void* self, void* node, VariantArg* matrix) {
    add_bone_pose("call_001_AddBonePose", self, node, matrix, false);
}

void si_entry_B2322C55_get_SubScenes(void* self, PyCollectionArg* out) {
    stored_list<brevon_forms::Form_B2322C55>(quorvel_adapters::kScene, "get_SubScenes", "SubScenes", self, out);
}

void si_entry_B2322C55_get_Library(void* self, PyCollectionArg* out) {
    stored_list<brevon_forms::Form_37375028>(quorvel_adapters::kScene, "get_Library", "Library", self, out);
}

void si_entry_B2322C55_get_Poses(void* self, PyCollectionArg* out) {
    stored_list<brevon_forms::Form_FD7D0633>(quorvel_adapters::kScene, "get_Poses", "Poses", self, out);
}
