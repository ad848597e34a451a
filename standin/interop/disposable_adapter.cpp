// "Brevon.Tamblo.Interop.SiApiDisposable": the managed adapter behind the disposable wrapper. Its
// objects are the enumerators and the memory streams; disposing goes through the object host.
#include "protocol_adapters.hpp"
#include "protocol_builtins.hpp"

namespace si::interop {
namespace {

bool is_disposable(const Object& object) {
    return object.facet(Facet::enumerator) != nullptr ||
           object.facet(Facet::typed_enumerator) != nullptr ||
           object.facet(Facet::memory_stream) != nullptr;
}

constexpr Protocol kDisposable = {disposable_host::kType, "System.IDisposable", is_disposable};

const auto kEntries = adapter_entries<kDisposable, 0>({});

}  // namespace

extern const Class disposable_adapter_class = {disposable_host::kType, kEntries};

}  // namespace si::interop
