// Managed collections of a class of their own that keep their items (the collections of printer
// settings, the category names of the design namespace): read-only collection bases, so that the
// interop collection and enumerable adapters (length, membership, counting, enumeration) serve them
// as they serve every collection, while each class's own entries build, read and search them.
#pragma once

#include <cstdint>
#include <vector>

#include "brevon_abi.hpp"
#include "generic_items.hpp"
#include "generic_typed_array.hpp"
#include "generic_write_back.hpp"
#include "handles.hpp"
#include "managed_exception.hpp"
#include "standin/sequence_objects.hpp"

namespace limnar_standin {

// A new collection of that class holding the values, as a new handle.
void* new_class_collection(const char* type_name, std::vector<si::ManagedValue> values);

// The collection of that class behind a handle, or null after raising (a bad handle, or an object
// of another class: InvalidCastException). *keep holds it.
si::EnumerableObject* class_collection_of(void* handle, const char* type_name, si::Ref<>* keep);

// ArgumentException for values that do not fit into the destination from the index on; false.
bool raise_destination_too_short();

// CopyTo of such a collection: its values into an array argument of the form from `index` on. The
// destination is a managed array of the form or a Python list, which keep the values, or another
// Python sequence, which is read and not written (generic_write_back.hpp). ArgumentNullException
// for None, ArgumentException when the values do not fit; nothing is written after a failure.
template <class Form>
void copy_values_to(const std::vector<si::ManagedValue>& values, const VariantArg* array, int32_t index) {
    if (si::generic_adapters::is_null_collection(array)) {
        si::interop::raise_argument_null("array");
        return;
    }
    if (array->kind == 0 || array->kind == 1) {
        si::Ref<> keep;
        if (si::generic_adapters::array_of<Form>(array->value, &keep) == nullptr) return;
    }
    std::vector<typename Form::Item> target;
    if (!si::generic_adapters::read_items<Form>(array, &target)) return;
    if (index < 0 || static_cast<std::size_t>(index) > target.size() ||
        values.size() > target.size() - static_cast<std::size_t>(index)) {
        raise_destination_too_short();
        return;
    }
    std::vector<typename Form::Item> copied(values.size());
    for (std::size_t k = 0; k < values.size(); ++k) {
        if (!Form::from_value(values[k], &copied[k], Form::kElementType)) return;
    }
    si::generic_adapters::write_items<Form>(array, index, std::move(copied));
}

}  // namespace limnar_standin
