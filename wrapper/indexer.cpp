/*
 * Turns Python indexing into calls of the per-class reader and writer functions with a 32-bit
 * index. Single reads from both the sequence and the mapping slot meet in read_checked, which maps
 * the entry's status to an item or an exception; slices go through read_slice, which fills a new
 * list item by item. No state is kept between calls, and each failure path leaves an exception
 * pending.
 */
#include "indexer.hpp"

#include <limits>

namespace {

constexpr int32_t kIndexOutOfRange = 2;

// Guards the narrowing casts: where Py_ssize_t has 64 bits, index 4294967296 would otherwise wrap
// to 0 and reach the first item.
bool fits_int32(Py_ssize_t index) {
    return index >= std::numeric_limits<int32_t>::min() &&
           index <= std::numeric_limits<int32_t>::max();
}

void raise_out_of_range() { PyErr_SetString(PyExc_IndexError, "list index out of range"); }

// A failure without an error pending must not read as success.
void raise_unless_pending(const char* entry) {
    if (!PyErr_Occurred()) PyErr_Format(PyExc_SystemError, "%s failed without setting an error", entry);
}

PyObject* read_checked(PyObject* self, Py_ssize_t index, PyShItemReader read) {
    if (!fits_int32(index)) {
        raise_out_of_range();
        return nullptr;
    }
    PyObject* result = nullptr;
    const int32_t status = read(self, static_cast<int32_t>(index), &result);
    // Status 0 with a null result counts as a failure and falls through to the pending-error
    // check.
    if (status == 0 && result != nullptr) return result;
    if (status == kIndexOutOfRange) {
        raise_out_of_range();
    } else {
        raise_unless_pending("btp_SqGetItem");
    }
    return nullptr;
}

PyObject* read_slice(PyObject* self, PyObject* key, Py_ssize_t length,
                     PyShItemNoCheckReader read_nocheck) {
    Py_ssize_t start = 0;
    Py_ssize_t stop = 0;
    Py_ssize_t step = 0;
    if (PySlice_Unpack(key, &start, &stop, &step) < 0) return nullptr;
    // Clips the bounds to the length and counts the items: for length 5, [::-2] gives start 4,
    // stop -1 and count 3, so items 4, 2 and 0 are read.
    const Py_ssize_t count = PySlice_AdjustIndices(length, &start, &stop, step);
    PyObject* list = PyList_New(count > 0 ? count : 0);
    if (list == nullptr) return nullptr;
    for (Py_ssize_t k = 0; k < count; ++k) {
        const Py_ssize_t index = start + k * step;
        PyObject* item = fits_int32(index) ? read_nocheck(self, static_cast<int32_t>(index)) : nullptr;
        if (item == nullptr) {
            if (!fits_int32(index)) raise_out_of_range();
            raise_unless_pending("btp_SqGetItemNoCheck");
            // Releasing the list also releases the items stored so far; its unfilled slots are
            // still null, which list deallocation accepts.
            Py_DECREF(list);
            return nullptr;
        }
        // The list takes over the item's reference, so there is no release here.
        PyList_SET_ITEM(list, k, item);
    }
    return list;
}

}  // namespace

PyObject* wrp_indexer_item(PyObject* self, Py_ssize_t index, PyShItemReader read) {
    return read_checked(self, index, read);
}

int wrp_indexer_assign(PyObject* self, Py_ssize_t index, PyObject* value, PyShItemWriter write) {
    if (value == nullptr) {
        PyErr_SetString(PyExc_ValueError, "elements removing not supported");
        return -1;
    }
    if (!fits_int32(index)) {
        raise_out_of_range();
        return -1;
    }
    const int32_t status = write(self, static_cast<int32_t>(index), value);
    // An error left pending turns even status 0 into a failure, as a slot must not report success
    // with an exception set.
    if (status == 0) return PyErr_Occurred() ? -1 : 0;
    if (status == kIndexOutOfRange) {
        raise_out_of_range();
    } else {
        raise_unless_pending("btp_SqSetItem");
    }
    return -1;
}

PyObject* wrp_indexer_subscript_sizable(PyObject* self, PyObject* key, PyShItemReader read,
                                        PyShItemNoCheckReader read_nocheck) {
    const Py_ssize_t length = PyObject_Size(self);
    if (length < 0) return nullptr;
    if (PyIndex_Check(key)) {
        // Passing IndexError makes an integer too large for Py_ssize_t raise instead of being
        // clipped; -1 is also a valid index, hence the error test.
        Py_ssize_t index = PyNumber_AsSsize_t(key, PyExc_IndexError);
        if (index == -1 && PyErr_Occurred()) return nullptr;
        // With length 5, -2 becomes 3, while -7 becomes -2 and is still negative when it goes to
        // the reader, whose status decides.
        if (index < 0) index += length;
        return read_checked(self, index, read);
    }
    if (PySlice_Check(key)) return read_slice(self, key, length, read_nocheck);
    PyErr_Format(PyExc_TypeError, "list indices must be integers or slices, not %.200s",
                 Py_TYPE(key)->tp_name);
    return nullptr;
}
