#include "buffer_stream.hpp"

#include <cstring>

#include "argument_counts.hpp"

namespace {

PyShlBufferStreamObject* as_stream(PyObject* object) {
    return reinterpret_cast<PyShlBufferStreamObject*>(object);
}

// Releases the view if one is held and leaves an empty stream behind (length and position 0), so
// that no later operation can reach memory the stream no longer pins.
void release_view(PyShlBufferStreamObject* stream) {
    if (stream->has_view) {
        stream->has_view = 0;
        PyBuffer_Release(&stream->view);
    }
    stream->view = Py_buffer{};
    stream->position = 0;
}

Py_ssize_t remaining(const PyShlBufferStreamObject* stream) {
    return stream->view.len - stream->position;
}

char* at_position(const PyShlBufferStreamObject* stream) {
    return static_cast<char*>(stream->view.buf) + stream->position;
}

// The name in "not '%s'" texts: "None" for None, else the type's name.
const char* argument_type_name(PyObject* object) {
    return object == Py_None ? "None" : Py_TYPE(object)->tp_name;
}

// The beginnings of the TypeError texts of a buffer argument that is refused or not contiguous.
struct BufferArgumentTexts {
    const char* refused;
    const char* not_contiguous;
};

constexpr BufferArgumentTexts kConstructorTexts = {
    "BufferStream() argument must be read-write bytes-like object",
    "BufferStream() argument must be read-write contiguous buffer",
};
constexpr BufferArgumentTexts kReadIntoTexts = {
    "readinto argument must be read-write bytes-like object",
    "readinto argument must be read-write contiguous buffer",
};
constexpr BufferArgumentTexts kWriteTexts = {
    "write argument must be bytes-like object",
    "write argument must be contiguous buffer",
};

// A C-contiguous view of the object (writable when asked). The view is requested with strides, so
// that a non-contiguous exporter answers and is told apart from one that refuses. False, with the
// view released and TypeError set, on failure.
bool acquire_contiguous_view(PyObject* object, Py_buffer* view, bool writable,
                             const BufferArgumentTexts& texts) {
    if (PyObject_GetBuffer(object, view, PyBUF_STRIDES | (writable ? PyBUF_WRITABLE : 0)) < 0) {
        PyErr_Clear();
        PyErr_Format(PyExc_TypeError, "%s, not '%s'", texts.refused, argument_type_name(object));
        return false;
    }
    if (!PyBuffer_IsContiguous(view, 'C')) {
        PyBuffer_Release(view);
        PyErr_Format(PyExc_TypeError, "%s, not '%s'", texts.not_contiguous,
                     argument_type_name(object));
        return false;
    }
    return true;
}

bool check_open(const PyShlBufferStreamObject* stream) {
    if (!stream->closed) return true;
    PyErr_SetString(PyExc_ValueError, "I/O operation on closed stream");
    return false;
}

bool check_readable(const PyShlBufferStreamObject* stream) {
    if (!check_open(stream)) return false;
    if (stream->readable) return true;
    PyErr_SetString(PyExc_ValueError, "Stream does not support reading");
    return false;
}

bool check_writable(const PyShlBufferStreamObject* stream) {
    if (!check_open(stream)) return false;
    if (stream->writable) return true;
    PyErr_SetString(PyExc_ValueError, "Stream does not support writing");
    return false;
}

// The next count bytes (count <= remaining) as bytes; the position moves past them.
PyObject* take_bytes(PyShlBufferStreamObject* stream, Py_ssize_t count) {
    PyObject* bytes = PyBytes_FromStringAndSize(at_position(stream), count);
    if (bytes != nullptr) stream->position += count;
    return bytes;
}

// One line: up to and including the first newline before the limit (position + size when
// 0 <= size < remaining, else the end of the stream).
PyObject* take_line(PyShlBufferStreamObject* stream, Py_ssize_t size) {
    const Py_ssize_t available = remaining(stream);
    const Py_ssize_t span = size >= 0 && size < available ? size : available;
    const char* start = at_position(stream);
    const void* newline = span > 0 ? std::memchr(start, '\n', static_cast<std::size_t>(span)) : nullptr;
    const Py_ssize_t length =
        newline != nullptr ? static_cast<const char*>(newline) - start + 1 : span;
    return take_bytes(stream, length);
}

// One step of the iteration: the checks of every read, then a line; an empty line ends it.
PyObject* next_line(PyShlBufferStreamObject* stream) {
    if (!check_readable(stream)) return nullptr;
    return take_line(stream, -1);
}

// The optional size argument of read, readline and readlines: -1 without one or for None.
bool parse_optional_size(PyObject* args, const char* name, Py_ssize_t* size) {
    const Py_ssize_t given = PyTuple_GET_SIZE(args);
    if (fn_check_args_count_out_of_range(given, name, 0, 1)) return false;
    *size = -1;
    return given == 0 || fn_conv_py_optional_to_ssize_t(args, size);
}

// Mode text: 'r' and 'w', each at most once, at least one of them.
bool parse_mode(PyObject* mode, bool* readable, bool* writable) {
    if (!PyUnicode_Check(mode)) {
        PyErr_Format(PyExc_TypeError, "BufferStream() argument 'mode' must be str, not '%s'",
                     Py_TYPE(mode)->tp_name);
        return false;
    }
    Py_ssize_t size = 0;
    const char* text = PyUnicode_AsUTF8AndSize(mode, &size);
    if (text == nullptr) return false;
    if (static_cast<Py_ssize_t>(std::strlen(text)) != size) {
        PyErr_SetString(PyExc_ValueError, "embedded null character");
        return false;
    }
    bool valid = true;
    for (const char* letter = text; *letter != '\0' && valid; ++letter) {
        bool* flag = *letter == 'r' ? readable : *letter == 'w' ? writable : nullptr;
        valid = flag != nullptr && !*flag;
        if (valid) *flag = true;
    }
    if (!valid || !(*readable || *writable)) {
        PyErr_Format(PyExc_ValueError, "invalid mode: '%.200s'", text);
        return false;
    }
    return true;
}

// BufferStream(buffer[, mode]); keyword arguments are ignored. A second call releases what the
// stream held first, so a failed call leaves an empty stream that supports neither direction.
int stream_init(PyObject* self, PyObject* args, PyObject*) {
    PyShlBufferStreamObject* stream = as_stream(self);
    release_view(stream);
    stream->closed = 0;
    stream->readable = 0;
    stream->writable = 0;

    const Py_ssize_t given = PyTuple_GET_SIZE(args);
    if (fn_check_args_count_out_of_range(given, "BufferStream", 1, 2)) return -1;
    bool readable = false, writable = false;
    PyObject* mode = given == 2 ? PyTuple_GET_ITEM(args, 1) : Py_None;
    if (mode == Py_None) {
        readable = true;
    } else if (!parse_mode(mode, &readable, &writable)) {
        return -1;
    }
    Py_buffer view;
    if (!acquire_contiguous_view(PyTuple_GET_ITEM(args, 0), &view, writable, kConstructorTexts)) {
        return -1;
    }
    stream->view = view;
    stream->has_view = 1;
    stream->readable = readable;
    stream->writable = writable;
    return 0;
}

void stream_dealloc(PyObject* self) {
    release_view(as_stream(self));
    Py_TYPE(self)->tp_free(self);
}

PyObject* stream_readable(PyObject* self, PyObject*) {
    if (!check_open(as_stream(self))) return nullptr;
    return PyBool_FromLong(as_stream(self)->readable);
}

PyObject* stream_writable(PyObject* self, PyObject*) {
    if (!check_open(as_stream(self))) return nullptr;
    return PyBool_FromLong(as_stream(self)->writable);
}

PyObject* stream_seekable(PyObject* self, PyObject*) {
    if (!check_open(as_stream(self))) return nullptr;
    Py_RETURN_TRUE;
}

PyObject* stream_isatty(PyObject* self, PyObject*) {
    if (!check_open(as_stream(self))) return nullptr;
    Py_RETURN_FALSE;
}

PyObject* stream_fileno(PyObject*, PyObject*) {
    PyErr_SetString(PyExc_ValueError, "fileno method is not supported");
    return nullptr;
}

PyObject* stream_truncate(PyObject*, PyObject*) {
    PyErr_SetString(PyExc_ValueError, "truncate method is not supported");
    return nullptr;
}

PyObject* stream_read(PyObject* self, PyObject* args) {
    PyShlBufferStreamObject* stream = as_stream(self);
    Py_ssize_t size;
    if (!check_readable(stream) || !parse_optional_size(args, "read", &size)) return nullptr;
    const Py_ssize_t available = remaining(stream);
    return take_bytes(stream, size < 0 || size > available ? available : size);
}

PyObject* stream_readall(PyObject* self, PyObject*) {
    PyShlBufferStreamObject* stream = as_stream(self);
    if (!check_readable(stream)) return nullptr;
    return take_bytes(stream, remaining(stream));
}

PyObject* stream_readline(PyObject* self, PyObject* args) {
    PyShlBufferStreamObject* stream = as_stream(self);
    Py_ssize_t size;
    if (!check_readable(stream) || !parse_optional_size(args, "readline", &size)) return nullptr;
    return take_line(stream, size);
}

// Lines up to the end, or, for a positive hint, until the line that makes the total exceed it
// (that line included).
PyObject* stream_readlines(PyObject* self, PyObject* args) {
    PyShlBufferStreamObject* stream = as_stream(self);
    Py_ssize_t hint;
    if (!check_readable(stream) || !parse_optional_size(args, "readlines", &hint)) return nullptr;
    PyObject* lines = PyList_New(0);
    if (lines == nullptr) return nullptr;
    Py_ssize_t total = 0;
    for (;;) {
        PyObject* line = next_line(stream);
        if (line == nullptr) {
            Py_DECREF(lines);
            return nullptr;
        }
        const Py_ssize_t length = PyBytes_GET_SIZE(line);
        const int appended = length == 0 ? 0 : PyList_Append(lines, line);
        Py_DECREF(line);
        if (appended < 0) {
            Py_DECREF(lines);
            return nullptr;
        }
        if (length == 0 || (hint > 0 && hint - total < length)) break;
        total += length;
    }
    return lines;
}

PyObject* stream_readinto(PyObject* self, PyObject* target) {
    PyShlBufferStreamObject* stream = as_stream(self);
    if (!check_readable(stream)) return nullptr;
    Py_buffer view;
    if (!acquire_contiguous_view(target, &view, true, kReadIntoTexts)) return nullptr;
    const Py_ssize_t available = remaining(stream);
    const Py_ssize_t count = view.len < available ? view.len : available;
    if (count > 0) std::memmove(view.buf, at_position(stream), static_cast<std::size_t>(count));
    stream->position += count;
    PyBuffer_Release(&view);
    return PyLong_FromSsize_t(count);
}

// Copies as much of the source as fits before the end; the count, or -1 with an error.
Py_ssize_t write_from(PyShlBufferStreamObject* stream, PyObject* source) {
    if (!check_writable(stream)) return -1;
    Py_buffer view;
    if (!acquire_contiguous_view(source, &view, false, kWriteTexts)) return -1;
    const Py_ssize_t available = remaining(stream);
    const Py_ssize_t count = view.len < available ? view.len : available;
    if (count > 0) std::memmove(at_position(stream), view.buf, static_cast<std::size_t>(count));
    stream->position += count;
    PyBuffer_Release(&view);
    return count;
}

PyObject* stream_write(PyObject* self, PyObject* source) {
    const Py_ssize_t count = write_from(as_stream(self), source);
    return count < 0 ? nullptr : PyLong_FromSsize_t(count);
}

// Writes each item as write() does (with its checks, since the iteration may run any code) and
// stops at the first failure.
PyObject* stream_writelines(PyObject* self, PyObject* lines) {
    PyShlBufferStreamObject* stream = as_stream(self);
    if (!check_writable(stream)) return nullptr;
    PyObject* iterator = PyObject_GetIter(lines);
    if (iterator == nullptr) return nullptr;
    while (PyObject* item = PyIter_Next(iterator)) {
        const Py_ssize_t count = write_from(stream, item);
        Py_DECREF(item);
        if (count < 0) {
            Py_DECREF(iterator);
            return nullptr;
        }
    }
    Py_DECREF(iterator);
    if (PyErr_Occurred()) return nullptr;
    Py_RETURN_NONE;
}

PyObject* stream_flush(PyObject* self, PyObject*) {
    if (!check_writable(as_stream(self))) return nullptr;
    Py_RETURN_NONE;
}

PyObject* stream_seek(PyObject* self, PyObject* args) {
    PyShlBufferStreamObject* stream = as_stream(self);
    Py_ssize_t offset;
    int whence = 0;
    if (!PyArg_ParseTuple(args, "n|i", &offset, &whence)) return nullptr;
    if (whence < 0 || whence > 2) {
        PyErr_Format(PyExc_ValueError, "invalid whence (%i, should be 0, 1 or 2)", whence);
        return nullptr;
    }
    if (!check_open(stream)) return nullptr;
    const Py_ssize_t origin = whence == 0 ? 0 : whence == 1 ? stream->position : stream->view.len;
    Py_ssize_t target;
    // The origin is never negative, so only a target beyond the largest size can overflow.
    if (__builtin_add_overflow(origin, offset, &target)) {
        PyErr_SetString(PyExc_OverflowError, "seek offset out of range");
        return nullptr;
    }
    if (target < 0) {
        PyErr_Format(PyExc_ValueError,
                     "Seeking is attempted before the beginning of the stream %zd", target);
        return nullptr;
    }
    if (target > stream->view.len) {
        PyErr_Format(PyExc_ValueError, "Seeking is attempted after the ending of the stream %zd",
                     target);
        return nullptr;
    }
    stream->position = target;
    return PyLong_FromSsize_t(target);
}

PyObject* stream_tell(PyObject* self, PyObject*) {
    if (!check_open(as_stream(self))) return nullptr;
    return PyLong_FromSsize_t(as_stream(self)->position);
}

// Releases the view the first time; a closed stream stays closed and later calls do nothing.
PyObject* stream_close(PyObject* self, PyObject*) {
    PyShlBufferStreamObject* stream = as_stream(self);
    if (!stream->closed) {
        release_view(stream);
        stream->closed = 1;
    }
    Py_RETURN_NONE;
}

PyObject* stream_enter(PyObject* self, PyObject*) { return Py_NewRef(self); }

PyObject* stream_exit(PyObject* self, PyObject*) { return stream_close(self, nullptr); }

PyObject* stream_get_closed(PyObject* self, void*) {
    return PyBool_FromLong(as_stream(self)->closed);
}

PyObject* stream_iter(PyObject* self) {
    if (!check_readable(as_stream(self))) return nullptr;
    return Py_NewRef(self);
}

PyObject* stream_iternext(PyObject* self) {
    PyObject* line = next_line(as_stream(self));
    if (line != nullptr && PyBytes_GET_SIZE(line) == 0) Py_CLEAR(line);
    return line;
}

PyMethodDef g_stream_methods[] = {
    {"readable", stream_readable, METH_NOARGS, nullptr},
    {"writable", stream_writable, METH_NOARGS, nullptr},
    {"seekable", stream_seekable, METH_NOARGS, nullptr},
    {"isatty", stream_isatty, METH_NOARGS, nullptr},
    {"fileno", stream_fileno, METH_NOARGS, nullptr},
    {"read", stream_read, METH_VARARGS, nullptr},
    {"readall", stream_readall, METH_NOARGS, nullptr},
    {"readline", stream_readline, METH_VARARGS, nullptr},
    {"readlines", stream_readlines, METH_VARARGS, nullptr},
    {"readinto", stream_readinto, METH_O, nullptr},
    {"write", stream_write, METH_O, nullptr},
    {"writelines", stream_writelines, METH_O, nullptr},
    {"seek", stream_seek, METH_VARARGS, nullptr},
    {"tell", stream_tell, METH_NOARGS, nullptr},
    {"truncate", stream_truncate, METH_VARARGS, nullptr},
    {"flush", stream_flush, METH_NOARGS, nullptr},
    {"close", stream_close, METH_NOARGS, nullptr},
    {"__enter__", stream_enter, METH_NOARGS, nullptr},
    {"__exit__", stream_exit, METH_VARARGS, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

PyGetSetDef g_stream_getset[] = {
    {"closed", stream_get_closed, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

PyTypeObject g_stream_type = {PyVarObject_HEAD_INIT(nullptr, 0)};

}  // namespace

PyTypeObject* PyShlBufferStream_GetType() {
    if (g_stream_type.tp_name == nullptr) {
        g_stream_type.tp_name = "brevon.fluxet.BufferStream";
        g_stream_type.tp_basicsize = sizeof(PyShlBufferStreamObject);
        g_stream_type.tp_flags = Py_TPFLAGS_DEFAULT;
        g_stream_type.tp_dealloc = stream_dealloc;
        g_stream_type.tp_iter = stream_iter;
        g_stream_type.tp_iternext = stream_iternext;
        g_stream_type.tp_methods = g_stream_methods;
        g_stream_type.tp_getset = g_stream_getset;
        g_stream_type.tp_init = stream_init;
        // The allocation zeroes the record: no view, all flags 0, position 0.
        g_stream_type.tp_new = PyType_GenericNew;
    }
    return &g_stream_type;
}
