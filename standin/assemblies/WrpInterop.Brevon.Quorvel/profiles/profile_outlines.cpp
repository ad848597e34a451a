// The outlines of the profiles (profile_outlines.hpp).
#include "profile_outlines.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <variant>

#include "../scene_graph.hpp"
#include "generic.hpp"
#include "standin/coordinate_bounds.hpp"

namespace quorvel_standin {

namespace {

constexpr const char* kProfilePrefix = "Brevon.Quorvel.Profiles.";
// The corners of a round outline: coarse, but closed and convex.
constexpr int kRoundCorners = 16;
constexpr double kPi = 3.14159265358979323846;

double dimension(const si::generic::GenericObject& profile, const char* property) {
    const double* value = si::generic::stored<double>(profile, property);
    return value != nullptr ? *value : 0.0;
}

std::vector<Point2> rectangle(double width, double depth) {
    const double x = width / 2, y = depth / 2;
    return {{-x, -y}, {x, -y}, {x, y}, {-x, y}};
}

std::vector<Point2> ellipse(double semi_x, double semi_y) {
    std::vector<Point2> corners;
    for (int k = 0; k < kRoundCorners; ++k) {
        const double angle = 2 * kPi * k / kRoundCorners;
        corners.push_back({semi_x * std::cos(angle), semi_y * std::sin(angle)});
    }
    return corners;
}

// The flanged shapes, by the properties of their overall width and depth.
struct Bounds {
    const char* shape;
    const char* width;
    const char* other_width;  // a second width whose larger one counts, or null
    const char* depth;
};

const Bounds kFlangedShapes[] = {
    {"CShape", "Width", nullptr, "Depth"},
    {"HShape", "BottomFlangeWidth", "TopFlangeWidth", "OverallDepth"},
    {"LShape", "Width", nullptr, "Depth"},
    {"TShape", "FlangeWidth", nullptr, "Depth"},
    {"UShape", "FlangeWidth", nullptr, "Depth"},
    {"ZShape", "FlangeWidth", nullptr, "Depth"},
};

std::vector<Point2> shape_outline(const si::generic::GenericObject& profile, const std::string& shape) {
    if (shape == "RectangleShape" || shape == "HollowRectangleShape") {
        return rectangle(dimension(profile, "XDim"), dimension(profile, "YDim"));
    }
    if (shape == "CircleShape" || shape == "HollowCircleShape") {
        const double radius = dimension(profile, "Radius");
        return ellipse(radius, radius);
    }
    if (shape == "EllipseShape") return ellipse(dimension(profile, "SemiAxis1"), dimension(profile, "SemiAxis2"));
    if (shape == "TrapeziumShape") {
        const double bottom = dimension(profile, "BottomXDim"), top = dimension(profile, "TopXDim");
        const double height = dimension(profile, "YDim"), offset = dimension(profile, "TopXOffset");
        return {{0, 0}, {bottom, 0}, {offset + top, height}, {offset, height}};
    }
    for (const Bounds& bounds : kFlangedShapes) {
        if (shape != bounds.shape) continue;
        double width = dimension(profile, bounds.width);
        // The wider flange by the rule of standin/coordinate_bounds.hpp: a NaN width counts for
        // nothing, whichever flange has it.
        if (bounds.other_width != nullptr) width = si::greater(width, dimension(profile, bounds.other_width));
        return rectangle(width, dimension(profile, bounds.depth));
    }
    return {};
}

}  // namespace

// A mirrored profile's base is given to its constructor and kept, unchangeable, so the chain of
// bases ends (no profile can be its own base). It may be as long as Python code likes, so it is
// walked in a loop; mirroring twice gives the outline back, so only the count's parity counts.
std::vector<Point2> outline_of(const si::Ref<>& profile) {
    const si::Ref<>* at = &profile;
    bool mirrored = false;
    for (;;) {
        const si::generic::GenericObject* store = store_of(*at);
        if (store == nullptr) return {};
        const std::string& type = (*at)->type_name();
        const std::string prefix = kProfilePrefix;
        if (type.compare(0, prefix.size(), prefix) != 0) return {};
        const std::string shape = type.substr(prefix.size());
        if (shape != "MirroredProfile") {
            std::vector<Point2> outline = shape_outline(*store, shape);
            if (mirrored) {
                for (Point2& corner : outline) corner.x = -corner.x;
                std::reverse(outline.begin(), outline.end());  // mirroring turns the order around
            }
            return outline;
        }
        at = si::generic::stored<si::Ref<>>(*store, "BaseProfile");
        if (at == nullptr) return {};
        mirrored = !mirrored;
    }
}

}  // namespace quorvel_standin
