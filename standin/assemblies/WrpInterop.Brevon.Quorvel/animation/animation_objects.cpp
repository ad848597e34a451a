// Named generic objects, listing objects and the lookups by name of the animation namespace.
#include "animation_objects.hpp"

#include "managed_exception.hpp"
#include "scene_graph.hpp"
#include "stored_lists.hpp"

namespace quorvel_standin {

// The list starts empty and growable, and nothing here replaces it later, so whoever holds a
// reference to it sees the items added afterwards.
ListingObject::ListingObject(const char* type_name, const char* element_type)
    : GenericObject(type_name),
      items_(si::make_object<HandleList>(element_type, std::vector<si::Ref<>>{}, /*growable=*/true)) {}

const void* ListingObject::facet(si::Facet facet) const {
    if (facet == si::generic_adapters::TypedArrayBase::kFacet) {
        // The cast to the base has to come before the conversion to `const void*`: the type is
        // lost there, and the asker can only cast back to TypedArrayBase.
        return static_cast<const si::generic_adapters::TypedArrayBase*>(items_.get());
    }
    return GenericObject::facet(facet);
}

namespace {

si::Ref<> named(si::Ref<si::generic::GenericObject> object, const PyStringArg* name) {
    // A null pointer or a negative length leaves "Name" unset, while a length of 0 still stores a
    // name.
    if (name != nullptr && name->length >= 0) object->store["Name"] = text_arg(name);
    return object;
}

}  // namespace

si::Ref<> new_named(const char* type_name, const PyStringArg* name) {
    return named(si::make_object<si::generic::GenericObject>(type_name), name);
}

si::Ref<> new_listing(const char* type_name, const char* element_type, const PyStringArg* name) {
    return named(si::make_object<ListingObject>(type_name, element_type), name);
}

HandleList* listing_of(const si::Ref<>& object) {
    // The cast gives null for an empty reference too, so callers can pass the result of a failed
    // lookup straight in.
    auto* listing = dynamic_cast<ListingObject*>(object.get());
    return listing != nullptr ? &listing->items() : nullptr;
}

namespace {

// The property a bind point is tied to (kept alive by the bind point); null for none.
const si::Object* const* tied_property(const si::Ref<>& bind_point, const si::Object** scratch) {
    const si::generic::GenericObject* generic = store_of(bind_point);
    const si::Ref<>* held = generic != nullptr ? si::generic::stored<si::Ref<>>(*generic, "Property") : nullptr;
    *scratch = held != nullptr ? held->get() : nullptr;
    // The result itself is never null: an untied bind point gets a null key, which
    // `first_tied_to(nullptr)` looks up.
    return scratch;
}

}  // namespace

BindPointList::BindPointList(std::string element_type, std::vector<si::Ref<>> items, bool growable)
    : NamedList(std::move(element_type), {}, growable), properties_(tied_property) {
    // The base is built empty because `properties_` does not exist yet at that point; items are
    // added only once the index is tracked.
    track(&properties_);
    for (const si::Ref<>& item : items) add(item);
}

si::Ref<> BindPointList::first_tied_to(const si::Object* property) {
    return si::Ref<>::share(properties_.first(*this, property));
}

void append(HandleList* list, const si::Ref<>& item) {
    list->items.push_back(item);
    // Code that edits `items` directly reports it afterwards through `changed()`, as the key frame
    // code also does.
    list->changed();
}

bool present(const void* handle) {
    if (handle != nullptr) return true;
    // `raise` comes back to its caller, so the false below is what tells the entry to stop.
    si::interop::raise("System.ArgumentNullException", "Value cannot be null.");
    return false;
}

}  // namespace quorvel_standin
