// "Brevon.Tamblo.Interop.SiApiStream": the managed adapter behind the stream wrapper. The
// stand-in's streams are memory streams; its built-ins are the class forms (a handle alone) where
// they differ from the interface adapters'.
#include "memory_stream.hpp"
#include "protocol_adapters.hpp"
#include "protocol_builtins.hpp"
#include "stream_entries.hpp"

namespace si::interop {
namespace {

using stream_host::kType;
constexpr const char* kStreamType = MemoryStream::kBaseName;

// The stream behind a handle, kept alive by `holder`; null after raising (a bad handle, or an
// object that is no stream).
MemoryStream* stream_of(void* handle, Ref<>& holder) {
    holder = resolve(handle);
    if (!holder) return nullptr;
    MemoryStream* stream = facet_cast<MemoryStream>(holder.get());
    if (stream == nullptr) {
        raise("System.InvalidCastException", "Unable to cast object of type '" +
                                                 holder->type_name() + "' to type '" + kStreamType +
                                                 "'.");
    }
    return stream;
}

// One entry: the journal and THROW control first, then the operation on the stream, or `failure`.
template <typename Result, typename Operation>
Result on_stream(const char* method, void* handle, Result failure, Operation operation) {
    if (call_fails(kType, method)) return failure;
    Ref<> holder;
    MemoryStream* stream = stream_of(handle, holder);
    return stream != nullptr ? operation(*stream) : failure;
}

uint8_t can_read(void* handle) {
    return on_stream<uint8_t>("CanRead", handle, 0, [](MemoryStream& s) { return s.can_read(); });
}
uint8_t can_seek(void* handle) {
    return on_stream<uint8_t>("CanSeek", handle, 0, [](MemoryStream& s) { return s.can_seek(); });
}
uint8_t can_write(void* handle) {
    return on_stream<uint8_t>("CanWrite", handle, 0, [](MemoryStream& s) { return s.can_write(); });
}
int64_t length(void* handle) {
    return on_stream<int64_t>("Length", handle, -1, [](MemoryStream& s) { return s.length(); });
}
int64_t position(void* handle) {
    return on_stream<int64_t>("Position", handle, -1, [](MemoryStream& s) { return s.position(); });
}
void close(void* handle) {
    on_stream<int>("Close", handle, 0, [](MemoryStream& s) {
        s.close();
        return 0;
    });
}
void flush(void* handle) {
    on_stream<int>("Flush", handle, 0, [](MemoryStream& s) {
        s.flush();
        return 0;
    });
}
int32_t read(void* handle, uint8_t* destination, int32_t count) {
    return on_stream<int32_t>("Read", handle, 0, [&](MemoryStream& s) {
        const int32_t n = s.read(destination, count);
        return n < 0 ? 0 : n;
    });
}
int64_t seek(void* handle, int64_t offset, int32_t whence) {
    return on_stream<int64_t>("Seek", handle, -1,
                              [&](MemoryStream& s) { return s.seek(offset, whence); });
}
int64_t set_length(void* handle, int32_t no_size, int64_t size) {
    return on_stream<int64_t>("SetLength", handle, -1,
                              [&](MemoryStream& s) { return s.set_length(no_size != 0, size); });
}
void write(void* handle, const uint8_t* source, int32_t count) {
    on_stream<int>("Write", handle, 0, [&](MemoryStream& s) {
        s.write(source, count);
        return 0;
    });
}

// ---- Built-ins ---------------------------------------------------------------------------------

bool is_stream(const Object& object) { return object.facet(Facet::memory_stream) != nullptr; }

constexpr Protocol kStream = {kType, kStreamType, is_stream};
using Builtins = ProtocolBuiltins<kStream>;

// A class adapter decides assignability from the handle alone.
int32_t btp_is_assignable(void* handle) {
    if (call_fails(kType, "btp_IsAssignable")) return 0;
    const Ref<> object = resolve(handle);
    return assignable_answer(object && implements(kStream, *object));
}

// Reinterpreting checks nothing on the managed side but that the object is a stream.
int32_t btp_reinterpret_obj(void* handle, void** out) {
    if (call_fails(kType, "btp_ReInterpretObj") || !out_slot(out)) return 0;
    *out = nullptr;
    Ref<> holder;
    if (stream_of(handle, holder) == nullptr) return 0;
    *out = new_handle(holder);
    return 1;
}

const Entry kEntries[] = {
    entry<StreamHost_Can, can_read>("CanRead"),
    entry<StreamHost_Can, can_seek>("CanSeek"),
    entry<StreamHost_Can, can_write>("CanWrite"),
    entry<StreamHost_Length, length>("Length"),
    entry<StreamHost_Position, position>("Position"),
    entry<StreamHost_Action, close>("Close"),
    entry<StreamHost_Action, flush>("Flush"),
    entry<StreamHost_Read, read>("Read"),
    entry<StreamHost_Seek, seek>("Seek"),
    entry<StreamHost_SetLength, set_length>("SetLength"),
    entry<StreamHost_Write, write>("Write"),
    entry<Btp_IsAssignableInt32, btp_is_assignable>("btp_IsAssignable"),
    entry<ProtoBtp_TypeOf, Builtins::type_of>("btp_TypeOf"),
    entry<ProtoBtp_Cast, Builtins::cast_to>("btp_CastTo"),
    entry<Btp_ReInterpretObj, btp_reinterpret_obj>("btp_ReInterpretObj"),
    entry<ProtoBtp_Cast, Builtins::cast_as>("btp_CastAs"),
    entry<Btp_AreSameProtoType, Builtins::are_same_proto_type>("btp_AreSameProtoType"),
};
static_assert(sizeof(kEntries) / sizeof(kEntries[0]) == stream_host::kEntryCount);

}  // namespace

extern const Class stream_adapter_class = {kType, kEntries};

}  // namespace si::interop
