// The coarse meshes of the parametric shapes (shape_meshes.hpp), built from the values the shape
// keeps in its store.
#include "shape_meshes.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

#include "../scene_graph.hpp"
#include "../utilities/boxed_values.hpp"
#include "entity_objects.hpp"

using si::Ref;

namespace quorvel_standin {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Segments of a round outline when the shape keeps too few (or absurdly many) of its own.
constexpr int32_t kDefaultSegments = 8;
constexpr int32_t kMostSegments = 64;

// A point of a profile: its distance from the Y axis and its height.
struct ProfilePoint {
    double radius, height;
};

class MeshBuilder {
public:
    explicit MeshBuilder(const Ref<>& shape) : mesh_(new_mesh(text_of(shape, "Name"))) {}

    int32_t point(double x, double y, double z) {
        control_points_of(mesh_)->items.push_back(vector4_box({x, y, z, 1.0}));
        return count_++;
    }
    void polygon(std::vector<int32_t> indices) { add_polygon(mesh_, std::move(indices)); }
    Ref<> done() {
        control_points_of(mesh_)->changed();
        return mesh_;
    }

    // Eight corners, the bottom rectangle (at y 0) and the top one (at y `height`), each of the
    // given extents in X and Z, and the six faces between them.
    Ref<> prism(double bottom_x, double bottom_z, double top_x, double top_z, double height) {
        const double corners[4][2] = {{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}};
        for (const auto& c : corners) point(c[0] * bottom_x, 0.0, c[1] * bottom_z);
        for (const auto& c : corners) point(c[0] * top_x, height, c[1] * top_z);
        polygon({0, 3, 2, 1});
        polygon({4, 5, 6, 7});
        for (int32_t side = 0; side < 4; ++side) {
            const int32_t next = (side + 1) % 4;
            polygon({side, next, next + 4, side + 4});
        }
        return done();
    }

    // The profile turned about the Y axis in `segments` steps: one ring of points per step and a
    // quad between neighbouring profile points of neighbouring steps (closing the profile too when
    // asked).
    Ref<> lathe(const std::vector<ProfilePoint>& profile, int32_t segments, bool closed) {
        // Bounded: the shapes' profiles have at most five points and segments() at most kMostSegments.
        const auto size = static_cast<int32_t>(profile.size());
        for (int32_t step = 0; step < segments; ++step) {
            const double angle = 2.0 * kPi * step / segments;
            for (const ProfilePoint& p : profile) point(p.radius * std::cos(angle), p.height, p.radius * std::sin(angle));
        }
        const int32_t spans = closed ? size : size - 1;
        for (int32_t step = 0; step < segments; ++step) {
            const int32_t ring = step * size, next = ((step + 1) % segments) * size;
            for (int32_t i = 0; i < spans; ++i) {
                const int32_t j = (i + 1) % size;
                polygon({ring + i, next + i, next + j, ring + j});
            }
        }
        return done();
    }

private:
    Ref<> mesh_;
    int32_t count_ = 0;
};

// The value of kind T the shape keeps under the property; null when it keeps none of that kind.
template <typename T>
const T* kept(const Ref<>& shape, const char* property) {
    const si::generic::GenericObject* generic = store_of(shape);
    return generic != nullptr ? si::generic::stored<T>(*generic, property) : nullptr;
}

double real(const Ref<>& shape, const char* property) {
    const double* number = kept<double>(shape, property);
    return number != nullptr ? *number : 0.0;
}

bool flag(const Ref<>& shape, const char* property) {
    const bool* b = kept<bool>(shape, property);
    return b != nullptr && *b;
}

int32_t segments(const Ref<>& shape, const char* property) {
    const auto count = number_of(shape, property, 0);
    return count < 3 ? kDefaultSegments : static_cast<int32_t>(std::min<int64_t>(count, kMostSegments));
}

// The first two components of a stored Vector2 (zeros when none is kept).
Values vector2(const Ref<>& shape, const char* property) {
    Values values{};
    if (const Ref<>* box = kept<Ref<>>(shape, property)) unboxed(*box, kVector2, &values);
    return values;
}

Ref<> surface_mesh(const Ref<>& surface, MeshBuilder& builder) {
    const Vector4List* points = control_points_of(surface);
    if (points == nullptr) return {};
    std::vector<int32_t> outline;
    for (const Ref<>& p : points->items) {
        const Point4 at = point_of(p);
        outline.push_back(builder.point(at.x, at.y, at.z));
    }
    if (outline.size() >= 3) builder.polygon(std::move(outline));
    return builder.done();
}

}  // namespace

Ref<> shape_mesh(const Ref<>& shape) {
    if (!shape) return {};
    static const std::string kPrefix = "Brevon.Quorvel.Entities.";
    const std::string& type = shape->type_name();
    if (type.compare(0, kPrefix.size(), kPrefix) != 0) return {};
    const std::string kind = type.substr(kPrefix.size());
    static const char* const kShapes[] = {"Box",    "Pyramid", "Plane", "Cylinder",         "Dish",
                                          "Sphere", "Torus",   "RectangularTorus", "NurbsSurface"};
    if (std::find(std::begin(kShapes), std::end(kShapes), kind) == std::end(kShapes)) return {};
    MeshBuilder builder(shape);
    if (kind == "Box") {
        return builder.prism(real(shape, "Length"), real(shape, "Width"), real(shape, "Length"), real(shape, "Width"),
                             real(shape, "Height"));
    }
    if (kind == "Pyramid") {
        const Values bottom = vector2(shape, "BottomArea"), top = vector2(shape, "TopArea");
        return builder.prism(bottom[0], bottom[1], top[0], top[1], real(shape, "Height"));
    }
    if (kind == "Plane") {
        const double x = real(shape, "Length") / 2, z = real(shape, "Width") / 2;
        builder.polygon({builder.point(-x, 0, -z), builder.point(-x, 0, z), builder.point(x, 0, z), builder.point(x, 0, -z)});
        return builder.done();
    }
    if (kind == "Cylinder") {
        const double height = real(shape, "Height");
        const bool open = flag(shape, "OpenEnded");
        std::vector<ProfilePoint> profile;
        if (!open) profile.push_back({0.0, 0.0});
        profile.push_back({real(shape, "RadiusBottom"), 0.0});
        profile.push_back({real(shape, "RadiusTop"), height});
        if (!open) profile.push_back({0.0, height});
        return builder.lathe(profile, segments(shape, "RadialSegments"), false);
    }
    if (kind == "Dish") {
        const double radius = real(shape, "Radius"), height = real(shape, "Height");
        return builder.lathe({{radius, 0.0}, {radius * 0.7, height * 0.7}, {0.0, height}}, segments(shape, "WidthSegments"),
                             false);
    }
    if (kind == "Sphere") {
        const double r = real(shape, "Radius");
        return builder.lathe({{0.0, -r}, {r * 0.7, -r * 0.7}, {r, 0.0}, {r * 0.7, r * 0.7}, {0.0, r}},
                             segments(shape, "WidthSegments"), false);
    }
    if (kind == "Torus") {
        const double r = real(shape, "Radius"), tube = real(shape, "Tube");
        return builder.lathe({{r - tube, 0.0}, {r, -tube}, {r + tube, 0.0}, {r, tube}}, segments(shape, "RadialSegments"),
                             true);
    }
    if (kind == "RectangularTorus") {
        const double inner = real(shape, "InnerRadius"), outer = real(shape, "OuterRadius"), h = real(shape, "Height");
        return builder.lathe({{inner, 0.0}, {outer, 0.0}, {outer, h}, {inner, h}}, segments(shape, "RadialSegments"), true);
    }
    return surface_mesh(shape, builder);
}

}  // namespace quorvel_standin
