"""Booleans, integers and floats: the converters (run through "O&"), read and write callbacks."""
import enum
import math
import re
import struct
from decimal import Decimal, DecimalTuple

import pytest
from hypothesis import given, strategies as st

import _brevon_probe as probe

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
KIND_IDS = [kind[0] for kind in INTEGER_KINDS]
MANAGED_NAME = {kind[0]: kind[1] for kind in INTEGER_KINDS}


def kinds(keep=lambda hook, managed, low, high: True):
    """The integer kinds (those that keep() selects) as parameters named by their hook."""
    return [pytest.param(*kind, id=kind[0]) for kind in INTEGER_KINDS if keep(*kind)]


def is_narrow(hook, *_):
    return not hook.endswith("64")


def to_integer(kind, value):
    return getattr(probe, "to_" + kind)(value)


def raises_exactly(exception, text):
    """pytest.raises that also wants the message to be exactly the text."""
    return pytest.raises(exception, match="^" + re.escape(text) + "$")


class Small(enum.IntEnum):
    SEVEN = 7


# ---- booleans --------------------------------------------------------------------------------


@pytest.mark.parametrize("value", [True, False])
def test_bool_converter_takes_exactly_bool(value):
    assert probe.to_bool(value) is value


@pytest.mark.parametrize("value, type_name", [
    (1, "int"), (0, "int"), (1.0, "float"), (None, "NoneType"),
])
def test_bool_converter_refuses_everything_else(value, type_name):
    with raises_exactly(TypeError, f"can't build bool from '{type_name}'"):
        probe.to_bool(value)


# ---- integers from ints ------------------------------------------------------------------------


@pytest.mark.parametrize("kind, managed, low, high", kinds())
def test_ints_at_the_range_edges_convert(kind, managed, low, high):
    for value in (low, high, 0, Small.SEVEN):
        assert to_integer(kind, value) == value


@pytest.mark.parametrize("kind, managed, low, high", kinds(is_narrow))
def test_int_above_range_is_too_big(kind, managed, low, high):
    with raises_exactly(OverflowError, f"value too big to convert to '{managed}'"):
        to_integer(kind, high + 1)


@pytest.mark.parametrize("kind, managed, low, high",
                         kinds(lambda hook, managed, low, high: is_narrow(hook) and low < 0))
def test_int_below_range_is_too_small(kind, managed, low, high):
    with raises_exactly(OverflowError, f"value too small to convert to '{managed}'"):
        to_integer(kind, low - 1)


@pytest.mark.parametrize("kind, value", [
    ("uint8", -1), ("uint16", -1), ("uint32", -1), ("uint64", -1),
    ("int64", 2**63), ("int64", -2**63 - 1), ("uint64", 2**64), ("int32", 2**64),
])
def test_native_reading_failures_pass_through(kind, value):
    with pytest.raises(OverflowError) as info:
        to_integer(kind, value)
    assert "convert to '" not in str(info.value)  # the interpreter's own text, not ours


@pytest.mark.parametrize("kind, managed, low, high", kinds())
@pytest.mark.parametrize("value, type_name", [
    (True, "bool"), (False, "bool"), ("1", "str"), (None, "NoneType"), (1j, "complex"),
])
def test_unsupported_types_and_bools_are_refused(kind, managed, low, high, value, type_name):
    with raises_exactly(TypeError, f"can't build '{managed}' from '{type_name}'"):
        to_integer(kind, value)


# ---- integers from floats -------------------------------------------------------------------


@pytest.mark.parametrize("kind, managed, low, high", kinds())
def test_floats_truncate_toward_zero(kind, managed, low, high):
    assert to_integer(kind, 3.99) == 3
    assert to_integer(kind, -0.99) == 0
    if low < 0:
        assert to_integer(kind, -3.99) == -3


@pytest.mark.parametrize("kind, value, expected", [
    ("int8", 127.99, 127), ("int8", -128.99, -128), ("uint8", 255.5, 255),
    ("int32", -2147483648.9, -2**31), ("uint32", 4294967295.9, 2**32 - 1),
    ("int64", -2.0**63, -2**63), ("int64", math.nextafter(2.0**63, 0), 2**63 - 1024),
    ("uint64", math.nextafter(2.0**64, 0), 2**64 - 2048),
])
def test_floats_at_the_range_edges_convert(kind, value, expected):
    assert to_integer(kind, value) == expected


@pytest.mark.parametrize("kind, value, side", [
    ("int8", 128.0, "big"), ("int8", -129.0, "small"), ("uint8", 256.0, "big"),
    ("uint8", -1.0, "small"), ("int32", 2.0**31, "big"), ("uint32", -1.5, "small"),
    ("int64", 2.0**63, "big"), ("int64", math.nextafter(-2.0**63, -math.inf), "small"),
    ("uint64", 2.0**64, "big"), ("int32", 1e300, "big"),
    ("int16", math.inf, "big"), ("int16", -math.inf, "small"), ("uint64", math.inf, "big"),
])
def test_floats_outside_the_kind_raise(kind, value, side):
    with raises_exactly(OverflowError, f"value too {side} to convert to '{MANAGED_NAME[kind]}'"):
        to_integer(kind, value)


@pytest.mark.parametrize("kind", KIND_IDS)
def test_nan_float_raises(kind):
    with raises_exactly(OverflowError, "value is not a number"):
        to_integer(kind, math.nan)


# ---- integers from decimals ---------------------------------------------------------------


def as_tuple_form(value):
    return Decimal(value).as_tuple()


DECIMAL_FORMS = [
    pytest.param(Decimal, id="Decimal"),
    pytest.param(as_tuple_form, id="DecimalTuple"),
]


@pytest.mark.parametrize("form", DECIMAL_FORMS)
@pytest.mark.parametrize("kind, text, expected", [
    ("int8", "12.9", 12), ("int8", "-12.9", -12), ("int8", "-0.5", 0), ("uint8", "1E+2", 100),
    ("int8", "127", 127), ("int8", "-128", -128), ("int8", "12E+1", 120), ("int8", "-12E+1", -120),
    ("int32", "0.000", 0), ("int32", "-0", 0), ("uint8", "0E+999999999", 0),
    ("int32", "0.0000000000000000000000000000000000000000001", 0),
    ("int64", "-9223372036854775808", -2**63), ("int64", "9223372036854775807.999", 2**63 - 1),
    ("uint64", "18446744073709551615", 2**64 - 1), ("uint64", "1844674407370955161E+1", 2**64 - 6),
])
def test_decimals_convert_digit_by_digit(form, kind, text, expected):
    assert to_integer(kind, form(text)) == expected


@pytest.mark.parametrize("form", DECIMAL_FORMS)
@pytest.mark.parametrize("kind, text, message", [
    ("uint8", "-0.5", "value too small for 'Byte'"),
    ("uint8", "-0", "value too small for 'Byte'"),
    ("uint8", "3E+2", "value too large for 'Byte'"),
    ("uint8", "256", "value too large for 'Byte'"),
    ("int8", "128", "value too large for 'SByte'"),
    ("int8", "-129", "value too small for 'SByte'"),
    ("int8", "13E+1", "value too large for 'SByte'"),
    ("int8", "-13E+1", "value too small for 'SByte'"),
    ("int8", "1E+999999999", "value too large for 'SByte'"),
    ("int64", "-9223372036854775809", "value too small for 'Int64'"),
    ("uint64", "18446744073709551616", "value too large for 'UInt64'"),
    ("uint64", "1844674407370955162E+1", "value too large for 'UInt64'"),
    ("int32", "Infinity", "value too large for .Net 'Int32'"),
    ("int32", "-Infinity", "value too large for .Net 'Int32'"),
    ("uint16", "NaN", "value is not a number"),
    ("uint16", "sNaN", "value is not a number"),
])
def test_decimals_outside_the_kind_raise(form, kind, text, message):
    with raises_exactly(OverflowError, message):
        to_integer(kind, form(text))


@pytest.mark.parametrize("value, exception, message", [
    (DecimalTuple(0, (1,), "x"), TypeError, "can't build 'Int32' from exponent value 'x'"),
    (DecimalTuple(0, (1,), 1.5), TypeError, "unknown exponent type 'float'"),
    (DecimalTuple(0, (1, 10), 0), ValueError, "coefficient must be a tuple of digits"),
    (DecimalTuple(0, (1, -1), 0), ValueError, "coefficient must be a tuple of digits"),
    (DecimalTuple(0, [1, 2], 0), ValueError, "coefficient must be a tuple of digits"),
    (DecimalTuple(2, (1,), 0), ValueError, "sign must be an integer with the value 0 or 1"),
    (DecimalTuple(0, (1,), 2**64), OverflowError, None),
])
def test_malformed_decimal_tuples_raise(value, exception, message):
    with pytest.raises(exception) as info:
        probe.to_int32(value)
    if message is not None:
        assert str(info.value) == message


def test_decimal_whose_as_tuple_fails_fails_the_converter():
    class Broken(Decimal):
        def as_tuple(self):
            raise RuntimeError("no tuple")

    with pytest.raises(RuntimeError, match="no tuple"):
        probe.to_int16(Broken(1))


@given(st.decimals(min_value=Decimal("-1e30"), max_value=Decimal("1e30")))
def test_decimal_to_int64_matches_int_truncation(value):
    expected = int(value)
    if -2**63 <= expected < 2**63:
        assert probe.to_int64(value) == expected
    else:
        with pytest.raises(OverflowError, match="^value too (large|small) for 'Int64'$"):
            probe.to_int64(value)


@given(st.integers(min_value=-2**70, max_value=2**70))
def test_int16_accepts_exactly_its_range(value):
    if -2**15 <= value < 2**15:
        assert probe.to_int16(value) == value
        assert probe.to_int16(Decimal(value)) == value
    else:
        with pytest.raises(OverflowError):
            probe.to_int16(value)
        with pytest.raises(OverflowError):
            probe.to_int16(Decimal(value))


# ---- Single and Double --------------------------------------------------------------------

FLT_MAX = struct.unpack("f", struct.pack("I", 0x7F7FFFFF))[0]
SINGLE_OVERFLOW_MIDPOINT = float.fromhex("0x1.ffffffp+127")


def native_single(value):
    """What the interpreter's own native "f" format stores."""
    return struct.unpack("f", struct.pack("f", value))[0]


@pytest.mark.parametrize("value", [
    0.1, -2.5, 1e-46, 1e-40, FLT_MAX, -FLT_MAX, math.nextafter(SINGLE_OVERFLOW_MIDPOINT, 0),
    SINGLE_OVERFLOW_MIDPOINT, 1e39, -1e300, math.inf, -math.inf, -0.0,
])
def test_single_rounds_and_saturates_like_the_native_f_format(value):
    result = probe.to_single(value)
    assert result == native_single(value)
    assert math.copysign(1, result) == math.copysign(1, value)


def test_single_keeps_nan():
    assert math.isnan(probe.to_single(math.nan))


@pytest.mark.parametrize("value, single, double", [
    (16777217, 16777216.0, 16777217.0),
    (2**60 + 2**36 + 1, float(2**60 + 2**37), float(2**60 + 2**36)),  # no double rounding
    (2**64 - 1, 2.0**64, 18446744073709551616.0),
    (-2**63, -2.0**63, -2.0**63),
    (Small.SEVEN, 7.0, 7.0),
])
def test_ints_convert_to_the_nearest_float(value, single, double):
    assert probe.to_single(value) == single
    assert probe.to_double(value) == double


@pytest.mark.parametrize("hook", ["to_single", "to_double"])
@pytest.mark.parametrize("value", [2**64, -2**63 - 1])
def test_ints_beyond_64_bits_raise_the_interpreters_overflow(hook, value):
    with pytest.raises(OverflowError):
        getattr(probe, hook)(value)


@pytest.mark.parametrize("hook, managed", [("to_single", "Single"), ("to_double", "Double")])
@pytest.mark.parametrize("value, type_name", [
    (True, "bool"), ("1.0", "str"), (None, "NoneType"), (Decimal("1.5"), "decimal.Decimal"),
])
def test_floats_refuse_other_types(hook, managed, value, type_name):
    with raises_exactly(TypeError, f"can't build '{managed}' from '{type_name}'"):
        getattr(probe, hook)(value)


def test_double_takes_a_float_subclass_by_its_value():
    class Meters(float):
        def __float__(self):
            return 0.0

    assert probe.to_double(Meters(2.5)) == 2.5


# ---- read callbacks -----------------------------------------------------------------------


@pytest.mark.parametrize("value, tag, read", [
    (-1, 1, -1), (0, 1, 0), (2**31 - 1, 1, 2**31 - 1), (-2**31, 1, -2**31),
    (2**31, 2, 2**31), (-2**31 - 1, 2, -2**31 - 1), (2**63 - 1, 2, 2**63 - 1), (-2**63, 2, -2**63),
    (2**63, 3, 2**63), (2**64 - 1, 3, 2**64 - 1), (Small.SEVEN, 1, 7),
])
def test_read_vers_long_tags_the_narrowest_kind(value, tag, read):
    assert probe.read_vers_long(value) == (tag, read)


@pytest.mark.parametrize("value, type_name", [(2**64, "int"), (-2**63 - 1, "int"), (1.5, "float")])
def test_read_vers_long_beyond_64_bits_raises(value, type_name):
    with raises_exactly(TypeError, f"can't build integer value from '{type_name}'"):
        probe.read_vers_long(value)


class BadTruth:
    def __bool__(self):
        raise RuntimeError("no truth")


@pytest.mark.parametrize("value, expected", [(True, True), (0, False), ([], False), ([0], True)])
def test_read_bool_is_the_truth_test(value, expected):
    assert probe.read_bool(value) == (expected, None)


def test_read_bool_failure_reads_true_and_stays_pending():
    value, pending = probe.read_bool(BadTruth())
    assert value is True
    assert isinstance(pending, RuntimeError) and str(pending) == "no truth"


class Index:
    def __index__(self):
        return 3


@pytest.mark.parametrize("value, expected", [
    (1, 1.0), (-2.5, -2.5), (Index(), 3.0), (Decimal("0.5"), 0.5),
])
def test_read_double_is_the_float_conversion(value, expected):
    assert probe.read_double(value) == expected


def test_read_double_failure_raises():
    with pytest.raises(TypeError):
        probe.read_double("1.0")


# ---- write callbacks ----------------------------------------------------------------------


@pytest.mark.parametrize("hook, value, expected", [
    ("write_bool", 0, False), ("write_bool", 1, True), ("write_bool", 2**32 - 1, True),
    ("write_long", -2**31, -2**31), ("write_long", 2**31 - 1, 2**31 - 1),
    ("write_ulong", 2**32 - 1, 2**32 - 1),
    ("write_longlong", -2**63, -2**63), ("write_longlong", 2**63 - 1, 2**63 - 1),
    ("write_ulonglong", 2**64 - 1, 2**64 - 1),
    ("write_double", -0.0, -0.0), ("write_double", math.inf, math.inf),
])
def test_write_callbacks_build_the_python_value(hook, value, expected):
    result = getattr(probe, hook)(value)
    assert result == expected and type(result) is type(expected)
    if hook == "write_bool":
        assert result is expected
    if isinstance(expected, float):
        assert math.copysign(1, result) == math.copysign(1, expected)
