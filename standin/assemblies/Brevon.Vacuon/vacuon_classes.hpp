// The classes of Brevon.Vacuon beyond the common hosts.
#pragma once

#include "assembly.hpp"

namespace vacuon {

extern const si::interop::Class gc_host_class;     // "Brevon.Vacuon.GcHost"
extern const si::interop::Class pygil_host_class;  // "Brevon.Vacuon.PyGilHost"

}  // namespace vacuon
