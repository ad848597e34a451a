// A graphics path (or path data) of the stand-in as the drawing 2D objects that read paths see it:
// its points and their point types.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "drawing_values.hpp"
#include "generic.hpp"
#include "growth.hpp"
#include "standin/coordinate_bounds.hpp"

namespace limnar_standin {

// The point types (the values of PathPointType in the stand-in): the kind in the low bits, the
// marker and close flags above.
constexpr uint8_t kPathStart = 0, kPathLine = 1, kPathBezier = 3, kPathTypeMask = 7;
constexpr uint8_t kPathMarker = 0x20, kPathClose = 0x80;

// The points and types of a path or of path data; path data may hold no array at all (None).
class PathObject final : public si::generic::GenericObject {
public:
    static constexpr si::Facet kFacet = si::Facet::path;
    using GenericObject::GenericObject;
    const void* facet(si::Facet facet) const override {
        return facet == kFacet ? this : GenericObject::facet(facet);
    }

    std::optional<std::vector<ShlPointFObject>> points = std::vector<ShlPointFObject>{};
    std::optional<std::vector<uint8_t>> types = std::vector<uint8_t>{};
    bool new_figure = true;

    // Room for `count` more points and their types, made before either array changes, so that a
    // path that runs out of memory keeps one type per point; false after raising OutOfMemoryException
    // (past the managed length limit or the memory). Every way a path grows goes through it, so a
    // point count is an Int32 length.
    bool room_for(std::size_t count) {
        return si::interop::room_for(*points, points->size() + count) &&
               si::interop::room_for(*types, types->size() + count);
    }
    // Appends points of one kind; the first point of a new figure is its Start. False after raising.
    bool add(const std::vector<ShlPointFObject>& more, uint8_t kind) {
        if (!room_for(more.size())) return false;
        for (const auto& point : more) {
            points->push_back(point);
            types->push_back(new_figure ? kPathStart : kind);
            new_figure = false;
        }
        return true;
    }
    // Appends a closed figure of its own.
    void add_closed(const std::vector<ShlPointFObject>& more, uint8_t kind) {
        if (more.empty() || !room_for(more.size())) return;
        new_figure = true;
        add(more, kind);
        close();
    }
    void close() {
        if (!types->empty()) types->back() |= kPathClose;
        new_figure = true;
    }
};

// A new PointF array of the points as a handle; null for no array.
void* points_array(const std::optional<std::vector<ShlPointFObject>>& points);
// A new bytearray of the types through the module's bytes callback (None for no array); null with
// the Python error pending.
brevon_abi::PyObj* types_bytes(const std::optional<std::vector<uint8_t>>& types);
// The path behind a handle (kept alive by *keep), or null after raising.
PathObject* path_of(void* handle, si::Ref<>* keep);

// The bounds of points as a rectangle (standin/coordinate_bounds.hpp says how NaN coordinates count).
inline ShlRectangleFObject bounds_rectangle(const si::CoordinateBounds<2>& span) {
    return {span.low[0], span.low[1], span.high[0] - span.low[0], span.high[1] - span.low[1]};
}

}  // namespace limnar_standin
