// The adapter operations of the form bases of the numbers and Boolean, compiled once for every
// assembly (generic_bases.hpp).
#include "generic_lists.hpp"

namespace si::generic_adapters {

SI_SHARED_SCALAR_BASES(SI_INSTANTIATE_OPERATIONS)

}  // namespace si::generic_adapters
