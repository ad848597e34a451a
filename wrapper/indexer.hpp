// The item slots of a generated class with an indexer. The generated code reads and writes one
// item through the class's btp_SqGetItem, btp_SqGetItemNoCheck and btp_SqSetItem entries; these
// helpers check the index, read the entry's status and make the Python side of it.
#pragma once

#include <cstdint>

#include "python.hpp"

// Reads item `index` through btp_SqGetItem: the entry's status; with status 0, *result is the
// item (a new reference). Any other status leaves *result alone; a failure has its error pending.
using PyShItemReader = int32_t (*)(PyObject* self, int32_t index, PyObject** result);
// Reads item `index` through btp_SqGetItemNoCheck: the item, or NULL with an error pending.
using PyShItemNoCheckReader = PyObject* (*)(PyObject* self, int32_t index);
// Converts `value` and writes it as item `index` through btp_SqSetItem: the entry's status, or
// -1 with the converter's error.
using PyShItemWriter = int32_t (*)(PyObject* self, int32_t index, PyObject* value);

// sq_item: the index as a signed 32-bit integer (IndexError "list index out of range" outside
// that range, without a managed call); status 0 gives the item, 2 IndexError "list index out of
// range", any other status NULL with the managed side's error.
PyObject* wrp_indexer_item(PyObject* self, Py_ssize_t index, PyShItemReader read);

// sq_ass_item: a deletion raises ValueError "elements removing not supported"; otherwise the
// value written as item `index` (range as wrp_indexer_item): 0, or -1 with IndexError for
// status 2 or the pending error.
int wrp_indexer_assign(PyObject* self, Py_ssize_t index, PyObject* value, PyShItemWriter write);

// mp_subscript of a collection with a length (wrpPy_bltp_mp_subscript_sizable): an integer key
// counts from the end when negative (once) and reads as wrp_indexer_item; a slice gives a new list
// of the items read through btp_SqGetItemNoCheck; any other key TypeError "list indices must be
// integers or slices, not %.200s".
PyObject* wrp_indexer_subscript_sizable(PyObject* self, PyObject* key, PyShItemReader read,
                                        PyShItemNoCheckReader read_nocheck);
