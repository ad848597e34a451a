"""Round trips through the managed side: a value is parsed by the system's converter, crosses as the
native record generated code passes, and comes back built by the module's own write, builder and
buffer callbacks (the probe assembly's Echo class). Python's int, float, datetime, decimal and uuid
are the oracles."""
import array
import ctypes
import enum
import math
import re
import uuid
from datetime import date, datetime, time, timedelta, timezone, tzinfo
from decimal import Decimal

import pytest
from hypothesis import given, settings, strategies as st

import _brevon_probe as probe
from live_handles import handles_return_to_baseline, live_handles, new_managed_object  # noqa: F401
from calls_keep_nothing import assert_nothing_kept
from conftest import stable_id, stable_text_id

# No example database (no .hypothesis folder); a call into the managed side has no deadline.
quick = settings(database=None, deadline=None)


def raises_exactly(exception, text):
    return pytest.raises(exception, match="^" + re.escape(text) + "$")


def same_float(a, b):
    """Equal floats, NaN equal to NaN and the sign of zero kept."""
    if math.isnan(a) or math.isnan(b):
        return math.isnan(a) and math.isnan(b)
    return a == b and math.copysign(1, a) == math.copysign(1, b)


# ---- the static list as handed over ---------------------------------------------------------


def test_static_list_starts_with_the_four_value_tables_and_is_null_terminated():
    layout = probe.static_table_layout()
    assert layout["list"][:4] == ["read", "write", "buffer", "typed-object"]
    # The protocol tables that follow come with their own work item; at most nine in all.
    assert len(layout["list"]) <= 9 and set(layout["list"][4:]) <= {"other"}
    assert layout["read"] == [True] * 11 + [False]
    assert layout["write"] == [True] * 13 + [False]
    assert layout["buffer"] == [True] * 4
    assert layout["typed-object"] == [True]


# ---- booleans and integers -------------------------------------------------------------------

# hook suffix, managed name, minimum, maximum
INTEGER_KINDS = [
    ("int8", "SByte", -2**7, 2**7 - 1),
    ("uint8", "Byte", 0, 2**8 - 1),
    ("int16", "Int16", -2**15, 2**15 - 1),
    ("uint16", "UInt16", 0, 2**16 - 1),
    ("int32", "Int32", -2**31, 2**31 - 1),
    ("uint32", "UInt32", 0, 2**32 - 1),
    ("int64", "Int64", -2**63, 2**63 - 1),
    ("uint64", "UInt64", 0, 2**64 - 1),
]
KINDS = [pytest.param(*kind, id=kind[0]) for kind in INTEGER_KINDS]


def echo_integer(kind, value):
    return getattr(probe, "echo_" + kind)(value)


class Small(enum.IntEnum):
    SEVEN = 7


@pytest.mark.parametrize("value", [True, False])
def test_bool_comes_back_as_itself(value):
    assert probe.echo_bool(value) is value


@pytest.mark.parametrize("kind, managed, low, high", KINDS)
def test_integers_at_the_edges_of_each_width_come_back_equal(kind, managed, low, high):
    for value in {low, low + 1, 0, 1, high - 1, high}:
        result = echo_integer(kind, value)
        assert result == value and type(result) is int
    assert echo_integer(kind, Small.SEVEN) == 7 and type(echo_integer(kind, Small.SEVEN)) is int


@pytest.mark.parametrize("kind, managed, low, high", KINDS)
def test_integers_beyond_each_width_are_refused(kind, managed, low, high):
    # Beyond 64 bits, and below zero for unsigned kinds, the interpreter's own reading refuses.
    def refused(text):
        return raises_exactly(OverflowError, text) if text else pytest.raises(OverflowError)

    wide = kind.endswith("64")
    with refused(None if wide else f"value too big to convert to '{managed}'"):
        echo_integer(kind, high + 1)
    with refused(None if wide or low == 0 else f"value too small to convert to '{managed}'"):
        echo_integer(kind, low - 1)


@pytest.mark.parametrize("kind, managed, low, high", KINDS)
@pytest.mark.parametrize("value, text", [
    (float("nan"), "value is not a number"),
    (float("inf"), "value too big to convert to '{}'"),
])
def test_integer_kinds_refuse_nan_and_infinity(kind, managed, low, high, value, text):
    with raises_exactly(OverflowError, text.format(managed)):
        echo_integer(kind, value)


@pytest.mark.parametrize("kind, managed, low, high", KINDS)
@quick
@given(data=st.data())
def test_any_integer_of_the_width_comes_back_equal(kind, managed, low, high, data):
    value = data.draw(st.integers(low, high))
    assert echo_integer(kind, value) == value


# ---- floats ----------------------------------------------------------------------------------

FLOAT_EDGES = [0.0, -0.0, 1.5, -2.25, 5e-324, 2.2250738585072014e-308, 1.7976931348623157e308,
               -1.7976931348623157e308, math.inf, -math.inf, math.nan, 0.1, 1e39, -1e39, 3.4e38]


def as_single(value):
    """The value narrowed to single precision as a C cast does (saturating to infinity)."""
    return ctypes.c_float(value).value


@pytest.mark.parametrize("value", FLOAT_EDGES)
def test_double_comes_back_unchanged(value):
    assert same_float(probe.echo_double(value), value)


@pytest.mark.parametrize("value", FLOAT_EDGES)
def test_single_comes_back_narrowed_to_single_precision(value):
    assert same_float(probe.echo_single(value), as_single(value))


@pytest.mark.parametrize("value", [2**53 + 1, -2**63, 2**64 - 1])
def test_ints_cross_as_the_nearest_float(value):
    assert probe.echo_double(value) == float(value)
    assert probe.echo_single(value) == as_single(float(value))


@quick
@given(st.floats(allow_nan=False))
def test_any_double_comes_back_equal(value):
    assert same_float(probe.echo_double(value), value)
    assert same_float(probe.echo_single(value), as_single(value))


# ---- characters and strings ------------------------------------------------------------------


@pytest.mark.parametrize("value", ["a", "\x00", "é", "\u20ac", "\ue000", "\uffff"])
def test_character_of_the_basic_plane_comes_back(value):
    assert probe.echo_char(value) == value


@pytest.mark.parametrize("value, error", [
    ("\U0001F600", TypeError),         # two UTF-16 code units
    ("", TypeError),
    ("ab", TypeError),
    ("\ud800", UnicodeEncodeError),    # a lone surrogate cannot be encoded
])
def test_character_that_is_not_one_code_unit_is_refused(value, error):
    with pytest.raises(error):
        probe.echo_char(value)


@quick
@given(st.characters(max_codepoint=0xFFFF, blacklist_categories=("Cs",)))
def test_any_character_of_the_basic_plane_comes_back(value):
    assert probe.echo_char(value) == value


class Text(str):
    pass


STRINGS = [
    "", "ascii", "latin-1 \xe9\xff", "basic plane \u6f22\u5b57 \u20ac", "astral \U0001F600 \U0001D11E",
    "\x00 inside \x00", "\U0010FFFF", "x" * 100000, "\U0001F600" * 5000, "\u6f22" * 70000,
]


@pytest.mark.parametrize("value", STRINGS, ids=lambda text: repr(text[:12]))
def test_strings_of_every_plane_come_back_equal(value):
    for echo in (probe.echo_str, probe.echo_variant):
        result = echo(value)
        assert result == value and type(result) is str


def test_str_subclass_comes_back_as_str_and_none_as_none():
    result = probe.echo_str(Text("sub"))
    assert result == "sub" and type(result) is str
    assert probe.echo_str(None) is None


@pytest.mark.parametrize("value", ["\ud800", "a\udc00b", "\U0001F600\ud83d", "\udfff\ud800"])
def test_lone_surrogates_survive_the_managed_string(value):
    # The managed string holds the lone code unit, and the str builder gives it back as itself.
    for echo in (probe.echo_str, probe.echo_variant):
        result = echo(value)
        assert result == value and type(result) is str


def test_surrogate_pair_spelled_as_two_code_points_comes_back_joined():
    # UTF-16 cannot tell a pair of lone surrogates from the character they encode.
    assert probe.echo_str("\ud83d\ude00") == "\U0001F600"


@quick
@given(st.text())
def test_any_text_comes_back_equal(value):
    assert probe.echo_str(value) == value
    assert probe.echo_variant(value) == value


# ---- bytes -----------------------------------------------------------------------------------

BYTES_LIKE = [b"", b"\x00\xff" * 3, bytearray(b"mutable"), memoryview(b"view"),
              array.array("i", [1, -2]), memoryview(bytes(range(256)))[10:20]]


@pytest.mark.parametrize("value", BYTES_LIKE, ids=lambda value: type(value).__name__)
def test_bytes_like_objects_come_back_as_bytearray(value):
    result = probe.echo_bytes(value)
    assert type(result) is bytearray and result == bytes(value)


def test_null_byte_array_is_none():
    assert probe.echo_bytes(None) is None


@pytest.mark.parametrize("value, error, text", [
    (memoryview(b"abcdef")[::2], BufferError, "buffer is not contiguous"),
    (5, TypeError, "can't build byte[] from 'int'"),
    ("text", TypeError, "can't build byte[] from 'str'"),
])
def test_bytes_that_cannot_be_lent_are_refused(value, error, text):
    with raises_exactly(error, text):
        probe.echo_bytes(value)


@quick
@given(st.binary(max_size=4096))
def test_any_bytes_come_back_equal(value):
    assert probe.echo_bytes(value) == value
    assert probe.echo_variant(value) == value


# ---- dates, times and time spans -------------------------------------------------------------

UTC = timezone.utc
PLUS_2 = timezone(timedelta(hours=2))
MINUS_5_30 = timezone(-timedelta(hours=5, minutes=30))
ALMOST_A_DAY = timezone(timedelta(hours=23, minutes=59))


class Fixed(tzinfo):
    """A tzinfo of its own (not datetime.timezone) with a fixed offset."""

    def utcoffset(self, value):
        return timedelta(hours=-3)

    def dst(self, value):
        return timedelta(0)


NAIVE = [datetime(2020, 2, 29, 13, 14, 15, 161718), datetime(1, 1, 1), datetime(1970, 1, 1),
         datetime(9999, 12, 31, 23, 59, 59, 999999)]
AWARE = [datetime(2020, 1, 1, 12, 0, tzinfo=PLUS_2), datetime(2020, 6, 30, 23, 30, tzinfo=MINUS_5_30),
         datetime(2000, 1, 1, tzinfo=ALMOST_A_DAY), datetime(1999, 12, 31, 21, tzinfo=Fixed()),
         datetime(2010, 5, 5, 5, 5, 5, 5, tzinfo=UTC)]


@pytest.mark.parametrize("value", NAIVE, ids=stable_text_id)
def test_naive_datetime_comes_back_equal_and_naive(value):
    for echo in (probe.echo_datetime, probe.echo_variant):
        result = echo(value)
        assert result == value and result.tzinfo is None


@pytest.mark.parametrize("value", AWARE, ids=stable_text_id)
def test_aware_datetime_crosses_a_datetime_parameter_in_utc(value):
    result = probe.echo_datetime(value)
    assert result == value and result.tzinfo is UTC


@pytest.mark.parametrize("value", AWARE, ids=stable_text_id)
def test_aware_datetime_keeps_its_clock_and_offset_as_object_and_datetimeoffset(value):
    # The read callback answers DateTimeOffset for an aware value; nothing is moved to UTC.
    for echo in (probe.echo_variant, probe.echo_datetimeoffset):
        result = echo(value)
        assert result.replace(tzinfo=None) == value.replace(tzinfo=None)
        assert result.utcoffset() == value.utcoffset()


def test_naive_datetime_as_datetimeoffset_is_read_in_the_local_zone():
    # The stand-in's local zone is UTC.
    value = NAIVE[0]
    assert probe.echo_datetimeoffset(value) == value.replace(tzinfo=UTC)


@pytest.mark.parametrize("value", [datetime(1, 1, 1, 0, 30, tzinfo=timezone(timedelta(hours=1))),
                                   datetime(9999, 12, 31, 23, 30, tzinfo=timezone(-timedelta(hours=1)))],
                         ids=stable_text_id)
def test_aware_datetime_whose_utc_time_leaves_the_range_is_refused(value):
    with raises_exactly(OverflowError, "value too large or too small for .Net DateTime"):
        probe.echo_datetime(value)


@pytest.mark.parametrize("value", [date(2024, 2, 29), date(1, 1, 1), date(9999, 12, 31)], ids=stable_text_id)
def test_date_comes_back_as_a_datetime_at_midnight(value):
    expected = datetime.combine(value, time())
    for echo in (probe.echo_datetime, probe.echo_variant):
        result = echo(value)
        assert result == expected and type(result) is datetime and result.tzinfo is None
    assert probe.echo_datetimeoffset(value) == expected.replace(tzinfo=UTC)


@pytest.mark.parametrize("value", [time(0), time(13, 14, 15, 161718), time(23, 59, 59, 999999)], ids=stable_text_id)
def test_naive_time_comes_back_on_the_first_day(value):
    expected = datetime.combine(date(1, 1, 1), value)
    for echo in (probe.echo_datetime, probe.echo_variant):
        assert echo(value) == expected
    assert probe.echo_datetimeoffset(value) == expected.replace(tzinfo=UTC)


@pytest.mark.parametrize("value, expected", [
    (time(0, 30, tzinfo=timezone(timedelta(hours=1))), time(23, 30)),
    (time(23, 30, tzinfo=timezone(-timedelta(hours=1))), time(0, 30)),
    (time(12, tzinfo=PLUS_2), time(10)),
], ids=stable_text_id)
def test_aware_time_as_datetime_is_shifted_to_utc_within_the_first_day(value, expected):
    assert probe.echo_datetime(value) == datetime.combine(date(1, 1, 1), expected, tzinfo=UTC)


@pytest.mark.parametrize("value", [time(0, 30, tzinfo=PLUS_2), time(23, 59, tzinfo=MINUS_5_30)], ids=stable_text_id)
def test_aware_time_as_object_keeps_its_clock_and_offset(value):
    for echo in (probe.echo_variant, probe.echo_datetimeoffset):
        result = echo(value)
        assert (result.date(), result.timetz()) == (date(1, 1, 1), value)
        assert result.utcoffset() == value.utcoffset()


# The span of a managed TimeSpan in whole microseconds.
SPAN_LIMIT = timedelta(10675199, 10085, 477580)


@pytest.mark.parametrize("value", [timedelta(0), timedelta(microseconds=-1), timedelta(days=-1, seconds=5),
                                   SPAN_LIMIT, -SPAN_LIMIT, timedelta(days=365, hours=5)], ids=stable_text_id)
def test_timedelta_comes_back_equal(value):
    for echo in (probe.echo_timespan, probe.echo_variant):
        assert echo(value) == value


@pytest.mark.parametrize("value", [SPAN_LIMIT + timedelta(microseconds=1), timedelta(days=10675200),
                                   timedelta.max, timedelta.min], ids=stable_text_id)
def test_timedelta_beyond_the_managed_span_is_refused(value):
    for echo in (probe.echo_timespan, probe.echo_variant):
        with raises_exactly(OverflowError, "value too large or too small for .Net TimeSpan"):
            echo(value)


@pytest.mark.parametrize("echo, value, text", [
    (probe.echo_datetime, 5, "can't build DateTime from 'int'"),
    (probe.echo_datetimeoffset, "2020", "can't build DateTime from 'str'"),
    (probe.echo_timespan, 1.5, "can't build TimeSpan from 'float'"),
])
def test_wrong_types_for_dates_and_spans_are_refused(echo, value, text):
    with raises_exactly(TypeError, text):
        echo(value)


# Any fixed offset Python allows, to the microsecond.
DAY = timedelta(days=1) - timedelta(microseconds=1)
OFFSETS = st.timedeltas(min_value=-DAY, max_value=DAY).map(timezone)


@quick
@given(st.datetimes())
def test_any_naive_datetime_comes_back_equal(value):
    assert probe.echo_datetime(value) == value
    assert probe.echo_variant(value) == value


@quick
@given(st.datetimes(min_value=datetime(1, 1, 2), max_value=datetime(9999, 12, 30)), OFFSETS)
def test_any_aware_datetime_comes_back_as_the_same_instant(clock, zone):
    value = clock.replace(tzinfo=zone)
    assert probe.echo_datetime(value) == value
    for echo in (probe.echo_variant, probe.echo_datetimeoffset):
        result = echo(value)
        assert result == value and result.utcoffset() == value.utcoffset()


@quick
@given(st.timedeltas(min_value=-SPAN_LIMIT, max_value=SPAN_LIMIT))
def test_any_timedelta_of_the_managed_span_comes_back_equal(value):
    assert probe.echo_timespan(value) == value
    assert probe.echo_variant(value) == value


# ---- decimals --------------------------------------------------------------------------------

MAX_MANTISSA = 2**96 - 1


@pytest.mark.parametrize("text", [
    "79228162514264337593543950335", "-79228162514264337593543950335", "1.50", "-0.001",
    "0.0000000000000000000000000001", "-7.9228162514264337593543950335", "1E+28", "123456789E-20",
])
def test_decimals_within_the_managed_range_come_back_equal(text):
    value = Decimal(text)
    for echo in (probe.echo_decimal, probe.echo_variant):
        result = echo(value)
        assert result == value and type(result) is Decimal
        if value.as_tuple().exponent <= 0:
            assert result.as_tuple() == value.as_tuple()  # the scale survives, trailing zeros too


@pytest.mark.parametrize("text, expected", [
    ("7.9228162514264337593543950336", "7.922816251426433759354395034"),
    ("0.12345678901234567890123456785", "0.1234567890123456789012345678"),
    ("0.12345678901234567890123456795", "0.1234567890123456789012345680"),
    ("-0", "0"), ("0.000", "0"), ("0E+5", "0"),
])
def test_decimals_are_rounded_or_normalised_as_the_managed_type_holds_them(text, expected):
    for echo in (probe.echo_decimal, probe.echo_variant):
        assert echo(Decimal(text)).as_tuple() == Decimal(expected).as_tuple()


@pytest.mark.parametrize("text", ["79228162514264337593543950336", "1E+29", "12E+30",
                                  "-79228162514264337593543950336"])
def test_decimals_beyond_the_managed_range_are_refused(text):
    for echo in (probe.echo_decimal, probe.echo_variant):
        with raises_exactly(OverflowError, "value too large for .Net decimal"):
            echo(Decimal(text))


@pytest.mark.parametrize("text, message", [
    ("NaN", "value is not a number"), ("Infinity", "value too large for .Net 'Decimal'"),
    ("-Infinity", "value too large for .Net 'Decimal'"),
])
def test_decimal_nan_and_infinity_are_refused(text, message):
    with raises_exactly(OverflowError, message):
        probe.echo_decimal(Decimal(text))


def test_decimal_tuple_comes_back_as_decimal():
    value = Decimal("-12.340")
    result = probe.echo_variant(value.as_tuple())
    assert type(result) is Decimal and result.as_tuple() == value.as_tuple()
    assert probe.echo_decimal(value.as_tuple()) == value


@pytest.mark.parametrize("value", [0, -1, 2**63 - 1, -2**63, 2**64 - 1])
def test_ints_cross_as_decimal_with_scale_zero(value):
    result = probe.echo_decimal(value)
    assert result == value and result.as_tuple().exponent == 0


@pytest.mark.parametrize("value, expected", [
    (0.1, "0.1"), (1.5, "1.5"), (-2.0, "-2"), (1 / 3, "0.333333333333333"), (100.0, "100"),
    (2.0**95, "39614081257132200000000000000"), (123456789012345678.0, "123456789012346000"),
    (1.5e-28, "2E-28"), (1e-30, "0"), (0.0, "0"), (-0.0, "0"),
])
def test_floats_cross_as_the_float_marker_and_the_managed_side_converts_them(value, expected):
    assert probe.echo_decimal(value).as_tuple() == Decimal(expected).as_tuple()


@pytest.mark.parametrize("value, error, text", [
    (math.nan, TypeError, "can't build Decimal from NaN"),
    (math.inf, OverflowError, "value too large for .Net decimal"),
    (2.0**96, OverflowError, "value too large for .Net decimal"),
    (True, TypeError, "can't build Decimal from 'bool'"),
    ("1.5", TypeError, "can't build Decimal from 'str'"),
])
def test_values_without_a_managed_decimal_are_refused(value, error, text):
    with raises_exactly(error, text):
        probe.echo_decimal(value)


DECIMALS = st.builds(lambda sign, mantissa, scale: Decimal((sign, tuple(map(int, str(mantissa))), -scale)),
                     st.integers(0, 1), st.integers(0, MAX_MANTISSA), st.integers(0, 28))


@quick
@given(DECIMALS)
def test_any_decimal_of_the_managed_range_comes_back_with_its_digits_and_scale(value):
    for echo in (probe.echo_decimal, probe.echo_variant):
        result = echo(value)
        assert result == value
        if value:
            assert result.as_tuple() == value.as_tuple()


@quick
@given(st.floats(min_value=1e-12, max_value=1e27), st.booleans())
def test_any_float_becomes_the_decimal_of_its_fifteen_significant_digits(magnitude, negative):
    value = -magnitude if negative else magnitude
    assert probe.echo_decimal(value) == Decimal(f"{value:.15g}")


# ---- GUIDs -----------------------------------------------------------------------------------


@pytest.mark.parametrize("value", [uuid.UUID(int=0), uuid.UUID(int=2**128 - 1),
                                   uuid.UUID("12345678-1234-5678-1234-567812345678"), uuid.UUID("6254932c-3465-4948-a825-ceb13680ea86")],
                         ids=stable_text_id)
def test_uuid_comes_back_equal(value):
    for echo in (probe.echo_guid, probe.echo_variant):
        result = echo(value)
        assert result == value and type(result) is uuid.UUID


def test_non_uuid_is_refused_as_guid():
    with raises_exactly(TypeError, "can't build Guid from 'str'"):
        probe.echo_guid("12345678-1234-5678-1234-567812345678")


@quick
@given(st.uuids())
def test_any_uuid_comes_back_equal(value):
    assert probe.echo_guid(value) == value
    assert probe.echo_variant(value) == value


# ---- values of type Object -------------------------------------------------------------------


class Real(float):
    pass


@pytest.mark.parametrize("value, expected", [
    (None, None), (True, True), (False, False),
    (0, 0), (-1, -1), (2**31 - 1, 2**31 - 1), (-2**31, -2**31),    # Int32
    (2**31, 2**31), (-2**31 - 1, -2**31 - 1), (2**63 - 1, 2**63 - 1), (-2**63, -2**63),  # Int64
    (2**63, 2**63), (2**64 - 1, 2**64 - 1),                          # UInt64
    (Small.SEVEN, 7), (1.5, 1.5), (Real(2.5), 2.5), (-0.0, -0.0), (math.inf, math.inf),
    (b"abc", bytearray(b"abc")), (bytearray(b""), bytearray()), (memoryview(b"mv"), bytearray(b"mv")),
], ids=stable_id)
def test_object_values_come_back_as_their_plain_python_kind(value, expected):
    result = probe.echo_variant(value)
    assert type(result) is type(expected)
    if isinstance(expected, float):
        assert same_float(result, expected)
    else:
        assert result == expected
    if isinstance(expected, bool) or expected is None:
        assert result is expected


def test_nan_comes_back_as_nan():
    assert math.isnan(probe.echo_variant(math.nan))


@pytest.mark.parametrize("value", [2**64, -2**63 - 1, 10**30])
def test_ints_beyond_every_managed_integer_are_refused_as_object(value):
    with raises_exactly(TypeError, "can't build integer value from 'int'"):
        probe.echo_variant(value)


def test_non_contiguous_view_is_refused_as_object():
    with raises_exactly(BufferError, "buffer is not contiguous"):
        probe.echo_variant(memoryview(b"abcdef")[::2])


@pytest.mark.parametrize("value", [[1, 2], (), [], (1, "x")], ids=stable_id)
def test_lists_and_tuples_wait_for_the_list_callbacks(value):
    with pytest.raises(RuntimeError, match=r"^Proxy error\(System\.NotSupportedException\): "):
        probe.echo_variant(value)


ECHO_OBJECT = "Brevon.Tamblo.Testing.EchoObject"
ECHO_STRUCT = "Brevon.Tamblo.Testing.EchoStruct"


@pytest.mark.parametrize("managed_type, as_struct", [(ECHO_OBJECT, False), (ECHO_STRUCT, True)])
def test_wrapper_comes_back_as_a_new_wrapper_of_its_registered_type(managed_type, as_struct):
    wrapper = probe.wrap(new_managed_object(managed_type), as_struct)
    before = live_handles()
    result = probe.echo_variant(wrapper)
    assert type(result) is type(wrapper) and result is not wrapper
    assert result == wrapper  # the same managed object, through a handle of its own
    assert live_handles() == before + 1
    del result
    assert live_handles() == before


def test_wrapper_of_an_unregistered_type_is_refused_and_its_handle_released():
    wrapper = probe.wrap(new_managed_object("Brevon.Tamblo.Testing.Unregistered"))
    before = live_handles()
    with raises_exactly(TypeError, "unknown wrapper type"):
        probe.echo_variant(wrapper)
    assert live_handles() == before


def test_wrapper_of_another_module_is_unknown_to_this_module():
    speculo = pytest.importorskip("brevon.speculo")
    before = live_handles()
    with raises_exactly(TypeError, "unknown wrapper type"):
        probe.echo_variant(speculo.Object())
    assert live_handles() == before


@quick
@given(st.one_of(st.none(), st.booleans(), st.integers(-2**63, 2**64 - 1), st.floats(allow_nan=False),
                 st.text(), st.binary(), st.uuids(), st.datetimes(),
                 st.timedeltas(min_value=-SPAN_LIMIT, max_value=SPAN_LIMIT)))
def test_any_plain_value_comes_back_as_itself(value):
    result = probe.echo_variant(value)
    if isinstance(value, bytes):
        assert type(result) is bytearray and result == value
    elif isinstance(value, float):
        assert type(result) is float and same_float(result, value)
    else:
        assert type(result) is type(value) and result == value


# ---- nothing is left behind ------------------------------------------------------------------

LEAK_CASES = [
    (probe.echo_variant, 2**40), (probe.echo_variant, 2**70), (probe.echo_str, "h\xe9llo \U0001F600"),
    (probe.echo_str, "\ud800"), (probe.echo_variant, b"abc"), (probe.echo_variant, memoryview(b"abcd")[::2]),
    (probe.echo_bytes, bytearray(b"xyz")), (probe.echo_decimal, Decimal("1.50")), (probe.echo_decimal, 0.1),
    (probe.echo_variant, Decimal("1.5").as_tuple()), (probe.echo_datetime, AWARE[0]),
    (probe.echo_variant, AWARE[0]), (probe.echo_datetimeoffset, NAIVE[0]), (probe.echo_variant, time(1, tzinfo=PLUS_2)),
    (probe.echo_variant, date(2020, 1, 1)), (probe.echo_variant, timedelta(3)), (probe.echo_variant, uuid.UUID(int=7)),
    (probe.echo_variant, [1]), (probe.echo_char, "x"), (probe.echo_int8, 300),
]


@pytest.mark.parametrize("echo, value", LEAK_CASES, ids=lambda item: getattr(item, "__name__", stable_id(item)[:20]))
def test_repeated_round_trips_keep_nothing(echo, value):
    assert_nothing_kept(lambda: echo(value))
