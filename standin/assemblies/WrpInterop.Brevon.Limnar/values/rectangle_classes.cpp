// "WrpNs_System.WrpNs_Drawing.WrpCs_Rectangl_D94E3781" (Rectangle) and "...WrpCs_Rectangl_37056592"
// (RectangleF): containment, inflation, intersection, union and offsets (the instance forms change
// the receiver in place), and for Rectangle the roundings of a RectangleF.
#include <span>

#include "standin/coordinate_bounds.hpp"
#include "value_builtin_entries.hpp"
#include "value_classes.hpp"

namespace limnar_standin {
namespace {

// Integer rectangles compute in 64 bits (x + width cannot overflow there) and store wrapped to 32
// as unchecked managed arithmetic does; float rectangles compute and store in 64-bit floats.
template <class R>
struct Arithmetic;
template <>
struct Arithmetic<ShlRectangleObject> {
    using Wide = int64_t;
    static int32_t store(Wide value) { return wrap(value); }
    static bool empty(const ShlRectangleObject& r) {
        return r.x == 0 && r.y == 0 && r.width == 0 && r.height == 0;
    }
};
template <>
struct Arithmetic<ShlRectangleFObject> {
    using Wide = double;
    static double store(Wide value) { return value; }
    static bool empty(const ShlRectangleFObject& r) { return !(r.width > 0) || !(r.height > 0); }
};

// The entries both rectangles have: R the rectangle, P its point, S its size, N its scalar.
template <class R, class P, class S, class N>
struct RectangleOperations : ValueBuiltinEntries<R> {
    using A = Arithmetic<R>;
    using W = typename A::Wide;

    static bool fails(const char* method) { return entry_fails<R>(method); }
    static W right(const R& r) { return W(r.x) + W(r.width); }
    static W bottom(const R& r) { return W(r.y) + W(r.height); }
    static R from_edges(W left, W top, W right, W bottom) {
        return {A::store(left), A::store(top), A::store(right - left), A::store(bottom - top)};
    }
    static bool contains(const R& r, W x, W y) {
        return W(r.x) <= x && x < right(r) && W(r.y) <= y && y < bottom(r);
    }
    // Intersection and union take their edges as standin/coordinate_bounds.hpp takes coordinates:
    // a NaN edge (a NaN part, or a position and size infinite with opposite signs, whose sum is NaN)
    // takes part in no minimum or maximum, so both are symmetric. An axis with no number left gives the empty
    // rectangle for the intersection (no comparison holds) and NaN edges for the union; a width of
    // two infinite edges of one sign is their difference, NaN, as the arithmetic gives it.
    static R intersection(const R& a, const R& b) {
        const W left = si::greater<W>(a.x, b.x), top = si::greater<W>(a.y, b.y);
        const W r = si::lesser(right(a), right(b)), btm = si::lesser(bottom(a), bottom(b));
        if (r >= left && btm >= top) return from_edges(left, top, r, btm);
        return R{};
    }
    static R inflated(const R& r, W width, W height) {
        return {A::store(W(r.x) - width), A::store(W(r.y) - height), A::store(W(r.width) + 2 * width),
                A::store(W(r.height) + 2 * height)};
    }
    static R offset_by(const R& r, W dx, W dy) {
        return {A::store(W(r.x) + dx), A::store(W(r.y) + dy), r.width, r.height};
    }

    static bool call_000_Contains(const R* receiver, N x, N y) {
        if (fails(__func__) || !present(receiver)) return false;
        return contains(*receiver, W(x), W(y));
    }
    static bool call_001_Contains(const R* receiver, const P* pt) {
        if (fails(__func__) || !present(receiver) || !present(pt)) return false;
        return contains(*receiver, W(pt->x), W(pt->y));
    }
    static bool call_002_Contains(const R* receiver, const R* rect) {
        if (fails(__func__) || !present(receiver) || !present(rect)) return false;
        const R& r = *receiver;
        return W(r.x) <= W(rect->x) && right(*rect) <= right(r) && W(r.y) <= W(rect->y) &&
               bottom(*rect) <= bottom(r);
    }
    static void call_000_Inflate(R* receiver, N width, N height) {
        if (fails(__func__) || !present(receiver)) return;
        *receiver = inflated(*receiver, W(width), W(height));
    }
    static void call_001_Inflate(R* receiver, const S* size) {
        if (fails(__func__) || !present(receiver) || !present(size)) return;
        *receiver = inflated(*receiver, W(size->width), W(size->height));
    }
    static void call_002_Inflate(const R* rect, N x, N y, R* result) {
        if (fails(__func__) || !present(rect) || !present(result)) return;
        *result = inflated(*rect, W(x), W(y));
    }
    static void call_000_Intersect(R* receiver, const R* rect) {
        if (fails(__func__) || !present(receiver) || !present(rect)) return;
        *receiver = intersection(*receiver, *rect);
    }
    static void call_001_Intersect(const R* a, const R* b, R* result) {
        if (fails(__func__) || !present(a) || !present(b) || !present(result)) return;
        *result = intersection(*a, *b);
    }
    static void call_000_Offset(R* receiver, const P* pos) {
        if (fails(__func__) || !present(receiver) || !present(pos)) return;
        *receiver = offset_by(*receiver, W(pos->x), W(pos->y));
    }
    static void call_001_Offset(R* receiver, N x, N y) {
        if (fails(__func__) || !present(receiver)) return;
        *receiver = offset_by(*receiver, W(x), W(y));
    }
    static void call_000_FromLTRB(N left, N top, N right, N bottom, R* result) {
        if (fails(__func__) || !present(result)) return;
        *result = from_edges(W(left), W(top), W(right), W(bottom));
    }
    static bool call_000_IntersectsWith(const R* receiver, const R* rect) {
        if (fails(__func__) || !present(receiver) || !present(rect)) return false;
        const R& r = *receiver;
        return W(rect->x) < right(r) && W(r.x) < right(*rect) && W(rect->y) < bottom(r) &&
               W(r.y) < bottom(*rect);
    }
    static void call_000_Union(const R* a, const R* b, R* result) {
        if (fails(__func__) || !present(a) || !present(b) || !present(result)) return;
        *result = from_edges(si::lesser<W>(a->x, b->x), si::lesser<W>(a->y, b->y),
                             si::greater(right(*a), right(*b)), si::greater(bottom(*a), bottom(*b)));
    }
    static bool get_IsEmpty(const R* value) {
        if (fails(__func__) || !present(value)) return false;
        return A::empty(*value);
    }
};

bool rectangle_of(const ShlRectangleFObject& value, Rounding rounding, ShlRectangleObject* result) {
    return to_int32(value.x, rounding, &result->x) && to_int32(value.y, rounding, &result->y) &&
           to_int32(value.width, rounding, &result->width) &&
           to_int32(value.height, rounding, &result->height);
}

struct RectangleEntries
    : brevon_value_entries::rectangle,
      RectangleOperations<ShlRectangleObject, ShlPointObject, ShlSizeObject, int32_t> {
    static void call_000_Ceiling(const ShlRectangleFObject* value, ShlRectangleObject* result) {
        if (fails(__func__) || !present(value) || !present(result)) return;
        rectangle_of(*value, Rounding::ceiling, result);
    }
    static void call_000_Truncate(const ShlRectangleFObject* value, ShlRectangleObject* result) {
        if (fails(__func__) || !present(value) || !present(result)) return;
        rectangle_of(*value, Rounding::truncate, result);
    }
    static void call_000_Round(const ShlRectangleFObject* value, ShlRectangleObject* result) {
        if (fails(__func__) || !present(value) || !present(result)) return;
        rectangle_of(*value, Rounding::round, result);
    }

    static std::span<const si::interop::Entry> table() {
        static const si::interop::Entry entries[] = {BREVON_RECTANGLE_ENTRIES(LIMNAR_STANDIN_ENTRY)};
        return entries;
    }
};

struct RectangleFEntries
    : brevon_value_entries::rectangle_f,
      RectangleOperations<ShlRectangleFObject, ShlPointFObject, ShlSizeFObject, float> {
    static std::span<const si::interop::Entry> table() {
        static const si::interop::Entry entries[] = {BREVON_RECTANGLE_F_ENTRIES(LIMNAR_STANDIN_ENTRY)};
        return entries;
    }
};

}  // namespace
}  // namespace limnar_standin

extern const si::interop::Class rectangle_value_class = {
    limnar_standin::ManagedValue<ShlRectangleObject>::kWrapperClass,
    limnar_standin::RectangleEntries::table()};
extern const si::interop::Class rectangle_f_value_class = {
    limnar_standin::ManagedValue<ShlRectangleFObject>::kWrapperClass,
    limnar_standin::RectangleFEntries::table()};
