// The checks and built-in calls that the five casting helpers share: argument counts, the type
// argument, calls of the cast built-ins with the check of what they return, and the cast failure.
#pragma once

#include "python.hpp"
#include "source_object.hpp"

// False, with TypeError "<function>() takes exactly 2 positional arguments (%i given)", unless
// exactly two arguments were given.
bool kernix_check_two_args(Py_ssize_t given, const char* function);

// How the type argument is named in the "must be a type" text: cast and as_of quote it.
enum class TypeArgWording { quoted, plain };

// False, with TypeError "Argument 'type' must be type object, not '...'" (or the unquoted form),
// when the argument is no type.
bool kernix_require_type(PyObject* argument, TypeArgWording wording);

// True for a type that carries the castable marker; false with ValueError "Argument 'type' must be
// wrapper-type, not '...' type" when it does not, or with the lookup's own error.
bool kernix_require_castable_type(PyObject* type);

// Expands the object argument of cast and as_of: true with the source filled; false with
// ValueError "Argument must be a wrapper-type object, not '...'", chained onto the expansion's own
// error when the expansion failed.
bool kernix_expand_wrapper_source(PyObject* object, PyShSourceObject* source);

// owner.<method>(argument) (no argument when it is NULL) that must give a cast result: the result,
// or NULL with the call's error or with TypeError "The <method> method is expected to return a
// 'cast' operation result , not '...'".
PyObject* kernix_call_cast_builtin(PyObject* owner, PyObject* method, PyObject* argument);

// The two fields of a cast result (the object must have passed the collector module's type test).
bool kernix_cast_succeeded(PyObject* cast_result);
PyObject* kernix_cast_item(PyObject* cast_result);  // borrowed

// Raises ValueError "Unable to cast <source> to <type name> type"; always NULL.
PyObject* kernix_raise_unable_to_cast(PyObject* source, PyObject* dst_type);
