// The adapter operations of the form bases of the wrapped classes, structs and interfaces and of
// the reflection Type, compiled once for every assembly (generic_bases.hpp).
#include "generic_lists.hpp"

namespace si::generic_adapters {

SI_SHARED_REFERENCE_BASES(SI_INSTANTIATE_OPERATIONS)

}  // namespace si::generic_adapters
