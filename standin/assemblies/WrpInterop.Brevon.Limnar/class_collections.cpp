/*
 * Makes handles to managed collections tagged with a class name and turns a handle back into its
 * collection, provided the lookup passes the same name as the creation.
 */
#include "class_collections.hpp"

#include <utility>

#include "generic_typed_array.hpp"
#include "handles.hpp"
#include "managed_exception.hpp"

namespace limnar_standin {

void* new_class_collection(const char* type_name, std::vector<si::ManagedValue> values) {
    return si::interop::new_handle(si::Ref<>(si::make_object<si::EnumerableObject>(
        si::CollectionKind::read_only_collection_base, std::move(values), type_name)));
}

si::EnumerableObject* class_collection_of(void* handle, const char* type_name, si::Ref<>* keep) {
    *keep = si::interop::resolve(handle);
    if (!*keep) return nullptr;
    // The cast accepts an EnumerableObject of another class too, so the name decides. The result
    // is a plain pointer that *keep must outlive.
    auto* collection = si::facet_cast<si::EnumerableObject>(keep->get());
    if (collection == nullptr || collection->type_name() != type_name) {
        si::generic_adapters::raise_invalid_cast(**keep, type_name);
        return nullptr;
    }
    return collection;
}

bool raise_destination_too_short() {
    si::interop::raise("System.ArgumentException",
                       "Destination array was not long enough. Check the destination index, "
                       "length, and the array's lower bounds.");
    return false;
}

}  // namespace limnar_standin
