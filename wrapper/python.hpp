// The one way the system includes the interpreter's headers.
#pragma once

#define PY_SSIZE_T_CLEAN
#include <Python.h>

// The build says whether the interpreter it builds for is a debug build (BREVON_PYTHON_DEBUG, from
// sys.gettotalrefcount); the headers read must agree. Reference counting, object layout and the
// reference total differ between the two ABIs, so a module built against the other pyconfig.h
// corrupts the interpreter's counts.
#if !defined(BREVON_PYTHON_DEBUG)
#error "BREVON_PYTHON_DEBUG is not set: build through brevon_core, which asks the interpreter"
#elif BREVON_PYTHON_DEBUG && !defined(Py_DEBUG)
#error "the interpreter is a debug build, but its headers were read without Py_DEBUG (a release pyconfig.h was found first)"
#elif !BREVON_PYTHON_DEBUG && defined(Py_DEBUG)
#error "the interpreter is a release build, but its headers were read with Py_DEBUG"
#endif

// Whether a destructor may release Python objects now. At interpreter exit CPython ends a daemon
// thread that waits for the lock, and the thread unwinds through the C++ frames of the call it was
// in without the lock: a destructor that may run then releases its Python objects only while this
// thread holds the lock and the interpreter is not finalizing, and otherwise leaves them to the
// ending interpreter. The lock check alone is not enough: late in finalization the interpreter
// drops the thread-state key that PyGILState_Check reads, and the check then answers yes on any
// thread.
inline bool PyShLockHeld() { return !_Py_IsFinalizing() && PyGILState_Check() != 0; }

// Py_XDECREF for destructors (see PyShLockHeld).
inline void PyShReleaseInDestructor(PyObject* object) {
    if (object != nullptr && PyShLockHeld()) Py_DECREF(object);
}

// PyBuffer_Release for destructors (see PyShLockHeld).
inline void PyShReleaseBufferInDestructor(Py_buffer* view) {
    if (PyShLockHeld()) PyBuffer_Release(view);
}
