#include "generic_typed_array.hpp"

#include "assembly.hpp"

namespace si::generic_adapters {

TypedEnumerator::TypedEnumerator(Ref<TypedArrayBase> source)
    : Object("System.SZGenericArrayEnumerator`1[" + source->element_type() + "]"),
      source_(std::move(source)) {}

bool TypedEnumerator::advance(std::size_t* position) {
    if (disposed_ || position_ >= source_->size()) return false;
    *position = position_++;
    return true;
}

void TypedEnumerator::dispose() {
    if (!disposed_) source_->count_disposal();
    disposed_ = true;
}

bool element_type_fits(const TypedArrayBase& array, const char* wanted, bool covariant) {
    if (array.element_type() == wanted) return true;
    return covariant &&
           interop::services().is_assignable(array.element_type().c_str(), wanted) != 0;
}

void raise_invalid_cast(const Object& object, const char* type) {
    interop::raise("System.InvalidCastException", "Unable to cast object of type '" +
                                                      object.type_name() + "' to type '" +
                                                      type + "'.");
}

}  // namespace si::generic_adapters
