// The one rule of the callbacks a module hands to the managed side in its callback tables (the
// value, protocol and generic tables): a callback entered while a Python error is pending calls
// nothing in the interpreter and answers its failure at once, leaving that error as it is. What it
// takes over (an item, a managed handle) it still releases, as it would on any other failure.
//
// The managed side may go on after a callback failed (a GUID read answers nothing, say); the
// interpreter must not be entered then (a debug interpreter stops at a call made with an error
// set), and the error that is pending is the one to report: the next callback fails with it, so
// that the managed call ends with the first failure's error. Every entry of those tables is the
// guarded form of its callback (PyShGuarded below), so this is the only place the rule lives; the
// callbacks themselves need not look.
//
// Not guarded, by their nature: the error bridge's two callbacks (their work is the pending error),
// the string and bytes builders (they make the texts of a managed exception, which replaces a
// pending error), the object API and the lock callbacks, and the entries that only give back or
// store what they were given (a buffer view's release, a stream's close, which keeps a pending
// error, a fast list's store).
#pragma once

#include <cstddef>
#include <tuple>
#include <type_traits>

#include "clr_object.hpp"  // fn_free_clr_handle
#include "python.hpp"

// How a guarded callback answers when it is entered with an error pending: its failure value ...
template <auto Value>
struct PyShFails {
    template <class... Args>
    static auto answer(Args...) { return Value; }
};

// ... after giving back what it takes over in argument `Arg` through `Release` ...
template <auto Value, std::size_t Arg, auto Release>
struct PyShFailsReleasing {
    template <class... Args>
    static auto answer(Args... args) {
        Release(std::get<Arg>(std::tie(args...)));
        return Value;
    }
};

inline void pysh_release_item(PyObject* item) { Py_XDECREF(item); }
inline void pysh_release_handle(void* handle) {
    if (handle != nullptr) fn_free_clr_handle(handle);
}

// ... such as a Python object (a new reference) or a managed handle.
template <auto Value, std::size_t Item>
using PyShFailsReleasingItem = PyShFailsReleasing<Value, Item, pysh_release_item>;
template <auto Value, std::size_t Handle>
using PyShFailsReleasingHandle = PyShFailsReleasing<Value, Handle, pysh_release_handle>;

// ... or as a function of its own answers, with the callback's arguments.
template <auto Answer>
struct PyShFailsAs {
    template <class... Args>
    static auto answer(Args... args) { return Answer(args...); }
};

// A callback that answers nothing does nothing.
struct PyShFailsQuietly {
    template <class... Args>
    static void answer(Args...) {}
};

template <auto Callback, class Failure>
struct PyShGuard;

template <class Result, class... Args, Result (*Callback)(Args...), class Failure>
struct PyShGuard<Callback, Failure> {
    static Result call(Args... args) {
        if (PyErr_Occurred() != nullptr) [[unlikely]] {
            if constexpr (std::is_void_v<Result>) {
                Failure::answer(args...);
                return;
            } else {
                return static_cast<Result>(Failure::answer(args...));
            }
        }
        return Callback(args...);
    }
};

// The table entry of a callback: PyShGuarded<fn_read_py_string, PyShFails<0>>.
template <auto Callback, class Failure>
inline constexpr auto PyShGuarded = &PyShGuard<Callback, Failure>::call;
