// The object argument of the casting helpers: recognising castable types, unwrapping enumeration
// members and drawing values into the managed objects they stand for, and describing a source
// object in error texts.
#pragma once

#include "owned_ref.hpp"
#include "python.hpp"

// Whether the type (or a base) carries `_brevon_clr_castable_obj`, by ordinary attribute lookup:
// 1 with a new reference to the marker value in *marker (when marker is not null), 0 when it is
// missing (the AttributeError is cleared), -1 with any other lookup error pending.
int fn_lookup_castable_marker(PyObject* type, PyObject** marker);

// A source object after expansion: the object to cast (borrowed, or the owned object) and the
// object that the expansion made, released with the record.
struct PyShSourceObject {
    PyObject* unwrapped = nullptr;
    OwnedRef owned;
};

// 1: None or an instance of a castable type, unwrapped through `_as_uni_enum` (marker Ellipsis) or
// `_as_uni_obj` (marker True), else the object itself; 0: not a wrapper object (no error pending);
// -1: the marker lookup or the unwrapping call failed, its error pending.
int fn_try_expand_src_obj(PyObject* object, PyShSourceObject* source);

// The source as error texts name it: "None", "a '<managed type name>' .Net object" for a wrapper
// of any module whose managed type name the object host reports, else "a <Python type> object".
// A new str, or NULL with an error pending.
PyObject* fn_get_unable_cast_obj_str(PyObject* object);
