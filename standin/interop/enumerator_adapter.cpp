// "Brevon.Tamblo.Interop.SiApiEnumerator": the managed adapter behind the enumerator wrapper. Each
// item goes to Python as a new int made by the module's write callbacks.
#include "callback_tables.hpp"
#include "callbacks.hpp"
#include "protocol_adapters.hpp"
#include "protocol_builtins.hpp"
#include "standin/sequence_objects.hpp"

namespace si::interop {
namespace {

using enumerator_host::kType;

bool is_enumerator(const Object& object) { return object.facet(Facet::enumerator) != nullptr; }

constexpr Protocol kEnumerator = {kType, "System.Collections.IEnumerator", is_enumerator};

// A new Python int, or null with its Python error pending.
brevon_abi::PyObj* new_py_int(int32_t value) {
    const void* const* tables = callbacks().static_tables;
    const auto* write = tables != nullptr ? static_cast<const PyWriteCallbacks*>(tables[kStaticWrite])
                                          : nullptr;
    if (write == nullptr || write->write_long == nullptr) {
        raise("System.InvalidOperationException", "The module registered no write callbacks.");
        return nullptr;
    }
    return write->write_long(value);
}

// 0 with the next item, 1 at the end, -1 with an error pending.
int32_t move_next(void* handle, brevon_abi::PyObj** item) {
    if (call_fails(kType, "MoveNext") || !out_slot(item)) return -1;
    *item = nullptr;
    const Ref<> object = resolve(handle);
    if (!object) return -1;
    auto* enumerator = facet_cast<EnumeratorObject>(object.get());
    if (enumerator == nullptr) {
        raise("System.InvalidCastException", "Unable to cast object of type '" + object->type_name() +
                                                 "' to type 'System.Collections.IEnumerator'.");
        return -1;
    }
    int32_t value = 0;
    if (!enumerator->move_next(&value)) return 1;
    *item = new_py_int(value);
    return *item != nullptr ? 0 : -1;
}

const auto kEntries = adapter_entries<kEnumerator, 1>({{
    entry<Enumerator_MoveNext>("MoveNext", move_next),
}});

}  // namespace

extern const Class enumerator_adapter_class = {kType, kEntries};

}  // namespace si::interop
