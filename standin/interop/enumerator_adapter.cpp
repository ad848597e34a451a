// "Brevon.Tamblo.Interop.SiApiEnumerator": the managed adapter behind the enumerator wrapper. Each
// item goes to Python as a new object made by the module's write callbacks and builders.
#include "managed_values.hpp"
#include "protocol_adapters.hpp"
#include "protocol_builtins.hpp"
#include "standin/sequence_objects.hpp"

namespace si::interop {
namespace {

using enumerator_host::kType;

bool is_enumerator(const Object& object) { return object.facet(Facet::enumerator) != nullptr; }

constexpr Protocol kEnumerator = {kType, "System.Collections.IEnumerator", is_enumerator};

// 0 with the next item, 1 at the end, -1 with an error pending (also once the collection changed
// after the enumerator was made).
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
    ManagedValue value;
    switch (enumerator->move_next(&value)) {
        case EnumeratorObject::Step::end: return 1;
        case EnumeratorObject::Step::modified:
            raise("System.InvalidOperationException",
                  "Collection was modified; enumeration operation may not execute.");
            return -1;
        case EnumeratorObject::Step::item: break;
    }
    *item = new_py_value(value);
    return *item != nullptr ? 0 : -1;
}

const auto kEntries = adapter_entries<kEnumerator, 1>({{
    entry<Enumerator_MoveNext, move_next>("MoveNext"),
}});

}  // namespace

extern const Class enumerator_adapter_class = {kType, kEntries};

}  // namespace si::interop
