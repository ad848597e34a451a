// The objects of the entities namespace as the stand-in keeps them: every geometry keeps its control
// points (a List of Vector4) and its vertex elements (a List of VertexElement) in its store; a mesh
// also keeps its polygons, a List of Int32 arrays that it enumerates as its own items; a vertex
// element keeps its indices and values in its store, and its kind follows from its class.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "generic.hpp"
#include "generic_typed_array.hpp"
#include "quorvel_generic_forms.hpp"

namespace quorvel_standin {

using IntArray = si::generic_adapters::ArrayOf<brevon_forms::Form_A4A29720>;
using PolygonList = si::generic_adapters::ArrayOf<brevon_forms::Form_DAF680C1>;
using Vector4List = si::generic_adapters::ArrayOf<brevon_forms::Form_29B75A02>;
using ElementList = si::generic_adapters::ArrayOf<brevon_forms::Form_B9948951>;

constexpr const char* kMeshClass = "Brevon.Quorvel.Entities.Mesh";

// "Brevon.Quorvel.Entities.Mesh": a generic object whose polygons are also its typed sequence, so
// that the generic enumeration of Int32 arrays walks them.
class MeshObject final : public si::generic::GenericObject {
public:
    MeshObject();
    const void* facet(si::Facet facet) const override;
    PolygonList& polygons() const { return *polygons_; }

private:
    si::Ref<PolygonList> polygons_;
};

// A new mesh with that name, as an object.
si::Ref<> new_mesh(const std::u16string& name);

// The lists of a geometry (made on first use), or null after raising when the object has no
// store.
PolygonList* polygons_of(const si::Ref<>& mesh);
Vector4List* control_points_of(const si::Ref<>& geometry);
ElementList* elements_of(const si::Ref<>& geometry);

// A polygon's control-point indices (empty for no array).
std::vector<int32_t> polygon_indices(const si::Ref<>& polygon);
// The number of those indices, without copying them.
std::size_t polygon_size(const si::Ref<>& polygon);
// Adds a polygon of those indices to the mesh.
void add_polygon(const si::Ref<>& mesh, std::vector<int32_t> indices);
// The triangles of a polygon as a fan from its first corner, three indices each, appended to
// `triangles` (none for fewer than three corners).
void append_fan(const std::vector<int32_t>& corners, std::vector<int32_t>* triangles);

// The most control points of a mesh that the stand-in builds from a count (an extrusion's
// slices): far below the largest Int32, so that every index and count of such a mesh fits one.
constexpr int64_t kMostMeshPoints = int64_t{1} << 20;
// Whether a mesh of `rings` rings of `per_ring` control points each stays within kMostMeshPoints,
// checked before any arithmetic on the counts; false after raising NotSupportedException.
bool mesh_size_fits(int64_t rings, int64_t per_ring);

// The components of a Vector4 box ({0, 0, 0, 0} for none).
struct Point4 {
    double x = 0, y = 0, z = 0, w = 0;
};
Point4 point_of(const si::Ref<>& box);
si::Ref<> vector4_box(const Point4& point);

// The vertex element kinds by VertexElementType value (their class names after "VertexElement").
extern const char* const kElementKinds[];
extern const int32_t kElementKindCount;
constexpr int32_t kUVKind = 5;
// A new vertex element of that kind with its modes; null after raising for an unknown kind.
si::Ref<> new_element(int32_t kind, int32_t mapping_mode, int32_t reference_mode);
// The VertexElementType value of an element, from its class; -1 for an object of no element kind.
int32_t element_kind(const si::Object& element);

// The full name of a wrapper class of the namespace ("WrpCs_Box_1A3CEE21").
std::string wrapper_type(const char* wrapper);
// A new object of the namespace's class `class_name` ("Box") keeping the fields in its store, as a
// handle; null when the test controls fail the entry of that wrapper class.
using StoredField = std::pair<const char*, si::generic::Value>;
void* new_object_with(const char* wrapper, const char* entry, const char* class_name,
                      std::initializer_list<StoredField> fields);

// Store access of a generic object (null store: the neutral answer, nothing stored).
int64_t number_of(const si::Ref<>& object, const char* property, int64_t neutral);
void set_number(const si::Ref<>& object, const char* property, int64_t value);

}  // namespace quorvel_standin
