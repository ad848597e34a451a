// A triangle mesh keeps its vertex declaration, its vertex bytes (one vertex per control point of
// the mesh it came from, laid out by the declaration: the position fields hold the point, the
// other fields zeros) and its triangle indices (each polygon of that mesh as a fan). The writers
// write the vertex bytes and the indices (16- or 32-bit little-endian) to a stream, the raw-data
// readers take them back, and the field readers read one field of one vertex. begin_vertex adds a
// vertex of zeros at the end and gives it as a Vertex (Python has no writers of a vertex, so there
// is nothing more to fill in); end_vertex closes it. Each definition replaces the generated entry
// of the same name.
#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "../stored_lists.hpp"
#include "../utilities/boxed_values.hpp"
#include "callbacks.hpp"
#include "entities_entries.hpp"
#include "entity_objects.hpp"
#include "generic_items.hpp"
#include "growth.hpp"
#include "handles.hpp"
#include "managed_exception.hpp"
#include "quorvel_adapter_names.hpp"
#include "stream_bytes.hpp"
#include "trace.hpp"
#include "tri_mesh.hpp"
#include "value_bytes.hpp"

using si::Ref;
using si::interop::call_fails;
using namespace quorvel_standin;
using namespace brevon_forms;

// The vertex declaration's own entry, which lays a field out after the ones before it.
void* si_entry_942F0380_call_000_AddField(void* self, int32_t data_type, int32_t semantic, int32_t index,
                                          PyStringArg* alias);

namespace {

constexpr int32_t kPosition = 0;                                   // VertexFieldSemantic.Position
constexpr int32_t kSingleVector3 = 2, kDoubleVector3 = 6;          // VertexFieldDataType values
using Bytes = si::generic_adapters::TypedArray<uint8_t>;
using FieldList = si::generic_adapters::ArrayOf<Form_FE65F165>;

// One field of a vertex declaration: where it lies and how many components of which width.
struct Field {
    int32_t offset = 0, size = 0, components = 0, width = 0;  // width 4: float, 8: double
    bool position = false;
};

Field field_of(const Ref<>& field) {
    // Components and width by VertexFieldDataType: Float, FVector2..4, Double, Vector2..4; the
    // byte and integer types are kept as zeros.
    static constexpr int32_t kComponents[] = {1, 2, 3, 4, 1, 2, 3, 4};
    Field f;
    const int64_t type = number_of(field, "DataType", -1);
    // Stored by add_field as Int32 values (its end checked against the managed length limit).
    f.offset = static_cast<int32_t>(number_of(field, "Offset", 0));
    f.size = static_cast<int32_t>(number_of(field, "Size", 0));
    f.position = number_of(field, "Semantic", -1) == kPosition;
    if (type >= 0 && type < 8) {
        f.components = kComponents[type];
        f.width = type < 4 ? 4 : 8;
    }
    return f;
}

// The fields of a declaration and the size of a vertex; false for no declaration.
bool read_fields(const Ref<>& declaration, std::vector<Field>* fields, int32_t* vertex_size) {
    const FieldList* list =
        si::generic_adapters::typed_sequence_of<Form_FE65F165, si::generic_adapters::Sequence::list>(declaration.get());
    if (list == nullptr) return false;
    *vertex_size = 0;
    for (const Ref<>& item : list->items) {
        fields->push_back(field_of(item));
        *vertex_size = std::max(*vertex_size, fields->back().offset + fields->back().size);
    }
    return true;
}

// The same, raising ArgumentException for no declaration.
bool fields_of(const Ref<>& declaration, std::vector<Field>* fields, int32_t* vertex_size) {
    if (read_fields(declaration, fields, vertex_size)) return true;
    si::interop::raise("System.ArgumentException", "A vertex declaration is required.");
    return false;
}

struct TriMeshData {
    Ref<> object;
    si::generic::GenericObject* store = nullptr;
    Bytes* vertices = nullptr;
    IntArray* indices = nullptr;
};

template <class Array>
Array* kept_array(si::generic::GenericObject* store, const char* property) {
    auto& slot = store->store[property];
    const auto* held = std::get_if<Ref<>>(&slot);
    if (held == nullptr || !*held) {
        slot = Ref<>(si::make_object<Array>(property[0] == 'V' ? "System.Byte" : Form_A4A29720::kElementType,
                                            decltype(Array::items){}));
    }
    return static_cast<Array*>(std::get<Ref<>>(slot).get());
}

// The triangle mesh's parts, its store made ready; false when its store is missing (raised).
bool data_of(const Ref<>& object, TriMeshData* data) {
    data->object = object;
    data->store = object ? store_of(object) : nullptr;
    if (data->store == nullptr) {
        if (object) si::interop::raise("System.InvalidCastException", "The object is no triangle mesh.");
        return false;
    }
    data->vertices = kept_array<Bytes>(data->store, "Vertices");
    data->indices = kept_array<IntArray>(data->store, "Indices");
    return true;
}

bool data_of(const char* entry, void* self, TriMeshData* data) {
    if (call_fails(quorvel_adapters::kTriMesh, entry)) return false;
    const Ref<> object = si::interop::resolve(self);
    return object && data_of(object, data);
}

Ref<> new_tri_mesh(const std::u16string& name, const Ref<>& declaration) {
    Ref<TriMeshObject> mesh = si::make_object<TriMeshObject>();
    mesh->store["Name"] = name;
    mesh->store["VertexDeclaration"] = declaration;
    return mesh;
}

int32_t vertex_size(const TriMeshData& data) {
    std::vector<Field> fields;
    int32_t size = 0;
    return read_fields(object_of(data.object, "VertexDeclaration"), &fields, &size) ? size : 0;
}

template <class T>
void put(std::vector<uint8_t>& bytes, std::size_t at, T value) {
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

// The vertices of the mesh's control points laid out by the fields, and its polygons as fans.
bool triangulate(const Ref<>& mesh, const Ref<>& declaration, TriMeshData* out) {
    std::vector<Field> fields;
    int32_t size = 0;
    if (!fields_of(declaration, &fields, &size)) return false;
    const Vector4List* points = control_points_of(mesh);
    const PolygonList* polygons = points != nullptr ? polygons_of(mesh) : nullptr;
    if (polygons == nullptr) return false;
    // The vertices' bytes, the fans' indices and the polygons' corners all cross as Int32 lengths:
    // each is checked before anything is laid out.
    uint64_t fans = 0, corners = 0;
    for (const Ref<>& polygon : polygons->items) {
        const uint64_t count = polygon_size(polygon);
        corners += count;
        fans += count > 2 ? 3 * (count - 2) : 0;
    }
    int32_t vertices_bytes = 0, checked = 0;
    if (!si::interop::int32_length(points->items.size(), &vertices_bytes, static_cast<uint64_t>(size)) ||
        !si::interop::int32_length(fans, &checked) || !si::interop::int32_length(corners, &checked)) {
        return false;
    }
    std::vector<uint8_t>& bytes = out->vertices->items;
    bytes.assign(static_cast<std::size_t>(vertices_bytes), 0);
    for (std::size_t v = 0; v < points->items.size(); ++v) {
        const Point4 p = point_of(points->items[v]);
        const double components[] = {p.x, p.y, p.z, p.w};
        for (const Field& f : fields) {
            if (!f.position) continue;
            for (int32_t c = 0; c < f.components; ++c) {
                const std::size_t at = v * static_cast<std::size_t>(size) + static_cast<std::size_t>(f.offset + c * f.width);
                if (f.width == 4) put(bytes, at, static_cast<float>(components[c]));
                else put(bytes, at, components[c]);
            }
        }
    }
    std::vector<int32_t>& indices = out->indices->items;
    indices.reserve(static_cast<std::size_t>(fans));
    for (const Ref<>& polygon : polygons->items) append_fan(polygon_indices(polygon), &indices);
    out->store->store["Unmerged"] = static_cast<int64_t>(corners);
    return true;
}

void* from_mesh(const Ref<>& mesh, const Ref<>& declaration) {
    TriMeshData data;
    const Ref<> made = new_tri_mesh(text_of(mesh, "Name"), declaration);
    if (!data_of(made, &data) || !triangulate(mesh, declaration, &data)) return nullptr;
    return si::interop::new_handle(made);
}

// The bytes of a byte-array argument as a whole number of vertices; false after raising.
bool vertex_bytes(const PyBytesArg* bytes, int32_t size, std::vector<uint8_t>* out) {
    if (bytes == nullptr || bytes->length < 0) {
        si::interop::raise_argument_null("vertices");
        return false;
    }
    if (size <= 0 || bytes->length % size != 0) {
        si::interop::raise("System.ArgumentException", "The vertex data does not hold a whole number of vertices.");
        return false;
    }
    const auto* data = static_cast<const uint8_t*>(bytes->data);
    out->assign(data, data + bytes->length);
    return true;
}

// The field's components as doubles (zeros past its own).
Values read_components(const Field& f, const uint8_t* at) {
    Values values{};
    for (int32_t c = 0; c < f.components; ++c) {
        if (f.width == 4) {
            float value;
            std::memcpy(&value, at + c * 4, 4);
            values[static_cast<std::size_t>(c)] = value;
        } else {
            std::memcpy(&values[static_cast<std::size_t>(c)], at + c * 8, 8);
        }
    }
    return values;
}

// Field `field` of vertex `idx` of the mesh behind `self` as doubles; false after raising.
bool read_field(void* self, const char* entry, int32_t idx, void* field, Values* values) {
    TriMeshData data;
    return data_of(entry, self, &data) && read_vertex_field(data.object, idx, field, values);
}

void* read_value(void* self, const char* entry, int32_t idx, void* field, const Shape& shape) {
    Values values{};
    return read_field(self, entry, idx, field, &values) ? make(shape, values) : nullptr;
}

// The indices as items of the index type; false after raising OverflowException when one does not
// fit (a 16-bit index above 65535), before anything is written or made.
template <class Index>
bool narrowed(const std::vector<int32_t>& indices, std::vector<Index>* items) {
    items->reserve(indices.size());
    for (const int32_t index : indices) {
        if (index < std::numeric_limits<Index>::min() || index > std::numeric_limits<Index>::max()) {
            si::interop::raise("System.OverflowException", "Value was either too large or too small for a " +
                                                               std::string(sizeof(Index) == 2 ? "UInt16." : "Int32."));
            return false;
        }
        items->push_back(static_cast<Index>(index));
    }
    return true;
}

template <class Index>
void write_indices(const char* entry, void* self, const VariantArg* stream) {
    TriMeshData data;
    std::vector<Index> items;
    if (!data_of(entry, self, &data) || !narrowed(data.indices->items, &items)) return;
    std::vector<uint8_t> bytes(items.size() * sizeof(Index));
    for (std::size_t k = 0; k < items.size(); ++k) put(bytes, k * sizeof(Index), items[k]);
    si::interop::write_stream(stream, bytes);
}

// The indices as a new array of the form, left in the result slot.
template <class Form>
void indices_to_array(const char* entry, void* self, void** result) {
    *result = nullptr;
    TriMeshData data;
    std::vector<typename Form::Item> items;
    if (!data_of(entry, self, &data) || !narrowed(data.indices->items, &items)) return;
    *result = si::generic_adapters::new_array<Form>(std::move(items));
}

// Bounded: a mesh's vertex bytes and indices come from Int32-long arguments, from a mesh checked by
// triangulate, or from vertices added one at a time under the managed length limit.
int32_t count(const char* entry, void* self, int64_t (*measure)(const TriMeshData&)) {
    TriMeshData data;
    return data_of(entry, self, &data) ? static_cast<int32_t>(measure(data)) : 0;
}

int64_t vertices_count(const TriMeshData& data) {
    const int32_t size = vertex_size(data);
    return size > 0 ? static_cast<int64_t>(data.vertices->items.size()) / size : 0;
}

}  // namespace

namespace quorvel_standin {

TriMeshObject::TriMeshObject() : GenericObject(kTriMeshClass) {}

const void* TriMeshObject::facet(si::Facet facet) const {
    if (facet == ItemSource::kFacet) return static_cast<const ItemSource*>(this);
    return GenericObject::facet(facet);
}

int32_t vertex_count(const Ref<>& mesh) {
    TriMeshData data;
    return data_of(mesh, &data) ? static_cast<int32_t>(vertices_count(data)) : 0;
}

bool mesh_contents(const Ref<>& mesh, const std::vector<uint8_t>** vertices, const std::vector<int32_t>** indices) {
    TriMeshData data;
    if (!data_of(mesh, &data)) return false;
    *vertices = &data.vertices->items;
    *indices = &data.indices->items;
    return true;
}

bool read_vertex_field(const Ref<>& mesh, int32_t index, void* field, Values* values) {
    TriMeshData data;
    if (!data_of(mesh, &data)) return false;
    if (field == nullptr) {
        si::interop::raise_argument_null("field");
        return false;
    }
    const Ref<> field_object = si::interop::resolve(field);
    if (!field_object) return false;
    const Field layout = field_of(field_object);
    const int64_t size = vertex_size(data);
    if (index < 0 || index >= vertices_count(data) || layout.offset < 0 ||
        static_cast<int64_t>(layout.offset) + layout.size > size) {
        return si::interop::raise_argument_out_of_range("idx");
    }
    *values = read_components(layout, data.vertices->items.data() + index * size + layout.offset);
    return true;
}

}  // namespace quorvel_standin

void* si_entry_F39C68D4_ctor_000_TriMesh(PyStringArg* name, void* declaration) {
    if (call_fails(quorvel_adapters::kTriMesh, "ctor_000_TriMesh")) return nullptr;
    Ref<> vd;
    if (declaration != nullptr && !(vd = si::interop::resolve(declaration))) return nullptr;
    return si::interop::new_handle(new_tri_mesh(text_arg(name), vd));
}

void* si_entry_F39C68D4_call_000_FromMesh(void* declaration, void* mesh) {
    if (call_fails(quorvel_adapters::kTriMesh, "call_000_FromMesh")) return nullptr;
    if (declaration == nullptr || mesh == nullptr) {
        si::interop::raise_argument_null(declaration == nullptr ? "declaration" : "mesh");
        return nullptr;
    }
    const Ref<> vd = si::interop::resolve(declaration);
    const Ref<> source = vd ? si::interop::resolve(mesh) : Ref<>();
    return source ? from_mesh(source, vd) : nullptr;
}

// A declaration of one position field, in single or double precision.
void* si_entry_F39C68D4_call_001_FromMesh(void* mesh, bool use_float) {
    if (call_fails(quorvel_adapters::kTriMesh, "call_001_FromMesh")) return nullptr;
    if (mesh == nullptr) {
        si::interop::raise_argument_null("mesh");
        return nullptr;
    }
    const Ref<> source = si::interop::resolve(mesh);
    if (!source) return nullptr;
    const Ref<> vd = Ref<>(si::make_object<FieldList>(Form_FE65F165::kElementType, std::vector<Ref<>>{}, true,
                                                      "Brevon.Quorvel.Utilities.VertexDeclaration"));
    {
        const si::interop::OwnedHandle vd_handle(si::interop::new_handle(vd));
        const si::interop::OwnedHandle field(si_entry_942F0380_call_000_AddField(
            vd_handle.get(), use_float ? kSingleVector3 : kDoubleVector3, kPosition, 0, nullptr));
        if (field.get() == nullptr) return nullptr;
    }
    return from_mesh(source, vd);
}

void si_entry_F39C68D4_call_000_IndicesToArray(void* self, VariantArg*, void** result, PyObject**, void**) {
    indices_to_array<Form_57AC8DC4>("call_000_IndicesToArray", self, result);
}

void si_entry_F39C68D4_call_001_IndicesToArray(void* self, VariantArg*, void** result, PyObject**, void**) {
    indices_to_array<Form_A4A29720>("call_001_IndicesToArray", self, result);
}

// A copy laid out by the other declaration, whose vertices must have the same size.
void* si_entry_F39C68D4_call_000_CopyFrom(void* input, void* vd) {
    if (call_fails(quorvel_adapters::kTriMesh, "call_000_CopyFrom")) return nullptr;
    if (input == nullptr || vd == nullptr) {
        si::interop::raise_argument_null(input == nullptr ? "input" : "vd");
        return nullptr;
    }
    TriMeshData from, to;
    const Ref<> declaration = si::interop::resolve(vd);
    if (!declaration || !data_of(si::interop::resolve(input), &from)) return nullptr;
    std::vector<Field> fields;
    int32_t size = 0;
    if (!fields_of(declaration, &fields, &size)) return nullptr;
    if (size != vertex_size(from)) {
        si::interop::raise("System.ArgumentException", "The declarations describe vertices of different sizes.");
        return nullptr;
    }
    const Ref<> made = new_tri_mesh(text_of(from.object, "Name"), declaration);
    if (!data_of(made, &to)) return nullptr;
    to.vertices->items = from.vertices->items;
    to.indices->items = from.indices->items;
    return si::interop::new_handle(made);
}

// A vertex of zeros added at the end, open until end_vertex.
void* si_entry_F39C68D4_call_000_BeginVertex(void* self) {
    TriMeshData data;
    if (!data_of("call_000_BeginVertex", self, &data)) return nullptr;
    const int32_t size = vertex_size(data);
    if (size <= 0) {
        si::interop::raise("System.InvalidOperationException", "The triangle mesh has no vertex declaration.");
        return nullptr;
    }
    if (data.store->store.count("OpenVertex") != 0) {
        si::interop::raise("System.InvalidOperationException", "A vertex is already begun; call EndVertex first.");
        return nullptr;
    }
    const auto index = static_cast<int32_t>(vertices_count(data));
    const int64_t end = static_cast<int64_t>(index) * size;  // bytes past the last whole vertex are dropped
    if (!si::interop::fits_collection_length(end, size, 1)) return nullptr;
    // Room for the bytes (growing geometrically, so that vertices begun one by one do not copy the
    // bytes at every call) and the record of the open vertex first, then the Vertex, then the bytes
    // and the record (which then cannot fail): a call that runs out of memory adds nothing.
    std::vector<uint8_t>& bytes = data.vertices->items;
    if (!si::interop::room_for(bytes, static_cast<std::size_t>(end + size))) return nullptr;
    auto open = si::generic::new_entry(data.store->store, "OpenVertex", static_cast<int64_t>(index));
    void* vertex = new_vertex(data.object, index);
    bytes.resize(static_cast<std::size_t>(end));
    bytes.resize(static_cast<std::size_t>(end + size), 0);
    data.store->store.insert(std::move(open));
    return vertex;
}

void si_entry_F39C68D4_call_000_EndVertex(void* self) {
    TriMeshData data;
    if (!data_of("call_000_EndVertex", self, &data)) return;
    if (data.store->store.erase("OpenVertex") == 0) {
        si::interop::raise("System.InvalidOperationException", "Call BeginVertex before EndVertex.");
    }
}

void si_entry_F39C68D4_call_000_WriteVerticesTo(void* self, VariantArg* stream) {
    TriMeshData data;
    if (data_of("call_000_WriteVerticesTo", self, &data)) si::interop::write_stream(stream, data.vertices->items);
}

void si_entry_F39C68D4_call_000_Write16bIndicesTo(void* self, VariantArg* stream) {
    write_indices<uint16_t>("call_000_Write16bIndicesTo", self, stream);
}

void si_entry_F39C68D4_call_000_Write32bIndicesTo(void* self, VariantArg* stream) {
    write_indices<int32_t>("call_000_Write32bIndicesTo", self, stream);
}

PyObject* si_entry_F39C68D4_call_000_VerticesToArray(void* self) {
    TriMeshData data;
    if (!data_of("call_000_VerticesToArray", self, &data)) return nullptr;
    return reinterpret_cast<PyObject*>(si::generic::new_py_bytes(data.vertices->items));
}

void* si_entry_F39C68D4_call_000_FromRawData(void* vd, PyBytesArg* vertices, VariantArg* indices, bool) {
    if (call_fails(quorvel_adapters::kTriMesh, "call_000_FromRawData")) return nullptr;
    if (vd == nullptr) {
        si::interop::raise_argument_null("vd");
        return nullptr;
    }
    const Ref<> declaration = si::interop::resolve(vd);
    if (!declaration) return nullptr;
    std::vector<Field> fields;
    int32_t size = 0;
    std::vector<uint8_t> bytes;
    std::vector<int32_t> items;
    if (!fields_of(declaration, &fields, &size) || !vertex_bytes(vertices, size, &bytes) ||
        !si::generic_adapters::read_items<Form_A4A29720>(indices, &items)) {
        return nullptr;
    }
    TriMeshData data;
    const Ref<> made = new_tri_mesh(u"", declaration);
    if (!data_of(made, &data)) return nullptr;
    data.vertices->items = std::move(bytes);
    data.indices->items = std::move(items);
    return si::interop::new_handle(made);
}

void si_entry_F39C68D4_call_000_LoadVerticesFromBytes(void* self, PyBytesArg* vertices) {
    TriMeshData data;
    if (!data_of("call_000_LoadVerticesFromBytes", self, &data)) return;
    std::vector<uint8_t> bytes;
    if (vertex_bytes(vertices, vertex_size(data), &bytes)) data.vertices->items = std::move(bytes);
}

void* si_entry_F39C68D4_call_000_ReadVector4(void* self, int32_t idx, void* field) {
    return read_value(self, "call_000_ReadVector4", idx, field, kVector4);
}

void* si_entry_F39C68D4_call_000_ReadFVector4(void* self, int32_t idx, void* field) {
    return read_value(self, "call_000_ReadFVector4", idx, field, kFVector4);
}

void* si_entry_F39C68D4_call_000_ReadVector3(void* self, int32_t idx, void* field) {
    return read_value(self, "call_000_ReadVector3", idx, field, kVector3);
}

void* si_entry_F39C68D4_call_000_ReadFVector3(void* self, int32_t idx, void* field) {
    return read_value(self, "call_000_ReadFVector3", idx, field, kFVector3);
}

void* si_entry_F39C68D4_call_000_ReadVector2(void* self, int32_t idx, void* field) {
    return read_value(self, "call_000_ReadVector2", idx, field, kVector2);
}

void* si_entry_F39C68D4_call_000_ReadFVector2(void* self, int32_t idx, void* field) {
    return read_value(self, "call_000_ReadFVector2", idx, field, kFVector2);
}

double si_entry_F39C68D4_call_000_ReadDouble(void* self, int32_t idx, void* field) {
    Values values{};
    return read_field(self, "call_000_ReadDouble", idx, field, &values) ? values[0] : 0.0;
}

float si_entry_F39C68D4_call_000_ReadFloat(void* self, int32_t idx, void* field) {
    Values values{};
    return read_field(self, "call_000_ReadFloat", idx, field, &values) ? static_cast<float>(values[0]) : 0.0f;
}

int32_t si_entry_F39C68D4_get_VerticesCount(void* self) { return count("get_VerticesCount", self, vertices_count); }

int32_t si_entry_F39C68D4_get_Capacity(void* self) { return count("get_Capacity", self, vertices_count); }

int32_t si_entry_F39C68D4_get_IndicesCount(void* self) {
    return count("get_IndicesCount", self, [](const TriMeshData& d) { return static_cast<int64_t>(d.indices->items.size()); });
}

int32_t si_entry_F39C68D4_get_VerticesSizeInBytes(void* self) {
    return count("get_VerticesSizeInBytes", self,
                 [](const TriMeshData& d) { return static_cast<int64_t>(d.vertices->items.size()); });
}

// The corners of the polygons it was made from (its vertices when it was not made from a mesh).
int32_t si_entry_F39C68D4_get_UnmergedVerticesCount(void* self) {
    return count("get_UnmergedVerticesCount", self, [](const TriMeshData& d) {
        const int64_t* unmerged = si::generic::stored<int64_t>(*d.store, "Unmerged");
        return unmerged != nullptr ? *unmerged : vertices_count(d);
    });
}
