// PyHost_ph_Stream: the entries of "Brevon.Tamblo.Interop.SiApiStream" that the stream wrapper
// calls, the wrapper's validity state (its own host alone; nothing it builds on is examined) and
// its description for the shared protocol code.
#pragma once

#include "protocol_wrapper.hpp"
#include "stream_entries.hpp"

class PyHost_ph_Stream : public PyShProtocolHostOf<PyHost_ph_Stream, stream_host::kEntryCount> {
public:
    // The 8-bit booleans of the managed side, normalised.
    bool can_read(void* handle) const {
        return at<StreamHost_Can>(stream_host::kCanRead)(handle) != 0;
    }
    bool can_seek(void* handle) const {
        return at<StreamHost_Can>(stream_host::kCanSeek)(handle) != 0;
    }
    bool can_write(void* handle) const {
        return at<StreamHost_Can>(stream_host::kCanWrite)(handle) != 0;
    }
    int64_t position(void* handle) const {
        return at<StreamHost_Position>(stream_host::kPosition)(handle);
    }
    void close(void* handle) const { at<StreamHost_Action>(stream_host::kClose)(handle); }
    void flush(void* handle) const { at<StreamHost_Action>(stream_host::kFlush)(handle); }
    int32_t read(void* handle, char* destination, int32_t count) const {
        return at<StreamHost_Read>(stream_host::kRead)(
            handle, reinterpret_cast<uint8_t*>(destination), count);
    }
    int64_t seek(void* handle, int64_t offset, int32_t whence) const {
        return at<StreamHost_Seek>(stream_host::kSeek)(handle, offset, whence);
    }
    int64_t set_length(void* handle, int32_t no_size, int64_t size) const {
        return at<StreamHost_SetLength>(stream_host::kSetLength)(handle, no_size, size);
    }
    void write(void* handle, const char* source, int32_t count) const {
        at<StreamHost_Write>(stream_host::kWrite)(handle, reinterpret_cast<const uint8_t*>(source),
                                                  count);
    }

private:
    friend class PyShProtocolHostOf<PyHost_ph_Stream, stream_host::kEntryCount>;
    PyHost_ph_Stream() : PyShProtocolHostOf(stream_host::kType, stream_host::kMethodNames) {}
};

// The stream wrapper's validity state, built on first use.
const PyHostState& wrpPye_stream_host_state();

// The stream wrapper as the shared protocol code sees it.
extern const PyShProtocolInfo kStreamInfo;
