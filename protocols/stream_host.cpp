/*
 * Ties the managed stream host to the shared protocol code by caching its validity state and
 * describing the stream type through accessor functions, entry indexes and an error text.
 */
#include "stream_host.hpp"

#include "stream_wrapper.hpp"

const PyHostState& wrpPye_stream_host_state() {
    static const PyHostState state = build_host_state(PyHost_ph_Stream::get_instance(), nullptr, 0);
    return state;
}

bool wrpPye_is_not_valid_stream(std::string* message) {
    return copy_if_invalid(wrpPye_stream_host_state(), message);
}

namespace {
// kStreamInfo stores this function's address, so filling that table does not itself create the
// host.
const GeneratedHostTable& stream_host_table() { return PyHost_ph_Stream::get_instance(); }
}  // namespace

// The converter is the stream wrapper's own (stream_converter.cpp), so no fallback is given here.
const PyShProtocolInfo kStreamInfo = {
    wrpPye_stream_wrapper_type,
    wrpPye_stream_host_state,
    stream_host_table,
    {stream_host::kIsAssignable, stream_host::kTypeOf, stream_host::kCastTo, stream_host::kCastAs,
     stream_host::kAreSameProtoType},
    nullptr,
    "can't build Stream from '%s'",
};
