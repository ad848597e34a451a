// The one way the system includes the interpreter's headers.
#pragma once

#define PY_SSIZE_T_CLEAN
#include <Python.h>

// Whether this thread holds the interpreter lock. At interpreter exit CPython ends a daemon thread
// that waits for the lock, and the thread unwinds through the C++ frames of the call it was in
// without the lock: a destructor that may run then releases its Python objects only when the lock
// is held, and otherwise leaves them to the ending interpreter.
inline bool PyShLockHeld() { return PyGILState_Check() != 0; }

// Py_XDECREF for destructors (see PyShLockHeld).
inline void PyShReleaseInDestructor(PyObject* object) {
    if (object != nullptr && PyShLockHeld()) Py_DECREF(object);
}

// PyBuffer_Release for destructors (see PyShLockHeld).
inline void PyShReleaseBufferInDestructor(Py_buffer* view) {
    if (PyShLockHeld()) PyBuffer_Release(view);
}
