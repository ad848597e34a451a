// "Brevon.Tamblo.Testing.Echo": test tooling of the probe assembly. Its entries (echo_entries.hpp)
// hand every kind of value straight back to Python, rebuilt only through the module's callbacks,
// so that a value crosses Python -> converter -> record -> managed side -> callbacks -> Python.
#pragma once

#include "assembly.hpp"
#include "brevon_abi.hpp"

namespace probe {

extern const si::interop::Class echo_class;

// EchoObject: reads the Python value behind a VariantArg through the read or buffer table (a
// wrapper's handle through a handle of its own) and builds it again through the write table.
brevon_abi::PyObj* echo_object(VariantArg* value);

}  // namespace probe
