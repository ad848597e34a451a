#include "buffer_view.hpp"

#include <cstring>

#include "protocol_types.hpp"

namespace {

PyShlBufferView* as_view(PyObject* object) { return reinterpret_cast<PyShlBufferView*>(object); }

// A one-dimensional, C-contiguous buffer of unsigned bytes over the view's own storage, while it
// is lent. The export holds a reference to the view, so the storage outlives every export.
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

// The storage lives in the same allocation as the record (tp_itemsize 1), so it is freed with the
// object and never before: an export holds the object.
void wrpPye_tybm_dealloc(PyObject* self) { PyObject_Free(self); }

// The interop set-up gives the type its full name before readying it.
PyTypeObject g_type = [] {
    PyTypeObject type = {PyVarObject_HEAD_INIT(nullptr, 0)};
    type.tp_name = "_ShlBufferView";
    type.tp_basicsize = sizeof(PyShlBufferView);
    type.tp_itemsize = 1;
    type.tp_flags = Py_TPFLAGS_DEFAULT;
    type.tp_dealloc = wrpPye_tybm_dealloc;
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
    constexpr auto kRecord = static_cast<Py_ssize_t>(sizeof(PyShlBufferView));
    if (len > PY_SSIZE_T_MAX - kRecord) return PyErr_NoMemory();
    // Allocated without the generic allocator's zero fill: every byte of the storage is written
    // by the copy below.
    void* memory = PyObject_Malloc(static_cast<std::size_t>(kRecord + len));
    if (memory == nullptr) return PyErr_NoMemory();
    PyObject* object = reinterpret_cast<PyObject*>(
        PyObject_InitVar(static_cast<PyVarObject*>(memory), &g_type, len));
    PyShlBufferView* view = as_view(object);
    view->buf = len > 0 ? reinterpret_cast<char*>(memory) + kRecord : nullptr;
    view->len = len;
    view->readonly = readonly != 0 ? 1 : 0;
    view->lending = 1;
    view->exports = 0;
    if (len > 0) std::memcpy(view->buf, buf, static_cast<std::size_t>(len));
    return object;
}

bool fn_revoke_shlbuffer_view(PyObject* object) {
    PyShlBufferView* view = as_view(object);
    view->lending = 0;
    view->len = 0;  // the storage stays: a kept export may still read and write it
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

void fn_copy_shlbuffer_out(PyObject* object, void* target, Py_ssize_t count) {
    PyShlBufferView* view = as_view(object);
    const Py_ssize_t size = Py_SIZE(object);
    if (count > size) count = size;
    if (count > 0 && target != nullptr) {
        std::memcpy(target, view->buf, static_cast<std::size_t>(count));
    }
}
