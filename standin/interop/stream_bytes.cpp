/*
 * Moves whole byte sequences between a vector and a stream argument, taking one of two routes by
 * the argument's kind. Kind 0 holds a handle that resolves to a managed memory stream; any other
 * kind is handed to the raw I/O callbacks as a Python object. Both directions loop, because one
 * call may move fewer bytes than asked.
 */
#include "stream_bytes.hpp"

#include <algorithm>
#include <climits>

#include "callbacks.hpp"
#include "handles.hpp"
#include "managed_exception.hpp"
#include "memory_stream.hpp"
#include "protocol_callback_tables.hpp"

namespace si::interop {
namespace {

constexpr const char* kArgument = "System.ArgumentException";

bool present(const VariantArg* stream) {
    if (stream != nullptr && stream->value != nullptr) return true;
    return raise_argument_null("stream");
}

// The managed memory stream of a kind-0 argument, kept alive by *keep; null after raising.
MemoryStream* memory_of(const VariantArg* stream, Ref<>* keep, const char* refusal) {
    *keep = resolve(stream->value);
    // A handle that did not resolve leaves *keep empty and has raised already, so the refusal is
    // raised only for a live object of another type.
    auto* memory = facet_cast<MemoryStream>(keep->get());
    if (memory == nullptr && *keep) raise(kArgument, refusal);
    return memory;
}

const PyRawIoCallbacks* raw_io() {
    return static_cast<const PyRawIoCallbacks*>(static_table(kStaticRawIo));
}

}  // namespace

bool read_stream(const VariantArg* stream, std::vector<uint8_t>* bytes) {
    if (!present(stream)) return false;
    if (stream->kind == 0) {
        Ref<> keep;
        MemoryStream* memory = memory_of(stream, &keep, "the stream cannot be read");
        if (memory == nullptr) return false;
        uint8_t chunk[4096];
        // Only a read of 0 ends the loop, a short read does not: 10000 bytes arrive as 4096, 4096
        // and 1808, then 0. Chunks appended before a failure stay in *bytes.
        for (;;) {
            const int32_t read = memory->read(chunk, sizeof chunk);
            if (read < 0) return false;
            if (read == 0) return true;
            bytes->insert(bytes->end(), chunk, chunk + read);
        }
    }
    const PyRawIoCallbacks* rawio = raw_io();
    if (rawio == nullptr) return false;
    auto* object = static_cast<brevon_abi::PyObj*>(stream->value);
    uint8_t chunk[4096];
    for (;;) {
        const int32_t read = rawio->read(object, chunk, sizeof chunk);
        if (read < 0) return false;  // the Python error stays pending
        if (read == 0) return true;
        // The count comes from the callback; clamping it to the chunk size keeps the insert inside
        // the buffer.
        bytes->insert(bytes->end(), chunk, chunk + std::min<int32_t>(read, sizeof chunk));
    }
}

bool write_stream(const VariantArg* stream, const std::vector<uint8_t>& bytes) {
    if (!present(stream)) return false;
    Ref<> keep;
    MemoryStream* memory = stream->kind == 0 ? memory_of(stream, &keep, "the stream cannot be written") : nullptr;
    if (stream->kind == 0 && memory == nullptr) return false;
    // Checked before the loop, so a read-only stream is refused even when there are no bytes to
    // write.
    if (memory != nullptr && !memory->can_write()) {
        raise(kArgument, "the stream cannot be written");
        return false;
    }
    const PyRawIoCallbacks* rawio = stream->kind == 0 ? nullptr : raw_io();
    if (stream->kind != 0 && rawio == nullptr) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        // Counts are int32_t on both routes, so a larger vector goes out in pieces of at most
        // INT32_MAX bytes.
        const auto count = static_cast<int32_t>(std::min<std::size_t>(bytes.size() - done, INT32_MAX));
        if (memory != nullptr) {
            memory->write(bytes.data() + done, count);
            done += static_cast<std::size_t>(count);
            continue;
        }
        const int32_t written = rawio->write(static_cast<brevon_abi::PyObj*>(stream->value), bytes.data() + done, count);
        if (written < 0) return false;  // the Python error stays pending
        // Without this, a stream that keeps accepting nothing would loop forever.
        if (written == 0) {
            raise("System.IO.IOException", "the stream accepted no bytes");
            return false;
        }
        // Partial writes resume where they stopped: if 4 of 10 bytes are taken, the next call
        // offers 6.
        done += static_cast<std::size_t>(std::min(written, count));
    }
    return true;
}

}  // namespace si::interop
