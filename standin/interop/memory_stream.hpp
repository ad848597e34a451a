// "System.IO.MemoryStream": a managed stream over memory that tests can script: its contents, which
// of reading, writing and seeking it supports, and the most bytes one Read delivers. A stream that a
// test asked to log keeps a log of the calls it served, so that the test can see what the stream
// wrapper asked for; any other stream (a file system's, say) logs nothing, so that a stream used
// for many calls keeps no text per call.
//
// Each operation raises the managed exception the runtime's stream raises (closed, unsupported,
// bad argument) and then answers its failure value.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "standin/object.hpp"

namespace si::interop {

class MemoryStream final : public Object {
public:
    static constexpr Facet kFacet = Facet::memory_stream;

    // Capability bits.
    static constexpr int32_t kCanRead = 1;
    static constexpr int32_t kCanWrite = 2;
    static constexpr int32_t kCanSeek = 4;

    // chunk: the most bytes one Read delivers, 0 for no limit.
    MemoryStream(std::vector<uint8_t> contents, int32_t capabilities, int32_t chunk);

    bool can_read();
    bool can_seek();
    bool can_write();
    int64_t length();    // -1 on failure
    int64_t position();  // -1 on failure
    void close();
    void flush();
    int32_t read(uint8_t* destination, int32_t count);  // bytes stored; -1 on failure
    int64_t seek(int64_t offset, int32_t whence);       // new position; -1 on failure
    int64_t set_length(bool no_size, int64_t size);     // the new length; -1 on failure
    void write(const uint8_t* source, int32_t count);

    void dispose() override { close(); }
    const void* facet(Facet facet) const override { return facet == kFacet ? this : nullptr; }

    const std::vector<uint8_t>& contents() const { return data_; }
    // Called with the contents when the stream is first closed (a file that a file system opened
    // for writing keeps what was written).
    void on_close(std::function<void(const std::vector<uint8_t>&)> sink) { on_close_ = std::move(sink); }
    // Starts the log (the test control that makes a scripted stream asks for it): from then on the
    // stream logs every call it serves.
    void start_log() { logging_ = true; }
    // The calls served since the last take, one line each ("Read 1024"); empty for a stream
    // whose log was never started.
    std::string take_log();

    // The managed type names, registered with the process's type table on first use.
    static constexpr const char* kTypeName = "System.IO.MemoryStream";
    static constexpr const char* kBaseName = "System.IO.Stream";
    static void register_types();

private:
    // Logs the call with its numbers ("Seek 3 0"); raises for a closed stream.
    bool usable(const char* call, std::initializer_list<int64_t> numbers = {});
    bool supports(bool capability, const char* what);
    // The line is made only while the log runs, so that a stream that keeps none makes none.
    void log(const char* call, std::initializer_list<int64_t> numbers = {});

    std::vector<uint8_t> data_;
    int64_t position_ = 0;
    int32_t capabilities_;
    int32_t chunk_;
    bool closed_ = false;
    bool logging_ = false;
    std::string log_;
    std::function<void(const std::vector<uint8_t>&)> on_close_;
};

// A new handle to a new memory stream; `logged` starts its log (the scripted streams of the tests).
void* new_memory_stream(std::vector<uint8_t> contents, int32_t capabilities, int32_t chunk, bool logged = false);

}  // namespace si::interop
