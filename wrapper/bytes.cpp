#include "bytes.hpp"

#include <cstdint>
#include <cstring>

static_assert(sizeof(Py_buffer) == 80, "managed code provides 80 bytes for one buffer view");

namespace {

// Takes a view of the object's bytes and lends it. Strides are requested (but neither writability
// nor a format, so read-only buffers such as bytes are accepted) so that an exporter with
// non-contiguous memory hands out its view and the contiguity test below can name the fault.
// A view that cannot be lent is released at once, so no failure leaves one held.
int lend_buffer(PyObject* object, Py_buffer* view, PyBytesArg* info) {
    info->held = 0;
    if (PyObject_GetBuffer(object, view, PyBUF_STRIDES) != 0) {
        PyErr_SetString(PyExc_BufferError, "can't get internal buffer");
        return 0;
    }
    const char* fault = nullptr;
    if (!PyBuffer_IsContiguous(view, 'C')) {
        fault = "buffer is not contiguous";
    } else if (view->len > INT32_MAX) {
        fault = "buffer is too long";
    }
    if (fault != nullptr) {
        PyBuffer_Release(view);
        PyErr_SetString(PyExc_BufferError, fault);
        return 0;
    }
    info->held = 1;
    info->length = static_cast<int32_t>(view->len);
    info->data = view->buf;
    return 1;
}

}  // namespace

int fn_conv_py_bytes_to_clr_bytes(PyObject* object, PyBytesArgBuilder* builder) {
    return fn_conv_py_bytes_to_clr_bytes_value(object, builder->get_view(), builder->get_info());
}

int fn_conv_py_bytes_to_clr_bytes_value(PyObject* object, Py_buffer* view, PyBytesArg* info) {
    if (object == Py_None) {
        info->length = -1;
        return 1;
    }
    if (!PyObject_CheckBuffer(object)) {
        PyErr_Format(PyExc_TypeError, "can't build byte[] from '%s'", Py_TYPE(object)->tp_name);
        return 0;
    }
    return lend_buffer(object, view, info);
}

int fn_get_sizeof_py_byffer() { return static_cast<int>(sizeof(Py_buffer)); }

void fn_create_py_byffer(Py_buffer* view) { std::memset(view, 0, sizeof(Py_buffer)); }

int fn_read_py_buffer_view(PyObject* object, Py_buffer* view, PyBytesArg* info) {
    return lend_buffer(object, view, info);
}

int fn_read_py_buffer(PyObject* object, Py_buffer* view, PyBytesArg* info) {
    return lend_buffer(object, view, info);
}

// Releasing a zero-filled or already released view does nothing (its object is null).
void fn_release_py_buffer(Py_buffer* view) { PyBuffer_Release(view); }
