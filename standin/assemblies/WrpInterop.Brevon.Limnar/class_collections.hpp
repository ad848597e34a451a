// Managed collections of a class of their own that keep their items (the collections of printer
// settings, the category names of the design namespace): read-only collection bases, so that the
// interop collection and enumerable adapters (length, membership, counting, enumeration) serve them
// as they serve every collection, while each class's own entries build, read and search them.
#pragma once

#include <vector>

#include "standin/sequence_objects.hpp"

namespace limnar_standin {

// A new collection of that class holding the values, as a new handle.
void* new_class_collection(const char* type_name, std::vector<si::ManagedValue> values);

// The collection of that class behind a handle, or null after raising (a bad handle, or an object
// of another class: InvalidCastException). *keep holds it.
si::EnumerableObject* class_collection_of(void* handle, const char* type_name, si::Ref<>* keep);

}  // namespace limnar_standin
