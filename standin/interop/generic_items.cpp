/*
 * Holds the parts of the collection readers that do not depend on the item type, so the header's
 * templates share them. A reader tests for None first, then asks the module's static collection
 * callbacks for a length or an iterator before it fetches items. Failure comes back as a negative
 * length or a null pointer, which the readers turn into false. Callback tables are looked up again
 * at each call.
 */
#include "generic_items.hpp"

#include <cstring>
#include <string>

#include "callback_tables.hpp"
#include "callbacks.hpp"
#include "managed_exception.hpp"
#include "protocol_callback_tables.hpp"

namespace si::generic_adapters {

bool is_null_collection(const VariantArg* source) {
    return source == nullptr || ((source->kind == 0 || source->kind == 1) && source->value == nullptr);
}

int32_t python_length(PyObj* object, bool sequence) {
    const auto* table =
        static_cast<const PyUcolCallbacks*>(interop::static_table(kStaticCollection));
    // Not 0, which read_items would take for an empty collection and answer with success.
    if (table == nullptr) return -1;
    return sequence ? table->sequence_length(object) : table->list_length(object);
}

void release_python(PyObj* object) {
    // Common case: a list item read fills no keep reference, yet HeldPython's destructor still
    // calls this.
    if (object == nullptr) return;
    const PyObjApiCallbacks api = interop::object_api();
    if (api.xdec_ref != nullptr) api.xdec_ref(object);
}

void raise_bad_kind(int32_t kind) {
    interop::raise("System.ArgumentException",
                   "A collection argument of kind " + std::to_string(kind) + " cannot be read.");
}

PyObj* python_iterator(PyObj* iterable) {
    const auto* table =
        static_cast<const PyUcolCallbacks*>(interop::static_table(kStaticCollection));
    if (table == nullptr) return nullptr;
    return table->get_enumerator(iterable);
}

void raise_too_many_items() {
    interop::raise("System.OverflowException", "Array dimensions exceeded supported range.");
}

const char* generic_element_type(CollectionKind kind) {
    switch (kind) {
        case CollectionKind::int32_list:
            return "System.Int32";
        case CollectionKind::object_list:
        case CollectionKind::array:
            return "System.Object";
        default:
            // is_enumerable_of tests for this null before it compares names.
            return nullptr;
    }
}

bool is_enumerable_of(Object* object, const char* kind, const Element& element) {
    if (find_sequence(object, kind, Sequence::any, element) != nullptr) return true;
    const auto* collection = facet_cast<EnumerableObject>(object);
    const char* type = collection != nullptr ? generic_element_type(collection->kind()) : nullptr;
    // Compared by text: an int32_list matches an element of type "System.Int32", but not
    // "System.Int64".
    return type != nullptr && std::strcmp(type, element.type) == 0;
}

const PyBufferCallbacks* buffer_callbacks() {
    return static_cast<const PyBufferCallbacks*>(interop::static_table(kStaticBuffer));
}

void raise_bad_view() {
    interop::raise("System.InvalidOperationException",
                   "The module's buffer callbacks report no view size.");
}

}  // namespace si::generic_adapters
