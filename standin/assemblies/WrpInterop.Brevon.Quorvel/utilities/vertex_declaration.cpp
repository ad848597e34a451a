// A vertex declaration is a list of its fields (a List of VertexField that the generic iteration
// walks). add_field appends a field whose offset follows the fields before it and whose size
// follows from its data type (the VertexFieldDataType values 0 to 12); its data type, semantic,
// index, alias, offset and size live in the field's store, which the generated getters read. The
// indexer answers the fields 0 to count - 1. Each definition replaces the generated entry of the
// same name.
#include <optional>
#include <string>
#include <vector>

#include "generic.hpp"
#include "generic_typed_array.hpp"
#include "handles.hpp"
#include "managed_exception.hpp"
#include "quorvel_adapter_names.hpp"
#include "quorvel_generic_forms.hpp"
#include "standin/text.hpp"
#include "trace.hpp"
#include "utilities_entries.hpp"

using si::Ref;
using si::interop::call_fails;

namespace {

constexpr const char* kDeclaration = "Brevon.Quorvel.Utilities.VertexDeclaration";

using Fields = si::generic_adapters::ArrayOf<brevon_forms::Form_FE65F165>;

// Bytes of one value of each data type, by VertexFieldDataType value.
constexpr int32_t kSizes[] = {4, 8, 12, 16, 8, 16, 24, 32, 4, 1, 2, 4, 8};

// The fields of a declaration handle (kept alive by *keep), or null after raising.
Fields* fields_of(void* handle, Ref<>* keep) {
    return si::generic_adapters::array_of<brevon_forms::Form_FE65F165, si::generic_adapters::Sequence::list>(handle, keep);
}

// A field's Offset or Size as its store keeps it (0 for none).
int32_t field_value(const Ref<>& field, const char* property) {
    const auto* generic = si::facet_cast<si::generic::GenericObject>(field.get());
    if (generic == nullptr) return 0;
    const int64_t* value = si::generic::stored<int64_t>(*generic, property);
    return value != nullptr ? static_cast<int32_t>(*value) : 0;  // stored by add_field as an Int32
}

int32_t field_size(const Ref<>& field) { return field_value(field, "Size"); }

// Bounded: the sizes add up to the last field's end, which add_field checked.
int32_t size_of(const Fields& fields) {
    int32_t total = 0;
    for (const Ref<>& field : fields.items) total += field_size(field);
    return total;
}

}  // namespace

void* si_entry_942F0380_ctor_000_VertexDeclaration() {
    if (call_fails(quorvel_adapters::kVertexDeclaration, "ctor_000_VertexDeclaration")) return nullptr;
    return si::interop::new_handle(si::make_object<Fields>(brevon_forms::Form_FE65F165::kElementType,
                                                           std::vector<Ref<>>{}, true, kDeclaration));
}

void si_entry_942F0380_call_000_Clear(void* self) {
    Ref<> keep;
    if (call_fails(quorvel_adapters::kVertexDeclaration, "call_000_Clear")) return;
    if (Fields* fields = fields_of(self, &keep)) {
        fields->items.clear();
        fields->changed();
    }
}

void* si_entry_942F0380_call_000_AddField(void* self, int32_t data_type, int32_t semantic, int32_t index,
                                          PyStringArg* alias) {
    Ref<> keep;
    if (call_fails(quorvel_adapters::kVertexDeclaration, "call_000_AddField")) return nullptr;
    Fields* fields = fields_of(self, &keep);
    if (fields == nullptr) return nullptr;
    if (data_type < 0 || data_type >= static_cast<int32_t>(std::size(kSizes))) {
        si::interop::raise("System.ArgumentOutOfRangeException",
                           "Specified argument was out of the range of valid values. (Parameter 'dataType')");
        return nullptr;
    }
    // The field follows the last one (fields are only ever appended, and their offsets and sizes
    // are read-only), so adding fields one at a time does not sum all the others each time. Its
    // end is the vertex size, an Int32 length: every field's end is checked, so the sums of the
    // fields' sizes (the declaration's Size, a vertex's size) stay within the limit too.
    const int64_t offset = fields->items.empty()
                               ? 0 : int64_t{field_value(fields->items.back(), "Offset")} + field_size(fields->items.back());
    int32_t end = 0;
    if (!si::interop::int32_length(static_cast<uint64_t>(offset + kSizes[data_type]), &end)) return nullptr;
    si::interop::OwnedHandle field(si::generic::construct("Brevon.Quorvel.Utilities.VertexField"));
    si::generic::set_scalar<int32_t>(field.get(), "DataType", data_type);
    si::generic::set_scalar<int32_t>(field.get(), "Semantic", semantic);
    si::generic::set_scalar<int32_t>(field.get(), "Index", index);
    si::generic::set_string(field.get(), "Alias", alias);
    si::generic::set_scalar<int32_t>(field.get(), "Offset", static_cast<int32_t>(offset));
    si::generic::set_scalar<int32_t>(field.get(), "Size", kSizes[data_type]);
    fields->items.push_back(si::interop::resolve(field.get()));
    fields->changed();
    return field.release();
}

int32_t si_entry_942F0380_get_Count(void* self) {
    Ref<> keep;
    if (call_fails(quorvel_adapters::kVertexDeclaration, "get_Count")) return 0;
    const Fields* fields = fields_of(self, &keep);
    // Bounded: every field adds at least one byte to the checked end.
    return fields != nullptr ? static_cast<int32_t>(fields->items.size()) : 0;
}

int32_t si_entry_942F0380_get_Size(void* self) {
    Ref<> keep;
    if (call_fails(quorvel_adapters::kVertexDeclaration, "get_Size")) return 0;
    const Fields* fields = fields_of(self, &keep);
    return fields != nullptr ? size_of(*fields) : 0;
}

int32_t si_entry_942F0380_btp_SqGetItem(void* self, int32_t index, void** out) {
    Ref<> keep;
    *out = nullptr;
    if (call_fails(quorvel_adapters::kVertexDeclaration, "btp_SqGetItem")) return -1;
    const Fields* fields = fields_of(self, &keep);
    if (fields == nullptr) return -1;
    if (index < 0 || static_cast<std::size_t>(index) >= fields->items.size()) return 2;
    *out = si::interop::new_handle(fields->items[static_cast<std::size_t>(index)]);
    return 0;
}
