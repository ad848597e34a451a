// The raw-stream table: managed code reads, writes, seeks and queries a Python file object for
// bytes (an io.RawIOBase, an io.BufferedIOBase or a brevon.fluxet.BufferStream) by calling its
// methods. Transfers lend the bytes of the managed buffer to Python through a buffer view that owns
// its copy of them (buffer_view.hpp): nothing Python keeps can reach the managed buffer.
#include "buffer_view.hpp"
#include "callback_guard.hpp"
#include "callback_support.hpp"
#include "convert_numbers.hpp"
#include "error_bridge.hpp"
#include "identifiers.hpp"
#include "protocol_callbacks.hpp"

namespace {

constexpr const char* kLengthFailed =
    "While calculating the length of the stream, an error occurred.";

// ---- Transfers ---------------------------------------------------------------------------------

enum class Transfer { failed, no_answer, done };

// stream.<method>(view) over `count` bytes at `data`: done with the count in *moved, no_answer when
// the stream answered None (a non-blocking stream with nothing to transfer), or failed with an
// error pending. A count outside 0..count is a fault of the stream, reported as the interpreter's
// buffered streams report it.
Transfer transfer(PyObject* stream, PyObject* method, void* data, int32_t count, int32_t readonly,
                  int32_t* moved) {
    if (fn_clbk_is_null(stream, "stream") || fn_clbk_negative_count(count)) return Transfer::failed;
    if (count > 0 && fn_clbk_is_null(data, "buffer")) return Transfer::failed;
    // The view lends its own copy of the bytes, and the lending ends before the callback returns:
    // Python code that kept the view, or a buffer of it, reaches only that copy, and a buffer
    // still held from it fails the transfer. A read lands in the managed buffer only once the
    // stream's count has been checked.
    PyShBufferLoan loan(data, count, readonly);
    if (loan.view() == nullptr) return Transfer::failed;
    PyObject* result = PyObject_CallMethodOneArg(stream, method, loan.view());
    if (loan.end() < 0) {
        Py_XDECREF(result);
        return Transfer::failed;
    }
    if (result == nullptr) return Transfer::failed;
    if (result == Py_None) {
        Py_DECREF(result);
        return Transfer::no_answer;
    }
    const int converted = fn_conv_py_long_to_clr_int32(result, moved);
    Py_DECREF(result);
    if (!converted) return Transfer::failed;
    if (*moved < 0 || *moved > count) {
        PyErr_Format(PyExc_OSError,
                     "raw %U() returned invalid length %d (should have been between 0 and %d)",
                     method, *moved, count);
        return Transfer::failed;
    }
    if (readonly == 0) loan.deliver(*moved);
    return Transfer::done;
}

int32_t fn_clbk_rawio_write(PyObject* stream, const uint8_t* source, int32_t count) {
    int32_t written = 0;
    // The view is read-only: Python cannot change the managed buffer through it.
    switch (
        transfer(stream, PyWrpIdRawIo_Write, const_cast<uint8_t*>(source), count, 1, &written)) {
        case Transfer::done: return written;
        case Transfer::no_answer: return 0;
        case Transfer::failed: break;
    }
    return -1;
}

int32_t fn_clbk_rawio_write_byte(PyObject* stream, int32_t value) {
    const auto byte = static_cast<uint8_t>(value & 0xFF);
    return fn_clbk_rawio_write(stream, &byte, 1);
}

int32_t fn_clbk_rawio_read(PyObject* stream, uint8_t* destination, int32_t count) {
    int32_t read = 0;
    switch (transfer(stream, PyWrpIdRawIo_ReadInto, destination, count, 0, &read)) {
        case Transfer::done: return read;
        case Transfer::no_answer: return 0;
        case Transfer::failed: break;
    }
    return -1;
}

int32_t fn_clbk_rawio_readbyte(PyObject* stream) {
    uint8_t byte = 0;
    int32_t read = 0;
    switch (transfer(stream, PyWrpIdRawIo_ReadInto, &byte, 1, 0, &read)) {
        case Transfer::done: return read == 0 ? -1 : byte;
        case Transfer::no_answer:
            PyErr_SetString(PyExc_OSError, "no bytes are available for reading");
            return -2;
        case Transfer::failed: break;
    }
    return -2;
}

// ---- Positions ---------------------------------------------------------------------------------

// A position the stream answered, as a managed 64-bit integer; -1 with an error pending. The
// result object is released. A negative position would read as a failure code, so it is refused.
int64_t position_of(PyObject* result) {
    if (result == nullptr) return -1;
    int64_t position = 0;
    const int converted = fn_conv_py_long_to_clr_int64(result, &position);
    Py_DECREF(result);
    if (!converted) return -1;
    if (position < 0) {
        PyErr_Format(PyExc_OSError, "Raw stream returned invalid position %lld",
                     static_cast<long long>(position));
        return -1;
    }
    return position;
}

// stream.seek(offset, whence): a new reference, or NULL.
PyObject* call_seek(PyObject* stream, int64_t offset, int32_t whence) {
    PyObject* offset_object = PyLong_FromLongLong(offset);
    PyObject* whence_object = offset_object != nullptr ? PyLong_FromLong(whence) : nullptr;
    PyObject* result = whence_object != nullptr
                           ? PyObject_CallMethodObjArgs(stream, PyWrpIdRawIo_Seek, offset_object,
                                                        whence_object, nullptr)
                           : nullptr;
    Py_XDECREF(offset_object);
    Py_XDECREF(whence_object);
    return result;
}

int64_t fn_clbk_rawio_seek(PyObject* stream, int64_t offset, int32_t whence) {
    if (fn_clbk_is_null(stream, "stream")) return -1;
    return position_of(call_seek(stream, offset, whence));
}

int64_t fn_clbk_rawio_tell(PyObject* stream) {
    if (fn_clbk_is_null(stream, "stream")) return -1;
    return position_of(PyObject_CallMethodNoArgs(stream, PyWrpIdRawIo_Tell));
}

// ---- Flush and close ---------------------------------------------------------------------------

int32_t fn_clbk_rawio_flush(PyObject* stream) {
    if (fn_clbk_is_null(stream, "stream")) return -1;
    PyObject* result = PyObject_CallMethodNoArgs(stream, PyWrpIdRawIo_Flush);
    if (result == nullptr) return -1;
    Py_DECREF(result);
    return 0;
}

// Closing never leaves an error of its own: a failure goes to the unraisable hook, and an error
// that was pending before is restored.
void fn_clbk_rawio_close(PyObject* stream) {
    PyObject *kept_type, *kept_value, *kept_traceback;
    PyErr_Fetch(&kept_type, &kept_value, &kept_traceback);
    if (stream != nullptr) {
        PyObject* result = PyObject_CallMethodNoArgs(stream, PyWrpIdRawIo_Close);
        if (result == nullptr) {
            PyErr_WriteUnraisable(stream);
        } else {
            Py_DECREF(result);
        }
    }
    PyErr_Restore(kept_type, kept_value, kept_traceback);
}

// ---- Capabilities and length -------------------------------------------------------------------

// A managed boolean answered by Python (only True and False convert): 1 or 0, -1 on failure. The
// result object is released.
int32_t boolean_of(PyObject* result) {
    if (result == nullptr) return -1;
    bool value = false;
    const int converted = fn_conv_py_bool_to_clr_bool(result, &value);
    Py_DECREF(result);
    return converted ? static_cast<int32_t>(value) : -1;
}

// 1 closed, 0 open, -1 when the attribute cannot be read or is not a bool.
int32_t is_closed(PyObject* stream) {
    const int32_t closed = boolean_of(PyObject_GetAttr(stream, PyWrpIdRawIo_Closed));
    if (closed < 0) {
        PyShlErr_ChainFormat(PyExc_TypeError,
                             "An error occurred while checking if the stream is closed");
    }
    return closed;
}

// readable(), writable() or seekable(); 0 for a closed stream.
int32_t capability(PyObject* stream, PyObject* method) {
    if (fn_clbk_is_null(stream, "stream")) return -1;
    const int32_t closed = is_closed(stream);
    if (closed != 0) return closed > 0 ? 0 : -1;
    return boolean_of(PyObject_CallMethodNoArgs(stream, method));
}

int32_t fn_clbk_rawio_readable(PyObject* stream) {
    return capability(stream, PyWrpIdRawIo_Readable);
}
int32_t fn_clbk_rawio_writable(PyObject* stream) {
    return capability(stream, PyWrpIdRawIo_Writable);
}
int32_t fn_clbk_rawio_seekable(PyObject* stream) {
    return capability(stream, PyWrpIdRawIo_Seekable);
}

int64_t length_failed() {
    PyShlErr_ChainFormat(PyExc_TypeError, "%s", kLengthFailed);
    return -1;
}

// The end position found by seeking there; the current position is restored with the very object
// that seek(0, 1) answered.
int64_t fn_clbk_rawio_length(PyObject* stream) {
    if (fn_clbk_is_null(stream, "stream")) return -1;
    const int32_t closed = is_closed(stream);
    if (closed != 0) return closed > 0 ? -3 : -1;
    const int32_t seekable = boolean_of(PyObject_CallMethodNoArgs(stream, PyWrpIdRawIo_Seekable));
    if (seekable < 0) return length_failed();
    if (seekable == 0) return -2;

    PyObject* current = call_seek(stream, 0, 1);
    if (current == nullptr) return length_failed();
    PyObject* end = call_seek(stream, 0, 2);
    if (end == nullptr) {
        Py_DECREF(current);
        return length_failed();
    }
    PyObject* restored = PyObject_CallMethodOneArg(stream, PyWrpIdRawIo_Seek, current);
    Py_DECREF(current);
    if (restored == nullptr) {
        Py_DECREF(end);
        return length_failed();
    }
    Py_DECREF(restored);
    const int64_t length = position_of(end);
    return length < 0 ? length_failed() : length;
}

}  // namespace

// Every entry but close, which closes whatever is pending and keeps the pending error, is guarded
// (callback_guard.hpp).
const PyRawIoCallbacks m_py_rawio_callbacks = {
    PyShGuarded<fn_clbk_rawio_write, PyShFails<-1>>,
    PyShGuarded<fn_clbk_rawio_write_byte, PyShFails<-1>>,
    PyShGuarded<fn_clbk_rawio_read, PyShFails<-1>>,
    PyShGuarded<fn_clbk_rawio_readbyte, PyShFails<-2>>,
    PyShGuarded<fn_clbk_rawio_seek, PyShFails<-1>>,
    PyShGuarded<fn_clbk_rawio_flush, PyShFails<-1>>,
    fn_clbk_rawio_close,
    PyShGuarded<fn_clbk_rawio_readable, PyShFails<-1>>,
    PyShGuarded<fn_clbk_rawio_writable, PyShFails<-1>>,
    PyShGuarded<fn_clbk_rawio_seekable, PyShFails<-1>>,
    PyShGuarded<fn_clbk_rawio_tell, PyShFails<-1>>,
    PyShGuarded<fn_clbk_rawio_length, PyShFails<-1>>,
};
