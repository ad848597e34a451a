// "WrpNs_System.WrpNs_Drawing.WrpCs_Point_DC6A195F" and "...WrpCs_PointF_2A1D6ECF": offsets,
// sums with sizes and the roundings of a PointF to a Point.
#include <span>

#include "value_builtin_entries.hpp"
#include "value_classes.hpp"

namespace limnar_standin {

// A Point converts to itself (and Object or ValueType), to a PointF and to a Size.
int32_t convert_value(const ShlPointObject& value, const std::string& type, void** out) {
    // Object and ValueType are answered with the value boxed as its own type, so no information is
    // lost. The names must match exactly.
    if (type == ManagedValue<ShlPointObject>::kFullName || type == "System.Object" ||
        type == "System.ValueType") {
        *out = box(value);
    } else if (type == ManagedValue<ShlPointFObject>::kFullName) {
        *out = box(ShlPointFObject{double(value.x), double(value.y)});
    } else if (type == ManagedValue<ShlSizeObject>::kFullName) {
        *out = box(ShlSizeObject{value.x, value.y});
    } else {
        // Leaves *out alone. btp_CastFrom has already set it to null, so its caller sees no stale
        // handle.
        return 0;
    }
    return 1;
}

namespace {

bool point_of(const ShlPointFObject& value, Rounding rounding, ShlPointObject* result) {
    // The y part is converted only after x has succeeded, so a failure on x leaves result->y as it
    // was.
    return to_int32(value.x, rounding, &result->x) && to_int32(value.y, rounding, &result->y);
}

// The first base supplies the signatures that the entry table checks against, and the second
// supplies the btp_ entries, so only Point's own operations are written here.
struct PointEntries : brevon_value_entries::point, ValueBuiltinEntries<ShlPointObject> {
    static bool fails(const char* method) { return entry_fails<ShlPointObject>(method); }

    static void call_000_Offset(ShlPointObject* receiver, int32_t dx, int32_t dy) {
        // The failure check comes first in each entry, before any pointer is looked at, and
        // __func__ gives it the entry's own name. A method's name is therefore part of its
        // behaviour.
        if (fails(__func__) || !present(receiver)) return;
        *receiver = {wrapping_add(receiver->x, dx), wrapping_add(receiver->y, dy)};
    }
    // Both sums are computed before the receiver is assigned, so p may be the receiver itself: (2,
    // 3) offset by itself becomes (4, 6).
    static void call_001_Offset(ShlPointObject* receiver, const ShlPointObject* p) {
        if (fails(__func__) || !present(receiver) || !present(p)) return;
        *receiver = {wrapping_add(receiver->x, p->x), wrapping_add(receiver->y, p->y)};
    }
    static void call_000_Add(const ShlPointObject* pt, const ShlSizeObject* sz, ShlPointObject* result) {
        if (fails(__func__) || !present(pt) || !present(sz) || !present(result)) return;
        *result = {wrapping_add(pt->x, sz->width), wrapping_add(pt->y, sz->height)};
    }
    // Uses wrapping_sub and not a plain minus, because signed overflow is undefined in C++.
    static void call_000_Subtract(const ShlPointObject* pt, const ShlSizeObject* sz,
                                  ShlPointObject* result) {
        if (fails(__func__) || !present(pt) || !present(sz) || !present(result)) return;
        *result = {wrapping_sub(pt->x, sz->width), wrapping_sub(pt->y, sz->height)};
    }
    static void call_000_Ceiling(const ShlPointFObject* value, ShlPointObject* result) {
        if (fails(__func__) || !present(value) || !present(result)) return;
        // Rounds upward, so (1.2, -1.2) gives (2, -1).
        point_of(*value, Rounding::ceiling, result);
    }
    static void call_000_Truncate(const ShlPointFObject* value, ShlPointObject* result) {
        if (fails(__func__) || !present(value) || !present(result)) return;
        // Drops the fraction toward zero, so (1.7, -1.7) gives (1, -1).
        point_of(*value, Rounding::truncate, result);
    }
    static void call_000_Round(const ShlPointFObject* value, ShlPointObject* result) {
        if (fails(__func__) || !present(value) || !present(result)) return;
        point_of(*value, Rounding::round, result);
    }
    static bool get_IsEmpty(const ShlPointObject* value) {
        // False is also the answer when the entry fails, so it does not by itself mean a nonzero
        // point.
        if (fails(__func__) || !present(value)) return false;
        return value->x == 0 && value->y == 0;
    }

    static std::span<const si::interop::Entry> table() {
        // The shared list expands to one row per entry, and each row names a method of this struct
        // or its bases, so a missing method or a wrong signature does not compile. The array is
        // static because the returned span only points at it.
        static const si::interop::Entry entries[] = {BREVON_POINT_ENTRIES(LIMNAR_STANDIN_ENTRY)};
        return entries;
    }
};

struct PointFEntries : brevon_value_entries::point_f, ValueBuiltinEntries<ShlPointFObject> {
    static bool fails(const char* method) { return entry_fails<ShlPointFObject>(method); }

    // One body serves addition and subtraction with either size type. Integer sizes become double
    // when multiplied by sign, so nothing wraps: x 5.5 with width 2 and sign -1 gives 3.5.
    template <class Size>
    static bool shift(const char* method, const ShlPointFObject* pt, const Size* sz, double sign,
                      ShlPointFObject* result) {
        // The entry passes its own __func__ as method, since here __func__ would be "shift" for
        // all of them.
        if (fails(method) || !present(pt) || !present(sz) || !present(result)) return false;
        *result = {pt->x + sign * sz->width, pt->y + sign * sz->height};
        return true;
    }
    static void call_000_Add(const ShlPointFObject* pt, const ShlSizeObject* sz, ShlPointFObject* result) {
        shift(__func__, pt, sz, 1.0, result);
    }
    static void call_001_Add(const ShlPointFObject* pt, const ShlSizeFObject* sz, ShlPointFObject* result) {
        shift(__func__, pt, sz, 1.0, result);
    }
    static void call_000_Subtract(const ShlPointFObject* pt, const ShlSizeObject* sz,
                                  ShlPointFObject* result) {
        shift(__func__, pt, sz, -1.0, result);
    }
    static void call_001_Subtract(const ShlPointFObject* pt, const ShlSizeFObject* sz,
                                  ShlPointFObject* result) {
        shift(__func__, pt, sz, -1.0, result);
    }
    static bool get_IsEmpty(const ShlPointFObject* value) {
        if (fails(__func__) || !present(value)) return false;
        // Negative zero compares equal to zero and counts as empty, while a NaN coordinate does
        // not.
        return value->x == 0 && value->y == 0;
    }

    static std::span<const si::interop::Entry> table() {
        static const si::interop::Entry entries[] = {BREVON_POINT_F_ENTRIES(LIMNAR_STANDIN_ENTRY)};
        return entries;
    }
};

}  // namespace
}  // namespace limnar_standin

// A const object at namespace scope is local to its file by default, so extern is needed for other
// files to link to it. Initialising it calls table(), which builds the rows at that moment.
extern const si::interop::Class point_value_class = {
    limnar_standin::ManagedValue<ShlPointObject>::kWrapperClass, limnar_standin::PointEntries::table()};
extern const si::interop::Class point_f_value_class = {
    limnar_standin::ManagedValue<ShlPointFObject>::kWrapperClass,
    limnar_standin::PointFEntries::table()};
