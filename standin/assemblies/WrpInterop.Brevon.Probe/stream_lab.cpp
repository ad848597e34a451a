// "Brevon.Tamblo.Testing.StreamLab": scripted managed memory streams for the stream wrapper's
// tests.
#include <vector>

#include "builders.hpp"
#include "handles.hpp"
#include "managed_exception.hpp"
#include "memory_stream.hpp"
#include "python_tables.hpp"
#include "stream_lab.hpp"
#include "stream_lab_entries.hpp"
#include "trace.hpp"

namespace probe {
namespace {

using brevon_abi::PyObj;
using si::interop::call_fails;
using si::interop::MemoryStream;

// The memory stream behind a handle, kept alive by `holder`; null after raising.
MemoryStream* stream_of(void* handle, si::Ref<>& holder) {
    holder = si::interop::resolve(handle);
    if (!holder) return nullptr;
    MemoryStream* stream = si::facet_cast<MemoryStream>(holder.get());
    if (stream == nullptr) si::interop::raise("System.InvalidCastException", "not a memory stream");
    return stream;
}

void* new_stream(const PyBytesArg* contents, int32_t capabilities, int32_t chunk) {
    if (call_fails(stream_lab::kType, "NewStream")) return nullptr;
    std::vector<uint8_t> bytes;
    if (contents != nullptr && contents->length > 0) {
        const auto* data = static_cast<const uint8_t*>(contents->data);
        bytes.assign(data, data + contents->length);
    }
    // The tests read what the stream wrapper asked of this stream, so it logs the calls it serves.
    return si::interop::new_memory_stream(std::move(bytes), capabilities, chunk, /*logged=*/true);
}

PyObj* take_log(void* handle) {
    if (call_fails(stream_lab::kType, "TakeLog")) return nullptr;
    si::Ref<> holder;
    MemoryStream* stream = stream_of(handle, holder);
    return stream != nullptr ? si::interop::new_py_str(si::utf16_from_utf8(stream->take_log()))
                             : nullptr;
}

PyObj* contents(void* handle) {
    if (call_fails(stream_lab::kType, "Contents")) return nullptr;
    si::Ref<> holder;
    MemoryStream* stream = stream_of(handle, holder);
    if (stream == nullptr) return nullptr;
    const std::vector<uint8_t>& data = stream->contents();
    return py_bytes(data.data(), static_cast<int32_t>(data.size()));  // a memory stream holds at most Int32 bytes
}

void close_managed(void* handle) {
    if (call_fails(stream_lab::kType, "CloseManaged")) return;
    si::Ref<> holder;
    if (MemoryStream* stream = stream_of(handle, holder)) stream->close();
}

const si::interop::Entry kEntries[] = {
    si::interop::entry<StreamLab_NewStream, new_stream>("NewStream"),
    si::interop::entry<StreamLab_TakeLog, take_log>("TakeLog"),
    si::interop::entry<StreamLab_Contents, contents>("Contents"),
    si::interop::entry<StreamLab_CloseManaged, close_managed>("CloseManaged"),
};
static_assert(sizeof(kEntries) / sizeof(kEntries[0]) == stream_lab::kEntryCount);

}  // namespace

extern const si::interop::Class stream_lab_class = {stream_lab::kType, kEntries};

}  // namespace probe
