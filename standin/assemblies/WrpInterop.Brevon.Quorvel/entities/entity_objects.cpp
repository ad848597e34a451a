// The shared objects of the entities namespace (entity_objects.hpp).
#include "entity_objects.hpp"

#include <iterator>
#include <string>
#include <utility>

#include "../stored_lists.hpp"
#include "../utilities/boxed_values.hpp"
#include "handles.hpp"
#include "managed_exception.hpp"
#include "standin/text.hpp"
#include "trace.hpp"

using si::Ref;
using namespace brevon_forms;

namespace quorvel_standin {

// Builds and reads the meshes, polygons and vertex elements that entry points work on, keeping
// most of their state in each object's property store. A mesh is the exception: its polygon list
// is a member that it exposes through a facet, and polygon access tries that route before falling
// back to the store. Vertex elements carry no kind field, so creation and lookup both go through
// this table, and its order defines the kind numbers. Failures are raised and then signalled by a
// null, empty or false result, so callers must test the result before going on.
const char* const kElementKinds[] = {
    "Binormal", "Normal", "Tangent", "Material", "PolygonGroup", "UV", "VertexColor", "SmoothingGroup",
    "VertexCrease", "EdgeCrease", "UserData", "Visibility", "Specular", "Weight", "Hole"};
// Computed here because the header declares the array without a bound, so other files cannot take
// its size.
const int32_t kElementKindCount = static_cast<int32_t>(std::size(kElementKinds));

// The list starts empty and growable, and sits in the member rather than in the store under
// "Polygons".
MeshObject::MeshObject()
    : GenericObject(kMeshClass),
      polygons_(si::make_object<PolygonList>(Form_DAF680C1::kElementType, std::vector<Ref<>>{},
                                             /*growable=*/true)) {}

const void* MeshObject::facet(si::Facet facet) const {
    // The cast to the base comes before the conversion to void*, which drops the type: a reader
    // casting back to TypedArrayBase needs exactly that base's address.
    if (facet == si::Facet::typed_array) return static_cast<const si::generic_adapters::TypedArrayBase*>(polygons_.get());
    return GenericObject::facet(facet);
}

Ref<> new_mesh(const std::u16string& name) {
    Ref<MeshObject> mesh = si::make_object<MeshObject>();
    mesh->store["Name"] = name;
    mesh->store["Visible"] = true;
    return mesh;
}

namespace {

// The list kept under `property`, or null after raising for an object without a store (a managed
// object of another kind reinterpreted as a geometry).
template <class List>
List* stored_list(const Ref<>& object, const char* property, const char* element_type) {
    List* list = list_in<List>(object, property, element_type);
    // An empty reference gets null with no exception from here, since there is no type name to
    // report.
    if (list == nullptr && object) {
        const std::string message = "Unable to cast object of type '" + object->type_name() + "' to a geometry.";
        si::interop::raise("System.InvalidCastException", message.c_str());
    }
    return list;
}

}  // namespace

PolygonList* polygons_of(const Ref<>& mesh) {
    // A mesh of this assembly answers its polygons as its typed sequence.
    using si::generic_adapters::Sequence;
    // Must come before the store lookup, which would otherwise make a second list under
    // "Polygons", separate from the one the mesh enumerates.
    if (auto* own = si::generic_adapters::typed_sequence_of<Form_DAF680C1, Sequence::list>(mesh.get())) return own;
    return stored_list<PolygonList>(mesh, "Polygons", Form_DAF680C1::kElementType);
}

Vector4List* control_points_of(const Ref<>& geometry) {
    return stored_list<Vector4List>(geometry, "ControlPoints", Form_29B75A02::kElementType);
}

ElementList* elements_of(const Ref<>& geometry) {
    return stored_list<ElementList>(geometry, "VertexElements", Form_B9948951::kElementType);
}

std::vector<int32_t> polygon_indices(const Ref<>& polygon) {
    const IntArray* array = si::generic_adapters::typed_array_of<Form_A4A29720>(polygon.get());
    return array != nullptr ? array->items : std::vector<int32_t>{};
}

std::size_t polygon_size(const Ref<>& polygon) {
    const IntArray* array = si::generic_adapters::typed_array_of<Form_A4A29720>(polygon.get());
    return array != nullptr ? array->items.size() : 0;
}

// The indices are not compared with the mesh's control points; keeping them in range is up to the
// caller.
void add_polygon(const Ref<>& mesh, std::vector<int32_t> indices) {
    PolygonList* polygons = polygons_of(mesh);
    if (polygons == nullptr) return;
    polygons->items.push_back(si::make_object<IntArray>(Form_A4A29720::kElementType, std::move(indices)));
    polygons->changed();
}

bool mesh_size_fits(int64_t rings, int64_t per_ring) {
    // Dividing the limit avoids a product that could overflow, and the zero test guards the
    // division. With 3 points per ring the quotient is 349525, so 349525 rings pass (1048575
    // points) and 349526 are refused.
    if (rings >= 0 && per_ring >= 0 && (per_ring == 0 || rings <= kMostMeshPoints / per_ring)) return true;
    si::interop::raise("System.NotSupportedException",
                       "The stand-in builds meshes of at most " + std::to_string(kMostMeshPoints) + " control points.");
    return false;
}

void append_fan(const std::vector<int32_t>& corners, std::vector<int32_t>* triangles) {
    // Corners {4, 5, 6, 7} append 4, 5, 6 and then 4, 6, 7: n corners give n - 2 triangles, all in
    // the polygon's own winding.
    for (std::size_t k = 2; k < corners.size(); ++k) triangles->insert(triangles->end(), {corners[0], corners[k - 1], corners[k]});
}

Point4 point_of(const Ref<>& box) {
    Values values{};
    // A box that cannot be read as a Vector4 also yields all zeros, w included, so the result
    // cannot be told from a real zero vector.
    if (!unboxed(box, kVector4, &values)) return {};
    return {values[0], values[1], values[2], values[3]};
}

Ref<> vector4_box(const Point4& point) {
    Values values{};
    values[0] = point.x;
    values[1] = point.y;
    values[2] = point.z;
    values[3] = point.w;
    return boxed(kVector4, values);
}

Ref<> new_element(int32_t kind, int32_t mapping_mode, int32_t reference_mode) {
    // Checked before the kind indexes the table; the two modes are stored as given.
    if (kind < 0 || kind >= kElementKindCount) {
        si::interop::raise("System.ArgumentOutOfRangeException",
                           "Specified argument was out of the range of valid values. (Parameter 'type')");
        return {};
    }
    const std::string name = std::string("Brevon.Quorvel.Entities.VertexElement") + kElementKinds[kind];
    Ref<si::generic::GenericObject> element = si::make_object<si::generic::GenericObject>(name);
    element->store["Name"] = std::u16string();
    // Widened because number_of looks for an int64_t in the store.
    element->store["MappingMode"] = static_cast<int64_t>(mapping_mode);
    element->store["ReferenceMode"] = static_cast<int64_t>(reference_mode);
    return element;
}

// Reverses the naming in new_element: what follows the prefix must equal a table entry in full, so
// "VertexElementUV" gives 5 and the bare prefix gives -1.
int32_t element_kind(const si::Object& element) {
    static const std::string kPrefix = "Brevon.Quorvel.Entities.VertexElement";
    const std::string& name = element.type_name();
    if (name.compare(0, kPrefix.size(), kPrefix) != 0) return -1;
    for (int32_t kind = 0; kind < kElementKindCount; ++kind) {
        if (name.compare(kPrefix.size(), std::string::npos, kElementKinds[kind]) == 0) return kind;
    }
    return -1;
}

std::string wrapper_type(const char* wrapper) {
    return std::string("WrpNs_Brevon.WrpNs_Quorvel.WrpNs_Entities.") + wrapper;
}

void* new_object_with(const char* wrapper, const char* entry, const char* class_name,
                      std::initializer_list<StoredField> fields) {
    // Tested before anything is made, so a failed entry leaves no object behind. The temporary
    // name lives until the call returns.
    if (si::interop::call_fails(wrapper_type(wrapper).c_str(), entry)) return nullptr;
    Ref<si::generic::GenericObject> object =
        si::make_object<si::generic::GenericObject>(std::string("Brevon.Quorvel.Entities.") + class_name);
    // If a name occurs twice in the fields, the later value wins.
    for (const StoredField& field : fields) object->store[field.first] = field.second;
    return si::interop::new_handle(object);
}

int64_t number_of(const Ref<>& object, const char* property, int64_t neutral) {
    const si::generic::GenericObject* generic = store_of(object);
    if (generic == nullptr) return neutral;
    // Null when the property holds no int64_t, which then reads as the neutral value, just as a
    // missing store does.
    const int64_t* number = si::generic::stored<int64_t>(*generic, property);
    return number != nullptr ? *number : neutral;
}

void set_number(const Ref<>& object, const char* property, int64_t value) {
    // Without a store the value is dropped silently, whereas the list accessors raise.
    if (si::generic::GenericObject* generic = store_of(object)) generic->store[property] = value;
}

}  // namespace quorvel_standin
