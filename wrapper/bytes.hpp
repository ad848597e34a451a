// Byte buffers lent to managed code: the byte[] argument converters and the buffer callbacks.
#pragma once

#include "brevon_abi.hpp"
#include "python.hpp"

// Scoped owner of one byte[] argument: the interpreter's buffer view, then the view lent to managed
// code. Generated code keeps one on the stack per byte[] parameter for the managed call; the view is
// released on destruction whenever one is held, whether or not the conversion succeeded.
class PyBytesArgBuilder {
public:
    PyBytesArgBuilder() : m_view{}, m_info{0, -1, nullptr} {}
    ~PyBytesArgBuilder() {
        if (m_info.held) PyShReleaseBufferInDestructor(&m_view);
    }
    PyBytesArgBuilder(const PyBytesArgBuilder&) = delete;
    PyBytesArgBuilder& operator=(const PyBytesArgBuilder&) = delete;

    Py_buffer* get_view() { return &m_view; }
    PyBytesArg* get_info() { return &m_info; }

private:
    Py_buffer m_view;
    PyBytesArg m_info;
};

// "O&" converter of a byte[] parameter into the builder's view and info; 1, or 0 with an error.
int fn_conv_py_bytes_to_clr_bytes(PyObject* object, PyBytesArgBuilder* builder);
// None lends length -1; an object with the buffer protocol is lent as its contiguous bytes.
// 1, or 0 with TypeError or BufferError; on failure no view is left held.
int fn_conv_py_bytes_to_clr_bytes_value(PyObject* object, Py_buffer* view, PyBytesArg* info);

// The buffer callbacks of managed code, in the order of its table: the size of one buffer view,
// zero-filling the storage managed code provides for it, lending an object's bytes through it
// (fn_read_py_buffer is the same callback under its second name) and releasing it.
extern "C" {
int fn_get_sizeof_py_byffer();
void fn_create_py_byffer(Py_buffer* view);
int fn_read_py_buffer_view(PyObject* object, Py_buffer* view, PyBytesArg* info);
int fn_read_py_buffer(PyObject* object, Py_buffer* view, PyBytesArg* info);
void fn_release_py_buffer(Py_buffer* view);
}
