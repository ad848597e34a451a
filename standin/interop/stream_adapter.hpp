// "Brevon.Tamblo.Interop.SiApiStream": the managed adapter class through which a hosting module's
// stream wrapper drives a managed stream (the stand-in's streams are memory streams).
#pragma once

#include "assembly.hpp"

namespace si::interop {

extern const Class stream_adapter_class;

}  // namespace si::interop
