// GPU buffers keep what is loaded into them: the bytes of a byte form (its size is their count),
// and the indices of an index buffer (its count, and its index data type: Int16 for an Int16 array,
// Int32 otherwise). Meshes and other arrays are recorded only. Each definition replaces the
// generated entry of the same name.
#include <vector>

#include "generic.hpp"
#include "generic_items.hpp"
#include "managed_exception.hpp"
#include "quorvel_adapter_names.hpp"
#include "quorvel_generic_forms.hpp"
#include "render_pixels.hpp"
#include "render_entries.hpp"
#include "trace.hpp"

using si::interop::call_fails;

int32_t si_entry_9629CA30_getsa_Int32();
int32_t si_entry_9629CA30_getsa_Int16();

namespace {

// Keeps the indices that an array argument holds (None: ArgumentNullException).
template <class Form>
void load_indices(const char* entry, void* self, const VariantArg* indices, int32_t data_type) {
    if (call_fails(quorvel_adapters::kIIndexBuffer, entry) || !si::generic::check_instance(self)) return;
    if (si::generic_adapters::is_null_collection(indices)) {
        si::interop::raise_argument_null("indices");
        return;
    }
    // The count and the size in bytes cross as Int32 lengths: a collection whose size passes the
    // limit is refused by its length, before any item is read or anything recorded (and once read,
    // by the items it gave).
    constexpr uint64_t kItemBytes = sizeof(typename Form::Item);
    const int64_t offered = si::generic_adapters::offered_count<Form>(indices);
    std::vector<typename Form::Item> items;
    int32_t count = 0, size = 0;
    if (offered < 0 || !si::interop::int32_length(static_cast<uint64_t>(offered), &size, kItemBytes) ||
        !si::generic_adapters::read_items<Form>(indices, &items) ||
        !si::interop::int32_length(items.size(), &size, kItemBytes) || !si::interop::int32_length(items.size(), &count)) {
        return;
    }
    si::generic::set_scalar<int32_t>(self, "Count", count);
    si::generic::set_scalar<int32_t>(self, "IndexDataType", data_type);
    si::generic::set_scalar<int32_t>(self, "Size", size);
}

}  // namespace

// The byte form of every buffer: None loads nothing (size 0).
void si_entry_D1A17BA9_call_000_LoadData(void* self, PyBytesArg* data) {
    if (call_fails(quorvel_adapters::kIBuffer, "call_000_LoadData") || !si::generic::check_instance(self)) return;
    si::generic::set_bytes(self, "Data", data);
    si::generic::set_scalar<int32_t>(self, "Size", data != nullptr && data->length > 0 ? data->length : 0);
}

void si_entry_3F7AAF9C_call_001_LoadData(void* self, VariantArg* indices) {
    load_indices<brevon_forms::Form_A4A29720>("call_001_LoadData", self, indices, si_entry_9629CA30_getsa_Int32());
}

void si_entry_3F7AAF9C_call_002_LoadData(void* self, VariantArg* indices) {
    load_indices<brevon_forms::Form_110A8374>("call_002_LoadData", self, indices, si_entry_9629CA30_getsa_Int32());
}

void si_entry_3F7AAF9C_call_003_LoadData(void* self, VariantArg* indices) {
    load_indices<brevon_forms::Form_A2718E40>("call_003_LoadData", self, indices, si_entry_9629CA30_getsa_Int16());
}
