// The hand-written reference for the 3D module's Vector3 (reference_vector.cpp).
#pragma once

#include "python.hpp"

// Imports brevon.quorvel, binds the Vector3 entries of its assembly and adds the type Vector3 to
// the module; 0, or -1 with an exception set.
int add_reference_vector(PyObject* module);
