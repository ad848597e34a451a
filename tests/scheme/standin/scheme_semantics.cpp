// What the test module's managed classes do beyond the generic behaviour: constructors that keep
// their arguments, a small node tree (children, parents, depth, root), results of another actual
// type than the declared one, the vector's length and a few static values. Each definition replaces
// the generated entry of the same name; the rest stays generic.
#include <cmath>
#include <functional>
#include <string>

#include "_brevon_scheme_entries.hpp"
#include "builders.hpp"
#include "generic.hpp"
#include "handles.hpp"
#include "managed_exception.hpp"
#include "standin/text.hpp"
#include "trace.hpp"

namespace {

constexpr const char* kNode = "WrpNs_Brevon.WrpNs_Scheme.WrpCs_Node_9A1B2C01";
constexpr const char* kSpecialNode = "WrpNs_Brevon.WrpNs_Scheme.WrpCs_SpecialN_9A1B2C02";
constexpr const char* kVector3 = "WrpNs_Brevon.WrpNs_Scheme.WrpCs_Vector3_9A1B2C03";
constexpr const char* kRegistry = "WrpNs_Brevon.WrpNs_Scheme.WrpCs_Registry_9A1B2C06";

constexpr const char* kNodeType = "Brevon.Scheme.Node";
constexpr const char* kSpecialNodeType = "Brevon.Scheme.SpecialNode";
constexpr int kMaxDepth = 64;  // also the bound of every walk up the parents

using si::generic::GenericObject;

// The parent that a node's store keeps, or an empty reference.
si::Ref<> parent_of(const si::Ref<>& node) {
    const auto* generic = si::facet_cast<GenericObject>(node.get());
    if (generic == nullptr) return {};
    const auto found = generic->store.find("Parent");
    if (found == generic->store.end()) return {};
    const auto* parent = std::get_if<si::Ref<>>(&found->second);
    return parent != nullptr ? *parent : si::Ref<>();
}

int32_t depth_of(si::Ref<> node) {
    int32_t depth = 0;
    for (node = parent_of(node); node && depth < kMaxDepth; node = parent_of(node)) ++depth;
    return depth;
}

// A new object of the class with the given name (and parent), as a new handle.
void* make_node(const char* type, const PyStringArg* name, void* parent) {
    void* handle = si::generic::construct(type);
    if (name != nullptr) si::generic::set_string(handle, "Name", name);
    if (parent != nullptr) si::generic::set_object(handle, "Parent", parent);
    return handle;
}

PyObject* str_of(const std::u16string& text) { return si::interop::new_py_str(text); }

std::u16string text_of(const PyStringArg* text) {
    if (text == nullptr || text->length < 0) return u"";
    return si::utf16_from_units(text->data, text->unit_size, text->length);
}

}  // namespace

// ---- Node -------------------------------------------------------------------------------------

void* si_entry_9A1B2C01_ctor_001_Node(PyStringArg* name) {
    if (si::interop::call_fails(kNode, "ctor_001_Node")) return nullptr;
    return make_node(kNodeType, name, nullptr);
}

void* si_entry_9A1B2C01_ctor_002_Node(PyStringArg* name, void* parent) {
    if (si::interop::call_fails(kNode, "ctor_002_Node")) return nullptr;
    if (parent != nullptr && !si::interop::resolve(parent)) return nullptr;
    return make_node(kNodeType, name, parent);
}

void* si_entry_9A1B2C01_call_000_CreateChildNode(void* self) {
    if (si::interop::call_fails(kNode, "call_000_CreateChildNode")) return nullptr;
    if (!si::generic::check_instance(self)) return nullptr;
    return make_node(kNodeType, nullptr, self);
}

void* si_entry_9A1B2C01_call_001_CreateChildNode(void* self, PyStringArg* name) {
    if (si::interop::call_fails(kNode, "call_001_CreateChildNode")) return nullptr;
    if (!si::generic::check_instance(self)) return nullptr;
    return make_node(kNodeType, name, self);
}

// Adopts an existing node: names it, makes this node its parent and answers it.
void* si_entry_9A1B2C01_call_002_CreateChildNode(void* self, PyStringArg* name, void* child) {
    if (si::interop::call_fails(kNode, "call_002_CreateChildNode")) return nullptr;
    if (!si::generic::check_instance(self)) return nullptr;
    if (child == nullptr) {
        si::interop::raise("System.ArgumentNullException", "Value cannot be null. (Parameter 'child')");
        return nullptr;
    }
    const si::Ref<> adopted = si::interop::resolve(child);
    if (!adopted) return nullptr;
    si::generic::set_string(child, "Name", name);
    si::generic::set_object(child, "Parent", self);
    return si::interop::new_handle(adopted);
}

// The node itself, seen through the interface; the type key identifies its managed type.
void si_entry_9A1B2C01_call_000_AsNamed(void* self, PyObjectOutArg* out) {
    *out = PyObjectOutArg{};
    if (si::interop::call_fails(kNode, "call_000_AsNamed")) return;
    const si::Ref<> node = si::interop::resolve(self);
    if (!node) return;
    out->handle = si::interop::new_handle(node);
    out->type_key = static_cast<int64_t>(std::hash<std::string>{}(node->type_name()));
}

// A child of the derived class, answered under the declared class Node.
void* si_entry_9A1B2C01_call_000_MakeSpecial(void* self, PyStringArg* name) {
    if (si::interop::call_fails(kNode, "call_000_MakeSpecial")) return nullptr;
    if (!si::generic::check_instance(self)) return nullptr;
    return make_node(kSpecialNodeType, name, self);
}

void* si_entry_9A1B2C01_call_000_GetScene(void* self) {
    if (si::interop::call_fails(kNode, "call_000_GetScene")) return nullptr;
    if (!si::generic::check_instance(self)) return nullptr;
    return si::generic::construct("Brevon.Scheme.Scene");
}

void* si_entry_9A1B2C01_call_000_FindRoot(void* node) {
    if (si::interop::call_fails(kNode, "call_000_FindRoot")) return nullptr;
    if (node == nullptr) {
        si::interop::raise("System.ArgumentNullException", "Value cannot be null. (Parameter 'node')");
        return nullptr;
    }
    si::Ref<> root = si::interop::resolve(node);
    if (!root) return nullptr;
    for (int depth = 0; depth < kMaxDepth; ++depth) {
        si::Ref<> parent = parent_of(root);
        if (!parent) break;
        root = parent;
    }
    return si::interop::new_handle(root);
}

// A null string in gives a null string back: no Python object and no error.
PyObject* si_entry_9A1B2C01_call_000_Join(PyStringArg* first) {
    if (si::interop::call_fails(kNode, "call_000_Join")) return nullptr;
    if (first == nullptr || first->length < 0) return nullptr;
    return str_of(text_of(first));
}

PyObject* si_entry_9A1B2C01_call_001_Join(PyStringArg* first, PyStringArg* second) {
    if (si::interop::call_fails(kNode, "call_001_Join")) return nullptr;
    return str_of(text_of(first) + u"/" + text_of(second));
}

int32_t si_entry_9A1B2C01_get_Depth(void* self) {
    if (si::interop::call_fails(kNode, "get_Depth")) return 0;
    const si::Ref<> node = si::interop::resolve(self);
    return node ? depth_of(node) : 0;
}

PyObject* si_entry_9A1B2C01_getsa_DefaultName() {
    if (si::interop::call_fails(kNode, "getsa_DefaultName")) return nullptr;
    return str_of(u"node");
}

int32_t si_entry_9A1B2C01_getsa_MaxDepth() {
    if (si::interop::call_fails(kNode, "getsa_MaxDepth")) return 0;
    return kMaxDepth;
}

// ---- SpecialNode ------------------------------------------------------------------------------

void* si_entry_9A1B2C02_ctor_000_SpecialNode(PyStringArg* name) {
    if (si::interop::call_fails(kSpecialNode, "ctor_000_SpecialNode")) return nullptr;
    return make_node(kSpecialNodeType, name, nullptr);
}

// A named child that starts with the given count.
void* si_entry_9A1B2C02_call_000_CreateChildNode(void* self, PyStringArg* name, int32_t count) {
    if (si::interop::call_fails(kSpecialNode, "call_000_CreateChildNode")) return nullptr;
    if (!si::generic::check_instance(self)) return nullptr;
    void* child = make_node(kNodeType, name, self);
    si::generic::set_scalar<int32_t>(child, "Count", count);
    return child;
}

// Adds to the count that the base class's property keeps, and answers the new count.
int32_t si_entry_9A1B2C02_call_000_Boost(void* self, int32_t amount) {
    if (si::interop::call_fails(kSpecialNode, "call_000_Boost")) return 0;
    if (!si::generic::check_instance(self)) return 0;
    int32_t count = 0;
    if (__builtin_add_overflow(si::generic::get_scalar<int32_t>(self, "Count", 0), amount, &count)) {
        si::interop::raise("System.OverflowException", "Arithmetic operation resulted in an overflow.");
        return 0;
    }
    si::generic::set_scalar<int32_t>(self, "Count", count);
    return count;
}

// ---- Vector3 ----------------------------------------------------------------------------------

void* si_entry_9A1B2C03_ctor_001_Vector3(double x, double y, double z) {
    if (si::interop::call_fails(kVector3, "ctor_001_Vector3")) return nullptr;
    void* handle = si::generic::construct("Brevon.Scheme.Vector3");
    si::generic::set_scalar<double>(handle, "X", x);
    si::generic::set_scalar<double>(handle, "Y", y);
    si::generic::set_scalar<double>(handle, "Z", z);
    return handle;
}

double si_entry_9A1B2C03_call_000_Length(void* self) {
    if (si::interop::call_fails(kVector3, "call_000_Length")) return 0;
    if (!si::generic::check_instance(self)) return 0;
    const double x = si::generic::get_scalar<double>(self, "X", 0);
    const double y = si::generic::get_scalar<double>(self, "Y", 0);
    const double z = si::generic::get_scalar<double>(self, "Z", 0);
    return std::sqrt(x * x + y * y + z * z);
}

// ---- Registry ---------------------------------------------------------------------------------

// A new node of that name, made on the managed side (so a wrapper must be made for it).
void* si_entry_9A1B2C06_call_000_Lookup(PyStringArg* name) {
    if (si::interop::call_fails(kRegistry, "call_000_Lookup")) return nullptr;
    return make_node(kNodeType, name, nullptr);
}

// The depth of a node; -1 for a null one.
int32_t si_entry_9A1B2C06_call_000_DepthOf(void* node) {
    if (si::interop::call_fails(kRegistry, "call_000_DepthOf")) return 0;
    if (node == nullptr) return -1;
    const si::Ref<> resolved = si::interop::resolve(node);
    return resolved ? depth_of(resolved) : 0;
}

// The name of anything seen as INamed; None for a null reference.
PyObject* si_entry_9A1B2C06_call_000_NameOf(VariantArg* named) {
    if (si::interop::call_fails(kRegistry, "call_000_NameOf")) return nullptr;
    if (named == nullptr || named->value == nullptr) return si::generic::none();
    return si::generic::get_string(named->value, "Name");
}

PyObject* si_entry_9A1B2C06_getsa_Version() {
    if (si::interop::call_fails(kRegistry, "getsa_Version")) return nullptr;
    return str_of(u"1.0");
}
