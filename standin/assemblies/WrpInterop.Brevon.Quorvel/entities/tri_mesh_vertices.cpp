// The vertices of a triangle mesh: a Vertex keeps its mesh and its index and reads a field from the
// mesh's vertex bytes through the mesh's declaration, as the mesh's own readers do for that index
// (tri_mesh.hpp). Iterating a mesh walks a new array of Vertex objects, one per whole vertex at the
// time the iteration starts. A vertex whose index lies past the mesh's vertices by the time it is
// read (the mesh took fewer vertices since) raises ArgumentOutOfRangeException. A Vertex that no
// mesh made (a managed object of the class made otherwise) keeps the generic answers: zero and no
// vector. Each definition replaces the generated entry of the same name.
#include <cstdint>
#include <vector>

#include "../scene_graph.hpp"
#include "entity_objects.hpp"
#include "generic.hpp"
#include "handles.hpp"
#include "managed_exception.hpp"
#include "quorvel_adapter_names.hpp"
#include "quorvel_generic_forms.hpp"
#include "trace.hpp"
#include "tri_mesh.hpp"
#include "utilities_entries.hpp"

using si::Ref;
using si::interop::call_fails;
using namespace quorvel_standin;

namespace {

using VertexArray = si::generic_adapters::ArrayOf<brevon_forms::Form_F437B8C9>;

Ref<> vertex_object(const Ref<>& mesh, int32_t index) {
    Ref<si::generic::GenericObject> vertex =
        si::make_object<si::generic::GenericObject>(brevon_forms::Form_F437B8C9::kElementType);
    vertex->store["Mesh"] = mesh;
    vertex->store["Index"] = static_cast<int64_t>(index);
    return vertex;
}

// Field `field` of the vertex behind `self` as doubles; false after raising, or without raising for
// a vertex of no mesh.
bool read_field(const char* entry, void* self, void* field, Values* values) {
    if (call_fails(quorvel_adapters::kVertex, entry)) return false;
    const Ref<> vertex = si::interop::resolve(self);
    if (!vertex) return false;
    const Ref<> mesh = object_of(vertex, "Mesh");
    if (!mesh) return false;  // no vertex of a mesh: the generic neutral answer
    return read_vertex_field(mesh, static_cast<int32_t>(number_of(vertex, "Index", -1)), field, values);
}

void* read_value(const char* entry, void* self, void* field, const Shape& shape) {
    Values values{};
    return read_field(entry, self, field, &values) ? make(shape, values) : nullptr;
}

}  // namespace

namespace quorvel_standin {

Ref<> TriMeshObject::enumerated_items() {
    const Ref<> self = Ref<>::share(this);
    const int32_t count = vertex_count(self);
    std::vector<Ref<>> vertices;
    vertices.reserve(static_cast<std::size_t>(count));
    for (int32_t index = 0; index < count; ++index) vertices.push_back(vertex_object(self, index));
    return si::make_object<VertexArray>(brevon_forms::Form_F437B8C9::kElementType, std::move(vertices));
}

void* new_vertex(const Ref<>& mesh, int32_t index) { return si::interop::new_handle(vertex_object(mesh, index)); }

}  // namespace quorvel_standin

void* si_entry_F437B8C9_call_000_ReadVector4(void* self, void* field) {
    return read_value("call_000_ReadVector4", self, field, kVector4);
}

void* si_entry_F437B8C9_call_000_ReadFVector4(void* self, void* field) {
    return read_value("call_000_ReadFVector4", self, field, kFVector4);
}

void* si_entry_F437B8C9_call_000_ReadVector3(void* self, void* field) {
    return read_value("call_000_ReadVector3", self, field, kVector3);
}

void* si_entry_F437B8C9_call_000_ReadFVector3(void* self, void* field) {
    return read_value("call_000_ReadFVector3", self, field, kFVector3);
}

void* si_entry_F437B8C9_call_000_ReadVector2(void* self, void* field) {
    return read_value("call_000_ReadVector2", self, field, kVector2);
}

void* si_entry_F437B8C9_call_000_ReadFVector2(void* self, void* field) {
    return read_value("call_000_ReadFVector2", self, field, kFVector2);
}

double si_entry_F437B8C9_call_000_ReadDouble(void* self, void* field) {
    Values values{};
    return read_field("call_000_ReadDouble", self, field, &values) ? values[0] : 0.0;
}

float si_entry_F437B8C9_call_000_ReadFloat(void* self, void* field) {
    Values values{};
    return read_field("call_000_ReadFloat", self, field, &values) ? static_cast<float>(values[0]) : 0.0f;
}
