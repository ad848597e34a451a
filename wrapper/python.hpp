// The one way the system includes the interpreter's headers.
#pragma once

#define PY_SSIZE_T_CLEAN
#include <Python.h>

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
