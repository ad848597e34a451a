"""Python dates, times and time spans to managed ticks and back, with Python's own datetime
arithmetic as the oracle."""
from datetime import date, datetime, time, timedelta, timezone, tzinfo

import pytest
from hypothesis import given, settings, strategies as st

import _brevon_probe as probe

EPOCH = datetime(1, 1, 1)
TICKS_PER_HOUR = 36_000_000_000
MAX_TICKS = 3155378975999999999
UNSPECIFIED, UTC, LOCAL = 0, 1, 2
DATETIME_OVERFLOW = r"^value too large or too small for \.Net DateTime$"
TIMESPAN_OVERFLOW = r"^value too large or too small for \.Net TimeSpan$"


def ticks_of(value):
    """Ticks of a naive datetime (or timedelta) computed by Python."""
    span = value - EPOCH if isinstance(value, datetime) else value
    return (span.days * 86400 + span.seconds) * 10_000_000 + span.microseconds * 10


def word(ticks, kind):
    """A DateTime word as the signed 64-bit value that crosses the boundary."""
    raw = ticks | (kind << 62)
    return raw - (1 << 64) if raw >= 1 << 63 else raw


def split(signed_word):
    raw = signed_word & ((1 << 64) - 1)
    return raw & ((1 << 62) - 1), raw >> 62


def tz(**offset):
    return timezone(timedelta(**offset))


class MyDateTime(datetime):
    pass


class MyDate(date):
    pass


class MyDelta(timedelta):
    pass


class NoOffset(tzinfo):
    def utcoffset(self, dt):
        return None


class BrokenZone(tzinfo):
    def utcoffset(self, dt):
        raise ArithmeticError("zone is broken")


class WrongOffsetType(datetime):
    def utcoffset(self):
        return 5


class HugeOffset(datetime):
    def utcoffset(self):
        return timedelta(days=20_000_000)


class TestToDateTime:
    @pytest.mark.parametrize(
        "value, clock, kind",
        [
            (datetime(1970, 1, 1), datetime(1970, 1, 1), UNSPECIFIED),
            (datetime.min, datetime.min, UNSPECIFIED),
            (datetime.max, datetime.max, UNSPECIFIED),
            (datetime(2000, 2, 29, 13, 14, 15, 161718), datetime(2000, 2, 29, 13, 14, 15, 161718),
             UNSPECIFIED),
            (MyDateTime(1999, 12, 31, 23, 59, 59), datetime(1999, 12, 31, 23, 59, 59), UNSPECIFIED),
            (datetime(2020, 6, 1, 8, tzinfo=NoOffset()), datetime(2020, 6, 1, 8), UNSPECIFIED),
            # aware values are converted to UTC
            (datetime(2020, 1, 1, 12, tzinfo=tz(hours=2)), datetime(2020, 1, 1, 10), UTC),
            (datetime(2020, 1, 1, 20, tzinfo=tz(hours=-5, minutes=-30)),
             datetime(2020, 1, 2, 1, 30), UTC),
            (datetime(2020, 5, 5, 5, tzinfo=timezone.utc), datetime(2020, 5, 5, 5), UTC),
            (datetime(1, 1, 1, 1, tzinfo=tz(hours=1)), datetime(1, 1, 1), UTC),
            # dates at midnight
            (date(2021, 3, 4), datetime(2021, 3, 4), UNSPECIFIED),
            (date.max, datetime(9999, 12, 31), UNSPECIFIED),
            (MyDate(1600, 2, 29), datetime(1600, 2, 29), UNSPECIFIED),
            # times on 0001-01-01; aware ones shifted to UTC within the day
            (time(13, 14, 15, 16), datetime(1, 1, 1, 13, 14, 15, 16), UNSPECIFIED),
            (time(0, 30, tzinfo=tz(hours=1)), datetime(1, 1, 1, 23, 30), UTC),
            (time(23, 30, tzinfo=tz(hours=-1)), datetime(1, 1, 1, 0, 30), UTC),
            (time(12, tzinfo=tz(hours=23, minutes=59)), datetime(1, 1, 1, 12, 1), UTC),
            (time(12, tzinfo=timezone.utc), datetime(1, 1, 1, 12), UTC),
        ],
    )
    def test_ticks_and_kind(self, value, clock, kind):
        ticks_word, offset = probe.to_datetime(value)
        assert split(ticks_word) == (ticks_of(clock), kind)
        assert offset == 0, "the offset word must be zero-filled"

    def test_documented_values(self):
        assert probe.to_datetime(datetime(1970, 1, 1)) == (621355968000000000, 0)
        assert probe.to_datetime(datetime(9999, 12, 31, 23, 59, 59, 999999)) == (
            3155378975999999990, 0)

    @pytest.mark.parametrize(
        "value",
        [
            datetime(1, 1, 1, 0, 30, tzinfo=tz(hours=1)),
            datetime(9999, 12, 31, 23, tzinfo=tz(hours=-2)),
        ],
    )
    def test_aware_value_outside_the_range_after_conversion(self, value):
        with pytest.raises(OverflowError, match=DATETIME_OVERFLOW):
            probe.to_datetime(value)

    @pytest.mark.parametrize(
        "value, form, name",
        [
            (5, "any", "int"),
            ("2020-01-01", "any", "str"),
            (timedelta(1), "any", "datetime.timedelta"),
            (date(2020, 1, 1), "datetime", "datetime.date"),
            (datetime(2020, 1, 1), "time", "datetime.datetime"),
            (time(1), "date", "datetime.time"),
        ],
    )
    def test_wrong_type(self, value, form, name):
        with pytest.raises(TypeError, match=rf"^can't build DateTime from '{name}'$"):
            probe.to_datetime(value, form)

    @pytest.mark.parametrize(
        "value, form, clock, kind",
        [
            (datetime(2020, 1, 1, 12, tzinfo=tz(hours=2)), "datetime", datetime(2020, 1, 1, 10),
             UTC),
            (datetime(2020, 1, 1, 12), "date", datetime(2020, 1, 1), UNSPECIFIED),
            (time(0, 30, tzinfo=tz(hours=1)), "time", datetime(1, 1, 1, 23, 30), UTC),
        ],
    )
    def test_single_kind_forms(self, value, form, clock, kind):
        assert probe.to_datetime(value, form) == (word(ticks_of(clock), kind), 0)

    @pytest.mark.parametrize(
        "value, error, text",
        [
            (datetime(2020, 1, 1, tzinfo=BrokenZone()), ArithmeticError, "^zone is broken$"),
            (WrongOffsetType(2020, 1, 1, tzinfo=timezone.utc), TypeError,
             "^instance utcoffset\\(\\) return wrong value$"),
            (HugeOffset(2020, 1, 1, tzinfo=timezone.utc), OverflowError,
             "^value too large or too small utc offset$"),
        ],
    )
    @pytest.mark.parametrize("convert", [probe.to_datetime, probe.to_datetimeoffset])
    def test_utc_offset_errors(self, convert, value, error, text):
        with pytest.raises(error, match=text):
            convert(value)


class TestToDateTimeOffset:
    @pytest.mark.parametrize(
        "value, clock, kind, offset",
        [
            (datetime(2020, 1, 1, 12, tzinfo=tz(hours=2)), datetime(2020, 1, 1, 12), UNSPECIFIED,
             72000000000),
            (datetime(2020, 1, 1, 12, tzinfo=tz(hours=-3, minutes=-30)), datetime(2020, 1, 1, 12),
             UNSPECIFIED, -126000000000),
            (datetime(1, 1, 1, tzinfo=tz(hours=1)), datetime(1, 1, 1), UNSPECIFIED, TICKS_PER_HOUR),
            (datetime(2020, 1, 1, 12), datetime(2020, 1, 1, 12), LOCAL, 0),
            (date(2020, 1, 1), datetime(2020, 1, 1), LOCAL, 0),
            (time(12, tzinfo=tz(hours=-3)), datetime(1, 1, 1, 12), UNSPECIFIED,
             -3 * TICKS_PER_HOUR),
            (time(12), datetime(1, 1, 1, 12), LOCAL, 0),
        ],
    )
    def test_clock_time_and_offset(self, value, clock, kind, offset):
        assert probe.to_datetimeoffset(value) == (word(ticks_of(clock), kind), offset)

    def test_wrong_type(self):
        with pytest.raises(TypeError, match="^can't build DateTime from 'int'$"):
            probe.to_datetimeoffset(7)


class TestToTimeSpan:
    @pytest.mark.parametrize(
        "value, ticks",
        [
            (timedelta(0), 0),
            (timedelta(microseconds=-1), -10),
            (timedelta(microseconds=1), 10),
            (timedelta(days=-1), -864000000000),
            (timedelta(days=1, seconds=2, microseconds=3), 864020000030),
            (timedelta(days=-3, seconds=5, microseconds=7), None),
            (MyDelta(hours=5), 5 * TICKS_PER_HOUR),
            (timedelta(10675199, 10085, 477580), 9223372036854775800),
            (-timedelta(10675199, 10085, 477580), -9223372036854775800),
        ],
    )
    @pytest.mark.parametrize("value_form", [False, True])
    def test_ticks(self, value, ticks, value_form):
        expected = ticks_of(value) if ticks is None else ticks
        assert probe.to_timespan(value, value_form) == expected

    @pytest.mark.parametrize(
        "value",
        [
            timedelta(10675199, 10085, 477581),
            -timedelta(10675199, 10085, 477581),
            timedelta(days=10675200),
            timedelta.max,
            timedelta.min,
        ],
    )
    def test_overflow(self, value):
        with pytest.raises(OverflowError, match=TIMESPAN_OVERFLOW):
            probe.to_timespan(value)

    @pytest.mark.parametrize("value_form", [False, True])
    def test_wrong_type(self, value_form):
        with pytest.raises(TypeError, match="^can't build TimeSpan from 'float'$"):
            probe.to_timespan(1.5, value_form)


class TestFromTicks:
    @pytest.mark.parametrize(
        "clock",
        [
            datetime.min,
            datetime(1, 12, 31),
            datetime(4, 2, 29),  # first leap day
            datetime(4, 12, 31),  # last day of a 4-year period
            datetime(100, 12, 31),  # common end of a century
            datetime(400, 12, 31, 23, 59, 59, 999999),  # last day of a 400-year period
            datetime(401, 1, 1),
            datetime(1900, 2, 28),
            datetime(1900, 3, 1),
            datetime(2000, 2, 29, 12, 34, 56, 789012),
            datetime(2000, 12, 31),
            datetime(2100, 3, 1),
            datetime.max,
        ],
    )
    def test_calendar_fields(self, clock):
        assert probe.write_date_time(word(ticks_of(clock), UNSPECIFIED), 0) == clock

    def test_kinds(self):
        clock = datetime(2021, 7, 8, 9, 10, 11, 12)
        ticks = ticks_of(clock)
        naive = probe.write_date_time(word(ticks, UNSPECIFIED), 12345)
        assert naive == clock and naive.tzinfo is None
        utc = probe.write_date_time(word(ticks, UTC), 12345)
        assert utc.tzinfo is timezone.utc and utc.replace(tzinfo=None) == clock
        for kind in (LOCAL, 3):
            local = probe.write_date_time(word(ticks, kind), -2 * TICKS_PER_HOUR)
            assert local.tzinfo == tz(hours=-2) and local.replace(tzinfo=None) == clock

    def test_digit_below_a_microsecond_is_dropped(self):
        ticks = ticks_of(datetime(2020, 1, 1)) + 19
        assert probe.write_date_time(ticks, 0) == datetime(2020, 1, 1, 0, 0, 0, 1)

    def test_date_time_offset(self):
        clock = datetime(2020, 1, 1, 12)
        for kind in (UNSPECIFIED, LOCAL):  # kind bits of the clock word play no part
            value = probe.write_date_time_offset(word(ticks_of(clock), kind), 72000000000)
            assert value == clock.replace(tzinfo=tz(hours=2))
            assert value.utcoffset() == timedelta(hours=2)

    @pytest.mark.parametrize(
        "call",
        [
            lambda: probe.write_date_time(word((1 << 62) - 1, UNSPECIFIED), 0),  # beyond 9999
            lambda: probe.write_date_time(word(0, LOCAL), 864000000000),  # a whole day of offset
            lambda: probe.write_date_time_offset(0, -864000000000),
        ],
    )
    def test_constructor_errors_pass_through(self, call):
        with pytest.raises(ValueError):
            call()

    @pytest.mark.parametrize(
        "ticks, value",
        [
            (0, timedelta(0)),
            (-15, timedelta(microseconds=-1)),
            (15, timedelta(microseconds=1)),
            (9223372036854775807, timedelta(10675199, 10085, 477580)),
            (-9223372036854775808, -timedelta(10675199, 10085, 477580)),
            (-864000000001, timedelta(days=-1)),
        ],
    )
    def test_time_span(self, ticks, value):
        assert probe.write_timedelta(ticks) == value


class TestReadCallbacks:
    @pytest.mark.parametrize(
        "value, kind, expected",
        [
            (datetime(2020, 1, 1, 12), "datetime", (1, datetime(2020, 1, 1, 12), 0)),
            # unlike a DateTime parameter, the reader keeps the clock time and hands the offset
            (datetime(2020, 1, 1, 12, tzinfo=tz(hours=2)), "datetime",
             (2, datetime(2020, 1, 1, 12), 72000000000)),
            (datetime(1, 1, 1, tzinfo=tz(hours=1)), "datetime",
             (2, datetime(1, 1, 1), TICKS_PER_HOUR)),
            (date(2020, 2, 29), "date", (1, datetime(2020, 2, 29))),  # one word only
            (time(6, 7, 8, 9), "time", (1, datetime(1, 1, 1, 6, 7, 8, 9), 0)),
            (time(6, tzinfo=tz(hours=-1)), "time", (2, datetime(1, 1, 1, 6), -TICKS_PER_HOUR)),
        ],
    )
    def test_versioned_readers(self, value, kind, expected):
        answer, clock, *offset = expected
        result = probe.read_value(value, kind)
        assert result[: len(expected)] == (answer, word(ticks_of(clock), 0), *offset)

    def test_time_span_reader(self):
        assert probe.read_value(timedelta(microseconds=-1), "timedelta")[:2] == (1, -10)
        with pytest.raises(OverflowError, match=TIMESPAN_OVERFLOW):
            probe.read_value(timedelta.max, "timedelta")

    @pytest.mark.parametrize(
        "value, kind, text",
        [
            (5, "datetime", "^can't build DateTime from 'int'$"),
            (date(2020, 1, 1), "datetime", "^can't build DateTime from 'datetime.date'$"),
            (datetime(2020, 1, 1), "time", "^can't build DateTime from 'datetime.datetime'$"),
            (None, "date", "^can't build DateTime from 'NoneType'$"),
            (5, "timedelta", "^can't build TimeSpan from 'int'$"),
        ],
    )
    def test_other_objects_are_refused(self, value, kind, text):
        with pytest.raises(TypeError, match=text):
            probe.read_value(value, kind)

    def test_offset_error_gives_zero(self):
        with pytest.raises(ArithmeticError):
            probe.read_value(datetime(2020, 1, 1, tzinfo=BrokenZone()), "datetime")


offsets = st.integers(min_value=-(24 * 60 - 1), max_value=24 * 60 - 1).map(
    lambda minutes: timezone(timedelta(minutes=minutes)))


# Examples are not kept in a database in the working tree.
no_database = settings(database=None)


class TestRoundTrips:
    @no_database
    @given(st.datetimes())
    def test_naive_datetime(self, value):
        ticks_word, _ = probe.to_datetime(value)
        assert ticks_word == ticks_of(value)
        assert probe.write_date_time(ticks_word, 0) == value

    @no_database
    @given(st.datetimes(), offsets)
    def test_aware_datetime(self, clock, zone):
        value = clock.replace(tzinfo=zone)
        try:
            utc = value.astimezone(timezone.utc).replace(tzinfo=None)
        except OverflowError:
            with pytest.raises(OverflowError):
                probe.to_datetime(value)
            return
        assert probe.to_datetime(value) == (word(ticks_of(utc), UTC), 0)
        ticks_word, offset = probe.to_datetimeoffset(value)
        back = probe.write_date_time_offset(ticks_word, offset)
        assert back == value and back.utcoffset() == value.utcoffset()

    @no_database
    @given(st.integers(min_value=-(1 << 63), max_value=(1 << 63) - 1))
    def test_time_span_ticks(self, ticks):
        # Truncation toward zero to whole microseconds, and back.
        microseconds = abs(ticks) // 10 * (1 if ticks >= 0 else -1)
        value = probe.write_timedelta(ticks)
        assert value == timedelta(microseconds=microseconds)
        assert probe.to_timespan(value) == microseconds * 10


def test_failed_datetime_import_fails_the_conversion_and_is_retried(run_python):
    run = run_python(
        """
        import sys
        import _brevon_probe as probe
        saved = sys.modules.pop("datetime", None)
        sys.modules["datetime"] = None
        try:
            probe.write_timedelta(10)
        except ImportError as error:
            print("failed:", type(error).__name__)
        sys.modules["datetime"] = saved
        if saved is None:
            del sys.modules["datetime"]
        print("then:", probe.write_timedelta(10))
        """
    )
    assert run.returncode == 0, run.stderr
    assert run.stdout.splitlines() == ["failed: ImportError", "then: 0:00:00.000001"]
