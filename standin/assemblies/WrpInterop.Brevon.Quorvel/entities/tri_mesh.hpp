// What the triangle mesh (tri_mesh.cpp) and the vertices it enumerates (tri_mesh_vertices.cpp)
// share: the mesh object and the reading of one field of one of its vertices.
#pragma once

#include <cstdint>
#include <vector>

#include "../utilities/boxed_values.hpp"
#include "generic.hpp"
#include "generic_typed_array.hpp"

namespace quorvel_standin {

inline constexpr const char* kTriMeshClass = "Brevon.Quorvel.Entities.TriMesh";

// "Brevon.Quorvel.Entities.TriMesh": a generic object that keeps its parts in its store and
// enumerates its vertices, each a new Vertex over the vertex of that index (tri_mesh_vertices.cpp).
class TriMeshObject final : public si::generic::GenericObject, public si::generic_adapters::ItemSource {
public:
    TriMeshObject();
    const void* facet(si::Facet facet) const override;
    si::Ref<> enumerated_items() override;
};

// The number of whole vertices in the mesh's vertex bytes (0 when it has no declaration).
int32_t vertex_count(const si::Ref<>& mesh);

// The vertex bytes and the indices that the mesh keeps (alive while the mesh is); false after
// raising for an object that is no triangle mesh.
bool mesh_contents(const si::Ref<>& mesh, const std::vector<uint8_t>** vertices, const std::vector<int32_t>** indices);

// The components of the field (a VertexField handle) of vertex `index` of the mesh as doubles,
// zeros past the field's own; false after raising (ArgumentNullException for no field,
// ArgumentOutOfRangeException for a vertex or a field outside the mesh's vertices).
bool read_vertex_field(const si::Ref<>& mesh, int32_t index, void* field, Values* values);

// A new Vertex over vertex `index` of the mesh, as a handle.
void* new_vertex(const si::Ref<>& mesh, int32_t index);

}  // namespace quorvel_standin
