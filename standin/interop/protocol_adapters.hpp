// The protocol adapter classes that every hosting module's interop assembly has:
// "Brevon.Tamblo.Interop.SiApiDisposable", "...SiApiEnumerator" and "...SiApiEnumerable".
#pragma once

#include "assembly.hpp"

namespace si::interop {

extern const Class disposable_adapter_class;
extern const Class enumerator_adapter_class;
extern const Class enumerable_adapter_class;

}  // namespace si::interop
