// The element-independent halves of the per-element callbacks (generic_callbacks.hpp): fetching an
// item of a Python list, sequence or iterator for a reader, and changing or searching a list or
// sequence with an item already made from the managed value. Results as the callback tables have
// them (generic_entries.hpp).
#pragma once

#include <cstdint>

#include "brevon_abi.hpp"
#include "python.hpp"

namespace generic_kinds {

// The list's item at the index, borrowed (the index is not wrapped: a negative one is out of
// range); NULL with an error, also for a null list or out record.
PyObject* gn_list_item(PyObject* list, int32_t index, const void* out);
// The sequence's item at the index, a new reference (a negative index counts from the end); *keep
// is cleared first; NULL with an error, also for a null sequence, keep or out record.
PyObject* gn_sequence_item(PyObject* sequence, int32_t index, PyObject** keep, const void* out);
// The iterator's next item, a new reference; NULL when it is exhausted (no error) or failed.
PyObject* gn_iterator_item(PyObject* iterator, PyObject** keep, const void* out);
// A reader's failure code: -2 when the pending error is an IndexError, else -1.
int32_t gn_item_failure();
// A byte[] item lent through the buffer view the managed side supplied; 1, or 0 with an error.
int gn_read_bytes(PyObject* item, void* view, PyBytesArg* out);

// Each takes `item` over (NULL: the managed value could not be converted, its error pending).
int32_t gn_list_set_item(PyObject* list, int32_t index, PyObject* item);  // 0, -2, -1
int32_t gn_list_add(PyObject* list, PyObject* item);                      // 0, -1
int32_t gn_list_insert(PyObject* list, int32_t index, PyObject* item);    // 0, -2, -1
int32_t gn_list_remove(PyObject* list, PyObject* item);                   // 1, 0, -1
// The searches are the object tables' own (callback_support.hpp: fn_clbk_list_contains, ...).

}  // namespace generic_kinds
