#include "stream_transfer.hpp"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "stream_host.hpp"

namespace {

constexpr Py_ssize_t kMaxChunk = std::numeric_limits<int32_t>::max();
constexpr Py_ssize_t kFirstBufferSize = 1024;

const PyHost_ph_Stream& host() { return PyHost_ph_Stream::get_instance(); }

int32_t chunk_of(Py_ssize_t remaining) {
    return static_cast<int32_t>(std::min(remaining, kMaxChunk));
}

// One managed Read into data[0, count): the bytes stored, or -1 with an error pending. A count the
// stream cannot have stored is a fault on its side, never a size.
Py_ssize_t read_chunk(void* handle, char* data, int32_t count) {
    const int32_t stored = host().read(handle, data, count);
    if (PyErr_Occurred()) return -1;
    if (stored < 0 || stored > count) {
        PyErr_Format(PyExc_SystemError,
                     "the managed stream reported %d bytes read for a request of %d", stored,
                     count);
        return -1;
    }
    return stored;
}

// The next buffer size: additive while small, tripling up to 64 KiB, then by an eighth (at least
// 64 KiB) per step; never beyond `cap`.
Py_ssize_t grown_size(Py_ssize_t size, Py_ssize_t cap) {
    if (size <= 8192) return std::min(size + 4096, cap);
    if (size <= 65536) return std::min(3 * size, cap);
    const Py_ssize_t step = std::max<Py_ssize_t>(size / 8, 65536);
    return size > cap - step ? cap : size + step;
}

// The bytes object a reader fills in place and hands out once, cut to the bytes it holds.
class BytesBuffer {
public:
    explicit BytesBuffer(Py_ssize_t size)
        : bytes_(PyBytes_FromStringAndSize(nullptr, size)), size_(size) {}
    ~BytesBuffer() { PyShReleaseInDestructor(bytes_); }
    BytesBuffer(const BytesBuffer&) = delete;
    BytesBuffer& operator=(const BytesBuffer&) = delete;

    bool ok() const { return bytes_ != nullptr; }
    Py_ssize_t size() const { return size_; }
    char* at(Py_ssize_t offset) { return PyBytes_AS_STRING(bytes_) + offset; }

    // false with an error: OverflowError once the buffer has reached `cap`, or the resize's error.
    bool grow(Py_ssize_t cap) {
        if (size_ >= cap) {
            PyErr_SetString(
                PyExc_OverflowError,
                "unbounded read returned more bytes than a Python bytes buffer can hold");
            return false;
        }
        return resize(grown_size(size_, cap));
    }

    // The bytes object, shrunk to `length` when it is longer; NULL when the shrink failed.
    PyObject* take(Py_ssize_t length) {
        if (length < size_ && !resize(length)) return nullptr;
        return std::exchange(bytes_, nullptr);
    }

private:
    bool resize(Py_ssize_t size) {
        if (_PyBytes_Resize(&bytes_, size) < 0) return false;  // the object is gone on failure
        size_ = size;
        return true;
    }

    PyObject* bytes_;
    Py_ssize_t size_;
};

}  // namespace

PyObject* wrpPye_stream_read_line(void* handle, Py_ssize_t limit) {
    const Py_ssize_t cap = limit >= 0 && limit < PY_SSIZE_T_MAX ? limit : PY_SSIZE_T_MAX;
    BytesBuffer buffer(std::min(cap, kFirstBufferSize));
    if (!buffer.ok()) return nullptr;
    Py_ssize_t total = 0;
    Py_ssize_t line_end = 0;
    Py_ssize_t read = read_chunk(handle, buffer.at(0), chunk_of(buffer.size()));
    for (;;) {
        if (read < 0) return nullptr;
        if (read == 0) {  // the end of the stream
            line_end = total;
            break;
        }
        const char* fresh = buffer.at(total);
        total += read;
        if (const void* newline = std::memchr(fresh, '\n', static_cast<std::size_t>(read))) {
            line_end = static_cast<const char*>(newline) - buffer.at(0) + 1;
            break;
        }
        if (total == limit) {
            line_end = total;
            break;
        }
        if (total == buffer.size() && !buffer.grow(cap)) return nullptr;
        read = read_chunk(handle, buffer.at(total), chunk_of(buffer.size() - total));
    }
    if (total > line_end) {
        // Gives back what was read past the line.
        host().seek(handle, line_end - total, 1);
        if (PyErr_Occurred()) return nullptr;
    }
    return buffer.take(line_end);
}

PyObject* wrpPye_stream_read_bulk(void* handle, Py_ssize_t limit) {
    BytesBuffer buffer(limit >= 0 ? limit : kFirstBufferSize);
    if (!buffer.ok()) return nullptr;
    Py_ssize_t total = 0;
    for (;;) {
        const Py_ssize_t read =
            read_chunk(handle, buffer.at(total), chunk_of(buffer.size() - total));
        if (read < 0) return nullptr;
        if (read == 0) break;
        total += read;
        if (total == limit) break;
        if (total == buffer.size() && !buffer.grow(PY_SSIZE_T_MAX)) return nullptr;
    }
    return buffer.take(total);
}

PyObject* wrpPye_stream_read_once(void* handle, Py_ssize_t size) {
    BytesBuffer buffer(size);
    if (!buffer.ok()) return nullptr;
    const Py_ssize_t read = read_chunk(handle, buffer.at(0), chunk_of(size));
    return read < 0 ? nullptr : buffer.take(read);
}

Py_ssize_t wrpPye_stream_read_into(void* handle, char* data, Py_ssize_t length) {
    Py_ssize_t total = 0;
    do {
        const int32_t asked = chunk_of(length - total);
        const Py_ssize_t read = read_chunk(handle, data + total, asked);
        if (read < 0) return -1;
        total += read;
        if (read < asked) break;
    } while (total < length);
    return total;
}

int wrpPye_stream_write_all(void* handle, const char* data, Py_ssize_t length) {
    Py_ssize_t written = 0;
    do {
        const int32_t chunk = chunk_of(length - written);
        host().write(handle, data + written, chunk);
        if (PyErr_Occurred()) return -1;
        written += chunk;
    } while (written < length);
    return 0;
}
