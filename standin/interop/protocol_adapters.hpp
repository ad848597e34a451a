// The protocol adapter classes that every hosting module's interop assembly has:
// "Brevon.Tamblo.Interop.SiApiDisposable", "...SiApiEnumerator", "...SiApiEnumerable" and
// "...SiApiStream".
#pragma once

#include "assembly.hpp"

namespace si::interop {

extern const Class disposable_adapter_class;
extern const Class enumerator_adapter_class;
extern const Class enumerable_adapter_class;
extern const Class stream_adapter_class;  // stream_adapter.cpp

}  // namespace si::interop
