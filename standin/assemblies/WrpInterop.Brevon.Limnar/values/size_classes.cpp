// "WrpNs_System.WrpNs_Drawing.WrpCs_Size_CD3898A9" and "...WrpCs_SizeF_036F772D": sums,
// differences, the roundings of a SizeF to a Size and its conversions.
#include <span>

#include "value_builtin_entries.hpp"
#include "value_classes.hpp"

namespace limnar_standin {

namespace {
// Compares the characters of the names, not the pointers, since type is a std::string. Shared by
// the two conversions below, which both box the value unchanged for these three names.
bool is_self_or_root(const std::string& type, const char* self) {
    return type == self || type == "System.Object" || type == "System.ValueType";
}
}  // namespace

// A Size converts to itself, to a SizeF and to a Point.
int32_t convert_value(const ShlSizeObject& value, const std::string& type, void** out) {
    // The tests run from the value's own type to the related ones. Widening to SizeF is exact,
    // because a double holds every 32-bit integer, and a Point takes width as x and height as y.
    if (is_self_or_root(type, ManagedValue<ShlSizeObject>::kFullName)) {
        *out = box(value);
    } else if (type == ManagedValue<ShlSizeFObject>::kFullName) {
        *out = box(ShlSizeFObject{double(value.width), double(value.height)});
    } else if (type == ManagedValue<ShlPointObject>::kFullName) {
        *out = box(ShlPointObject{value.width, value.height});
    } else {
        // No handle is made and *out keeps the null that btp_CastFrom stored.
        return 0;
    }
    return 1;
}

// A SizeF converts to itself and to a PointF.
int32_t convert_value(const ShlSizeFObject& value, const std::string& type, void** out) {
    // Size is not among the targets, as that conversion would drop fractions. It has to be asked
    // for through call_000_ToSize or one of the rounding entries of Size.
    if (is_self_or_root(type, ManagedValue<ShlSizeFObject>::kFullName)) {
        *out = box(value);
    } else if (type == ManagedValue<ShlPointFObject>::kFullName) {
        *out = box(ShlPointFObject{value.width, value.height});
    } else {
        return 0;
    }
    return 1;
}

namespace {

// Shared by the three roundings of Size and by SizeF's ToSize, which differ only in the mode they
// pass. The height is converted only when the width succeeded, so the result may be written in
// part.
bool size_of(const ShlSizeFObject& value, Rounding rounding, ShlSizeObject* result) {
    return to_int32(value.width, rounding, &result->width) &&
           to_int32(value.height, rounding, &result->height);
}

struct SizeEntries : brevon_value_entries::size, ValueBuiltinEntries<ShlSizeObject> {
    static bool fails(const char* method) { return entry_fails<ShlSizeObject>(method); }

    static void call_000_Add(const ShlSizeObject* sz1, const ShlSizeObject* sz2, ShlSizeObject* result) {
        // Every pointer is checked before the first read, so a missing argument leaves *result
        // unwritten.
        if (fails(__func__) || !present(sz1) || !present(sz2) || !present(result)) return;
        *result = {wrapping_add(sz1->width, sz2->width), wrapping_add(sz1->height, sz2->height)};
    }
    static void call_000_Subtract(const ShlSizeObject* sz1, const ShlSizeObject* sz2,
                                  ShlSizeObject* result) {
        // The order of the operands matters: sz2 is taken from sz1, so (5, 3) less (2, 4) gives
        // (3, -1). Negative parts are kept and not clamped to zero.
        if (fails(__func__) || !present(sz1) || !present(sz2) || !present(result)) return;
        *result = {wrapping_sub(sz1->width, sz2->width), wrapping_sub(sz1->height, sz2->height)};
    }
    static void call_000_Ceiling(const ShlSizeFObject* value, ShlSizeObject* result) {
        if (fails(__func__) || !present(value) || !present(result)) return;
        // Each part is rounded upward on its own, so 2.1 by 3.0 gives 3 by 3.
        size_of(*value, Rounding::ceiling, result);
    }
    static void call_000_Truncate(const ShlSizeFObject* value, ShlSizeObject* result) {
        if (fails(__func__) || !present(value) || !present(result)) return;
        // Cuts toward zero, so 2.9 by -2.9 gives 2 by -2.
        size_of(*value, Rounding::truncate, result);
    }
    static void call_000_Round(const ShlSizeFObject* value, ShlSizeObject* result) {
        if (fails(__func__) || !present(value) || !present(result)) return;
        size_of(*value, Rounding::round, result);
    }
    static bool get_IsEmpty(const ShlSizeObject* value) {
        if (fails(__func__) || !present(value)) return false;
        // Both parts must be zero. A size of 0 by 5 is not empty, although it covers no area.
        return value->width == 0 && value->height == 0;
    }

    static std::span<const si::interop::Entry> table() {
        // The rows also cover the btp_ entries inherited from ValueBuiltinEntries. To add an
        // entry, extend the shared list and give this struct a method of the same name.
        static const si::interop::Entry entries[] = {BREVON_SIZE_ENTRIES(LIMNAR_STANDIN_ENTRY)};
        return entries;
    }
};

// Works in floating point throughout, so its sums need no wrapping helpers, and infinities and NaN
// pass through to the result.
struct SizeFEntries : brevon_value_entries::size_f, ValueBuiltinEntries<ShlSizeFObject> {
    static bool fails(const char* method) { return entry_fails<ShlSizeFObject>(method); }

    static void call_000_Add(const ShlSizeFObject* sz1, const ShlSizeFObject* sz2, ShlSizeFObject* result) {
        // Both sums are finished before the assignment, so result may be the same record as sz1 or
        // sz2.
        if (fails(__func__) || !present(sz1) || !present(sz2) || !present(result)) return;
        *result = {sz1->width + sz2->width, sz1->height + sz2->height};
    }
    static void call_000_Subtract(const ShlSizeFObject* sz1, const ShlSizeFObject* sz2,
                                  ShlSizeFObject* result) {
        if (fails(__func__) || !present(sz1) || !present(sz2) || !present(result)) return;
        *result = {sz1->width - sz2->width, sz1->height - sz2->height};
    }
    static void call_000_ToPointF(const ShlSizeFObject* receiver, ShlPointFObject* result) {
        // Copies the parts unchanged, giving the same point as converting to PointF through
        // convert_value.
        if (fails(__func__) || !present(receiver) || !present(result)) return;
        *result = {receiver->width, receiver->height};
    }
    static void call_000_ToSize(const ShlSizeFObject* receiver, ShlSizeObject* result) {
        if (fails(__func__) || !present(receiver) || !present(result)) return;
        // Uses the same mode as Size's Truncate entry, so both give the same answer: 3.9 by 4.2
        // becomes 3 by 4.
        size_of(*receiver, Rounding::truncate, result);
    }
    static bool get_IsEmpty(const ShlSizeFObject* value) {
        if (fails(__func__) || !present(value)) return false;
        // An exact test with no tolerance: 0.0001 by 0 is not empty, and neither is a size with a
        // NaN part.
        return value->width == 0 && value->height == 0;
    }

    static std::span<const si::interop::Entry> table() {
        static const si::interop::Entry entries[] = {BREVON_SIZE_F_ENTRIES(LIMNAR_STANDIN_ENTRY)};
        return entries;
    }
};

}  // namespace
}  // namespace limnar_standin

// Pairs the wrapper class name with its entries. The name comes from the same ManagedValue
// constant that entry_fails passes on, so registration and failure checks cannot drift apart.
extern const si::interop::Class size_value_class = {
    limnar_standin::ManagedValue<ShlSizeObject>::kWrapperClass, limnar_standin::SizeEntries::table()};
extern const si::interop::Class size_f_value_class = {
    limnar_standin::ManagedValue<ShlSizeFObject>::kWrapperClass, limnar_standin::SizeFEntries::table()};
