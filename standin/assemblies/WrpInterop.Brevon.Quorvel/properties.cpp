// Dynamic properties: every 3D object keeps its named values in a collection of its own (a
// "Brevon.Quorvel.PropertyCollection" holding its Property objects in the order they were added),
// made on first use and kept in the object's store. A property keeps its name and its value (the
// kinds that the store holds). Each definition replaces the generated entry of the same name.
#include <string>
#include <vector>

#include "generic.hpp"
#include "generic_typed_array.hpp"
#include "handles.hpp"
#include "managed_exception.hpp"
#include "properties.hpp"
#include "quorvel_adapter_names.hpp"
#include "quorvel_entries.hpp"
#include "quorvel_generic_forms.hpp"
#include "scene_graph.hpp"
#include "standin/text.hpp"
#include "trace.hpp"

using si::Ref;
using si::interop::call_fails;

namespace {

using Items = quorvel_standin::PropertyItems;
using quorvel_standin::kPropertyClass;
using quorvel_standin::store_of;

// The object's collection (made on first use), or null after raising.
Items* collection_of_object(void* handle, Ref<>* keep) {
    const Ref<> object = si::interop::resolve(handle);
    if (!object) return nullptr;
    Items* items = quorvel_standin::properties_of(object, keep);
    if (items == nullptr) si::interop::raise("System.InvalidCastException", "The object carries no properties.");
    return items;
}

// The collection of a PropertyCollection handle, or null after raising.
Items* collection_of(void* handle, Ref<>* keep) {
    *keep = si::interop::resolve(handle);
    if (!*keep) return nullptr;
    auto* items = dynamic_cast<Items*>(si::facet_cast<si::generic_adapters::TypedArrayBase>(keep->get()));
    if (items == nullptr) si::interop::raise("System.InvalidCastException", "The object is no property collection.");
    return items;
}

// Takes the first occurrence of the property out (a removal walks the list as the erase does).
bool remove_property(Items* items, const Ref<>& property) {
    if (!property) return false;
    for (std::size_t i = 0; i < items->items.size(); ++i) {
        if (items->items[i].get() != property.get()) continue;
        items->remove_at(i);
        return true;
    }
    return false;
}

bool remove_property(Items* items, void* property) {
    return property != nullptr && remove_property(items, si::interop::resolve(property));
}

void* find_property(Items* items, const PyStringArg* name) {
    return quorvel_standin::handle_of(quorvel_standin::named_in(items, name));
}

// Stores the value in the property named so, or in a new one of that name added last.
void store_property(Items* items, const PyStringArg* name, si::generic::Value value) {
    if (const Ref<> found = quorvel_standin::named_in(items, name)) {
        if (si::generic::GenericObject* property = store_of(found)) property->store["Value"] = std::move(value);
        return;
    }
    quorvel_standin::add_property(items, si::utf16_from_units(name->data, name->unit_size, name->length),
                                  std::move(value));
}

// The managed type of a stored value: null for no value.
const char* value_type_name(const si::generic::Value& value, std::string* object_type) {
    if (std::holds_alternative<bool>(value)) return "System.Boolean";
    if (const auto* number = std::get_if<int64_t>(&value)) {
        return *number == static_cast<int32_t>(*number) ? "System.Int32" : "System.Int64";
    }
    if (std::holds_alternative<uint64_t>(value)) return "System.UInt64";
    if (std::holds_alternative<double>(value)) return "System.Double";
    if (std::holds_alternative<std::u16string>(value)) return "System.String";
    if (const auto* object = std::get_if<Ref<>>(&value); object != nullptr && *object) {
        *object_type = (*object)->type_name();
        return object_type->c_str();
    }
    return nullptr;
}

}  // namespace

namespace quorvel_standin {

PropertyItems* properties_of(const Ref<>& object, Ref<>* keep) {
    si::Object* kept = kept_in(object, "Properties", [] {
        return si::make_object<Items>(kPropertyClass, std::vector<Ref<>>{}, true, "Brevon.Quorvel.PropertyCollection");
    });
    *keep = Ref<>::share(kept);
    return dynamic_cast<Items*>(kept);
}

Ref<> new_property(std::u16string name, si::generic::Value value) {
    Ref<si::generic::GenericObject> property = si::make_object<si::generic::GenericObject>(kPropertyClass);
    property->store.emplace("Name", std::move(name));
    property->store.emplace("Value", std::move(value));
    return property;
}

Ref<> add_property(PropertyItems* items, std::u16string name, si::generic::Value value) {
    Ref<> property = new_property(std::move(name), std::move(value));
    items->add(property);
    return property;
}

}  // namespace quorvel_standin

// ---- OrvoObject and PropertyCollection ----------------------------------------------------------

namespace {

// `use` of the collection of `self` (an object's own, or that of a collection handle) once the
// call passed the test controls; `failed` when either fails.
template <typename Result, typename Use>
Result with_items(const char* type, const char* entry, void* self, bool own, Result failed, Use use) {
    if (call_fails(type, entry)) return failed;
    Ref<> keep;
    Items* items = own ? collection_of_object(self, &keep) : collection_of(self, &keep);
    return items != nullptr ? use(items) : failed;
}

}  // namespace

bool si_entry_37375028_call_000_RemoveProperty(void* self, void* property) {
    return with_items(quorvel_adapters::kOrvoObject, "call_000_RemoveProperty", self, true, false,
                      [&](Items* items) { return remove_property(items, property); });
}

bool si_entry_37375028_call_001_RemoveProperty(void* self, PyStringArg* name) {
    return with_items(quorvel_adapters::kOrvoObject, "call_001_RemoveProperty", self, true, false,
                      [&](Items* items) { return remove_property(items, quorvel_standin::named_in(items, name)); });
}

PyObject* si_entry_37375028_call_000_GetProperty(void* self, PyStringArg* name) {
    return with_items(quorvel_adapters::kOrvoObject, "call_000_GetProperty", self, true, static_cast<PyObject*>(nullptr),
                      [&](Items* items) -> PyObject* {
                          const Ref<> found = quorvel_standin::named_in(items, name);
                          if (!found) return si::generic::none();
                          const si::interop::OwnedHandle property(si::interop::new_handle(found));
                          return si::generic::get_value(property.get(), "Value");
                      });
}

void si_entry_37375028_call_000_SetProperty(void* self, PyStringArg* name, VariantArg* value) {
    with_items(quorvel_adapters::kOrvoObject, "call_000_SetProperty", self, true, false, [&](Items* items) {
        if (name == nullptr || name->length < 0) {
            si::interop::raise_argument_null("property");
            return false;
        }
        // The value is converted before the property is looked up or added, so a value that
        // fails to convert adds nothing.
        si::generic::Value kept;
        if (!si::generic::read_value(value, &kept)) return false;
        store_property(items, name, std::move(kept));
        return true;
    });
}

void* si_entry_37375028_call_000_FindProperty(void* self, PyStringArg* name) {
    return with_items(quorvel_adapters::kOrvoObject, "call_000_FindProperty", self, true, static_cast<void*>(nullptr),
                      [&](Items* items) { return find_property(items, name); });
}

void* si_entry_37375028_get_Properties(void* self) {
    if (call_fails(quorvel_adapters::kOrvoObject, "get_Properties")) return nullptr;
    Ref<> keep;
    return collection_of_object(self, &keep) != nullptr ? si::interop::new_handle(keep) : nullptr;
}

bool si_entry_751C85F6_call_000_RemoveProperty(void* self, void* property) {
    return with_items(quorvel_adapters::kPropertyCollection, "call_000_RemoveProperty", self, false, false,
                      [&](Items* items) { return remove_property(items, property); });
}

bool si_entry_751C85F6_call_001_RemoveProperty(void* self, PyStringArg* name) {
    return with_items(quorvel_adapters::kPropertyCollection, "call_001_RemoveProperty", self, false, false,
                      [&](Items* items) { return remove_property(items, quorvel_standin::named_in(items, name)); });
}

void* si_entry_751C85F6_call_000_FindProperty(void* self, PyStringArg* name) {
    return with_items(quorvel_adapters::kPropertyCollection, "call_000_FindProperty", self, false, static_cast<void*>(nullptr),
                      [&](Items* items) { return find_property(items, name); });
}

int32_t si_entry_751C85F6_get_Count(void* self) {
    return with_items(quorvel_adapters::kPropertyCollection, "get_Count", self, false, 0,
                      [](Items* items) { return static_cast<int32_t>(items->items.size()); });
}

// 0 with the item, 2 for an index out of range (negative ones included).
int32_t si_entry_751C85F6_btp_SqGetItem(void* self, int32_t index, void** out) {
    *out = nullptr;
    return with_items(quorvel_adapters::kPropertyCollection, "btp_SqGetItem", self, false, -1, [&](Items* items) {
        if (index < 0 || static_cast<std::size_t>(index) >= items->items.size()) return 2;
        *out = si::interop::new_handle(items->items[static_cast<std::size_t>(index)]);
        return 0;
    });
}

// ---- Property -----------------------------------------------------------------------------------

void* si_entry_ABC6A3BD_get_ValueType(void* self) {
    if (call_fails(quorvel_adapters::kProperty, "get_ValueType")) return nullptr;
    const Ref<> property = si::interop::resolve(self);
    const si::generic::GenericObject* generic = store_of(property);
    if (generic == nullptr) return nullptr;
    const si::generic::Value* value = si::generic::stored_value(*generic, "Value");
    std::string object_type;
    const char* name = value != nullptr ? value_type_name(*value, &object_type) : nullptr;
    void* type = nullptr;
    if (name != nullptr) si::generic::type_of(name, &type);
    return type;
}

// ---- Names that the name indexes follow -----------------------------------------------------------

namespace {

// A new name, set as the generated setter sets it, which the lists indexed by name that hold the
// object follow (their room made first).
void rename(const char* type, void* self, const PyStringArg* name) {
    if (call_fails(type, "set_Name") || !si::generic::check_instance(self)) return;
    const Ref<> renamed = si::interop::resolve(self);
    if (!renamed) return;
    quorvel_standin::Rename following(renamed, quorvel_standin::text_arg(name));
    si::generic::set_string(self, "Name", name);
    following.done();
}

}  // namespace

void si_entry_37375028_set_Name(void* self, PyStringArg* name) { rename(quorvel_adapters::kOrvoObject, self, name); }

void si_entry_ABC6A3BD_set_Name(void* self, PyStringArg* name) { rename(quorvel_adapters::kProperty, self, name); }
