/*
 * Implements a Python type that acts as a raw binary file over a managed stream. A typical method
 * parses its arguments, refuses a closed wrapper, calls the host with the handle from clr_handle,
 * and checks for a pending Python error before it uses the answer. Byte transfers go through the
 * stream_transfer functions, which fill a bytes object or the caller's buffer. The wrapper object
 * carries a `closed` flag that close() and __exit__ set and closed_check tests. Iteration and
 * readlines are built on the line reader, so they need a seekable stream as readline does.
 */
#include "stream_wrapper.hpp"

#include <limits>

#include "argument_counts.hpp"
#include "class_protocol_builtins.hpp"
#include "error_bridge.hpp"
#include "identifiers.hpp"
#include "protocol_wrappers.hpp"
#include "stream_host.hpp"
#include "stream_transfer.hpp"

namespace {

const PyHost_ph_Stream& host() { return PyHost_ph_Stream::get_instance(); }

// The cast is unchecked: the object must already be a stream wrapper, or the `closed` field would
// be read from foreign memory.
PyShStreamObject* as_stream(PyObject* object) {
    return reinterpret_cast<PyShStreamObject*>(object);
}

// ---- Checks ------------------------------------------------------------------------------------

// True, with ValueError, once the wrapper is closed.
bool closed_check(PyObject* self) {
    if (as_stream(self)->closed == 0) return false;
    PyErr_SetString(PyExc_ValueError, "I/O operation on closed stream");
    return true;
}

// Line reading gives back what it read past the line by seeking, so it needs a seekable stream.
bool not_seekable(PyObject* self) {
    const bool seekable = host().can_seek(clr_handle(self));
    // The answer means nothing while an exception is pending, so the error is tested first. Both
    // failures return true, which lets callers join this check to the others with || and return
    // NULL.
    if (PyErr_Occurred()) {
        PyShlErr_ChainFormat(
            PyExc_TypeError,
            "the operation supported only for seekable inner streams. an exception "
            "was thrown during 'CanSeek' check");
        return true;
    }
    if (seekable) return false;
    PyErr_SetString(PyExc_TypeError,
                    "the operation supported only for seekable inner streams. the inner stream is "
                    "not seekable");
    return true;
}

// The optional size of read, readline and readlines: 0 or 1 positional argument, None meaning the
// default -1.
bool optional_size(PyObject* args, const char* name, Py_ssize_t* size) {
    *size = -1;
    if (fn_check_args_count_out_of_range(PyTuple_GET_SIZE(args), name, 0, 1)) return false;
    return fn_conv_py_optional_to_ssize_t(args, size) == 1;
}

// A position or length the managed stream answered: NULL when it raised. A negative one without
// an exception is a fault on its side, never a value.
PyObject* position_result(int64_t value, const char* entry) {
    // The host call is evaluated as an argument, so its exception is already pending here. An
    // answer of -1 from Seek with nothing pending becomes SystemError "Seek answered -1 and raised
    // no exception".
    if (PyErr_Occurred()) return nullptr;
    if (value < 0) {
        return PyErr_Format(PyExc_SystemError, "%s answered %lld and raised no exception", entry,
                            static_cast<long long>(value));
    }
    return PyLong_FromLongLong(value);
}

// Ends calls that have no value to return: a pending Python error is their only sign of failure,
// and returning None over it would break the C API's rule.
PyObject* none_result() {
    if (PyErr_Occurred()) return nullptr;
    Py_RETURN_NONE;
}

// ---- Buffers -----------------------------------------------------------------------------------

const char* type_name_or_none(PyObject* object) {
    // The type name of None is "NoneType"; the messages show "None" instead.
    return object == Py_None ? "None" : Py_TYPE(object)->tp_name;
}

// A C-contiguous buffer of an argument, released on every path.
class ArgumentBuffer {
public:
    ArgumentBuffer() = default;
    ~ArgumentBuffer() {
        // A view that was never acquired must not be released, hence the flag.
        if (held_) PyShReleaseBufferInDestructor(&view_);
    }
    // A copy would release the same view a second time.
    ArgumentBuffer(const ArgumentBuffer&) = delete;
    ArgumentBuffer& operator=(const ArgumentBuffer&) = delete;

    // false with the TypeError of the method: `refused` when the object has no such buffer,
    // `scattered` when its buffer is not C-contiguous (each formatted with the type's name).
    bool acquire(PyObject* object, bool writable, const char* refused, const char* scattered) {
        // Strides are requested so that an exporter can hand over a non-contiguous buffer at all;
        // the contiguity test below then reports it with its own message instead of the general
        // refusal.
        if (PyObject_GetBuffer(object, &view_, PyBUF_STRIDES | (writable ? PyBUF_WRITABLE : 0)) <
            0) {
            // The exporter's own error is dropped, whatever it was, and replaced by the method's
            // TypeError.
            PyErr_Clear();
            PyErr_Format(PyExc_TypeError, refused, type_name_or_none(object));
            return false;
        }
        // Set before the contiguity test, so that a scattered buffer is still released by the
        // destructor.
        held_ = true;
        if (PyBuffer_IsContiguous(&view_, 'C')) return true;
        PyErr_Format(PyExc_TypeError, scattered, type_name_or_none(object));
        return false;
    }
    char* data() const { return static_cast<char*>(view_.buf); }
    // Counted in bytes, not items: a view of three 4-byte items gives 12.
    Py_ssize_t length() const { return view_.len; }

private:
    Py_buffer view_{};
    bool held_ = false;
};

// ---- Methods -----------------------------------------------------------------------------------

PyObject* stream_close(PyObject* self, PyObject*) {
    PyShStreamObject* stream = as_stream(self);
    // Closing again returns None without another managed Close, where closed_check would raise
    // ValueError.
    if (stream->closed != 0) Py_RETURN_NONE;
    host().close(clr_handle(self));
    stream->closed = 1;  // closed even when Close raised
    return none_result();
}

PyObject* stream_flush(PyObject* self, PyObject*) {
    if (closed_check(self)) return nullptr;
    host().flush(clr_handle(self));
    return none_result();
}

// One body serves readable, seekable and writable; the member pointer picks the host query at
// compile time.
template <bool (PyHost_ph_Stream::*Can)(void*) const>
PyObject* stream_can(PyObject* self, PyObject*) {
    if (closed_check(self)) return nullptr;
    const bool can = (host().*Can)(clr_handle(self));
    if (PyErr_Occurred()) return nullptr;
    return PyBool_FromLong(can);
}

PyObject* stream_tell(PyObject* self, PyObject*) {
    if (closed_check(self)) return nullptr;
    return position_result(host().position(clr_handle(self)), "Position");
}

PyObject* stream_seek(PyObject* self, PyObject* args) {
    Py_ssize_t offset = 0;
    int whence = 0;
    if (!PyArg_ParseTuple(args, "n|i", &offset, &whence)) return nullptr;
    // The arguments are judged before the closed check, so a bad whence is reported even on a
    // closed wrapper.
    if (whence < 0 || whence > 2) {
        return PyErr_Format(PyExc_ValueError, "invalid whence (%i, should be 0, 1 or 2)", whence);
    }
    // A negative offset is refused only from the start: seek(-5) raises, while seek(-5, 1) goes to
    // the managed stream.
    if (whence == 0 && offset < 0) {
        return PyErr_Format(PyExc_ValueError, "negative seek value %zd", offset);
    }
    if (closed_check(self)) return nullptr;
    return position_result(host().seek(clr_handle(self), offset, whence), "Seek");
}

PyObject* stream_truncate(PyObject* self, PyObject* args) {
    if (fn_check_args_count_out_of_range(PyTuple_GET_SIZE(args), "truncate", 0, 1)) return nullptr;
    Py_ssize_t size = 0;
    // Tells the managed side whether a size was given. truncate() and truncate(None) send 1 with
    // size 0, truncate(0) sends 0 with size 0, so the two cases stay distinct.
    int32_t no_size = 1;
    if (PyTuple_GET_SIZE(args) == 1 && PyTuple_GET_ITEM(args, 0) != Py_None) {
        if (!fn_conv_py_obj_to_ssize_t(PyTuple_GET_ITEM(args, 0), &size)) return nullptr;
        no_size = 0;
    }
    if (closed_check(self)) return nullptr;
    return position_result(host().set_length(clr_handle(self), no_size, size), "SetLength");
}

PyObject* stream_write(PyObject* self, PyObject* object) {
    if (closed_check(self)) return nullptr;
    ArgumentBuffer buffer;
    if (!buffer.acquire(object, false, "write argument must be bytes-like object, not '%s'",
                        "write argument must be contiguous buffer, not '%s'")) {
        return nullptr;
    }
    // The buffer stays held until this function returns, so the memory remains valid through every
    // chunk.
    if (wrpPye_stream_write_all(clr_handle(self), buffer.data(), buffer.length()) < 0)
        return nullptr;
    // The write either completes or fails, so on success the full length is the count.
    return PyLong_FromSsize_t(buffer.length());
}

PyObject* stream_writelines(PyObject* self, PyObject* lines) {
    if (closed_check(self)) return nullptr;
    PyObject* iterator = PyObject_GetIter(lines);
    if (iterator == nullptr) return nullptr;
    while (PyObject* line = PyIter_Next(iterator)) {
        // Each line goes through the full write path, closed check included, so a line source that
        // closes the wrapper midway makes the next write fail. Lines already written stay written.
        PyObject* written = stream_write(self, line);
        Py_DECREF(line);
        if (written == nullptr) {
            Py_DECREF(iterator);
            return nullptr;
        }
        Py_DECREF(written);
    }
    Py_DECREF(iterator);
    // PyIter_Next returns NULL both at the end and on an error; the pending-error test in
    // none_result tells them apart.
    return none_result();
}

PyObject* stream_readline(PyObject* self, PyObject* args) {
    Py_ssize_t size;
    // The order matters: `size` is set by optional_size, and the managed CanSeek is asked only
    // once the wrapper is known to be open.
    if (!optional_size(args, "readline", &size) || closed_check(self) || not_seekable(self)) {
        return nullptr;
    }
    return wrpPye_stream_read_line(clr_handle(self), size);
}

// Lines until their total length reaches the hint (every line when the hint is 0 or less).
PyObject* read_lines(PyObject* self, Py_ssize_t hint) {
    PyObject* lines = PyList_New(0);
    if (lines == nullptr) return nullptr;
    if (hint <= 0) {
        // list.extend iterates over the wrapper itself, so the lines come from stream_tp_iter and
        // stream_tp_iternext.
        PyObject* extended = PyObject_CallMethodOneArg(lines, PyWrpIdList_Extend, self);
        if (extended == nullptr) {
            Py_DECREF(lines);
            return nullptr;
        }
        Py_DECREF(extended);
        return lines;
    }
    PyObject* iterator = PyObject_GetIter(self);
    if (iterator == nullptr) {
        Py_DECREF(lines);
        return nullptr;
    }
    Py_ssize_t total = 0;
    while (PyObject* line = PyIter_Next(iterator)) {
        // The list takes its own reference, so the line can be released right after. A failed
        // append is folded into length -1, and the loop then ends with the error pending.
        const Py_ssize_t length = PyList_Append(lines, line) < 0 ? -1 : PyObject_Length(line);
        Py_DECREF(line);
        if (length < 0) break;
        // Saturates instead of overflowing. With a hint of 10 and lines of 6, 6 and 6 bytes the
        // total goes 6, 12, and the loop stops after the second line, which is kept whole.
        total = length > PY_SSIZE_T_MAX - total ? PY_SSIZE_T_MAX : total + length;
        if (total >= hint) break;
    }
    Py_DECREF(iterator);
    // Covers a failed append, a failed length and an error from the iterator; the partial list is
    // then discarded.
    if (PyErr_Occurred()) {
        Py_DECREF(lines);
        return nullptr;
    }
    return lines;
}

PyObject* stream_readlines(PyObject* self, PyObject* args) {
    Py_ssize_t hint;
    if (!optional_size(args, "readlines", &hint) || closed_check(self) || not_seekable(self)) {
        return nullptr;
    }
    return read_lines(self, hint);
}

PyObject* stream_readinto(PyObject* self, PyObject* object) {
    if (closed_check(self)) return nullptr;
    ArgumentBuffer buffer;
    if (!buffer.acquire(object, true,
                        "readinto argument must be read-write bytes-like object, not '%s'",
                        "readinto argument must be read-write contiguous buffer, not '%s'")) {
        return nullptr;
    }
    // The count may be less than the buffer's length, because the transfer stops at the first
    // short chunk.
    const Py_ssize_t read =
        wrpPye_stream_read_into(clr_handle(self), buffer.data(), buffer.length());
    return read < 0 ? nullptr : PyLong_FromSsize_t(read);
}

PyObject* stream_read(PyObject* self, PyObject* args) {
    Py_ssize_t size;
    if (!optional_size(args, "read", &size) || closed_check(self)) return nullptr;
    void* handle = clr_handle(self);
    if (size < 0) return wrpPye_stream_read_bulk(handle, -1);
    // One managed Read carries at most 2147483647 bytes, so read(2147483648) takes the chunked
    // reader, which continues until the limit or the end. Smaller sizes make a single Read and may
    // return fewer bytes than asked.
    if (size > std::numeric_limits<int32_t>::max()) return wrpPye_stream_read_bulk(handle, size);
    return wrpPye_stream_read_once(handle, size);
}

PyObject* stream_readall(PyObject* self, PyObject*) {
    if (closed_check(self)) return nullptr;
    return wrpPye_stream_read_bulk(clr_handle(self), -1);
}

PyObject* stream_fileno(PyObject*, PyObject*) {
    PyErr_SetString(PyExc_ValueError, "fileno method is not supported");
    return nullptr;
}

PyObject* stream_isatty(PyObject* self, PyObject*) {
    if (closed_check(self)) return nullptr;
    Py_RETURN_FALSE;
}

PyObject* stream_enter(PyObject* self, PyObject*) { return Py_NewRef(self); }

// Disposes the managed object as the disposable wrapper does; the wrapper is closed whatever the
// outcome.
PyObject* stream_exit(PyObject* self, PyObject* args) {
    PyObject* result = wrpPye_bltp_idisposable_exit(self, args);
    // A plain field store, so an error left pending by the exit call reaches the caller untouched
    // along with its NULL result.
    as_stream(self)->closed = 1;
    return result;
}

// ---- Built-ins (the class kinds' family) -------------------------------------------------------

PyObject* stream_type_of(PyObject*, PyObject*) { return wrp_protocol_type_of(kStreamInfo); }
PyObject* stream_cast_to(PyObject*, PyObject* object) {
    return wrp_protocol_cast_to(kStreamInfo, object);
}
PyObject* stream_cast_from(PyObject*, PyObject*) { return wrp_protocol_cast_from(); }
PyObject* stream_is_assignable(PyObject*, PyObject* object) {
    return wrp_class_protocol_is_assignable(kStreamInfo, object);
}
// The entry index is passed separately because kStreamInfo does not list it.
PyObject* stream_reinterpret_obj(PyObject*, PyObject* object) {
    return wrp_class_protocol_reinterpret(kStreamInfo, stream_host::kReInterpretObj, object);
}
PyObject* stream_cast_as(PyObject*, PyObject* object) {
    return wrp_protocol_cast_as(kStreamInfo, object);
}

// Each flag must match how its function reads the second argument: a tuple for METH_VARARGS, the
// object itself for METH_O, NULL for METH_NOARGS. The null entry ends the table.
PyMethodDef g_methods[] = {
    {"close", stream_close, METH_NOARGS, nullptr},
    {"flush", stream_flush, METH_NOARGS, nullptr},
    {"readable", stream_can<&PyHost_ph_Stream::can_read>, METH_NOARGS, nullptr},
    {"seekable", stream_can<&PyHost_ph_Stream::can_seek>, METH_NOARGS, nullptr},
    {"writable", stream_can<&PyHost_ph_Stream::can_write>, METH_NOARGS, nullptr},
    {"tell", stream_tell, METH_NOARGS, nullptr},
    {"seek", stream_seek, METH_VARARGS, nullptr},
    {"truncate", stream_truncate, METH_VARARGS, nullptr},
    {"write", stream_write, METH_O, nullptr},
    {"writelines", stream_writelines, METH_O, nullptr},
    {"readline", stream_readline, METH_VARARGS, nullptr},
    {"readlines", stream_readlines, METH_VARARGS, nullptr},
    {"readinto", stream_readinto, METH_O, nullptr},
    {"read", stream_read, METH_VARARGS, nullptr},
    {"readall", stream_readall, METH_NOARGS, nullptr},
    {"fileno", stream_fileno, METH_NOARGS, nullptr},
    {"isatty", stream_isatty, METH_NOARGS, nullptr},
    {"get_type", wrapClrObject_get_type, METH_NOARGS, nullptr},
    {"__enter__", stream_enter, METH_NOARGS, nullptr},
    {"__exit__", stream_exit, METH_VARARGS, nullptr},
    {"_type_of", stream_type_of, METH_NOARGS | METH_STATIC, nullptr},
    {"_cast_to", stream_cast_to, METH_O | METH_STATIC, nullptr},
    {"_cast_from", stream_cast_from, METH_O, nullptr},
    {"_is_assignable", stream_is_assignable, METH_O | METH_STATIC, nullptr},
    {"_reinterpret_obj", stream_reinterpret_obj, METH_O | METH_STATIC, nullptr},
    {"_cast_as", stream_cast_as, METH_O | METH_STATIC, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

// Readable on a closed wrapper too, since it only looks at the flag; with no setter in the table,
// Python code cannot assign it.
PyObject* stream_get_closed(PyObject* self, void*) {
    return PyBool_FromLong(as_stream(self)->closed);
}

PyGetSetDef g_getset[] = {
    {"closed", stream_get_closed, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

// ---- Slots -------------------------------------------------------------------------------------

PyObject* stream_tp_new(PyTypeObject* type, PyObject*, PyObject*) {
    PyObject* object = wrp_tp_new(type, wrpPye_stream_host_state());
    // Runs only when the object was created, as the field belongs to its memory.
    if (object != nullptr) wrpPye_init_fields_stream(object);
    return object;
}

// The wrapper is its own iterator, so all loops over it share the managed stream's position.
PyObject* stream_tp_iter(PyObject* self) {
    if (closed_check(self) || not_seekable(self)) return nullptr;
    return Py_NewRef(self);
}

// The next line; an empty one ends the iteration. No closed check of its own: an iterator taken
// before close() reaches the managed stream.
PyObject* stream_tp_iternext(PyObject* self) {
    // A blank line still holds its newline and has size 1, so only the end of the stream gives
    // size 0. NULL without an error then tells Python that the iteration is over.
    PyObject* line = wrpPye_stream_read_line(clr_handle(self), -1);
    if (line == nullptr || PyBytes_GET_SIZE(line) > 0) return line;
    Py_DECREF(line);
    return nullptr;
}

PyTypeObject g_type = [] {
    PyTypeObject type = wrp_protocol_type_object(
        "_StreamWrapper", stream_tp_new, PyShProtocolType<kStreamInfo>::tp_richcompare, g_methods);
    // Must cover the whole stream object; with a smaller size the `closed` field would lie outside
    // the allocated memory.
    type.tp_basicsize = sizeof(PyShStreamObject);
    type.tp_iter = stream_tp_iter;
    type.tp_iternext = stream_tp_iternext;
    type.tp_getset = g_getset;
    return type;
}();

}  // namespace

PyTypeObject* wrpPye_stream_wrapper_type() { return &g_type; }

// New wrappers start open.
void wrpPye_init_fields_stream(PyObject* object) { as_stream(object)->closed = 0; }
