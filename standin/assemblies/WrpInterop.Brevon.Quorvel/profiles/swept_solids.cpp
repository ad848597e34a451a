// The swept solids keep their settings in the generic store (an extrusion's constructor its profile
// and height as well) and turn the outline of their profile into a mesh (profile_outlines.hpp):
// - an extrusion stacks copies of the outline along its direction (Z when none is set): one layer
//   per slice (at least one), over the height, centred on the profile's plane when `Center` is set;
//   its twist is not applied;
// - a revolved solid turns the outline (in the XY plane) about its axis (Y when none is set)
//   through its origin from the start to the end angle, in radians, in eight steps;
// - a swept solid, whose directrix the stand-in does not follow, gives the outline as one face.
// A solid of more than one layer has a cap at each end and a quadrilateral side between
// neighbouring layers; a solid without an outline, or an object of another kind taken as a solid,
// gives an empty mesh. The layers are counted before any arithmetic: a solid whose mesh would pass
// the stand-in's size (kMostMeshPoints) raises NotSupportedException and gives no mesh. The
// mesh-convertible interface reaches the same meshes. Each definition replaces the generated entry
// of the same name.
#include <cmath>
#include <cstddef>
#include <functional>
#include <vector>

#include "../entities/entity_objects.hpp"
#include "../scene_graph.hpp"
#include "../utilities/boxed_values.hpp"
#include "../utilities/vector_math.hpp"
#include "constructed_objects.hpp"
#include "handles.hpp"
#include "profile_outlines.hpp"
#include "quorvel_adapter_names.hpp"
#include "swept_solids.hpp"
#include "trace.hpp"

using si::Ref;
using si::interop::call_fails;
using namespace quorvel_standin;

namespace {

constexpr int kRevolutionSteps = 8;

struct Point3 {
    double x = 0, y = 0, z = 0;
};

double number(const si::generic::GenericObject& solid, const char* property) {
    const double* number = si::generic::stored<double>(solid, property);
    return number != nullptr ? *number : 0.0;
}

Ref<> object(const si::generic::GenericObject& solid, const char* property) {
    const Ref<>* held = si::generic::stored<Ref<>>(solid, property);
    return held != nullptr ? *held : Ref<>();
}

// A Vector3 setting; `fallback` when none is set or it is the zero vector.
Point3 vector(const si::generic::GenericObject& solid, const char* property, Point3 fallback) {
    Values values{};
    if (!unboxed(object(solid, property), kVector3, &values)) return fallback;
    if (values[0] == 0 && values[1] == 0 && values[2] == 0) return fallback;
    return {values[0], values[1], values[2]};
}

// The direction of a vector that is not zero (vector_math.hpp: huge and tiny ones too).
Point3 unit(Point3 v) {
    const Values u = normalized({v.x, v.y, v.z}, 3);
    return {u[0], u[1], u[2]};
}

// The corner of the outline at `index` in layer `layer` (0 .. layers - 1).
using Placement = std::function<Point3(const Point2& corner, int32_t layer)>;

// A mesh of `layers` placed copies of the outline, as described at the top; null after raising.
void* layered_mesh(const std::vector<Point2>& outline, int64_t layers, const Placement& place) {
    if (!mesh_size_fits(layers, static_cast<int64_t>(outline.size()))) return nullptr;
    const Ref<> mesh = new_mesh(u"");
    if (outline.empty()) return si::interop::new_handle(mesh);
    // Both fit an Int32 now, and so does every index below layers * corners.
    const auto corners = static_cast<int32_t>(outline.size());
    Vector4List* points = control_points_of(mesh);
    for (int32_t layer = 0; layer < layers; ++layer) {
        for (const Point2& corner : outline) {
            const Point3 p = place(corner, layer);
            points->items.push_back(vector4_box({p.x, p.y, p.z, 1.0}));
        }
    }
    std::vector<int32_t> first, last;
    for (int32_t k = 0; k < corners; ++k) {
        first.insert(first.begin(), k);  // the first cap faces away from the others
        last.push_back(static_cast<int32_t>(layers - 1) * corners + k);
    }
    add_polygon(mesh, first);
    if (layers > 1) add_polygon(mesh, last);
    for (int32_t layer = 0; layer + 1 < layers; ++layer) {
        for (int32_t k = 0; k < corners; ++k) {
            const int32_t a = layer * corners + k, b = layer * corners + (k + 1) % corners;
            add_polygon(mesh, {a, b, b + corners, a + corners});
        }
    }
    return si::interop::new_handle(mesh);
}

void* extruded(const si::generic::GenericObject& solid) {
    const Point3 direction = unit(vector(solid, "Direction", {0, 0, 1}));
    const double height = number(solid, "Height");
    const int64_t* slices = si::generic::stored<int64_t>(solid, "Slices");
    const int64_t steps = slices != nullptr && *slices > 1 ? *slices : 1;
    const bool* center = si::generic::stored<bool>(solid, "Center");
    const double start = center != nullptr && *center ? -height / 2 : 0.0;
    return layered_mesh(outline_of(object(solid, "Shape")), steps + 1, [&](const Point2& corner, int32_t layer) {
        const double along = start + height * layer / static_cast<double>(steps);
        return Point3{corner.x + direction.x * along, corner.y + direction.y * along, direction.z * along};
    });
}

void* revolved(const si::generic::GenericObject& solid) {
    const Point3 axis = unit(vector(solid, "Axis", {0, 1, 0}));
    const Point3 origin = vector(solid, "Origin", {0, 0, 0});
    const double start = number(solid, "AngleStart"), end = number(solid, "AngleEnd");
    const int layers = start == end ? 1 : kRevolutionSteps + 1;
    // Rodrigues' rotation of the corner (relative to the origin) about the axis.
    return layered_mesh(outline_of(object(solid, "Shape")), layers, [&](const Point2& corner, int32_t layer) {
        const double angle = layers == 1 ? start : start + (end - start) * layer / kRevolutionSteps;
        const double c = std::cos(angle), s = std::sin(angle);
        const Point3 v{corner.x - origin.x, corner.y - origin.y, -origin.z};
        const double dot = axis.x * v.x + axis.y * v.y + axis.z * v.z;
        const Point3 cross{axis.y * v.z - axis.z * v.y, axis.z * v.x - axis.x * v.z, axis.x * v.y - axis.y * v.x};
        return Point3{origin.x + v.x * c + cross.x * s + axis.x * dot * (1 - c),
                      origin.y + v.y * c + cross.y * s + axis.y * dot * (1 - c),
                      origin.z + v.z * c + cross.z * s + axis.z * dot * (1 - c)};
    });
}

void* swept(const si::generic::GenericObject& solid) {
    return layered_mesh(outline_of(object(solid, "Shape")), 1,
                        [](const Point2& corner, int32_t) { return Point3{corner.x, corner.y, 0}; });
}

struct Solid {
    const char* full_name;
    void* (*mesh)(const si::generic::GenericObject& solid);
};

const Solid kSolids[] = {
    {"Brevon.Quorvel.Entities.LinearExtrusion", extruded},
    {"Brevon.Quorvel.Entities.RevolvedAreaSolid", revolved},
    {"Brevon.Quorvel.Entities.SweptAreaSolid", swept},
};

void* to_mesh(const char* wrapper, void* self) {
    if (call_fails(wrapper, "call_000_ToMesh")) return nullptr;
    const Ref<> solid = si::interop::resolve(self);
    if (!solid) return nullptr;
    void* mesh = nullptr;
    if (!swept_solid_mesh(solid, &mesh)) mesh = si::interop::new_handle(new_mesh(u""));
    return mesh;
}

}  // namespace

namespace quorvel_standin {

bool swept_solid_mesh(const Ref<>& object, void** mesh) {
    const si::generic::GenericObject* store = store_of(object);
    if (store == nullptr) return false;
    for (const Solid& solid : kSolids) {
        if (object->type_name() != solid.full_name) continue;
        *mesh = solid.mesh(*store);
        return true;
    }
    return false;
}

}  // namespace quorvel_standin

void* si_entry_D7B4A41B_ctor_001_LinearExtrusion(void* shape, double height) {
    if (call_fails(quorvel_adapters::kLinearExtrusion, "ctor_001_LinearExtrusion")) return nullptr;
    si::generic::Value profile;
    if (!stored_argument(shape, &profile)) return nullptr;
    return new_holding("Brevon.Quorvel.Entities.LinearExtrusion", {{"Shape", profile}, {"Height", height}});
}

void* si_entry_D7B4A41B_call_000_ToMesh(void* self) { return to_mesh(quorvel_adapters::kLinearExtrusion, self); }

void* si_entry_50A5B884_call_000_ToMesh(void* self) { return to_mesh(quorvel_adapters::kRevolvedAreaSolid, self); }

void* si_entry_08A2969B_call_000_ToMesh(void* self) { return to_mesh(quorvel_adapters::kSweptAreaSolid, self); }
