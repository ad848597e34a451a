// Regions keep the extent of what they were made of: nothing (MakeEmpty, or a shape without area),
// everything (Region(), MakeInfinite, region data) or the bounds of a rectangle or of a path's
// points. Translate moves the bounds, Union grows them to take in the other shape's, and Clone,
// GetBounds, IsEmpty and IsInfinite read them; region data carries the extent to the region made
// from it. The other combinations, transforms and hit tests stay generic. Each definition replaces
// the generated entry of the same name.
#include <cmath>
#include <cstdint>

#include "../drawing2d/path_object.hpp"
#include "generic.hpp"
#include "handles.hpp"
#include "limnar_adapter_names.hpp"
#include "limnar_entries.hpp"
#include "managed_exception.hpp"
#include "standin/coordinate_bounds.hpp"
#include "trace.hpp"

using si::interop::call_fails;

namespace {

constexpr const char* kRegionType = "System.Drawing.Region";
constexpr const char* kRegionDataType = "System.Drawing.Drawing2D.RegionData";
// The bounds that the infinite region reports.
constexpr ShlRectangleFObject kInfiniteBounds = {-4194304.0, -4194304.0, 8388608.0, 8388608.0};

enum class Extent { empty, bounded, infinite };

// What a region covers, as far as the stand-in follows it.
struct RegionExtent {
    Extent extent = Extent::infinite;
    ShlRectangleFObject bounds{};

    static RegionExtent of_rectangle(const ShlRectangleFObject& r) {
        if (!(r.width > 0 && r.height > 0)) return {Extent::empty, {}};
        return {Extent::bounded, r};
    }
    // The extent that takes in both.
    RegionExtent joined(const RegionExtent& other) const {
        if (extent == Extent::infinite || other.extent == Extent::empty) return *this;
        if (other.extent == Extent::infinite || extent == Extent::empty) return other;
        const double left = std::fmin(bounds.x, other.bounds.x), top = std::fmin(bounds.y, other.bounds.y);
        const double right = std::fmax(bounds.x + bounds.width, other.bounds.x + other.bounds.width);
        const double bottom = std::fmax(bounds.y + bounds.height, other.bounds.y + other.bounds.height);
        return {Extent::bounded, {left, top, right - left, bottom - top}};
    }
};

class RegionObject final : public si::generic::GenericObject {
public:
    static constexpr si::Facet kFacet = si::Facet::region;
    RegionObject(const char* type_name, const RegionExtent& extent) : GenericObject(type_name), extent(extent) {}
    const void* facet(si::Facet facet) const override {
        return facet == kFacet ? this : GenericObject::facet(facet);
    }
    RegionExtent extent;
};

void* new_object(const char* type, const RegionExtent& extent) {
    return si::interop::new_handle(si::make_object<RegionObject>(type, extent));
}

// The region (or region data) behind a handle, kept alive by *keep; null after raising.
RegionObject* region_of(void* handle, si::Ref<>* keep) {
    *keep = si::interop::resolve(handle);
    if (!*keep) return nullptr;
    auto* region = si::facet_cast<RegionObject>(keep->get());
    if (region == nullptr) si::interop::raise("System.ArgumentException", "Parameter is not valid.");
    return region;
}

// The extent of a path's points; false after raising (None, a bad handle).
bool path_extent(void* handle, RegionExtent* extent) {
    if (handle == nullptr) return si::interop::raise_argument_null("path");
    si::Ref<> keep;
    const limnar_standin::PathObject* path = limnar_standin::path_of(handle, &keep);
    if (path == nullptr) return false;
    si::CoordinateBounds<2> span;
    if (path->points) {
        for (const auto& p : *path->points) span.add({p.x, p.y});
    }
    *extent = span.empty ? RegionExtent{Extent::empty, {}}
                         : RegionExtent::of_rectangle(limnar_standin::bounds_rectangle(span));
    return true;
}

// The extent of another region; false after raising.
bool region_extent(void* handle, RegionExtent* extent) {
    if (handle == nullptr) return si::interop::raise_argument_null("region");
    si::Ref<> keep;
    const RegionObject* region = region_of(handle, &keep);
    if (region != nullptr) *extent = region->extent;
    return region != nullptr;
}

// Runs `use` on the region of the handle unless the call is made to fail or the handle is bad.
template <class Result, class Use>
Result with_region(void* handle, const char* entry, Result failed, Use use) {
    si::Ref<> keep;
    if (call_fails(limnar_adapters::kRegion, entry)) return failed;
    RegionObject* region = region_of(handle, &keep);
    return region != nullptr ? use(*region) : failed;
}

// Union with the extent that `other` answers (false after raising).
template <class Other>
void unite(void* handle, const char* entry, Other other) {
    with_region(handle, entry, 0, [&](RegionObject& region) {
        RegionExtent extent;
        if (other(&extent)) region.extent = region.extent.joined(extent);
        return 0;
    });
}

auto rectangle_extent(const ShlRectangleFObject& r) {
    return [r](RegionExtent* extent) { return *extent = RegionExtent::of_rectangle(r), true; };
}

void translate(void* handle, const char* entry, double dx, double dy) {
    with_region(handle, entry, 0, [&](RegionObject& region) {
        if (region.extent.extent == Extent::bounded) {
            region.extent.bounds.x += dx;
            region.extent.bounds.y += dy;
        }
        return 0;
    });
}

void set_extent(void* handle, const char* entry, Extent extent) {
    with_region(handle, entry, 0, [&](RegionObject& region) {
        region.extent = {extent, {}};
        return 0;
    });
}

// The Graphics argument of the queries must be given (it is not otherwise looked at).
bool surface_given(void* graphics) { return graphics != nullptr || si::interop::raise_argument_null("g"); }

ShlRectangleFObject as_float(const ShlRectangleObject& r) {
    return {double(r.x), double(r.y), double(r.width), double(r.height)};
}

}  // namespace

void* si_entry_90ED2467_ctor_000_Region() {
    return call_fails(limnar_adapters::kRegion, "ctor_000_Region") ? nullptr : new_object(kRegionType, {});
}
void* si_entry_90ED2467_ctor_001_Region(const ShlRectangleFObject* a0) {
    if (call_fails(limnar_adapters::kRegion, "ctor_001_Region")) return nullptr;
    return new_object(kRegionType, RegionExtent::of_rectangle(*a0));
}
void* si_entry_90ED2467_ctor_002_Region(const ShlRectangleObject* a0) {
    if (call_fails(limnar_adapters::kRegion, "ctor_002_Region")) return nullptr;
    return new_object(kRegionType, RegionExtent::of_rectangle(as_float(*a0)));
}
void* si_entry_90ED2467_ctor_003_Region(void* a0) {
    RegionExtent extent;
    if (call_fails(limnar_adapters::kRegion, "ctor_003_Region") || !path_extent(a0, &extent)) return nullptr;
    return new_object(kRegionType, extent);
}
// From region data: the extent of the region the data was read from.
void* si_entry_90ED2467_ctor_004_Region(void* a0) {
    if (call_fails(limnar_adapters::kRegion, "ctor_004_Region")) return nullptr;
    if (a0 == nullptr) {
        si::interop::raise_argument_null("rgnData");
        return nullptr;
    }
    si::Ref<> keep;
    const RegionObject* data = region_of(a0, &keep);
    return data != nullptr ? new_object(kRegionType, data->extent) : nullptr;
}

void si_entry_90ED2467_call_000_Union(void* a0, const ShlRectangleFObject* a1) {
    unite(a0, "call_000_Union", rectangle_extent(*a1));
}
void si_entry_90ED2467_call_001_Union(void* a0, const ShlRectangleObject* a1) {
    unite(a0, "call_001_Union", rectangle_extent(as_float(*a1)));
}
void si_entry_90ED2467_call_002_Union(void* a0, void* a1) {
    unite(a0, "call_002_Union", [a1](RegionExtent* extent) { return path_extent(a1, extent); });
}
void si_entry_90ED2467_call_003_Union(void* a0, void* a1) {
    unite(a0, "call_003_Union", [a1](RegionExtent* extent) { return region_extent(a1, extent); });
}

void si_entry_90ED2467_call_000_Translate(void* a0, float a1, float a2) { translate(a0, "call_000_Translate", a1, a2); }
void si_entry_90ED2467_call_001_Translate(void* a0, int32_t a1, int32_t a2) {
    translate(a0, "call_001_Translate", a1, a2);
}
void si_entry_90ED2467_call_000_MakeInfinite(void* a0) { set_extent(a0, "call_000_MakeInfinite", Extent::infinite); }
void si_entry_90ED2467_call_000_MakeEmpty(void* a0) { set_extent(a0, "call_000_MakeEmpty", Extent::empty); }

void* si_entry_90ED2467_call_000_Clone(void* a0) {
    return with_region(a0, "call_000_Clone", static_cast<void*>(nullptr),
                       [](RegionObject& region) { return new_object(kRegionType, region.extent); });
}
void* si_entry_90ED2467_call_000_GetRegionData(void* a0) {
    return with_region(a0, "call_000_GetRegionData", static_cast<void*>(nullptr),
                       [](RegionObject& region) { return new_object(kRegionDataType, region.extent); });
}

void si_entry_90ED2467_call_000_GetBounds(void* a0, void* a1, ShlRectangleFObject* a2) {
    with_region(a0, "call_000_GetBounds", 0, [&](RegionObject& region) {
        if (!surface_given(a1)) return 0;
        const RegionExtent& e = region.extent;
        *a2 = e.extent == Extent::infinite ? kInfiniteBounds
              : e.extent == Extent::empty  ? ShlRectangleFObject{}
                                           : e.bounds;
        return 0;
    });
}
bool si_entry_90ED2467_call_000_IsEmpty(void* a0, void* a1) {
    return with_region(a0, "call_000_IsEmpty", false, [&](RegionObject& region) {
        return surface_given(a1) && region.extent.extent == Extent::empty;
    });
}
bool si_entry_90ED2467_call_000_IsInfinite(void* a0, void* a1) {
    return with_region(a0, "call_000_IsInfinite", false, [&](RegionObject& region) {
        return surface_given(a1) && region.extent.extent == Extent::infinite;
    });
}
