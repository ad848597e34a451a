// What the callbacks into Python share: the checks of what managed code passes in and the result
// codes they answer with.
#pragma once

#include <cstdint>

#include "python.hpp"

// Managed code passes the objects it was lent; a null one is a fault on its side. True, with
// SystemError set (unless the failure that made it null is already pending), when `object` is null.
bool fn_clbk_is_null(const void* object, const char* what);

// -2 when the pending error is an IndexError, else -1.
int32_t fn_clbk_index_failure();

// A count or length for a 32-bit result: the count; -1 when it is negative (its error pending, or
// SystemError when none is); OverflowError and -1 when it exceeds the 32-bit range.
int32_t fn_clbk_int32_count(Py_ssize_t count, const char* what);

// A negative count or length from managed code never reads as a size: ValueError, true.
bool fn_clbk_negative_count(int64_t count);
