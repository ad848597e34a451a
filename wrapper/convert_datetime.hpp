// Python dates, times and time spans to the managed DateTime, DateTimeOffset and TimeSpan, and back.
// Managed date-times are 100 ns ticks since 0001-01-01 00:00:00 (proleptic Gregorian calendar) with
// the kind in the top two bits of the word.
#pragma once

#include <cstdint>

#include "brevon_abi.hpp"
#include "python.hpp"

namespace clr_datetime {
constexpr int64_t kTicksPerMicrosecond = 10;
constexpr int64_t kTicksPerSecond = 10000000;
constexpr int64_t kTicksPerMinute = 600000000;
constexpr int64_t kTicksPerHour = 36000000000;
constexpr int64_t kTicksPerDay = 864000000000;
// 9999-12-31 23:59:59.9999999, the largest managed date-time.
constexpr int64_t kMaxTicks = 3155378975999999999;
// Bits 0-61 of a DateTime word hold the ticks, bits 62-63 the kind.
constexpr int kKindShift = 62;
constexpr int64_t kTicksMask = (int64_t{1} << kKindShift) - 1;
// Kinds of a managed DateTime (3 reads as local).
constexpr int32_t kKindUnspecified = 0;
constexpr int32_t kKindUtc = 1;
constexpr int32_t kKindLocal = 2;
}  // namespace clr_datetime

// A broken-down managed date-time and its calendar arithmetic. The default is kind unspecified at
// 0001-01-01 00:00:00.000000.
struct DateTimeArgBuilder {
    int32_t kind = clr_datetime::kKindUnspecified;
    int32_t year = 1;
    int32_t month = 1;
    int32_t day = 1;
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
    int32_t microsecond = 0;

    // Days before each month in a common and in a leap year.
    static const int32_t m_days_to_month365[13];
    static const int32_t m_days_to_month366[13];

    // The fields of a DateTime word (kind and ticks); the tick digit below a microsecond is dropped.
    static DateTimeArgBuilder from_ticks(int64_t word);

    // The ticks of the fields with the kind bits; false for an invalid date or a value beyond
    // 9999-12-31 23:59:59.9999999. A second of 60 counts as 59.
    bool to_ticks(int64_t* out) const;
    // The same without the kind bits.
    bool to_ticks_non_kind(int64_t* out) const;
    // The fields as local time at the given UTC offset, converted to UTC (which must stay within the
    // managed range), with the kind bits.
    bool to_utc_ticks(int64_t offset, int64_t* out) const;
    // The time of day of the fields shifted to UTC by the offset and wrapped into one day, with the
    // kind bits; fails only for fields that to_ticks refuses.
    bool to_time_ticks(int64_t offset, int64_t* out) const;
    bool is_leap_year() const;
    // Puts the builder's kind into bits 62-63 of a tick count.
    int64_t add_shift(int64_t ticks) const;
};

// A broken-down time span in the fields of a Python timedelta (all zero by default).
struct TimeSpanArgBuilder {
    int32_t days = 0;
    int32_t seconds = 0;
    int32_t microseconds = 0;

    // Every field carries the sign of the span; the tick digit below a microsecond is dropped.
    static TimeSpanArgBuilder from_ticks(int64_t ticks);
    // The ticks of the span; false when they do not fit the managed TimeSpan.
    bool to_ticks(int64_t* out);
    // For a negative day count: moves one day into the seconds so that seconds and microseconds
    // carry the sign of the span.
    void normalize();
    static bool is_overflow(int64_t seconds, int64_t microseconds);
};

// The UTC offset of a datetime or time: error (a Python error is set), whether it has one, ticks.
struct PyUtcOffset {
    bool error;
    bool has_offset;
    int64_t ticks;
};

// These need the interpreter's datetime interface to be imported (every converter below does it).
void copy_py_date(DateTimeArgBuilder* builder, PyObject* date);
void copy_py_time(DateTimeArgBuilder* builder, PyObject* time);
void copy_py_datetime(DateTimeArgBuilder* builder, PyObject* datetime);
void copy_py_datetimedelta(TimeSpanArgBuilder* builder, PyObject* delta);
PyUtcOffset get_utc_offset(PyObject* object);
// New datetime of the builder's fields with the tzinfo (None for a naive one), or NULL.
PyObject* create_py_datetime_from_zone(const DateTimeArgBuilder& builder, PyObject* tzinfo);
// New datetime of the builder's fields with the fixed offset timezone(timedelta(offset)), or NULL.
PyObject* create_py_datetime_from_tz_ticks(const DateTimeArgBuilder& builder, int64_t offset);

// "O&" converters: 1, or 0 with a Python error. The target is zero-filled first. The forms without
// a type test in their name accept one kind each (a datetime for the _ex forms).
int fn_conv_py_datetime_to_clr_datetime(PyObject* object, DateTime* target);
int fn_conv_py_datetime_ex_to_clr_datetime(PyObject* object, DateTime* target);
int fn_conv_py_date_to_clr_datetime(PyObject* object, DateTime* target);
int fn_conv_py_time_to_clr_datetime(PyObject* object, DateTime* target);
int fn_conv_py_datetime_to_clr_datetimeoffset(PyObject* object, DateTimeOffset* target);
int fn_conv_py_datetime_ex_to_clr_datetimeoffset(PyObject* object, DateTimeOffset* target);
int fn_conv_py_date_to_clr_datetimeoffset(PyObject* object, DateTimeOffset* target);
int fn_conv_py_time_to_clr_datetimeoffset(PyObject* object, DateTimeOffset* target);
int fn_conv_py_datetimedelta_to_clr_timespan(PyObject* object, TimeSpan* target);
int fn_conv_py_datetimedelta_to_clr_timespan_value(PyObject* object, TimeSpan* target);

// Managed values to new Python objects, or NULL with an error.
PyObject* fn_conv_clr_datetime_to_py_datetime(const DateTime* record);
PyObject* fn_conv_clr_datetimeoffset_to_py_datetime(const DateTimeOffset* record);
PyObject* fn_conv_clr_timespan_to_py_datetimedelta(int64_t ticks);

extern "C" {
// Read callbacks. The words are zero-filled first. The date-time and time readers answer 1 with
// the clock ticks (kind unspecified) in words[0] for a naive value, 2 with the clock ticks and the
// UTC offset in words[1] for an aware one, and 0 on error; the date reader answers 1 with the ticks
// of midnight; the time-span reader 1 with the ticks. 0 always comes with a Python error.
int fn_read_py_vers_datetime(PyObject* datetime, int64_t* words);
int fn_read_py_vers_date(PyObject* date, int64_t* word);
int fn_read_py_vers_time(PyObject* time, int64_t* words);
int fn_read_py_datetimedelta(PyObject* delta, int64_t* ticks);

// Write callbacks: a new datetime or timedelta, or NULL with an error.
PyObject* fn_write_py_date_time(const DateTime* record);
PyObject* fn_write_py_date_time_offset(const DateTimeOffset* record);
PyObject* fn_write_py_datetimedelta(int64_t ticks);
}
