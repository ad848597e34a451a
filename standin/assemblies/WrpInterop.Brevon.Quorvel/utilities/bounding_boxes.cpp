// The axis-aligned boxes in three and two dimensions. A box keeps its extent kind (0 null, 1
// finite, 2 infinite: the values of BoundingBoxExtent) and its corners in its store, so that the
// generated extent getter reads it and equal boxes compare equal. A null box has zero corners, an
// infinite one the infinities. The size of a finite box is maximum - minimum and its centre their
// mean; a null box has zero size and centre, an infinite one infinite size and a zero centre.
// Merging widens a box corner by corner, taking coordinates as standin/coordinate_bounds.hpp does
// (a NaN coordinate takes part in no minimum or maximum, wherever it stands; a point of only NaN
// is absent; an axis with only NaN has NaN corners); merging into a null box takes the point or box
// as it is, and an infinite box stays infinite. The bounds of a geometry
// (an entity's own, and BoundingBox.from_geometry) are the box of its control points (x, y, z),
// null when it has none; the other entities and the nodes hold no geometry here, so their bounds
// are the null box. Each definition replaces the generated entry of the same name.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

#include "../entities/entity_objects.hpp"
#include "../scene_graph.hpp"
#include "boxed_values.hpp"
#include "generic.hpp"
#include "handles.hpp"
#include "managed_exception.hpp"
#include "quorvel_adapter_names.hpp"
#include "trace.hpp"
#include "quorvel_entries.hpp"
#include "standin/coordinate_bounds.hpp"
#include "utilities_entries.hpp"

using si::interop::call_fails;

namespace {

enum Extent : int32_t { kNull = 0, kFinite = 1, kInfinite = 2 };
constexpr double kInf = std::numeric_limits<double>::infinity();

constexpr std::array<const char*, 3> kMinimum = {"MinimumX", "MinimumY", "MinimumZ"};
constexpr std::array<const char*, 3> kMaximum = {"MaximumX", "MaximumY", "MaximumZ"};

template <std::size_t D>
struct Box {
    int32_t extent = kNull;
    std::array<double, D> minimum{};
    std::array<double, D> maximum{};

    static Box infinite() {
        Box box{kInfinite, {}, {}};
        box.minimum.fill(-kInf);
        box.maximum.fill(kInf);
        return box;
    }
    static Box finite(const std::array<double, D>& minimum, const std::array<double, D>& maximum) {
        return Box{kFinite, minimum, maximum};
    }

    void merge(const std::array<double, D>& point) {
        if (extent == kInfinite || !si::has_number(point)) return;
        if (extent == kNull) {
            *this = finite(point, point);
            return;
        }
        for (std::size_t i = 0; i < D; ++i) si::widen(point[i], minimum[i], maximum[i]);
    }
    void merge(const Box& other) {
        if (other.extent == kNull || extent == kInfinite) return;
        if (other.extent == kInfinite || extent == kNull) {
            *this = other;
            return;
        }
        merge(other.minimum);
        merge(other.maximum);
    }
    std::array<double, D> size() const {
        std::array<double, D> result{};
        for (std::size_t i = 0; i < D; ++i) {
            result[i] = extent == kFinite ? maximum[i] - minimum[i] : extent == kInfinite ? kInf : 0.0;
        }
        return result;
    }
    std::array<double, D> center() const {
        std::array<double, D> result{};
        if (extent == kFinite) {
            for (std::size_t i = 0; i < D; ++i) result[i] = (minimum[i] + maximum[i]) / 2;
        }
        return result;
    }
};

template <std::size_t D>
void save(void* handle, const Box<D>& box) {
    si::generic::set_scalar<int32_t>(handle, "Extent", box.extent);
    for (std::size_t i = 0; i < D; ++i) {
        si::generic::set_scalar<double>(handle, kMinimum[i], box.minimum[i]);
        si::generic::set_scalar<double>(handle, kMaximum[i], box.maximum[i]);
    }
}

template <std::size_t D>
Box<D> load(void* handle) {
    Box<D> box;
    box.extent = si::generic::get_scalar<int32_t>(handle, "Extent", kNull);
    for (std::size_t i = 0; i < D; ++i) {
        box.minimum[i] = si::generic::get_scalar<double>(handle, kMinimum[i], 0.0);
        box.maximum[i] = si::generic::get_scalar<double>(handle, kMaximum[i], 0.0);
    }
    return box;
}

template <std::size_t D>
void* new_box(const Box<D>& box) {
    si::interop::OwnedHandle handle(si::generic::construct(D == 3 ? "Brevon.Quorvel.Utilities.BoundingBox"
                                                                   : "Brevon.Quorvel.Utilities.BoundingBox2D"));
    save(handle.get(), box);
    return handle.release();
}

template <std::size_t D>
const quorvel_standin::Shape& vector_shape() {
    return D == 3 ? quorvel_standin::kVector3 : quorvel_standin::kVector2;
}

template <std::size_t D>
void* new_vector(const std::array<double, D>& values) {
    quorvel_standin::Values components{};
    std::copy(values.begin(), values.end(), components.begin());
    return quorvel_standin::make(vector_shape<D>(), components);
}

// The corner of a vector argument; false after raising.
template <std::size_t D>
bool read_vector(const VariantArg* argument, std::array<double, D>* out) {
    quorvel_standin::Values components{};
    if (!quorvel_standin::read(argument, vector_shape<D>(), &components)) return false;
    std::copy_n(components.begin(), D, out->begin());
    return true;
}

// A vector made by `part` from the box of a handle; nullptr after raising.
template <std::size_t D, class Part>
void* vector_of(const char* wrapper, const char* entry, void* handle, Part part) {
    if (call_fails(wrapper, entry) || !si::generic::check_instance(handle)) return nullptr;
    return new_vector<D>(part(load<D>(handle)));
}

// The minimum and maximum corners.
template <std::size_t D>
std::array<double, D> minimum_of(const Box<D>& box) { return box.minimum; }
template <std::size_t D>
std::array<double, D> maximum_of(const Box<D>& box) { return box.maximum; }

// A box from two corner vectors; nullptr after raising.
template <std::size_t D>
void* box_from_corners(const VariantArg* minimum, const VariantArg* maximum) {
    std::array<double, D> low{};
    std::array<double, D> high{};
    if (!read_vector(minimum, &low) || !read_vector(maximum, &high)) return nullptr;
    return new_box(Box<D>::finite(low, high));
}

// The box of the control points of the object behind a handle (null for an object that keeps
// none), as a new box; nullptr after raising.
void* geometry_box(void* handle) {
    const si::Ref<> object = si::interop::resolve(handle);
    if (!object) return nullptr;
    Box<3> box;
    const si::Ref<> kept = quorvel_standin::object_of(object, "ControlPoints");
    if (const auto* points = si::generic_adapters::typed_sequence_of<brevon_forms::Form_29B75A02, si::generic_adapters::Sequence::any>(kept.get())) {
        for (const si::Ref<>& point : points->items) {
            const quorvel_standin::Point4 at = quorvel_standin::point_of(point);
            box.merge(std::array<double, 3>{at.x, at.y, at.z});
        }
    }
    return new_box(box);
}

}  // namespace

// BoundingBox

void* si_entry_2B9A7093_call_000_FromGeometry(void* geometry) {
    if (call_fails(quorvel_adapters::kBoundingBox, "call_000_FromGeometry")) return nullptr;
    if (geometry == nullptr) {
        si::interop::raise_argument_null("geometry");
        return nullptr;
    }
    return geometry_box(geometry);
}

void* si_entry_2B9A7093_ctor_000_BoundingBox(VariantArg* minimum, VariantArg* maximum) {
    return call_fails(quorvel_adapters::kBoundingBox, "ctor_000_BoundingBox") ? nullptr : box_from_corners<3>(minimum, maximum);
}
void* si_entry_2B9A7093_ctor_001_BoundingBox(double min_x, double min_y, double min_z, double max_x,
                                             double max_y, double max_z) {
    if (call_fails(quorvel_adapters::kBoundingBox, "ctor_001_BoundingBox")) return nullptr;
    return new_box(Box<3>::finite({min_x, min_y, min_z}, {max_x, max_y, max_z}));
}
void* si_entry_2B9A7093_ctor_002_BoundingBox() {
    return call_fails(quorvel_adapters::kBoundingBox, "ctor_002_BoundingBox") ? nullptr : new_box(Box<3>{});
}
void* si_entry_2B9A7093_get_Minimum(void* self) { return vector_of<3>(quorvel_adapters::kBoundingBox, "get_Minimum", self, minimum_of<3>); }
void* si_entry_2B9A7093_get_Maximum(void* self) { return vector_of<3>(quorvel_adapters::kBoundingBox, "get_Maximum", self, maximum_of<3>); }
void* si_entry_2B9A7093_get_Size(void* self) {
    return vector_of<3>(quorvel_adapters::kBoundingBox, "get_Size", self, [](const Box<3>& box) { return box.size(); });
}
void* si_entry_2B9A7093_get_Center(void* self) {
    return vector_of<3>(quorvel_adapters::kBoundingBox, "get_Center", self, [](const Box<3>& box) { return box.center(); });
}
void* si_entry_2B9A7093_getsa_Null() { return call_fails(quorvel_adapters::kBoundingBox, "getsa_Null") ? nullptr : new_box(Box<3>{}); }
void* si_entry_2B9A7093_getsa_Infinite() {
    return call_fails(quorvel_adapters::kBoundingBox, "getsa_Infinite") ? nullptr : new_box(Box<3>::infinite());
}

// BoundingBox2D

void* si_entry_0DB21DE4_ctor_000_BoundingBox2D(VariantArg* minimum, VariantArg* maximum) {
    return call_fails(quorvel_adapters::kBoundingBox2D, "ctor_000_BoundingBox2D") ? nullptr : box_from_corners<2>(minimum, maximum);
}
void* si_entry_0DB21DE4_ctor_001_BoundingBox2D() {
    return call_fails(quorvel_adapters::kBoundingBox2D, "ctor_001_BoundingBox2D") ? nullptr : new_box(Box<2>{});
}
void si_entry_0DB21DE4_call_000_Merge(void* self, VariantArg* point) {
    std::array<double, 2> values{};
    if (call_fails(quorvel_adapters::kBoundingBox2D, "call_000_Merge") || !si::generic::check_instance(self) ||
        !read_vector(point, &values)) {
        return;
    }
    Box<2> box = load<2>(self);
    box.merge(values);
    save(self, box);
}
void si_entry_0DB21DE4_call_001_Merge(void* self, VariantArg* other) {
    if (call_fails(quorvel_adapters::kBoundingBox2D, "call_001_Merge") || !si::generic::check_instance(self) ||
        !si::generic::check_instance(other != nullptr ? other->value : nullptr)) {
        return;
    }
    Box<2> box = load<2>(self);
    box.merge(load<2>(other->value));
    save(self, box);
}
void* si_entry_0DB21DE4_get_Minimum(void* self) { return vector_of<2>(quorvel_adapters::kBoundingBox2D, "get_Minimum", self, minimum_of<2>); }
void* si_entry_0DB21DE4_get_Maximum(void* self) { return vector_of<2>(quorvel_adapters::kBoundingBox2D, "get_Maximum", self, maximum_of<2>); }
void* si_entry_0DB21DE4_getsa_Null() { return call_fails(quorvel_adapters::kBoundingBox2D, "getsa_Null") ? nullptr : new_box(Box<2>{}); }
void* si_entry_0DB21DE4_getsa_Infinite() {
    return call_fails(quorvel_adapters::kBoundingBox2D, "getsa_Infinite") ? nullptr : new_box(Box<2>::infinite());
}

// A geometry's bounds are those of its control points; another entity's the null box.
void* si_entry_4F4F4155_call_000_GetBoundingBox(void* self) {
    if (call_fails(quorvel_adapters::kEntity, "call_000_GetBoundingBox") ||
        !si::generic::check_instance(self)) {
        return nullptr;
    }
    return geometry_box(self);
}

// A node's bounds: the null box (the stand-in does not merge the boxes of its entities and
// children).
void* si_entry_F44BC945_call_000_GetBoundingBox(void* self) {
    if (call_fails(quorvel_adapters::kNode, "call_000_GetBoundingBox") ||
        !si::generic::check_instance(self)) {
        return nullptr;
    }
    return new_box(Box<3>{});
}
