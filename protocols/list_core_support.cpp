// The element-, host- and kind-independent parts of the list-algorithm core.
#include "list_core/list_support.hpp"

#include "clr_object.hpp"

namespace list_core {

// Keeps the count, start and step and drops the stop, since those three describe the whole walk.
// With length 5, [::-1] gives start 4, step -1 and count 5. A zero step fails in PySlice_Unpack
// with ValueError.
bool read_slice(PyObject* key, Py_ssize_t length, Slice* slice) {
    Py_ssize_t start = 0, stop = 0, step = 0;
    if (PySlice_Unpack(key, &start, &stop, &step) < 0) return false;
    slice->count = PySlice_AdjustIndices(length, &start, &stop, step);
    slice->start = start;
    slice->step = step;
    return true;
}

// Adds the length once and does not check the range: with length 3, key -1 becomes 2 but key -5
// becomes -2, so the caller must still test the bounds.
bool read_key_index(PyObject* key, Py_ssize_t length, Py_ssize_t* index) {
    Py_ssize_t value = PyNumber_AsSsize_t(key, PyExc_IndexError);
    // -1 is also a valid index, so only a pending error marks a failure. An integer too large for
    // Py_ssize_t raises IndexError.
    if (value == -1 && PyErr_Occurred()) return false;
    if (value < 0) value += length;
    *index = value;
    return true;
}

// Call this only once a pending managed exception has been dealt with, because PyErr_Format would
// replace it.
Py_ssize_t managed_size(int32_t answer, const char* entry) {
    if (answer >= 0) return answer;
    PyErr_Format(PyExc_SystemError, "%s answered %d and raised no exception", entry,
                 static_cast<int>(answer));
    return -1;
}

Py_ssize_t python_size(Py_ssize_t answer) {
    // A length call that raised keeps its own error. Only a negative length without one gets the
    // SystemError.
    if (answer < 0 && !PyErr_Occurred()) {
        PyErr_Format(PyExc_SystemError, "a sequence reported the length %zd", answer);
    }
    return answer < 0 ? -1 : answer;
}

Py_ssize_t repeated_size(Py_ssize_t length, Py_ssize_t count) {
    // Dividing the maximum keeps the test itself from overflowing, and testing the length first
    // avoids a division by zero.
    if (length > 0 && count > PY_SSIZE_T_MAX / length) {
        PyErr_NoMemory();
        return -1;
    }
    return length * count;
}

Py_ssize_t joined_size(Py_ssize_t first, Py_ssize_t second) {
    if (first > PY_SSIZE_T_MAX - second) {
        PyErr_NoMemory();
        return -1;
    }
    return first + second;
}

bool count_to_int32(Py_ssize_t count, int32_t* out) {
    if (!fits_int32(count)) {
        PyErr_Format(PyExc_OverflowError, "%s too big to convert to '%s'", "count", "Int32");
        return false;
    }
    *out = static_cast<int32_t>(count);
    return true;
}

// A class with __getitem__ but no __len__ passes PySequence_Check, so the length slot is tested as
// well.
bool is_sized_sequence(PyObject* object) {
    const PySequenceMethods* sequence = Py_TYPE(object)->tp_as_sequence;
    return PySequence_Check(object) && sequence != nullptr && sequence->sq_length != nullptr;
}

int32_t lend_as_python_list(PyObject* object) {
    // Lists, subclasses included, must be tested first because they are sized sequences too. A
    // tuple gives 3.
    if (PyList_Check(object)) return 2;
    return is_sized_sequence(object) ? 3 : 0;
}

bool whole_source(PyObject* object, VariantArg* source) {
    int kind = 0;
    if (!fn_is_any_module_clr_instance(object, &kind)) return false;
    source->kind = kind;
    source->value = clr_handle(object);
    return true;
}

PyObject* index_out_of_range() {
    PyErr_SetString(PyExc_IndexError, "list index out of range");
    return nullptr;
}

int index_out_of_range_status() {
    index_out_of_range();
    return -1;
}

PyObject* bad_key(PyObject* key) {
    return PyErr_Format(PyExc_TypeError, "list indices must be integers or slices, not %.200s",
                        Py_TYPE(key)->tp_name);
}

int bad_key_status(PyObject* key) {
    bad_key(key);
    return -1;
}

int removing_not_supported() {
    PyErr_SetString(PyExc_ValueError, "elements removing not supported");
    return -1;
}

int slice_size_mismatch(Py_ssize_t size, Py_ssize_t count) {
    PyErr_Format(PyExc_ValueError,
                 "attempt to assign sequence of size %zd to extended slice of size %zd", size,
                 count);
    return -1;
}

int cannot_assign() {
    PyErr_SetString(PyExc_TypeError, "must assign iterable to extended slice");
    return -1;
}

PyObject* not_iterable_or_sequence() {
    PyErr_SetString(PyExc_ValueError, "argument must be iterable or sequence");
    return nullptr;
}

PyObject* no_iterator() {
    // An error raised while asking for the iterator says more than this general one, so it stays.
    if (!PyErr_Occurred()) PyErr_SetString(PyExc_ValueError, "argument must be iterable");
    return nullptr;
}

// `sequence` must be a list or tuple, because the macro reads the size without checking the type.
// Changes that keep the size the same go unnoticed.
bool source_changed_size(PyObject* sequence, Py_ssize_t expected) {
    if (PySequence_Fast_GET_SIZE(sequence) == expected) return false;
    PyErr_SetString(PyExc_RuntimeError, "list changed size during iteration");
    return true;
}

void ensure_error(const char* entry, long status) {
    if (!PyErr_Occurred()) {
        PyErr_Format(PyExc_SystemError, "%s failed with status %ld and raised no exception", entry,
                     status);
    }
}

}  // namespace list_core
