// GPU buffers keep what is loaded into them: the bytes of a byte form (its size is their count),
// the indices of an index buffer (its count, and its index data type: Int16 for an Int16 array,
// Int32 otherwise) and the vertex bytes of a vertex buffer. A triangle mesh loads what it holds:
// its indices into an index buffer (as Int32 indices), its vertex bytes into a vertex buffer. Other
// arrays are recorded only. The values of one load are stored together, so a load that runs out of
// memory changes nothing. Each definition replaces the generated entry of the same name.
#include <vector>

#include "entities/tri_mesh.hpp"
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

using si::Ref;

namespace {

void store_indices(void* self, int32_t count, int32_t data_type, int32_t size) {
    si::generic::store_all(self, {{"Count", si::generic::scalar(count)},
                                  {"IndexDataType", si::generic::scalar(data_type)},
                                  {"Size", si::generic::scalar(size)}});
}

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
    store_indices(self, count, data_type, size);
}

// What a mesh form loads: the vertex bytes and the indices that the mesh keeps (alive while `keep`
// is), none for None (which loads nothing, as None does in the byte form).
struct MeshContents {
    Ref<> keep;
    const std::vector<uint8_t>* vertices = nullptr;
    const std::vector<int32_t>* indices = nullptr;
};

// The contents of a mesh argument once the call passed the test controls; false after raising.
bool mesh_argument(const char* type, const char* entry, void* self, void* mesh, MeshContents* contents) {
    static const std::vector<uint8_t> no_vertices;
    static const std::vector<int32_t> no_indices;
    contents->vertices = &no_vertices;
    contents->indices = &no_indices;
    if (call_fails(type, entry) || !si::generic::check_instance(self)) return false;
    if (mesh == nullptr) return true;
    contents->keep = si::interop::resolve(mesh);
    return contents->keep && quorvel_standin::mesh_contents(contents->keep, &contents->vertices, &contents->indices);
}

}  // namespace

// The byte form of every buffer: None loads nothing (size 0).
void si_entry_D1A17BA9_call_000_LoadData(void* self, PyBytesArg* data) {
    if (call_fails(quorvel_adapters::kIBuffer, "call_000_LoadData") || !si::generic::check_instance(self)) return;
    const int32_t size = data != nullptr && data->length > 0 ? data->length : 0;
    si::generic::store_all(self, {{"Data", si::generic::bytes_value(data)}, {"Size", si::generic::scalar(size)}});
}

// The mesh's indices, as Int32 indices. Bounded: a mesh's indices fit an Int32 length (tri_mesh.cpp),
// their bytes are checked here.
void si_entry_3F7AAF9C_call_000_LoadData(void* self, void* mesh) {
    MeshContents mesh_data;
    if (!mesh_argument(quorvel_adapters::kIIndexBuffer, "call_000_LoadData", self, mesh, &mesh_data)) return;
    int32_t count = 0, size = 0;
    if (!si::interop::int32_length(mesh_data.indices->size(), &count) ||
        !si::interop::int32_length(mesh_data.indices->size(), &size, sizeof(int32_t))) {
        return;
    }
    store_indices(self, count, si_entry_9629CA30_getsa_Int32(), size);
}

// The mesh's vertex bytes (its size is their count).
void si_entry_E1A114B2_call_000_LoadData(void* self, void* mesh) {
    MeshContents mesh_data;
    if (!mesh_argument(quorvel_adapters::kIVertexBuffer, "call_000_LoadData", self, mesh, &mesh_data)) return;
    int32_t size = 0;
    if (!si::interop::int32_length(mesh_data.vertices->size(), &size)) return;
    si::generic::store_all(self, {{"Data", si::generic::bytes_value(*mesh_data.vertices)},
                                  {"Size", si::generic::scalar(size)}});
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
