/*
 * Implements a byte stream over one vector and one position, with the managed stream's exceptions
 * and an optional log of the calls made on it. Operations on the data follow one order: log the
 * call, refuse a closed stream, refuse a missing capability, check the arguments, and only then
 * change anything. A failure is raised and, where there is a result, answered with -1. Closing
 * passes the final contents to an optional callback.
 */
#include "memory_stream.hpp"

#include <algorithm>
#include <cstring>
#include <limits>
#include <mutex>

#include "assembly.hpp"
#include "handles.hpp"
#include "managed_exception.hpp"

namespace si::interop {

MemoryStream::MemoryStream(std::vector<uint8_t> contents, int32_t capabilities, int32_t chunk)
    : Object(kTypeName), data_(std::move(contents)), capabilities_(capabilities), chunk_(chunk) {}

void MemoryStream::register_types() {
    // Runs for every new stream, but registers once. The base type goes first because the second
    // registration names it.
    static std::once_flag once;
    std::call_once(once, [] {
        services().register_type(kBaseName, "System.Object", "System.IDisposable");
        services().register_type(kTypeName, kBaseName, "");
    });
}

// Writes one line for each call, the name and then its numbers, so a seek by 5 from the start
// gives "Seek 5 0".
void MemoryStream::log(const char* call, std::initializer_list<int64_t> numbers) {
    if (!logging_) return;
    log_ += call;
    for (const int64_t number : numbers) {
        log_ += ' ';
        log_ += std::to_string(number);
    }
    log_ += '\n';
}

// Leaves the log empty, so the next take holds only later calls.
std::string MemoryStream::take_log() { return std::exchange(log_, std::string()); }

bool MemoryStream::usable(const char* call, std::initializer_list<int64_t> numbers) {
    // Logged before the closed test, so calls refused on a closed stream appear too.
    log(call, numbers);
    if (!closed_) return true;
    raise("System.ObjectDisposedException", "Cannot access a closed Stream.");
    return false;
}

bool MemoryStream::supports(bool capability, const char* what) {
    if (capability) return true;
    raise("System.NotSupportedException", std::string("Stream does not support ") + what + ".");
    return false;
}

bool MemoryStream::can_read() {
    log("CanRead");
    // A closed stream answers false here instead of raising, as the other two capability queries
    // do.
    return !closed_ && (capabilities_ & kCanRead) != 0;
}

bool MemoryStream::can_seek() {
    log("CanSeek");
    return !closed_ && (capabilities_ & kCanSeek) != 0;
}

bool MemoryStream::can_write() {
    log("CanWrite");
    return !closed_ && (capabilities_ & kCanWrite) != 0;
}

int64_t MemoryStream::length() {
    // The tests stop at the first that fails, so one exception at most is raised, and a closed
    // stream is reported before a missing capability.
    if (!usable("Length") || !supports((capabilities_ & kCanSeek) != 0, "seeking")) return -1;
    return static_cast<int64_t>(data_.size());
}

int64_t MemoryStream::position() {
    if (!usable("Position") || !supports((capabilities_ & kCanSeek) != 0, "seeking")) return -1;
    return position_;
}

void MemoryStream::close() {
    log("Close");
    // The callback runs on the first close only, while the stream still counts as open. Closing
    // again logs the call and raises nothing.
    if (!closed_ && on_close_) on_close_(data_);
    closed_ = true;
}

// There is no buffer to empty, so only the log and the closed test remain.
void MemoryStream::flush() { usable("Flush"); }

int32_t MemoryStream::read(uint8_t* destination, int32_t count) {
    if (!usable("Read", {count}) || !supports((capabilities_ & kCanRead) != 0, "reading")) return -1;
    if (count < 0) {
        raise("System.ArgumentOutOfRangeException",
              "Non-negative number required. (Parameter 'count')");
        return -1;
    }
    const auto size = static_cast<int64_t>(data_.size());
    // The position may lie past the end after a seek or a shortening, and the clamp turns that
    // negative remainder into 0. With 10 bytes, position 8 and count 5 this gives 2, and a chunk
    // of 1 then cuts it to 1. Callers must therefore expect fewer bytes than they asked for.
    int64_t n = std::clamp<int64_t>(size - position_, 0, count);
    if (chunk_ > 0) n = std::min<int64_t>(n, chunk_);
    if (n > 0) std::memcpy(destination, data_.data() + position_, static_cast<std::size_t>(n));
    position_ += n;
    return static_cast<int32_t>(n);
}

int64_t MemoryStream::seek(int64_t offset, int32_t whence) {
    if (!usable("Seek", {offset, whence}) || !supports((capabilities_ & kCanSeek) != 0, "seeking")) return -1;
    int64_t base;
    switch (whence) {
        case 0: base = 0; break;
        case 1: base = position_; break;
        case 2: base = static_cast<int64_t>(data_.size()); break;
        default:
            raise("System.ArgumentException", "Invalid seek origin. (Parameter 'loc')");
            return -1;
    }
    constexpr int64_t kLimit = std::numeric_limits<int32_t>::max();
    // Compared by subtraction, since adding first could overflow: with base 10, the largest
    // int64_t offset is refused instead of wrapping round.
    if (offset > kLimit - base) {
        raise("System.ArgumentOutOfRangeException",
              "Stream length must be non-negative and less than 2^31 - 1 - origin. (Parameter "
              "'offset')");
        return -1;
    }
    if (base + offset < 0) {
        raise("System.IO.IOException",
              "An attempt was made to move the position before the beginning of the stream.");
        return -1;
    }
    // A position past the end is accepted and leaves the data as it is; a later write fills the
    // gap.
    position_ = base + offset;
    return position_;
}

int64_t MemoryStream::set_length(bool no_size, int64_t size) {
    if (!usable("SetLength", {no_size ? 1 : 0, size}) ||
        !supports((capabilities_ & kCanWrite) != 0, "writing") ||
        !supports((capabilities_ & kCanSeek) != 0, "seeking")) {
        return -1;
    }
    // Without a size the stream is cut or extended to its current position. The position itself
    // does not move, so it may end up past the new end.
    const int64_t length = no_size ? position_ : size;
    if (length < 0 || length > std::numeric_limits<int32_t>::max()) {
        raise("System.ArgumentOutOfRangeException",
              "Stream length must be non-negative and less than 2^31 - 1 - origin. (Parameter "
              "'value')");
        return -1;
    }
    data_.resize(static_cast<std::size_t>(length));
    return length;
}

void MemoryStream::write(const uint8_t* source, int32_t count) {
    if (!usable("Write", {count}) ||
        !supports((capabilities_ & kCanWrite) != 0, "writing"))
        return;
    if (count < 0) {
        raise("System.ArgumentOutOfRangeException",
              "Non-negative number required. (Parameter 'count')");
        return;
    }
    // Summed in 64 bits, so the limit test sees the true end: 2147483000 + 1000 is refused, not
    // wrapped.
    const int64_t end = position_ + count;
    if (end > std::numeric_limits<int32_t>::max()) {
        raise("System.IO.IOException", "Stream was too long.");
        return;
    }
    // Growing fills any gap with zeros: with 4 bytes and position 10, writing 2 bytes makes the
    // size 12 and bytes 4 to 9 zero.
    if (end > static_cast<int64_t>(data_.size())) data_.resize(static_cast<std::size_t>(end));
    // A count of 0 skips the copy, so source may then be null.
    if (count > 0) std::memcpy(data_.data() + position_, source, static_cast<std::size_t>(count));
    position_ = end;
}

void* new_memory_stream(std::vector<uint8_t> contents, int32_t capabilities, int32_t chunk, bool logged) {
    MemoryStream::register_types();
    Ref<MemoryStream> stream = make_object<MemoryStream>(std::move(contents), capabilities, chunk);
    // Logging starts before the handle exists, so no call made through the handle is missed.
    if (logged) stream->start_log();
    return new_handle(stream);
}

}  // namespace si::interop
