// The per-element callbacks through which managed code reads a Python list or sequence passed
// where a managed array is expected (kinds 2 and 3 of the array converters), written once over the
// element's argument conversion.
#pragma once

#include "generic_entries.hpp"
#include "python.hpp"

namespace generic_kinds {

// Record: the element's argument record; Convert: its conversion, 1 or 0 with an error.
template <class Record, int (*Convert)(PyObject*, Record*)>
struct ElementCallbacks {
    // An item of a list (borrowed), converted into *out.
    static int32_t list_get_item(PyObject* list, int32_t index, Record* out) {
        PyObject* item = PyList_GetItem(list, static_cast<Py_ssize_t>(index));
        if (item == nullptr) return PyErr_ExceptionMatches(PyExc_IndexError) ? -2 : -1;
        return Convert(item, out) == 1 ? 0 : -1;
    }

    // An item of a sequence, converted into *out; on success the item passes out through *item.
    static int32_t sequence_get_item(PyObject* sequence, int32_t index, PyObject** item,
                                     Record* out) {
        PyObject* got = PySequence_GetItem(sequence, static_cast<Py_ssize_t>(index));
        if (got == nullptr) return PyErr_ExceptionMatches(PyExc_IndexError) ? -2 : -1;
        if (Convert(got, out) != 1) {
            Py_DECREF(got);
            return -1;
        }
        *item = got;
        return 0;
    }

    static inline const generic_callbacks::ListTable<Record> kListTable = {list_get_item};
    static inline const generic_callbacks::SequenceTable<Record> kSequenceTable = {
        sequence_get_item};
};

}  // namespace generic_kinds
