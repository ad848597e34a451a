// The managed maintenance host: the interpreter-lock callbacks it is given, its start at import
// and its join at interpreter exit.
#pragma once

#include "python.hpp"

// Registers the lock callbacks, starts the maintenance host and arms its join at interpreter exit;
// 0, or -1 with a Python error set (the host is joined again before returning).
int initialize_maintenance_host(PyObject* module);
