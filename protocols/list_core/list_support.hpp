// What the list-algorithm core (list_core.hpp) needs that depends on no element, host or kind:
// slices, the 32-bit crossing of indexes, counts and steps, the checks of sizes and counts, the
// tests of what an operand offers, and the core's error texts.
#pragma once

#include <cstdint>

#include "brevon_abi.hpp"
#include "clr_object.hpp"
#include "python.hpp"

namespace list_core {

// ---- Indexes, counts and steps ------------------------------------------------------------------

inline bool fits_int32(Py_ssize_t value) { return value >= INT32_MIN && value <= INT32_MAX; }
// A position the managed side reads as Python's list does (insert, index bounds), brought into
// the 32-bit range.
inline int32_t clamp_int32(Py_ssize_t value) {
    return value < INT32_MIN ? INT32_MIN
                             : (value > INT32_MAX ? INT32_MAX : static_cast<int32_t>(value));
}

// A slice adjusted to a length: the first position, the step and the number of items. Every
// position start + k * step (k < count) lies inside the length.
struct Slice {
    Py_ssize_t start;
    Py_ssize_t step;
    Py_ssize_t count;

    // Position k as the managed side takes it.
    int32_t at(Py_ssize_t k) const { return static_cast<int32_t>(start + k * step); }
    // The step as the managed side takes it. Only a slice of at most one item can have a step
    // beyond the 32-bit range, and then only its sign matters.
    int32_t step32() const {
        return static_cast<int32_t>(step < -INT32_MAX ? -INT32_MAX
                                                      : (step > INT32_MAX ? INT32_MAX : step));
    }
};

// Unpacks the slice and adjusts it to the length as the interpreter does for lists; false with
// the interpreter's error (a zero step, bounds that are no integers).
bool read_slice(PyObject* key, Py_ssize_t length, Slice* slice);

// The index of an integer key, a negative one counted from the end of `length` once; false with
// the interpreter's IndexError for an integer beyond the index type.
bool read_key_index(PyObject* key, Py_ssize_t length, Py_ssize_t* index);

// ---- Sizes --------------------------------------------------------------------------------------

// A count or length that the managed side answered (`answer`, after a call that left no error): the
// size, or -1 with SystemError when it is negative, which is never a size.
Py_ssize_t managed_size(int32_t answer, const char* entry);
// PySequence_Size's answer: the size, or -1 with its error (SystemError when it gave none).
Py_ssize_t python_size(Py_ssize_t answer);
// The size of `count` copies of `length` items, or -1 with MemoryError when it cannot be a size.
Py_ssize_t repeated_size(Py_ssize_t length, Py_ssize_t count);
// The size of two runs of items, or -1 with MemoryError.
Py_ssize_t joined_size(Py_ssize_t first, Py_ssize_t second);
// A count the managed side takes as a 32-bit integer; false with OverflowError beyond it.
bool count_to_int32(Py_ssize_t count, int32_t* out);

// ---- Operands -----------------------------------------------------------------------------------

inline bool is_exact_list_or_tuple(PyObject* object) {
    return PyList_CheckExact(object) || PyTuple_CheckExact(object);
}
// The sequence protocol and a sequence length slot.
bool is_sized_sequence(PyObject* object);
// How a list converter lends an object that is no wrapper: a list or list subclass as itself (kind
// 2), another sequence with a length too (kind 3); 0 refuses it.
int32_t lend_as_python_list(PyObject* object);
// A wrapper of a managed object (this module's or any module's) as a whole-collection source:
// kind 0 class, 1 struct, and its handle. False for anything else.
bool whole_source(PyObject* object, VariantArg* source);

// ---- Errors -------------------------------------------------------------------------------------

// Each raises and answers the failure value of its caller's kind (nullptr or -1).
PyObject* index_out_of_range();  // IndexError "list index out of range"
int index_out_of_range_status();
PyObject* bad_key(PyObject* key);  // TypeError "list indices must be integers or slices, ..."
int bad_key_status(PyObject* key);
int removing_not_supported();  // ValueError "elements removing not supported"
int slice_size_mismatch(Py_ssize_t size, Py_ssize_t count);
int cannot_assign();                   // TypeError "must assign iterable to extended slice"
PyObject* not_iterable_or_sequence();  // ValueError "argument must be iterable or sequence"
PyObject* no_iterator();               // ValueError "argument must be iterable", unless pending
// RuntimeError, true, when a list read in place no longer has the size it had when the reading
// began (Python code that ran meanwhile changed it).
bool source_changed_size(PyObject* sequence, Py_ssize_t expected);
// A status or answer that means failure: its pending error stays, or SystemError names the entry.
void ensure_error(const char* entry, long status);

}  // namespace list_core
