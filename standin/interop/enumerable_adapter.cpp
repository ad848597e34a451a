// "Brevon.Tamblo.Interop.SiApiEnumerable": the managed adapter behind the enumerable wrapper (and
// the iteration of every collection wrapper): a new enumerator per call.
#include <functional>

#include "protocol_adapters.hpp"
#include "protocol_builtins.hpp"
#include "standin/sequence_objects.hpp"

namespace si::interop {
namespace {

using enumerable_host::kType;

bool is_enumerable(const Object& object) { return object.facet(Facet::enumerable) != nullptr; }

constexpr Protocol kEnumerable = {kType, "System.Collections.IEnumerable", is_enumerable};

// 0 with a new enumerator's handle and type key, -1 with an error pending.
int32_t get_enumerator(void* handle, PyObjectOutArg* out) {
    if (call_fails(kType, "GetEnumerator") || !out_slot(out)) return -1;
    *out = PyObjectOutArg{nullptr, 0};
    const Ref<> object = resolve(handle);
    if (!object) return -1;
    auto* list = facet_cast<EnumerableObject>(object.get());
    if (list == nullptr) {
        raise("System.InvalidCastException", "Unable to cast object of type '" + object->type_name() +
                                                 "' to type 'System.Collections.IEnumerable'.");
        return -1;
    }
    const Ref<EnumeratorObject> enumerator =
        make_object<EnumeratorObject>(Ref<EnumerableObject>::share(list));
    out->handle = new_handle(enumerator);
    out->type_key = static_cast<int64_t>(std::hash<std::string>{}(enumerator->type_name()));
    return 0;
}

// A managed list over a Python iterable is not offered by the stand-in.
void* create_instance_from_py_iterable(brevon_abi::PyObj*) {
    if (call_fails(kType, "CreateInstanceFromPyIterable")) return nullptr;
    raise("System.NotSupportedException", "Specified method is not supported.");
    return nullptr;
}

const auto kEntries = adapter_entries<kEnumerable, 2>({{
    entry<Enumerable_GetEnumerator, get_enumerator>("GetEnumerator"),
    entry<Enumerable_CreateInstanceFromPyIterable, create_instance_from_py_iterable>(
        "CreateInstanceFromPyIterable"),
}});

}  // namespace

extern const Class enumerable_adapter_class = {kType, kEntries};

}  // namespace si::interop
