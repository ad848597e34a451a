/*
 * Converts between Python's datetime objects and managed tick values, in both directions. On the
 * way in, a conversion zeroes its target, imports the datetime interface, checks the object's
 * type, copies the fields into a builder and lets the builder range-check them and form the ticks;
 * clock values also ask the object for its UTC offset. On the way out, a builder splits the ticks
 * into fields for the datetime constructors. The interface must be imported before any datetime
 * macro runs, since the macros read through its pointer. Failures give 0 or null with a Python
 * exception set, and the callbacks at the end reuse the same steps.
 */
#include "convert_datetime.hpp"

#include <datetime.h>

#include "identifiers.hpp"

using namespace clr_datetime;

namespace {

constexpr const char* kDateTimeOverflow = "value too large or too small for .Net DateTime";
constexpr const char* kDateTimeOffsetOverflow =
    "value too large or too small for .Net DateTimeOffset";
// The read callback's own spelling.
constexpr const char* kReadOffsetOverflow = "value too large or too small for .Net DateTimeOffSet";
constexpr const char* kTimeSpanOverflow = "value too large or too small for .Net TimeSpan";
constexpr const char* kNotDateTime = "can't build DateTime from '%s'";
constexpr const char* kNotTimeSpan = "can't build TimeSpan from '%s'";

constexpr int64_t kSecondsPerDay = 86400;
constexpr int64_t kMicrosecondsPerSecond = 1000000;
// The largest TimeSpan is 922337203685.4775807 seconds.
constexpr int64_t kMaxSpanSeconds = 922337203685;
// The last whole microsecond inside the limit: 922337203685.477580 s is 9223372036854775800 ticks,
// while one microsecond more would pass the int64 maximum ending in 5807.
constexpr int64_t kMaxSpanMicroseconds = 477580;

// The interpreter's datetime interface. datetime.h keeps the pointer in a file-static variable, and
// every module links its own copy of this file, so each module imports the capsule for itself. The
// import is tried again on every conversion until it succeeds; a failure fails the conversion with
// the import error.
bool import_datetime_api() {
    if (PyDateTimeAPI == nullptr) PyDateTime_IMPORT;
    return PyDateTimeAPI != nullptr;
}

// Returning 0 lets callers end with "return fail_type(...)" whether they answer an int or a bool;
// the same holds for fail_overflow().
int fail_type(const char* format, PyObject* object) {
    PyErr_Format(PyExc_TypeError, format, Py_TYPE(object)->tp_name);
    return 0;
}

int fail_overflow(const char* text) {
    PyErr_SetString(PyExc_OverflowError, text);
    return 0;
}

// The int64 minimum has no positive counterpart. The seconds that to_ticks() passes on come from
// 32-bit fields and stay far away from it.
int64_t abs64(int64_t value) { return value < 0 ? -value : value; }

}  // namespace

// ---- DateTimeArgBuilder ------------------------------------------------------------------------

const int32_t DateTimeArgBuilder::m_days_to_month365[13] = {0,   31,  59,  90,  120, 151, 181,
                                                            212, 243, 273, 304, 334, 365};
// Entry m is the number of days before month m + 1, and entry 12 is the length of the year. Two
// neighbours therefore give a month's length: February is 60 - 31 = 29 here.
const int32_t DateTimeArgBuilder::m_days_to_month366[13] = {0,   31,  60,  91,  121, 152, 182,
                                                            213, 244, 274, 305, 335, 366};

// Splits a word into kind and calendar fields. Day 738944, for example, is 5 periods of 400 years
// with 8459 days left, no century, 5 periods of four years with 1154 left, then 3 years with 59
// left: year 2000 + 20 + 3 + 1 = 2024. Day 59 of a leap year is February 29.
DateTimeArgBuilder DateTimeArgBuilder::from_ticks(int64_t word) {
    DateTimeArgBuilder builder;
    // The shift is done unsigned, because a signed one would copy the top kind bit into the
    // result.
    builder.kind = static_cast<int32_t>(static_cast<uint64_t>(word) >> kKindShift);
    const int64_t ticks = word & kTicksMask;

    // Whole 400-, 100-, 4- and 1-year periods; the last period of each size may be one day longer,
    // hence the caps.
    const int64_t days = ticks / kTicksPerDay;
    const int64_t y400 = days / 146097;
    int64_t n = days % 146097;
    int64_t y100 = n / 36524;
    // On December 31, 2000, 146096 days are left and 146096 / 36524 gives 4, which would start a
    // fifth century. The cap keeps 3, and the year cap below does the same for 1460 / 365 = 4.
    if (y100 > 3) y100 = 3;
    n -= y100 * 36524;
    const int64_t y4 = n / 1461;
    n %= 1461;
    int64_t y1 = n / 365;
    if (y1 > 3) y1 = 3;
    n -= y1 * 365;  // day of the year, from 0
    builder.year = static_cast<int32_t>(400 * y400 + 100 * y100 + 4 * y4 + y1 + 1);

    // The fourth year of a group is a leap year unless it closes a century (y4 is 24), and then
    // only the fourth century counts: 1900 has y100 = 2 and is not leap, 2000 has y100 = 3 and is.
    const bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
    const int32_t* table = leap ? m_days_to_month366 : m_days_to_month365;
    // A low first guess that the loop corrects upwards: day 31 starts at month index 0 and moves
    // to 1, which is February 1.
    int64_t m = n / 32;  // never past the month, which has at most 31 days
    while (n >= table[m + 1]) ++m;
    builder.month = static_cast<int32_t>(m + 1);
    builder.day = static_cast<int32_t>(n - table[m] + 1);

    // Whole days are multiples of 24 hours, so the day part drops out in the remainder and need
    // not be subtracted first.
    builder.hour = static_cast<int32_t>((ticks / kTicksPerHour) % 24);
    builder.minute = static_cast<int32_t>((ticks / kTicksPerMinute) % 60);
    builder.second = static_cast<int32_t>((ticks / kTicksPerSecond) % 60);
    // Ticks below one microsecond are cut off here, as Python's datetime cannot hold them.
    builder.microsecond =
        static_cast<int32_t>((ticks / kTicksPerMicrosecond) % kMicrosecondsPerSecond);
    return builder;
}

bool DateTimeArgBuilder::is_leap_year() const {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Puts the kind above the tick bits. The ticks must already lie within 0 to kMaxTicks, or the OR
// would mix them with the kind; the callers check this first.
int64_t DateTimeArgBuilder::add_shift(int64_t ticks) const {
    return static_cast<int64_t>(static_cast<uint64_t>(ticks) |
                                (static_cast<uint64_t>(kind & 3) << kKindShift));
}

// Validates the date and computes plain ticks without the kind; the output is written only on
// success. The month must be checked before the table is indexed with it.
bool DateTimeArgBuilder::to_ticks_non_kind(int64_t* out) const {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return false;
    const int32_t* table = is_leap_year() ? m_days_to_month366 : m_days_to_month365;
    if (day < 1 || day > table[month] - table[month - 1]) return false;
    const int64_t y = year - 1;
    // Days since January 1 of year 1. For 2024-02-29: 2023 * 365 + 505 - 20 + 5 leap days gives
    // 738885, and 31 + 29 - 1 brings it to 738944, the inverse of from_ticks().
    const int64_t days = y * 365 + y / 4 - y / 100 + y / 400 + table[month - 1] + day - 1;
    // The time fields are not range-checked, so the sum is formed wide enough for any of them.
    const __int128 ticks = static_cast<__int128>(days) * kTicksPerDay +
                           static_cast<__int128>(hour) * kTicksPerHour +
                           static_cast<__int128>(minute) * kTicksPerMinute +
                           static_cast<__int128>(second == 60 ? 59 : second) * kTicksPerSecond +
                           static_cast<__int128>(microsecond) * kTicksPerMicrosecond;
    // Each time field may be out of range by itself as long as the total is not; a second of 60
    // was already counted as 59.
    if (ticks < 0 || ticks > kMaxTicks) return false;
    *out = static_cast<int64_t>(ticks);
    return true;
}

bool DateTimeArgBuilder::to_ticks(int64_t* out) const {
    int64_t ticks;
    if (!to_ticks_non_kind(&ticks)) return false;
    *out = add_shift(ticks);
    return true;
}

// UTC is the local time minus the offset, so 01:00 at +02:00 becomes 23:00 of the day before. At
// the ends of the range this can fail although the local time is valid: 00:30 on the first day of
// year 1 at +01:00 would be negative.
bool DateTimeArgBuilder::to_utc_ticks(int64_t offset, int64_t* out) const {
    int64_t local, utc;
    if (!to_ticks_non_kind(&local)) return false;
    if (__builtin_sub_overflow(local, offset, &utc) || utc < 0 || utc > kMaxTicks) return false;
    *out = add_shift(utc);
    return true;
}

// Shifts only the time of day and wraps around midnight, dropping the date: 01:00 at +02:00 is (1
// - 2 + 24) % 24 = 23:00. Adding a day before the last remainder keeps the value from being
// negative.
bool DateTimeArgBuilder::to_time_ticks(int64_t offset, int64_t* out) const {
    int64_t ticks;
    if (!to_ticks_non_kind(&ticks)) return false;
    // The remainder has the sign of the offset; the time of day stays below one day, so the sum is
    // positive and cannot overflow.
    const int64_t remainder = offset % kTicksPerDay;
    *out = add_shift(((ticks % kTicksPerDay - remainder) + kTicksPerDay) % kTicksPerDay);
    return true;
}

// ---- TimeSpanArgBuilder ------------------------------------------------------------------------

TimeSpanArgBuilder TimeSpanArgBuilder::from_ticks(int64_t ticks) {
    // Division truncates toward zero, so all three parts carry the sign of the ticks: -1.5 seconds
    // gives 0 days, -1 second and -500000 microseconds.
    TimeSpanArgBuilder builder;
    const int64_t days = ticks / kTicksPerDay;
    const int64_t seconds = ticks / kTicksPerSecond;
    builder.days = static_cast<int32_t>(days);
    builder.seconds = static_cast<int32_t>(seconds - days * kSecondsPerDay);
    builder.microseconds =
        static_cast<int32_t>(ticks / kTicksPerMicrosecond - seconds * kMicrosecondsPerSecond);
    return builder;
}

// Python stores a negative delta as negative days with positive seconds. Moving one day across
// gives seconds and microseconds a negative sign too, without changing the value: -1 day and 86399
// seconds becomes 0 days and -1 second.
void TimeSpanArgBuilder::normalize() {
    days += 1;
    const int64_t total = int64_t{seconds} * kMicrosecondsPerSecond + microseconds -
                          kSecondsPerDay * kMicrosecondsPerSecond;
    seconds = static_cast<int32_t>(total / kMicrosecondsPerSecond);
    microseconds = static_cast<int32_t>(total % kMicrosecondsPerSecond);
}

// Compares magnitudes part by part, which is right only when both parts have the same sign or one
// is zero; to_ticks() normalizes for that reason.
bool TimeSpanArgBuilder::is_overflow(int64_t seconds, int64_t microseconds) {
    const int64_t whole = abs64(seconds);
    return whole > kMaxSpanSeconds ||
           (whole == kMaxSpanSeconds && abs64(microseconds) > kMaxSpanMicroseconds);
}

// Without normalizing, -922337203685.4 seconds would arrive as -922337203686 seconds plus 600000
// microseconds and be refused although it fits. The fields may be rewritten by the call, but their
// total stays the same.
bool TimeSpanArgBuilder::to_ticks(int64_t* out) {
    if (days < 0) normalize();
    // Widened before multiplying: Python allows 999999999 days, whose seconds do not fit 32 bits.
    // The overflow test must come before the multiplication to ticks.
    const int64_t total_seconds = int64_t{days} * kSecondsPerDay + seconds;
    if (is_overflow(total_seconds, microseconds)) return false;
    *out = (total_seconds * kMicrosecondsPerSecond + microseconds) * kTicksPerMicrosecond;
    return true;
}

// ---- Python values -----------------------------------------------------------------------------

void copy_py_date(DateTimeArgBuilder* builder, PyObject* date) {
    builder->year = PyDateTime_GET_YEAR(date);
    builder->month = PyDateTime_GET_MONTH(date);
    builder->day = PyDateTime_GET_DAY(date);
}

// A time object has another layout than a datetime, hence its own macros; like all of these they
// read memory unchecked, so the type must be tested beforehand. The date fields keep the builder's
// defaults.
void copy_py_time(DateTimeArgBuilder* builder, PyObject* time) {
    builder->hour = PyDateTime_TIME_GET_HOUR(time);
    builder->minute = PyDateTime_TIME_GET_MINUTE(time);
    builder->second = PyDateTime_TIME_GET_SECOND(time);
    builder->microsecond = PyDateTime_TIME_GET_MICROSECOND(time);
}

void copy_py_datetime(DateTimeArgBuilder* builder, PyObject* datetime) {
    copy_py_date(builder, datetime);
    builder->hour = PyDateTime_DATE_GET_HOUR(datetime);
    builder->minute = PyDateTime_DATE_GET_MINUTE(datetime);
    builder->second = PyDateTime_DATE_GET_SECOND(datetime);
    builder->microsecond = PyDateTime_DATE_GET_MICROSECOND(datetime);
}

void copy_py_datetimedelta(TimeSpanArgBuilder* builder, PyObject* delta) {
    builder->days = PyDateTime_DELTA_GET_DAYS(delta);
    builder->seconds = PyDateTime_DELTA_GET_SECONDS(delta);
    builder->microseconds = PyDateTime_DELTA_GET_MICROSECONDS(delta);
}

namespace {

// The ticks of a timedelta (or subclass); false when they do not fit a managed TimeSpan.
bool delta_ticks(PyObject* delta, int64_t* ticks) {
    // Sets no exception on failure, because the callers report different texts.
    TimeSpanArgBuilder span;
    copy_py_datetimedelta(&span, delta);
    return span.to_ticks(ticks);
}

// The tzinfo of a datetime or time: read from the object of the exact types, through the attribute
// for subclasses (which may redefine it). A new reference, or NULL with an error.
PyObject* get_tzinfo(PyObject* object) {
    if (PyDateTime_CheckExact(object)) return Py_NewRef(PyDateTime_DATE_GET_TZINFO(object));
    if (PyTime_CheckExact(object)) return Py_NewRef(PyDateTime_TIME_GET_TZINFO(object));
    return PyObject_GetAttr(object, PyWrpIdDateTime_Tzinfo);
}

}  // namespace

// Separates three outcomes: error with an exception set, no offset, or an offset in ticks. The
// utcoffset() call can run Python code and raise anything, so callers must test error before they
// use the rest.
PyUtcOffset get_utc_offset(PyObject* object) {
    PyUtcOffset result{false, false, 0};
    PyObject* tzinfo = get_tzinfo(object);
    if (tzinfo == nullptr) {
        result.error = true;
        return result;
    }
    const bool naive = tzinfo == Py_None;
    Py_DECREF(tzinfo);
    if (naive) return result;

    PyObject* offset = PyObject_CallMethodNoArgs(object, PyWrpIdDateTime_UtcOffset);
    // The error state is tested rather than the pointer, and Py_XDECREF copes with the null that
    // normally comes with it.
    if (PyErr_Occurred()) {
        Py_XDECREF(offset);
        result.error = true;
        return result;
    }
    if (offset == Py_None) {
        // An aware tzinfo may still answer no offset.
    } else if (PyDelta_Check(offset)) {
        if (delta_ticks(offset, &result.ticks)) {
            result.has_offset = true;
        } else {
            PyErr_SetString(PyExc_OverflowError, "value too large or too small utc offset");
            result.error = true;
        }
    } else {
        PyErr_SetString(PyExc_TypeError, "instance utcoffset() return wrong value");
        result.error = true;
    }
    Py_DECREF(offset);
    return result;
}

// Uses the interface pointer directly, so the caller must have imported it. The constructor checks
// the fields and raises if one is out of range.
PyObject* create_py_datetime_from_zone(const DateTimeArgBuilder& builder, PyObject* tzinfo) {
    return PyDateTimeAPI->DateTime_FromDateAndTime(builder.year, builder.month, builder.day,
                                                   builder.hour, builder.minute, builder.second,
                                                   builder.microsecond, tzinfo,
                                                   PyDateTimeAPI->DateTimeType);
}

// Builds a fixed-offset zone and attaches it; the clock fields are taken as local time and not
// shifted. PyTimeZone_FromOffset raises ValueError unless the offset is strictly between -24 and
// 24 hours.
PyObject* create_py_datetime_from_tz_ticks(const DateTimeArgBuilder& builder, int64_t offset) {
    PyObject* delta = fn_conv_clr_timespan_to_py_datetimedelta(offset);
    if (delta == nullptr) return nullptr;
    PyObject* zone = PyTimeZone_FromOffset(delta);
    Py_DECREF(delta);
    if (zone == nullptr) return nullptr;
    PyObject* result = create_py_datetime_from_zone(builder, zone);
    Py_DECREF(zone);
    return result;
}

// ---- Python to managed -------------------------------------------------------------------------

namespace {

// The checks are macros, so these functions exist to be passed as pointers. A datetime is a
// subclass of date and passes is_date() too.
bool is_datetime(PyObject* object) { return PyDateTime_Check(object); }
bool is_date(PyObject* object) { return PyDate_Check(object); }
bool is_time(PyObject* object) { return PyTime_Check(object); }
bool is_delta(PyObject* object) { return PyDelta_Check(object); }

// Zero-fills the record and makes sure the datetime interface is there and the object is of the
// kind that the conversion reads (so that no field is read from another object).
template <typename Record>
bool prepare(Record* target, PyObject* object, bool (*is_kind)(PyObject*), const char* type_text) {
    *target = Record{};
    // Has to precede the type test, which compares against types held by the interface.
    if (!import_datetime_api()) return false;
    if (!is_kind(object)) return fail_type(type_text, object);
    return true;
}

// A DateTime target: naive values keep their clock time (kind unspecified), aware date-times are
// converted to UTC and aware times shifted to UTC within one day (kind UTC).
int datetime_to_clr_datetime(PyObject* object, DateTime* target) {
    const PyUtcOffset offset = get_utc_offset(object);
    if (offset.error) return 0;
    DateTimeArgBuilder clock;
    copy_py_datetime(&clock, object);
    bool fits;
    if (offset.has_offset) {
        // The kind must be set before the ticks are formed, since the builder packs it into the
        // same word.
        clock.kind = kKindUtc;
        fits = clock.to_utc_ticks(offset.ticks, &target->ticks);
    } else {
        fits = clock.to_ticks(&target->ticks);
    }
    return fits ? 1 : fail_overflow(kDateTimeOverflow);
}

int date_to_clr_datetime(PyObject* object, DateTime* target) {
    DateTimeArgBuilder midnight;
    copy_py_date(&midnight, object);
    return midnight.to_ticks(&target->ticks) ? 1 : fail_overflow(kDateTimeOverflow);
}

// A time has no date, so its tzinfo is asked with None. Zones whose offset depends on the date
// commonly answer None, and the value is then handled as naive.
int time_to_clr_datetime(PyObject* object, DateTime* target) {
    const PyUtcOffset offset = get_utc_offset(object);
    if (offset.error) return 0;
    DateTimeArgBuilder clock;
    copy_py_time(&clock, object);
    bool fits;
    if (offset.has_offset) {
        clock.kind = kKindUtc;
        fits = clock.to_time_ticks(offset.ticks, &target->ticks);
    } else {
        fits = clock.to_ticks(&target->ticks);
    }
    return fits ? 1 : fail_overflow(kDateTimeOverflow);
}

// A DateTimeOffset target: the clock time, with kind unspecified and the UTC offset when the value
// is aware, with kind local and offset 0 when it is naive.
int clock_to_clr_datetimeoffset(PyObject* object, DateTimeArgBuilder clock,
                                DateTimeOffset* target) {
    const PyUtcOffset offset = get_utc_offset(object);
    if (offset.error) return 0;
    // The clock is a copy, so changing its kind does not touch the caller's. The time is stored
    // unshifted: 10:00 at +02:00 keeps 10:00 next to an offset of two hours.
    clock.kind = offset.has_offset ? kKindUnspecified : kKindLocal;
    if (!clock.to_ticks(&target->ticks)) return fail_overflow(kDateTimeOverflow);
    // For a naive value get_utc_offset() left the ticks at 0, so this writes a zero offset.
    target->offset = offset.ticks;
    return 1;
}

int datetime_to_clr_datetimeoffset(PyObject* object, DateTimeOffset* target) {
    DateTimeArgBuilder clock;
    copy_py_datetime(&clock, object);
    return clock_to_clr_datetimeoffset(object, clock, target);
}

// A date has no utcoffset() to ask; it is treated like a naive clock value, and the target's
// offset stays at the zero set by the caller.
int date_to_clr_datetimeoffset(PyObject* object, DateTimeOffset* target) {
    DateTimeArgBuilder midnight;
    copy_py_date(&midnight, object);
    midnight.kind = kKindLocal;
    return midnight.to_ticks(&target->ticks) ? 1 : fail_overflow(kDateTimeOffsetOverflow);
}

int time_to_clr_datetimeoffset(PyObject* object, DateTimeOffset* target) {
    DateTimeArgBuilder clock;
    copy_py_time(&clock, object);
    return clock_to_clr_datetimeoffset(object, clock, target);
}

int timedelta_to_ticks(PyObject* object, int64_t* ticks) {
    return delta_ticks(object, ticks) ? 1 : fail_overflow(kTimeSpanOverflow);
}

}  // namespace

// Picks the conversion by the object's type, whereas the three functions after it accept one kind
// each.
int fn_conv_py_datetime_to_clr_datetime(PyObject* object, DateTime* target) {
    *target = DateTime{};
    if (!import_datetime_api()) return 0;
    // A datetime is also a date, so the datetime test comes first.
    if (PyDateTime_Check(object)) return datetime_to_clr_datetime(object, target);
    if (PyDate_Check(object)) return date_to_clr_datetime(object, target);
    if (PyTime_Check(object)) return time_to_clr_datetime(object, target);
    return fail_type(kNotDateTime, object);
}

int fn_conv_py_datetime_ex_to_clr_datetime(PyObject* object, DateTime* target) {
    if (!prepare(target, object, is_datetime, kNotDateTime)) return 0;
    return datetime_to_clr_datetime(object, target);
}

// Also accepts a datetime, from which only the date is taken: its time and tzinfo are ignored.
int fn_conv_py_date_to_clr_datetime(PyObject* object, DateTime* target) {
    if (!prepare(target, object, is_date, kNotDateTime)) return 0;
    return date_to_clr_datetime(object, target);
}

int fn_conv_py_time_to_clr_datetime(PyObject* object, DateTime* target) {
    if (!prepare(target, object, is_time, kNotDateTime)) return 0;
    return time_to_clr_datetime(object, target);
}

int fn_conv_py_datetime_to_clr_datetimeoffset(PyObject* object, DateTimeOffset* target) {
    *target = DateTimeOffset{};
    if (!import_datetime_api()) return 0;
    // The same order as for DateTime matters here: testing for a date first would strip the time
    // from every datetime.
    if (PyDateTime_Check(object)) return datetime_to_clr_datetimeoffset(object, target);
    if (PyDate_Check(object)) return date_to_clr_datetimeoffset(object, target);
    if (PyTime_Check(object)) return time_to_clr_datetimeoffset(object, target);
    return fail_type(kNotDateTime, object);
}

int fn_conv_py_datetime_ex_to_clr_datetimeoffset(PyObject* object, DateTimeOffset* target) {
    if (!prepare(target, object, is_datetime, kNotDateTime)) return 0;
    return datetime_to_clr_datetimeoffset(object, target);
}

int fn_conv_py_date_to_clr_datetimeoffset(PyObject* object, DateTimeOffset* target) {
    if (!prepare(target, object, is_date, kNotDateTime)) return 0;
    return date_to_clr_datetimeoffset(object, target);
}

int fn_conv_py_time_to_clr_datetimeoffset(PyObject* object, DateTimeOffset* target) {
    if (!prepare(target, object, is_time, kNotDateTime)) return 0;
    return time_to_clr_datetimeoffset(object, target);
}

int fn_conv_py_datetimedelta_to_clr_timespan(PyObject* object, TimeSpan* target) {
    if (!prepare(target, object, is_delta, kNotTimeSpan)) return 0;
    return timedelta_to_ticks(object, &target->ticks);
}

int fn_conv_py_datetimedelta_to_clr_timespan_value(PyObject* object, TimeSpan* target) {
    return fn_conv_py_datetimedelta_to_clr_timespan(object, target);
}

// ---- Managed to Python -------------------------------------------------------------------------

PyObject* fn_conv_clr_timespan_to_py_datetimedelta(int64_t ticks) {
    // PyDelta_FromDSU brings the parts into Python's form, so -1 second turns into -1 day and
    // 86399 seconds. A remainder below one microsecond is lost: 15 ticks give 1 microsecond.
    if (!import_datetime_api()) return nullptr;
    const TimeSpanArgBuilder span = TimeSpanArgBuilder::from_ticks(ticks);
    return PyDelta_FromDSU(span.days, span.seconds, span.microseconds);
}

PyObject* fn_conv_clr_datetime_to_py_datetime(const DateTime* record) {
    if (!import_datetime_api()) return nullptr;
    const DateTimeArgBuilder clock = DateTimeArgBuilder::from_ticks(record->ticks);
    // The kind decides the zone: none, the UTC singleton, or a fixed offset. The record's offset
    // is read only in the default branch.
    switch (clock.kind) {
        case kKindUnspecified:
            return create_py_datetime_from_zone(clock, Py_None);
        case kKindUtc:
            return create_py_datetime_from_zone(clock, PyDateTime_TimeZone_UTC);
        default:  // local: the offset that came with it
            return create_py_datetime_from_tz_ticks(clock, record->offset);
    }
}

PyObject* fn_conv_clr_datetimeoffset_to_py_datetime(const DateTimeOffset* record) {
    if (!import_datetime_api()) return nullptr;
    // The kind bits are ignored and the result is always aware. A naive value that was stored with
    // offset 0 therefore comes back with a zero-offset zone.
    return create_py_datetime_from_tz_ticks(DateTimeArgBuilder::from_ticks(record->ticks),
                                            record->offset);
}

// ---- Callbacks for managed code ----------------------------------------------------------------

namespace {

// The read form of a date-time or time: the clock time with kind unspecified, answer 1 for a naive
// value, 2 with the offset for an aware one.
int read_versioned_clock(PyObject* object, DateTimeArgBuilder clock, int64_t* words) {
    const PyUtcOffset offset = get_utc_offset(object);
    if (offset.error) return 0;
    // The ticks are the clock time as it stands; the offset goes into the second word for the
    // reader to apply. For a naive value that word keeps the zero from prepare_words().
    if (!clock.to_ticks(&words[0])) {
        return fail_overflow(offset.has_offset ? kReadOffsetOverflow : kDateTimeOverflow);
    }
    if (!offset.has_offset) return 1;
    words[1] = offset.ticks;
    return 2;
}

// Zero-fills the words and checks the object like prepare() does for a record.
bool prepare_words(int64_t* words, int count, PyObject* object, bool (*is_kind)(PyObject*),
                   const char* type_text) {
    // The count must match the caller's buffer: two words for date-times and times, one for dates
    // and deltas. Zeroing comes first, so the words are defined even when a check fails.
    for (int i = 0; i < count; ++i) words[i] = 0;
    if (!import_datetime_api()) return false;
    if (!is_kind(object)) return fail_type(type_text, object);
    return true;
}

}  // namespace

int fn_read_py_vers_datetime(PyObject* datetime, int64_t* words) {
    if (!prepare_words(words, 2, datetime, is_datetime, kNotDateTime)) return 0;
    DateTimeArgBuilder clock;
    copy_py_datetime(&clock, datetime);
    return read_versioned_clock(datetime, clock, words);
}

// Answers only 0 or 1, never 2, as a date carries no offset. A datetime is accepted and loses its
// time.
int fn_read_py_vers_date(PyObject* date, int64_t* word) {
    if (!prepare_words(word, 1, date, is_date, kNotDateTime)) return 0;
    DateTimeArgBuilder midnight;
    copy_py_date(&midnight, date);
    return midnight.to_ticks(word) ? 1 : fail_overflow(kDateTimeOverflow);
}

int fn_read_py_vers_time(PyObject* time, int64_t* words) {
    if (!prepare_words(words, 2, time, is_time, kNotDateTime)) return 0;
    DateTimeArgBuilder clock;
    copy_py_time(&clock, time);
    return read_versioned_clock(time, clock, words);
}

int fn_read_py_datetimedelta(PyObject* delta, int64_t* ticks) {
    if (!prepare_words(ticks, 1, delta, is_delta, kNotTimeSpan)) return 0;
    return timedelta_to_ticks(delta, ticks);
}

// Returns a new reference that the receiver must release, or null with an exception set.
PyObject* fn_write_py_date_time(const DateTime* record) {
    return fn_conv_clr_datetime_to_py_datetime(record);
}

PyObject* fn_write_py_date_time_offset(const DateTimeOffset* record) {
    return fn_conv_clr_datetimeoffset_to_py_datetime(record);
}

PyObject* fn_write_py_datetimedelta(int64_t ticks) {
    return fn_conv_clr_timespan_to_py_datetimedelta(ticks);
}
