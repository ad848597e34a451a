// The path iterator walks a copy of the path's points and types taken when it is made (no path: an
// empty one). A subpath runs from a Start point to the point before the next Start and is closed
// when its last point carries CloseSubpath; a marker section ends at a point that carries
// PathMarker, or at the end; a type run is a stretch of the current subpath whose points share one
// kind (Line or Bezier, the Start point counting with the run it begins), consecutive runs sharing
// their boundary point. Each walk keeps its own cursor; Rewind sets them all back. Each definition
// replaces the generated entry of the same name.
#include <algorithm>
#include <array>
#include <iterator>
#include <cstdint>
#include <vector>

#include "drawing2d_entries.hpp"
#include "generic.hpp"
#include "handles.hpp"
#include "limnar_adapter_names.hpp"
#include "managed_exception.hpp"
#include "path_object.hpp"
#include "trace.hpp"

using si::interop::call_fails;
using limnar_standin::PathObject;

namespace {

constexpr const char* kCursors[] = {"NextSubpathAt", "NextMarkerAt", "TypeRunAt", "SubpathStart", "SubpathEnd"};
enum Cursor { kSubpath, kMarker, kTypeRun, kSubpathStart, kSubpathEnd };

// A range of point indices, both ends included; empty when count is 0.
struct Range {
    int32_t start = 0, end = 0;
    int32_t count() const { return end - start + 1; }
};

// The iterator's copy of its path with its cursors, or an empty `path` after raising.
class Walk {
public:
    Walk(void* iterator, const char* entry) : iterator_(iterator) {
        if (call_fails(limnar_adapters::kGraphicsPathIterator, entry) || !si::generic::check_instance(iterator)) return;
        const si::interop::OwnedHandle copy(si::generic::get_object(iterator, "Path"));
        path_ = limnar_standin::path_of(copy.get(), &keep_);
    }
    explicit operator bool() const { return path_ != nullptr; }
    const std::vector<ShlPointFObject>& points() const { return *path_->points; }
    const std::vector<uint8_t>& types() const { return *path_->types; }
    int32_t size() const { return static_cast<int32_t>(points().size()); }  // a path grows through PathObject::room_for
    int32_t get(Cursor c) const { return si::generic::get_scalar<int32_t>(iterator_, kCursors[c], 0); }
    // The iterator keeps every cursor from the start (see the constructor), so moving one
    // allocates nothing and cannot fail part-way through a step.
    void set(Cursor c, int32_t value) const { si::generic::set_scalar<int32_t>(iterator_, kCursors[c], value); }
    std::array<int32_t, std::size(kCursors)> cursors() const {
        std::array<int32_t, std::size(kCursors)> values{};
        for (std::size_t c = 0; c < values.size(); ++c) values[c] = get(static_cast<Cursor>(c));
        return values;
    }
    void restore(const std::array<int32_t, std::size(kCursors)>& values) const {
        for (std::size_t c = 0; c < values.size(); ++c) set(static_cast<Cursor>(c), values[c]);
    }

    // The next stretch from the cursor that `ends_at(i)` closes (or the end of the path), the cursor
    // moved past it; false at the end.
    template <class EndsAt>
    bool next(Cursor c, EndsAt ends_at, Range* range) const {
        const int32_t from = get(c);
        if (from >= size()) return false;
        int32_t to = from;
        while (to + 1 < size() && !ends_at(to)) ++to;
        set(c, to + 1);
        *range = {from, to};
        return true;
    }
    bool next_subpath(Range* range) const {
        const bool found = next(kSubpath, [this](int32_t i) { return kind(i + 1) == limnar_standin::kPathStart; }, range);
        set(kSubpathStart, found ? range->start : 0);
        set(kSubpathEnd, found ? range->end : -1);
        set(kTypeRun, found ? range->start : 0);
        return found;
    }
    bool next_marker(Range* range) const {
        return next(kMarker, [this](int32_t i) { return (types()[i] & limnar_standin::kPathMarker) != 0; }, range);
    }
    // The next run of one kind in the current subpath; false when it is walked to its end.
    bool next_type_run(Range* range, uint8_t* run_kind) const {
        const int32_t from = get(kTypeRun), last = get(kSubpathEnd);
        if (from >= last) return false;
        *run_kind = kind(from + 1);
        int32_t to = from + 1;
        while (to < last && kind(to + 1) == *run_kind) ++to;
        set(kTypeRun, to);
        *range = {from, to};
        return true;
    }
    bool closed(const Range& range) const { return (types()[range.end] & limnar_standin::kPathClose) != 0; }
    uint8_t kind(int32_t i) const { return types()[i] & limnar_standin::kPathTypeMask; }

    // Replaces the points and types of another path by those of the range.
    bool copy_into(void* target, const Range& range) const {
        si::Ref<> keep;
        PathObject* other = limnar_standin::path_of(target, &keep);
        if (other == nullptr) return false;
        // Both copies are made before either replaces the other path's own.
        std::vector<ShlPointFObject> copied_points(points().begin() + range.start, points().begin() + range.end + 1);
        std::vector<uint8_t> copied_types(types().begin() + range.start, types().begin() + range.end + 1);
        other->points = std::move(copied_points);
        other->types = std::move(copied_types);
        other->new_figure = true;
        return true;
    }

private:
    void* iterator_;
    si::Ref<> keep_;
    PathObject* path_ = nullptr;
};

// The count of the range copied into another path (0 at the end, the path left alone); 0 after
// raising ArgumentNullException for no path.
template <class Next>
int32_t walk_into(const char* entry, void* iterator, void* target, Next next) {
    Walk walk(iterator, entry);
    if (!walk) return 0;
    if (target == nullptr) {
        si::interop::raise_argument_null("path");
        return 0;
    }
    // The step moves the cursors before the copy is made: a copy that runs out of memory moves
    // them back.
    const auto before = walk.cursors();
    Range range;
    if (!next(walk, &range)) return 0;
    try {
        return walk.copy_into(target, range) ? range.count() : 0;
    } catch (...) {
        walk.restore(before);
        throw;
    }
}

// The points of the range as a new array (its handle in *points) and their types as a new
// bytearray in the first object slot; the count, or 0 for a range outside the path (empty arrays).
int32_t copy_out(const Walk& walk, int32_t start, int32_t end, void** points, PyObject** types) {
    const bool inside = start >= 0 && start <= end && end < walk.size();
    std::vector<ShlPointFObject> some;
    std::vector<uint8_t> kinds;
    if (inside) {
        some.assign(walk.points().begin() + start, walk.points().begin() + end + 1);
        kinds.assign(walk.types().begin() + start, walk.types().begin() + end + 1);
    }
    *types = limnar_standin::types_bytes(kinds);
    if (*types == nullptr) return 0;
    *points = limnar_standin::points_array(some);
    return static_cast<int32_t>(some.size());  // a part of the path's size()
}

}  // namespace

void* si_entry_0AD13766_ctor_000_GraphicsPathIterator(void* path) {
    if (call_fails(limnar_adapters::kGraphicsPathIterator, "ctor_000_GraphicsPathIterator")) return nullptr;
    si::Ref<> keep;
    const PathObject* source = path != nullptr ? limnar_standin::path_of(path, &keep) : nullptr;
    if (path != nullptr && source == nullptr) return nullptr;
    auto copy = si::make_object<PathObject>("System.Drawing.Drawing2D.GraphicsPath");
    if (source != nullptr) {
        copy->points = source->points;
        copy->types = source->types;
    }
    si::interop::OwnedHandle iterator(si::generic::construct("System.Drawing.Drawing2D.GraphicsPathIterator"));
    for (const char* cursor : kCursors) si::generic::set_scalar<int32_t>(iterator.get(), cursor, 0);
    const si::interop::OwnedHandle copy_handle(si::interop::new_handle(copy));
    si::generic::set_object(iterator.get(), "Path", copy_handle.get());
    return iterator.release();
}
int32_t si_entry_0AD13766_call_000_NextSubpath(void* a0, int32_t, int32_t* start, int32_t, int32_t* end, bool,
                                               bool* closed) {
    Walk walk(a0, "call_000_NextSubpath");
    Range range;
    if (!walk || !walk.next_subpath(&range)) return 0;
    *start = range.start, *end = range.end, *closed = walk.closed(range);
    return range.count();
}
int32_t si_entry_0AD13766_call_001_NextSubpath(void* a0, void* path, bool, bool* closed) {
    return walk_into("call_001_NextSubpath", a0, path, [closed](const Walk& walk, Range* range) {
        const bool found = walk.next_subpath(range);
        if (found) *closed = walk.closed(*range);
        return found;
    });
}
int32_t si_entry_0AD13766_call_000_NextMarker(void* a0, int32_t, int32_t* start, int32_t, int32_t* end) {
    Walk walk(a0, "call_000_NextMarker");
    Range range;
    if (!walk || !walk.next_marker(&range)) return 0;
    *start = range.start, *end = range.end;
    return range.count();
}
int32_t si_entry_0AD13766_call_001_NextMarker(void* a0, void* path) {
    return walk_into("call_001_NextMarker", a0, path,
                     [](const Walk& walk, Range* range) { return walk.next_marker(range); });
}
int32_t si_entry_0AD13766_call_000_NextPathType(void* a0, uint8_t, uint8_t* type, int32_t, int32_t* start, int32_t,
                                                int32_t* end) {
    Walk walk(a0, "call_000_NextPathType");
    Range range;
    if (!walk || !walk.next_type_run(&range, type)) return 0;
    *start = range.start, *end = range.end;
    return range.count();
}
bool si_entry_0AD13766_call_000_HasCurve(void* a0) {
    Walk walk(a0, "call_000_HasCurve");
    if (!walk) return false;
    for (int32_t i = 0; i < walk.size(); ++i) {
        if (walk.kind(i) == limnar_standin::kPathBezier) return true;
    }
    return false;
}
void si_entry_0AD13766_call_000_Rewind(void* a0) {
    Walk walk(a0, "call_000_Rewind");
    if (!walk) return;
    for (Cursor c : {kSubpath, kMarker, kTypeRun, kSubpathStart}) walk.set(c, 0);
    walk.set(kSubpathEnd, -1);
}
int32_t si_entry_0AD13766_call_000_Enumerate(void* a0, VariantArg*, void** points, PyBytesArg*, PyObject** objects,
                                             void**) {
    Walk walk(a0, "call_000_Enumerate");
    return walk ? copy_out(walk, 0, walk.size() - 1, points, &objects[1]) : 0;
}
int32_t si_entry_0AD13766_call_000_CopyData(void* a0, VariantArg*, void** points, PyBytesArg*, int32_t start,
                                            int32_t end, PyObject** objects, void**) {
    Walk walk(a0, "call_000_CopyData");
    return walk ? copy_out(walk, start, end, points, &objects[1]) : 0;
}
int32_t si_entry_0AD13766_get_Count(void* a0) {
    Walk walk(a0, "get_Count");
    return walk ? walk.size() : 0;
}
int32_t si_entry_0AD13766_get_SubpathCount(void* a0) {
    Walk walk(a0, "get_SubpathCount");
    if (!walk) return 0;
    int32_t count = 0;
    for (int32_t i = 0; i < walk.size(); ++i) count += walk.kind(i) == limnar_standin::kPathStart ? 1 : 0;
    return count;
}
