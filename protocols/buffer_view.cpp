#include "buffer_view.hpp"

#include "protocol_types.hpp"

namespace {

PyShlBufferView* as_view(PyObject* object) { return reinterpret_cast<PyShlBufferView*>(object); }

// A one-dimensional, C-contiguous buffer of unsigned bytes over the lent memory, while it is lent.
int wrpPye_tybm_bf_getbuffer(PyObject* self, Py_buffer* buffer, int flags) {
    PyShlBufferView* view = as_view(self);
    if (!view->lending) {
        buffer->obj = nullptr;
        PyErr_SetString(PyExc_BufferError,
                        "the memory of this buffer view was lent for a call that has returned");
        return -1;
    }
    if (PyBuffer_FillInfo(buffer, self, view->buf, view->len, view->readonly, flags) < 0) return -1;
    ++view->exports;
    return 0;
}

void wrpPye_tybm_bf_releasebuffer(PyObject* self, Py_buffer*) { --as_view(self)->exports; }

PyBufferProcs g_buffer_procs = {wrpPye_tybm_bf_getbuffer, wrpPye_tybm_bf_releasebuffer};

// The interop set-up gives the type its full name before readying it.
PyTypeObject g_type = [] {
    PyTypeObject type = {PyVarObject_HEAD_INIT(nullptr, 0)};
    type.tp_name = "_ShlBufferView";
    type.tp_basicsize = sizeof(PyShlBufferView);
    type.tp_flags = Py_TPFLAGS_DEFAULT;
    type.tp_as_buffer = &g_buffer_procs;
    return type;
}();

}  // namespace

PyTypeObject* wrpPye_shlbuffer_view_type() { return &g_type; }

PyObject* fn_create_shlbuffer_view(void* buf, Py_ssize_t len, int32_t readonly) {
    // A module without the interop submodule lends memory too; the type is then readied here.
    if ((g_type.tp_flags & Py_TPFLAGS_READY) == 0 && PyType_Ready(&g_type) < 0) return nullptr;
    // A negative length is never a size, and a null pointer holds no bytes.
    if (len < 0 || (buf == nullptr && len > 0)) {
        PyErr_Format(PyExc_SystemError, "cannot lend %zd bytes at %p", len, buf);
        return nullptr;
    }
    PyObject* object = PyType_GenericAlloc(&g_type, 0);
    if (object == nullptr) return nullptr;
    PyShlBufferView* view = as_view(object);
    view->buf = buf;
    view->len = len;
    view->readonly = readonly != 0 ? 1 : 0;
    view->lending = 1;
    view->exports = 0;
    return object;
}

bool fn_revoke_shlbuffer_view(PyObject* object) {
    PyShlBufferView* view = as_view(object);
    view->lending = 0;
    view->buf = nullptr;
    view->len = 0;
    return view->exports > 0;
}

int fn_end_shlbuffer_lending(PyObject* object) {
    if (!fn_revoke_shlbuffer_view(object)) return 0;
    if (!PyErr_Occurred()) {
        PyErr_SetString(PyExc_BufferError,
                        "a buffer of lent memory was kept after the call that lent it");
    }
    return -1;
}
