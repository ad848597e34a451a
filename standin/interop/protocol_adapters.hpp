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

// The collection adapters: "...SiApiCntCollection", "...SiApiCntList", "...SiApiArray",
// "...SiApiArrayList", "...SiApiCollectionBase" and "...SiApiReadOnlyCollectionBase".
extern const Class collection_adapter_class;                 // collection_adapter.cpp
extern const Class list_adapter_class;                       // list_adapter.cpp
extern const Class array_adapter_class;                      // array_adapter.cpp
extern const Class array_list_adapter_class;                 // array_list_adapter.cpp
extern const Class collection_base_adapter_class;            // collection_base_adapters.cpp
extern const Class read_only_collection_base_adapter_class;  // collection_base_adapters.cpp

}  // namespace si::interop
