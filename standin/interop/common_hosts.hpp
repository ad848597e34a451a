// The classes that every interop assembly has: the exchange host (callback registration, type
// names, release and boxing of handles) and the object host (string form, hash, equality, type
// queries, dispose of any managed object).
#pragma once

#include "assembly.hpp"

namespace si::interop {

extern const Class exchange_host_class;  // "Brevon.Tamblo.Interop.ExchangeHost"
extern const Class object_host_class;    // "Brevon.Tamblo.Interop.ObjectHost"

}  // namespace si::interop
