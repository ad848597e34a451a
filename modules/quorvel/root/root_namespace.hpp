// The root namespace of brevon.quorvel (Brevon.Quorvel): its set-up, the set-ups of the namespace
// submodules it adds, and the import of the drawing and reflection modules' converters that
// precedes all of it.
#pragma once

#include "python.hpp"

// Imports brevon.limnar and brevon.speculo with the version check and copies the converters of
// their capsules; 0, or -1 with ImportError.
int wrpPyl_ciap_1A881341_quorvel();

// The root module with its submodules and classes; a new reference, or NULL with ImportError
// carrying the failed step's code.
PyObject* wrpPy_mlit_1A881341_quorvel();

