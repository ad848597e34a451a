// The root namespace of brevon.limnar (System.Drawing): its set-up, the set-ups of the namespace
// submodules it adds, and the import of the reflection module's converters that precedes all of it.
#pragma once

#include "python.hpp"

// Imports brevon.speculo with the version check and copies its six converters (Type entries 0 to
// 2, Object entries 1 and 2, Enum entry 1); 0, or -1 with ImportError.
int wrpPyl_ciap_09723943_limnar();

// The root module with its submodules, enumerations, classes and value types; a new reference, or
// NULL with ImportError carrying the failed step's code.
PyObject* wrpPy_mlit_09723943_limnar();

