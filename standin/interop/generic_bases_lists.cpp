// The list operations of the shared form bases that the modules keep in lists, compiled once for
// every assembly (generic_bases.hpp).
#include "generic_lists.hpp"

namespace si::generic_adapters {

SI_SHARED_LIST_BASES(SI_INSTANTIATE_LIST_OPERATIONS)

}  // namespace si::generic_adapters
