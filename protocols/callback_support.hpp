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

// An item a callback was handed (a new reference it takes over); a null one, a failed builder on
// the managed side, keeps that failure's error or gets one.
bool fn_clbk_missing_item(PyObject* item);

// list.<method>(item) with the item taken over and released in every outcome: the result, or NULL
// with an error (also for a null list or item).
PyObject* fn_clbk_call_with_item(PyObject* list, PyObject* method, PyObject* item);

// A ValueError from list.index or list.remove means "not found", an ordinary answer: cleared, true.
bool fn_clbk_clear_not_found();

// The result of list.index (released) as a 32-bit index; -2 with an error when it is not an integer
// or leaves the 32-bit range ("index too small/big to convert to 'Int32'").
int32_t fn_clbk_int32_index(PyObject* result);

// What a sequence search answers besides an index.
inline constexpr Py_ssize_t kClbkNotFound = -1;
inline constexpr Py_ssize_t kClbkSearchFailed = -2;

// Walks the sequence from index 0 comparing each element (on the left) with the item by ==, the
// item taken over and released in every outcome: the first equal index, kClbkNotFound, or
// kClbkSearchFailed with an error ("item is null" for a fetch that failed without one). The
// membership test reads the length before every step, the index search once.
Py_ssize_t fn_clbk_search_sequence(PyObject* sequence, PyObject* item, bool length_each_step);

// The searches of the list and sequence tables, the item taken over: list membership (1, 0, -1) and
// index (the index, -1 not found, -2 failure) through the list's own `index`; the same over any
// sequence by ==.
int32_t fn_clbk_list_contains(PyObject* list, PyObject* item);
int32_t fn_clbk_list_index_of(PyObject* list, PyObject* item);
int32_t fn_clbk_sequence_contains(PyObject* sequence, PyObject* item);
int32_t fn_clbk_sequence_index_of(PyObject* sequence, PyObject* item);

// A found sequence index for a 32-bit result: the index, or -2 with IndexError when it leaves the
// range.
int32_t fn_clbk_int32_found(Py_ssize_t found);

