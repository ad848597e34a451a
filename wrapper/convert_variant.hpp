// Arguments that are not plain values: a Python object where the managed side expects Object, a
// parameter passed by reference and a nullable value.
#pragma once

#include "brevon_abi.hpp"
#include "python.hpp"

// The kinds of a VariantArg for a parameter of managed type Object (brevon_abi.hpp).
using PyShVariantKind = VariantKind;

using PyShElementConverter = int (*)(PyObject* object, void* target);

// A by-reference parameter: the list that carries the value in and out, the element converter and
// its target.
struct PyParamByRef {
    PyObject* list;
    PyShElementConverter converter;
    void* target;
};

// A nullable parameter: whether a value was given, the element converter and its target.
struct PyNullableArg {
    int32_t has_value;
    PyShElementConverter converter;
    void* target;
};

// Classifies the object; the pointer is the object itself, or the wrapper's handle.
int fn_conv_py_variant_to_clr_variant(PyObject* object, VariantArg* target);
// Stores a wrapper's handle without a type test.
int fn_py_unknown_to_clr_unknown(PyObject* wrapper, void** handle);
PyObject* fn_py_return_none();
int fn_conv_py_parbyref_to_clr_parbyref(PyObject* object, PyParamByRef* target);
// Appends the output value to an empty list or replaces item 0; takes the value's reference.
int fn_push_parbyref_outvalue(PyObject* list, PyObject* value);
// Writes the values of numbers passed by reference into their lists, in order; takes every
// reference. 0, or -1 with the error set: a value that could not be made (NULL) writes nothing, a
// list that refuses its value stops there (the values written before it stay).
int wrp_push_by_ref_values(PyObject* const* lists, PyObject* const* values, std::size_t count);
// Releases the handles that a call left in its release slots `from` to `count` - 1: those of the
// struct outputs passed by reference that the member did not get to wrap.
void wrp_release_pins(void* const* pins, std::size_t from, std::size_t count);

// A by-reference parameter of a call whose new values come back through slots: its list and, for
// an array, the handle of the new array with the function that wraps it (no function: the managed
// side left the new value, a Python object, in the parameter's object slot).
struct PySlotByRef {
    PyObject* list;
    void* handle;
    PyObject* (*wrap)(void* handle);
};

// The end of such a call. `objects` is the object slot array handed to the entry (one slot per
// by-reference parameter, then one for the result), `cleanup` its one-slot handle slot array;
// `result` is the converted result, NULL when an error is pending or it could not be made. Takes
// over every slot, every new array handle and `result`. With a result, the handle slot is consumed,
// each array is wrapped into its slot (None for a null array) and each slot is stored into its list
// in parameter order; the result, or NULL with the error set, where every object not yet stored is
// released (the lists stored before a failing store keep their new values). Without a result the
// handle in the handle slot and the new array handles are freed and NULL is returned.
PyObject* wrp_finish_slot_call(PyObject* result, const PySlotByRef* refs, std::size_t count,
                               PyObject** objects, void** cleanup);
int fn_conv_py_nullable_to_clr_nullable(PyObject* object, PyNullableArg* target);
