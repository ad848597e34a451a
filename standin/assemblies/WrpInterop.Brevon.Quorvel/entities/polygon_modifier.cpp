// The triangulation of the polygon modifier, as fans from each polygon's first corner (the stand-in
// looks at no positions, so a concave polygon gets the same fan as a convex one):
// - a scene: every mesh of its nodes has its polygons replaced by their triangles, in place;
// - a mesh: a new mesh of the same name and control points whose polygons are the triangles (its
//   vertex elements stay behind);
// - control points with polygons, with one polygon, or alone (one polygon through all of them in
//   order): a new array of the triangles, each an Int32 array of three indices; an index outside
//   the control points raises ArgumentOutOfRangeException, a null polygon ArgumentNullException.
// A polygon of fewer than three corners gives no triangle. The form that also gives normals and the
// other operations of the modifier stay generic. Each definition replaces the generated entry of
// the same name.
#include <cstdint>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "../node_entities.hpp"
#include "../scene_graph.hpp"
#include "entities_entries.hpp"
#include "entity_objects.hpp"
#include "generic_items.hpp"
#include "handles.hpp"
#include "managed_exception.hpp"
#include "quorvel_adapter_names.hpp"
#include "trace.hpp"

using si::Ref;
using si::interop::call_fails;
using namespace quorvel_standin;
using namespace brevon_forms;
using si::generic_adapters::Sequence;

namespace {

// The items of a list argument (None refused): a managed list or array of the element, or a Python
// list or sequence; false after raising.
template <class Form>
bool list_items(const VariantArg* source, const char* parameter, std::vector<typename Form::Item>* items) {
    if (si::generic_adapters::is_null_collection(source)) return si::interop::raise_argument_null(parameter);
    return si::generic_adapters::read_items<Form>(source, items);
}

// The number of control points of a list argument; negative after raising.
int64_t control_point_count(const VariantArg* control_points) {
    std::vector<Form_29B75A02::Item> points;
    return list_items<Form_29B75A02>(control_points, "controlPoints", &points) ? static_cast<int64_t>(points.size()) : -1;
}

// Triangles given three indices each, as Int32 arrays of three, appended to `triangles`.
void append_triangles(const std::vector<int32_t>& flat, std::vector<Ref<>>* triangles) {
    for (std::size_t k = 0; k + 3 <= flat.size(); k += 3) {
        triangles->push_back(si::make_object<IntArray>(Form_A4A29720::kElementType,
                                                       std::vector<int32_t>(flat.begin() + k, flat.begin() + k + 3)));
    }
}

// The polygons' fans as a new array of triangles (Int32 arrays), as a handle; null after raising
// for an index outside the `count` control points.
void* triangles_of(const std::vector<std::vector<int32_t>>& polygons, int64_t count) {
    std::vector<int32_t> flat;
    for (const std::vector<int32_t>& polygon : polygons) {
        for (const int32_t index : polygon) {
            if (index < 0 || index >= count) {
                si::interop::raise_argument_out_of_range("polygons");
                return nullptr;
            }
        }
        append_fan(polygon, &flat);
    }
    std::vector<Ref<>> triangles;
    append_triangles(flat, &triangles);
    return si::generic_adapters::new_array<Form_DAF680C1>(std::move(triangles));
}

// The fans of a mesh's polygons, the triangles that replace them.
std::vector<Ref<>> fans_of(const PolygonList& polygons) {
    std::vector<Ref<>> triangles;
    for (const Ref<>& polygon : polygons.items) {
        std::vector<int32_t> flat;
        append_fan(polygon_indices(polygon), &flat);
        append_triangles(flat, &triangles);
    }
    return triangles;
}

// The mesh's polygons replaced by their fans.
void take_fans(PolygonList& polygons, std::vector<Ref<>> triangles) {
    polygons.items = std::move(triangles);
    polygons.changed();
}

// Every mesh of the node and of the nodes below it (walked without recursion: a tree may be deep).
// The fans of every mesh are made before the first mesh takes its own, so that a triangulation
// that runs out of memory changes no mesh.
void triangulate_tree(const Ref<>& root) {
    std::vector<std::pair<PolygonList*, std::vector<Ref<>>>> fans;
    std::vector<Ref<>> pending{root};
    while (!pending.empty()) {
        const Ref<> node = std::move(pending.back());
        pending.pop_back();
        if (const EntityList* entities = entities_of(node)) {
            for (const Ref<>& entity : entities->items) {
                if (auto* polygons = si::generic_adapters::typed_sequence_of<Form_DAF680C1, Sequence::list>(entity.get())) {
                    fans.emplace_back(polygons, fans_of(*polygons));
                }
            }
        }
        if (NodeList* children = children_of(node)) pending.insert(pending.end(), children->items.begin(), children->items.end());
    }
    for (auto& [polygons, triangles] : fans) take_fans(*polygons, std::move(triangles));
}

// The object behind a handle argument (None refused); empty after raising.
Ref<> required(void* handle, const char* parameter) {
    if (handle == nullptr) {
        si::interop::raise_argument_null(parameter);
        return {};
    }
    return si::interop::resolve(handle);
}

}  // namespace

void si_entry_04CAA077_call_000_Triangulate(void* scene) {
    if (call_fails(quorvel_adapters::kPolygonModifier, "call_000_Triangulate")) return;
    const Ref<> object = required(scene, "scene");
    const Ref<> root = object ? root_of(object) : Ref<>();
    if (object && !root) {
        si::interop::raise("System.InvalidCastException", "Unable to cast object of type '" + object->type_name() +
                                                              "' to type 'Brevon.Quorvel.Scene'.");
        return;
    }
    if (root) triangulate_tree(root);
}

void* si_entry_04CAA077_call_001_Triangulate(void* mesh) {
    if (call_fails(quorvel_adapters::kPolygonModifier, "call_001_Triangulate")) return nullptr;
    const Ref<> source = required(mesh, "mesh");
    const PolygonList* polygons = source ? polygons_of(source) : nullptr;
    const Vector4List* points = polygons != nullptr ? control_points_of(source) : nullptr;
    if (points == nullptr) return nullptr;
    const Ref<> made = new_mesh(text_of(source, "Name"));
    control_points_of(made)->items = points->items;
    PolygonList& made_polygons = *polygons_of(made);
    take_fans(made_polygons, fans_of(*polygons));
    return si::interop::new_handle(made);
}

void* si_entry_04CAA077_call_003_Triangulate(VariantArg* control_points, VariantArg* polygons) {
    if (call_fails(quorvel_adapters::kPolygonModifier, "call_003_Triangulate")) return nullptr;
    const int64_t count = control_point_count(control_points);
    std::vector<Ref<>> items;
    if (count < 0 || !list_items<Form_DAF680C1>(polygons, "polygons", &items)) return nullptr;
    std::vector<std::vector<int32_t>> corners;
    corners.reserve(items.size());
    for (const Ref<>& polygon : items) {
        // A null polygon is refused as a null list is, never read as one without corners.
        if (!polygon) {
            si::interop::raise_argument_null("polygons");
            return nullptr;
        }
        corners.push_back(polygon_indices(polygon));
    }
    return triangles_of(corners, count);
}

void* si_entry_04CAA077_call_004_Triangulate(VariantArg* control_points, VariantArg* polygon) {
    if (call_fails(quorvel_adapters::kPolygonModifier, "call_004_Triangulate")) return nullptr;
    const int64_t count = control_point_count(control_points);
    std::vector<int32_t> corners;
    if (count < 0 || !list_items<Form_A4A29720>(polygon, "polygon", &corners)) return nullptr;
    return triangles_of({corners}, count);
}

void* si_entry_04CAA077_call_005_Triangulate(VariantArg* control_points) {
    if (call_fails(quorvel_adapters::kPolygonModifier, "call_005_Triangulate")) return nullptr;
    const int64_t count = control_point_count(control_points);
    if (count < 0) return nullptr;
    std::vector<int32_t> corners(static_cast<std::size_t>(count));
    std::iota(corners.begin(), corners.end(), 0);
    return triangles_of({corners}, count);
}
