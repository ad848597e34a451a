// A strong reference that is released when it leaves scope, so that every path of a function
// releases each intermediate object exactly once.
#pragma once

#include "python.hpp"

class OwnedRef {
public:
    OwnedRef() = default;
    explicit OwnedRef(PyObject* object) : object_(object) {}
    OwnedRef(const OwnedRef&) = delete;
    OwnedRef& operator=(const OwnedRef&) = delete;
    ~OwnedRef() { Py_XDECREF(object_); }

    PyObject* get() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }
    // Hands the reference on to the caller.
    PyObject* release() {
        PyObject* object = object_;
        object_ = nullptr;
        return object;
    }
    // Takes over a new reference (or NULL), releasing the one held before.
    void reset(PyObject* object) {
        PyObject* old = object_;
        object_ = object;
        Py_XDECREF(old);
    }

private:
    PyObject* object_ = nullptr;
};
