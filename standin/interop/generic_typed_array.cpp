/*
 * Walks typed arrays by index and finds the typed array behind a managed handle. An enumerator
 * holds a reference to its source and compares version numbers at each step to notice changes. The
 * handle lookup passes ownership to the caller's keep and returns a plain pointer, or null on
 * failure.
 */
#include "generic_typed_array.hpp"

#include "assembly.hpp"

namespace si::generic_adapters {

// The base is built first, while source is still set; after the move only source_ may be read, so
// source_ must stay declared before version_.
TypedEnumerator::TypedEnumerator(Ref<TypedArrayBase> source)
    : Object((source->growable() ? "System.Collections.Generic.List`1+Enumerator["
                                 : "System.SZGenericArrayEnumerator`1[") +
             source->element_type() + "]"),
      source_(std::move(source)),
      version_(source_->version()) {}

int TypedEnumerator::advance(std::size_t* position) {
    if (disposed_) return 0;
    // Checked before the end test, so a change is reported even when no items remain, though not
    // after disposal.
    if (source_->version() != version_) {
        interop::raise("System.InvalidOperationException",
                       "Collection was modified; enumeration operation may not execute.");
        return -1;
    }
    // With two items, calls yield positions 0 and 1, then return 0 and leave *position untouched.
    if (position_ >= source_->size()) return 0;
    *position = position_++;
    return 1;
}

void TypedEnumerator::dispose() {
    // Repeated calls count one disposal.
    if (!disposed_) source_->count_disposal();
    disposed_ = true;
}

bool element_type_fits(const TypedArrayBase& array, const char* wanted, bool covariant) {
    if (array.element_type() == wanted) return true;
    return covariant &&
           interop::services().is_assignable(array.element_type().c_str(), wanted) != 0;
}

TypedArrayBase* sequence_behind(void* handle, Ref<>* keep, const char* kind, Sequence shape,
                                const Element& element, bool sources) {
    *keep = interop::resolve(handle);
    if (!*keep) return nullptr;
    if (sources) {
        if (auto* source = facet_cast<ItemSource>(keep->get())) {
            // If the source supplies no items, keep retains the original object, which is then
            // searched itself.
            if (Ref<> items = source->enumerated_items()) *keep = std::move(items);
        }
    }
    TypedArrayBase* array = find_sequence(keep->get(), kind, shape, element);
    if (array == nullptr) {
        const std::string wanted = shape == Sequence::list
                                       ? "System.Collections.Generic.List`1[" +
                                             std::string(element.type) + "]"
                                       : std::string(element.type) + "[]";
        raise_invalid_cast(**keep, wanted.c_str());
    }
    // Usable only while keep holds its reference.
    return array;
}

void raise_invalid_cast(const Object& object, const char* type) {
    interop::raise("System.InvalidCastException", "Unable to cast object of type '" +
                                                      object.type_name() + "' to type '" +
                                                      type + "'.");
}

}  // namespace si::generic_adapters
