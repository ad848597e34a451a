// A mesh keeps its polygons, each an array of control-point indices: every form of create_polygon
// adds one, the count, sizes and list read them, the edges are the distinct sides of the polygons
// and to_mesh gives a copy (a shape seen as mesh-convertible gives its coarse mesh,
// shape_meshes.hpp). The height-map constructors make an empty mesh (no height map is read).
// The polygon builder collects the indices between begin and end into a new polygon of its mesh.
// Each definition replaces the generated entry of the same name.
#include <algorithm>
#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

#include "../profiles/swept_solids.hpp"
#include "../stored_lists.hpp"
#include "entities_entries.hpp"
#include "entity_objects.hpp"
#include "generic_items.hpp"
#include "handles.hpp"
#include "managed_exception.hpp"
#include "quorvel_adapter_names.hpp"
#include "shape_meshes.hpp"
#include "trace.hpp"

using si::Ref;
using si::interop::call_fails;
using namespace quorvel_standin;
using brevon_forms::Form_A4A29720;

namespace {

// `use(mesh, polygons)` for the mesh behind `self`.
template <class Use>
auto with_polygons(const char* entry, void* self, Use use) -> decltype(use(Ref<>(), *polygons_of(Ref<>()))) {
    using Result = decltype(use(Ref<>(), *polygons_of(Ref<>())));
    if (call_fails(quorvel_adapters::kMesh, entry)) return Result();
    const Ref<> mesh = si::interop::resolve(self);
    if (!mesh) return Result();
    PolygonList* polygons = polygons_of(mesh);
    if (polygons == nullptr) return Result();
    return use(mesh, *polygons);
}

// The polygon `indices[offset .. offset + length)` of an Int32 array argument.
void create_from_array(const char* entry, void* self, const VariantArg* indices, int32_t offset,
                       int32_t length, bool whole) {
    with_polygons(entry, self, [&](const Ref<>& mesh, PolygonList&) {
        if (si::generic_adapters::is_null_collection(indices)) {
            si::interop::raise_argument_null("indices");
            return;
        }
        std::vector<int32_t> items;
        if (!si::generic_adapters::read_items<Form_A4A29720>(indices, &items)) return;
        if (whole) {
            offset = 0;
            length = static_cast<int32_t>(items.size());
        }
        if (offset < 0 || length < 0 || static_cast<std::size_t>(offset) + static_cast<std::size_t>(length) > items.size()) {
            si::interop::raise_argument_out_of_range(offset < 0 ? "offset" : "length");
            return;
        }
        add_polygon(mesh, std::vector<int32_t>(items.begin() + offset, items.begin() + offset + length));
    });
}

void* mesh_handle(const std::u16string& name) { return si::interop::new_handle(new_mesh(name)); }

}  // namespace

// ---- Mesh ----------------------------------------------------------------------------------------

void* si_entry_8CFAC268_ctor_000_Mesh() {
    if (call_fails(quorvel_adapters::kMesh, "ctor_000_Mesh")) return nullptr;
    return mesh_handle(u"");
}

namespace {

void* from_height_map(const char* entry, void* height_map) {
    if (call_fails(quorvel_adapters::kMesh, entry)) return nullptr;
    if (height_map == nullptr) {
        si::interop::raise_argument_null("heightMap");
        return nullptr;
    }
    return si::interop::resolve(height_map) ? mesh_handle(u"") : nullptr;
}

}  // namespace

void* si_entry_8CFAC268_ctor_001_Mesh(void* height_map) { return from_height_map("ctor_001_Mesh", height_map); }

void* si_entry_8CFAC268_ctor_002_Mesh(void* height_map, VariantArg*) {
    return from_height_map("ctor_002_Mesh", height_map);
}

void* si_entry_8CFAC268_ctor_003_Mesh(void* height_map, bool, VariantArg*) {
    return from_height_map("ctor_003_Mesh", height_map);
}

void* si_entry_8CFAC268_ctor_004_Mesh(PyStringArg* name) {
    if (call_fails(quorvel_adapters::kMesh, "ctor_004_Mesh")) return nullptr;
    return mesh_handle(text_arg(name));
}

void si_entry_8CFAC268_call_000_CreatePolygon(void* self, VariantArg* indices, int32_t offset, int32_t length) {
    create_from_array("call_000_CreatePolygon", self, indices, offset, length, false);
}

void si_entry_8CFAC268_call_001_CreatePolygon(void* self, VariantArg* indices) {
    create_from_array("call_001_CreatePolygon", self, indices, 0, 0, true);
}

void si_entry_8CFAC268_call_002_CreatePolygon(void* self, int32_t v1, int32_t v2, int32_t v3, int32_t v4) {
    with_polygons("call_002_CreatePolygon", self,
                  [&](const Ref<>& mesh, PolygonList&) { add_polygon(mesh, {v1, v2, v3, v4}); });
}

void si_entry_8CFAC268_call_003_CreatePolygon(void* self, int32_t v1, int32_t v2, int32_t v3) {
    with_polygons("call_003_CreatePolygon", self,
                  [&](const Ref<>& mesh, PolygonList&) { add_polygon(mesh, {v1, v2, v3}); });
}

int32_t si_entry_8CFAC268_call_000_GetPolygonSize(void* self, int32_t index) {
    return with_polygons("call_000_GetPolygonSize", self, [&](const Ref<>&, PolygonList& polygons) -> int32_t {
        if (index < 0 || static_cast<std::size_t>(index) >= polygons.items.size()) {
            si::interop::raise_argument_out_of_range("index");
            return 0;
        }
        return static_cast<int32_t>(polygon_indices(polygons.items[static_cast<std::size_t>(index)]).size());
    });
}

int32_t si_entry_8CFAC268_get_PolygonCount(void* self) {
    return with_polygons("get_PolygonCount", self, [](const Ref<>&, PolygonList& polygons) {
        return static_cast<int32_t>(polygons.items.size());
    });
}

void si_entry_8CFAC268_get_Polygons(void* self, PyCollectionArg* out) {
    *out = PyCollectionArg{};
    with_polygons("get_Polygons", self,
                  [&](const Ref<>&, PolygonList& polygons) { fill(out, Ref<>::share(&polygons)); });
}

// The distinct sides of the polygons, each as the pair of its control-point indices (smaller
// first), in the order they are first met.
void si_entry_8CFAC268_get_Edges(void* self, PyCollectionArg* out) {
    *out = PyCollectionArg{};
    with_polygons("get_Edges", self, [&](const Ref<>&, PolygonList& polygons) {
        // The sides met so far, each as its two indices in one 64-bit key, so that a side is
        // looked up in constant time rather than among all the sides before it.
        std::unordered_set<uint64_t> seen;
        std::vector<int32_t> flat;
        for (const Ref<>& polygon : polygons.items) {
            const std::vector<int32_t> indices = polygon_indices(polygon);
            for (std::size_t k = 0; k < indices.size() && indices.size() > 1; ++k) {
                const auto [a, b] = std::minmax(indices[k], indices[(k + 1) % indices.size()]);
                const uint64_t key = uint64_t{static_cast<uint32_t>(a)} << 32 | static_cast<uint32_t>(b);
                if (seen.insert(key).second) flat.insert(flat.end(), {a, b});
            }
        }
        out->object.handle = si::generic_adapters::new_list<Form_A4A29720>(std::move(flat));
    });
}

namespace {

// A copy: the name, the control points and the polygons (the vertex elements stay behind); null
// after raising.
void* copy_of(const Ref<>& mesh) {
    const PolygonList* polygons = polygons_of(mesh);
    const Vector4List* points = polygons != nullptr ? control_points_of(mesh) : nullptr;
    if (points == nullptr) return nullptr;
    const Ref<> copy = new_mesh(text_of(mesh, "Name"));
    control_points_of(copy)->items = points->items;
    for (const Ref<>& polygon : polygons->items) add_polygon(copy, polygon_indices(polygon));
    return si::interop::new_handle(copy);
}

}  // namespace

void* si_entry_8CFAC268_call_000_ToMesh(void* self) {
    if (call_fails(quorvel_adapters::kMesh, "call_000_ToMesh")) return nullptr;
    const Ref<> mesh = si::interop::resolve(self);
    return mesh ? copy_of(mesh) : nullptr;
}

// ---- PolygonBuilder ------------------------------------------------------------------------------

namespace {

// The builder's mesh and the polygon it is building ("Open": present between begin and end).
struct Builder {
    Ref<> object;
    si::generic::GenericObject* store = nullptr;
};

bool builder(const char* entry, void* self, Builder* found) {
    if (call_fails(quorvel_adapters::kPolygonBuilder, entry)) return false;
    found->object = si::interop::resolve(self);
    found->store = found->object ? store_of(found->object) : nullptr;
    return found->store != nullptr;
}

IntArray* open_polygon(const Builder& b) {
    const Ref<>* held = si::generic::stored<Ref<>>(*b.store, "Open");
    return held != nullptr && *held ? si::generic_adapters::typed_array_of<Form_A4A29720>(held->get()) : nullptr;
}

void raise_state(const char* message) { si::interop::raise("System.InvalidOperationException", message); }

}  // namespace

void* si_entry_3A69BE29_ctor_000_PolygonBuilder(void* mesh) {
    if (call_fails(quorvel_adapters::kPolygonBuilder, "ctor_000_PolygonBuilder")) return nullptr;
    if (mesh == nullptr) {
        si::interop::raise_argument_null("mesh");
        return nullptr;
    }
    const Ref<> target = si::interop::resolve(mesh);
    if (!target) return nullptr;
    Ref<si::generic::GenericObject> object =
        si::make_object<si::generic::GenericObject>("Brevon.Quorvel.Entities.PolygonBuilder");
    object->store["Mesh"] = target;
    return si::interop::new_handle(object);
}

void si_entry_3A69BE29_call_000_Begin(void* self) {
    Builder b;
    if (!builder("call_000_Begin", self, &b)) return;
    if (open_polygon(b) != nullptr) return raise_state("A polygon is already begun.");
    b.store->store["Open"] = Ref<>(si::make_object<IntArray>(Form_A4A29720::kElementType, std::vector<int32_t>{}));
}

void si_entry_3A69BE29_call_000_AddVertex(void* self, int32_t index) {
    Builder b;
    if (!builder("call_000_AddVertex", self, &b)) return;
    IntArray* polygon = open_polygon(b);
    if (polygon == nullptr) return raise_state("Call Begin before adding a vertex.");
    polygon->items.push_back(index);
}

void si_entry_3A69BE29_call_000_End(void* self) {
    Builder b;
    if (!builder("call_000_End", self, &b)) return;
    IntArray* polygon = open_polygon(b);
    if (polygon == nullptr) return raise_state("Call Begin before End.");
    // The polygon joins the mesh before the open one goes, so that an end that runs out of memory
    // leaves it open.
    const Ref<>* mesh = si::generic::stored<Ref<>>(*b.store, "Mesh");
    if (mesh != nullptr && *mesh && polygons_of(*mesh) != nullptr) add_polygon(*mesh, polygon->items);
    b.store->store.erase("Open");
}

// ---- IMeshConvertible ----------------------------------------------------------------------------

// An object seen through the interface converts as it does itself: a shape to its coarse mesh, a
// swept solid to the mesh of its profile, a mesh to a copy.
void* si_entry_A0744624_call_000_ToMesh(void* self) {
    if (call_fails(quorvel_adapters::kIMeshConvertible, "call_000_ToMesh")) return nullptr;
    const Ref<> object = si::interop::resolve(self);
    if (!object) return nullptr;
    if (const Ref<> mesh = shape_mesh(object)) return si::interop::new_handle(mesh);
    void* solid_mesh = nullptr;
    return swept_solid_mesh(object, &solid_mesh) ? solid_mesh : copy_of(object);
}
