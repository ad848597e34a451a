// The overload loop of constructors and methods with several forms, and the cheap look at the
// arguments that lets a generated group pass over a form whose positional arguments cannot convert
// without raising (and formatting) an error that nobody reads.
//
// A generated form lists, per parameter, the classes of argument its converter may accept, judged
// by the argument's exact type alone. A form is passed over only when that look is certain: the
// arguments are positional, and either there are too many, or one of them is refused (its class is
// not in the parameter's set) and every argument before it is of a class whose conversion runs no
// code (the builtin classes below, short of the one-time import of a standard module whose type a
// converter tests against; any other object may run Python or managed code in its converter, so it
// ends the look and the form is run). The errors of passed-over forms are made by running those
// forms only when no form of the group matches, so the texts stay the converters'.
#pragma once

#include <cstddef>
#include <cstdint>

#include "python.hpp"

// One overload of a constructor or method: parses the arguments and, when they convert, calls the
// managed entry. Answers 0 when the parse failed (its error pending), 1 when it made the call (the
// result, or NULL with the call's error pending, in *result).
using PyShOverloadFn = int (*)(PyObject* self, PyObject* args, PyObject* kwargs, PyObject** result);

// The arguments of one call, seen by every form of its group: the positional arguments as a
// vector, and the keywords either as the names after them (a vectorcall) or as a dictionary (a
// call through a tuple). The tuple and dictionary of the keyword-aware parser are made from a
// vectorcall only when a form asks for them, once per call, and released with the object.
class PyShCallArgs {
public:
    // A vectorcall: `count` positional items, then one per name of `kwnames` (NULL: none).
    PyShCallArgs(PyObject* const* items, Py_ssize_t count, PyObject* kwnames)
        : items_(items), count_(count), kwnames_(kwnames) {}
    // A call through a tuple and a dictionary (NULL: none), both borrowed.
    PyShCallArgs(PyObject* args, PyObject* kwargs)
        : items_(&PyTuple_GET_ITEM(args, 0)), count_(PyTuple_GET_SIZE(args)), args_(args),
          kwargs_(kwargs) {}
    PyShCallArgs(const PyShCallArgs&) = delete;
    PyShCallArgs& operator=(const PyShCallArgs&) = delete;
    ~PyShCallArgs() {
        if (owned_) {
            PyShReleaseInDestructor(args_);
            PyShReleaseInDestructor(kwargs_);
        }
    }

    Py_ssize_t positional() const { return count_; }
    PyObject* item(Py_ssize_t k) const { return items_[k]; }
    bool has_keywords() const {
        if (kwnames_ != nullptr) return PyTuple_GET_SIZE(kwnames_) != 0;
        return kwargs_ != nullptr && PyDict_GET_SIZE(kwargs_) != 0;
    }
    // Whether the call passes exactly `count` positional arguments and no keywords, so that its
    // converters may run on the items directly.
    bool positional_only(Py_ssize_t count) const { return count_ == count && !has_keywords(); }
    // The positional tuple and the keyword dictionary (NULL when the call has none), borrowed
    // from this object; false with the error pending when they cannot be made.
    bool as_tuple(PyObject** args, PyObject** kwargs);

private:
    PyObject* const* items_;
    Py_ssize_t count_;
    PyObject* kwnames_ = nullptr;
    PyObject* args_ = nullptr;
    PyObject* kwargs_ = nullptr;
    bool owned_ = false;  // args_ and kwargs_ were made here
};

// A form of a generated group: like PyShOverloadFn, over the call's shared view.
using PyShFormFn = int (*)(PyObject* self, PyShCallArgs& call, PyObject** result);

// The classes of argument, one bit each, told apart by the exact type of the object.
enum PyShArgClass : uint8_t {
    kArgNone = 1 << 0,
    kArgBool = 1 << 1,
    kArgInt = 1 << 2,    // exactly int
    kArgFloat = 1 << 3,  // exactly float
    kArgStr = 1 << 4,    // exactly str
    kArgBytes = 1 << 5,  // exactly bytes
    kArgOther = 1 << 6,  // anything else, subclasses of the above included
};

// What each kind of converter may accept. A class outside the set is refused by the converter
// without running any code; kArgOther is in a set unless the converter refuses every other object.
inline constexpr uint8_t kAcceptsAnything = 0x7F;  // the variant (object) converter
inline constexpr uint8_t kAcceptsBool = kArgBool;  // exactly True or False
// Integers, floats and decimals (not bool): int, float, their subclasses, decimal objects.
inline constexpr uint8_t kAcceptsNumber = kArgInt | kArgFloat | kArgOther;
inline constexpr uint8_t kAcceptsStrOrNone = kArgNone | kArgStr | kArgOther;  // String
inline constexpr uint8_t kAcceptsStr = kArgStr | kArgOther;                    // Char
inline constexpr uint8_t kAcceptsBytesOrNone = kArgNone | kArgBytes | kArgOther;
// Classes, interfaces and the interim and object converters: None or a wrapper.
inline constexpr uint8_t kAcceptsWrapperOrNone = kArgNone | kArgOther;
// Structs, Guid, the date and time kinds, lists passed by reference: no builtin class at all.
inline constexpr uint8_t kAcceptsOtherObjects = kArgOther;

// A generated form: its function and what its parameters accept (`parameters` entries), or
// parameters -1 when some parameter has no such set (the form is always run).
struct PyShOverloadForm {
    PyShFormFn parse_and_call;
    Py_ssize_t parameters;
    const uint8_t* accepts;
};

// Tries the forms in order; the first whose arguments convert decides (1, its result in *result).
// When none does: 0 with TypeError pending, whose single argument is the list of the forms'
// messages in form order (a single form keeps its own error). The PyShOverloadForm variants pass
// over the forms that cannot match and run them only to make the list (should one convert then,
// it is called and a RuntimeWarning reports the too narrow set).
int wrp_try_overloads(const PyShOverloadFn* overloads, std::size_t count, PyObject* self,
                      PyObject* args, PyObject* kwargs, PyObject** result);
int wrp_try_overloads(const PyShOverloadForm* forms, std::size_t count, PyObject* self,
                      PyShCallArgs& call, PyObject** result);
// The same as a call: the result, or NULL with the error. The vector form is the body of a
// METH_FASTCALL | METH_KEYWORDS method.
PyObject* wrp_call_overloads(const PyShOverloadFn* overloads, std::size_t count, PyObject* self,
                             PyObject* args, PyObject* kwargs);
PyObject* wrp_call_overloads(const PyShOverloadForm* forms, std::size_t count, PyObject* self,
                             PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames);
// The tp_init form: 0, or -1 with an error.
int wrp_init_overloads(const PyShOverloadForm* forms, std::size_t count, PyObject* self,
                       PyObject* args, PyObject* kwargs);

// Whether a call passes exactly `count` positional arguments and no keywords, so that its
// converters may run on the arguments directly.
inline bool wrp_positional_only(PyObject* args, PyObject* kwargs, Py_ssize_t count) {
    return (kwargs == nullptr || PyDict_GET_SIZE(kwargs) == 0) && PyTuple_GET_SIZE(args) == count;
}

// The empty argument tuple, for a method without parameters called with none.
PyObject* wrp_no_args();
