// The interop collection protocol as members of a generated class whose managed type is a
// collection (a read-only collection base, a settings collection): length, membership, counting,
// copying, concatenation and repetition through the collection host, called with the class's own
// handle. The class keeps its own item access; its iteration is wrpPye_bltp_iterable_iter.
#pragma once

#include "python.hpp"

// Methods: contains(value) and count(value) classify the value as the variant converter does;
// copy() gives a new list of the items.
PyObject* wrpPye_bltp_icollection_contains(PyObject* self, PyObject* value);
PyObject* wrpPye_bltp_icollection_count(PyObject* self, PyObject* value);
PyObject* wrpPye_bltp_icollection_copy(PyObject* self, PyObject* unused);
// The read-only property `length`.
PyObject* wrpPye_bltp_icollection_length(PyObject* self, void* closure);
// Sequence slots: length, concatenation and repetition into new lists, membership.
Py_ssize_t wrpPye_bltp_icollection_sq_length(PyObject* self);
PyObject* wrpPye_bltp_icollection_sq_concat(PyObject* self, PyObject* other);
PyObject* wrpPye_bltp_icollection_sq_repeat(PyObject* self, Py_ssize_t count);
int wrpPye_bltp_icollection_sq_contains(PyObject* self, PyObject* value);
