// What the protocol wrappers export to the rest of a hosting module: the argument converters of
// generated methods whose managed parameter has a protocol's interface type ("O&" form: 1, or 0
// with an error), the validity queries that other types' states build on (true, with the binding
// message copied out, when the queried host failed), and the slots other wrappers reuse.
#pragma once

#include <string>

#include "brevon_abi.hpp"
#include "python.hpp"

int wrpPye_conv_py_to_clr_idisposable(PyObject* object, VariantArg* target);
int wrpPye_conv_py_to_clr_iter(PyObject* object, VariantArg* target);
int wrpPye_conv_py_to_clr_iterable(PyObject* object, VariantArg* target);
// The collection kinds: a wrapper's handle, or a Python object lent as itself (kind 2: a list, or
// for collections any object with a length and iteration; kind 3: another sequence with a length).
int wrpPye_conv_py_to_clr_icollection(PyObject* object, VariantArg* target);
int wrpPye_conv_py_to_clr_ilist(PyObject* object, VariantArg* target);
int wrpPye_conv_py_to_clr_array(PyObject* object, VariantArg* target);
int wrpPye_conv_py_to_clr_arrlist(PyObject* object, VariantArg* target);
int wrpPye_conv_py_to_clr_colbase(PyObject* object, VariantArg* target);
int wrpPye_conv_py_to_clr_rocolbase(PyObject* object, VariantArg* target);

// The own validity of the disposable, enumerator and enumerable hosts.
bool wrpPye_is_not_valid_idisposable(std::string* message);
bool wrpPye_is_not_valid_iter(std::string* message);
bool wrpPye_is_not_valid_iterable(std::string* message);
// The own validity of the collection and list hosts; the whole states of the array, array-list
// and collection-base wrappers (their own host, then the hosts they build on).
bool wrpPye_is_not_valid_icollection(std::string* message);
bool wrpPye_is_not_valid_ilist(std::string* message);
bool wrpPye_is_not_valid_array(std::string* message);
bool wrpPye_is_not_valid_arrlist(std::string* message);
bool wrpPye_is_not_valid_colbase(std::string* message);
bool wrpPye_is_not_valid_rocolbase(std::string* message);

// __enter__ of _IDisposableWrapper and of the generated disposable classes: the object itself.
PyObject* wrpPye_bltp_idisposable_enter(PyObject* self, PyObject* unused);
// __exit__ of _IDisposableWrapper, of the stream wrapper and of the generated disposable classes:
// disposes the managed object; None.
PyObject* wrpPye_bltp_idisposable_exit(PyObject* self, PyObject* args);
// The iteration slot of _IterableWrapper and of the collection, list and array wrappers: a new
// enumerator wrapper from the enumerable host's GetEnumerator.
PyObject* wrpPye_bltp_iterable_iter(PyObject* self);

// The collection protocol that a generated class implementing the managed collection interface
// takes as its own (_IColWrapper's, through the collection host with the class's handle): the
// length slot (also the mapping length), concatenation and repetition into new lists, membership,
// the read-only property `length` and the methods contains(), count() and copy().
Py_ssize_t wrpPye_bltp_icollection_length(PyObject* self);
PyObject* wrpPye_bltp_icollection_concat(PyObject* self, PyObject* other);
PyObject* wrpPye_bltp_icollection_repeat(PyObject* self, Py_ssize_t count);
int wrpPye_bltp_icollection_sq_contains(PyObject* self, PyObject* value);
PyObject* wrpPye_bltp_icollection_get_length(PyObject* self, void* closure);
PyObject* wrpPye_bltp_icollection_contains(PyObject* self, PyObject* value);
PyObject* wrpPye_bltp_icollection_count(PyObject* self, PyObject* value);
PyObject* wrpPye_bltp_icollection_copy(PyObject* self, PyObject* unused);
