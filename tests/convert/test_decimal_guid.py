"""The managed Decimal record (lo, mid, hi, flags) and Guid (bytes_le) against Python's decimal
and uuid."""
import math
import struct
import uuid
from decimal import Decimal, DecimalTuple, localcontext

import pytest
from hypothesis import given, strategies as st

import _brevon_probe as probe
from conftest import stable_id, stable_text_id

MAX_MANTISSA = 2**96 - 1
SIGN = 0x80000000
TOO_LARGE = "value too large for .Net decimal"


def words(mantissa, scale=0, negative=False):
    """The record of (-1)^negative * mantissa / 10^scale."""
    return (mantissa & 0xFFFFFFFF, (mantissa >> 32) & 0xFFFFFFFF, mantissa >> 64,
            scale << 16 | (SIGN if negative else 0))


def record_value(record):
    """The exact value a record stands for, read independently of the converters."""
    lo, mid, hi, flags = record
    mantissa = hi << 64 | mid << 32 | lo
    return Decimal((flags >> 31, tuple(int(d) for d in str(mantissa)), -((flags >> 16) & 0xFF)))


# ---- Python to Decimal ---------------------------------------------------------------------


@pytest.mark.parametrize("text, expected", [
    ("79228162514264337593543950335", words(MAX_MANTISSA)),
    ("-79228162514264337593543950335", words(MAX_MANTISSA, negative=True)),
    ("1E+28", words(10**28)),
    ("1.50", words(150, 2)),
    ("-1.50", words(150, 2, negative=True)),
    ("1E-28", words(1, 28)),
    ("0.0000000000000000000000000001", words(1, 28)),
    ("-0", words(0)),
    ("0.000", words(0)),
    ("-0E-40", words(0)),
    ("0E+40", words(0)),
    ("12.5E+3", words(12500)),
])
def test_exact_decimals_fill_the_record(text, expected):
    assert probe.to_decimal(Decimal(text)) == expected
    assert probe.to_decimal(Decimal(text).as_tuple()) == expected


@pytest.mark.parametrize("text, expected", [
    # the 29-digit mantissa would overflow: one fraction digit is rounded away
    ("7.9228162514264337593543950336", "7.922816251426433759354395034"),
    # 29 fraction digits keep 28, half to even on the 29th
    ("0.12345678901234567890123456785", "0.1234567890123456789012345678"),
    ("0.12345678901234567890123456795", "0.1234567890123456789012345680"),
    # only the first dropped digit rounds: the trailing 1 does not push 5 up
    ("0.123456789012345678901234567851", "0.1234567890123456789012345678"),
    ("6E-29", "1E-28"), ("5E-29", "0"), ("15E-29", "2E-28"), ("1E-29", "0"), ("9E-40", "0"),
    # more than 29 significant digits: 29 kept, rounded on the 30th
    ("1234567890.12345678901234567895", "1234567890.1234567890123456790"),
    ("7922816251426433759354395033.55", "7922816251426433759354395034"),
    ("-0.99999999999999999999999999999", "-1.0000000000000000000000000000"),
])
def test_inexact_decimals_are_rounded(text, expected):
    record = probe.to_decimal(Decimal(text))
    result = record_value(record)
    assert result == Decimal(expected)
    assert (record[3] >> 16) & 0xFF <= 28


@pytest.mark.parametrize("text", [
    "79228162514264337593543950336", "-79228162514264337593543950336", "12E+30", "1E+29",
    "79228162514264337593543950335.5", "8E+28", "1E+999999999",
])
def test_decimals_beyond_the_managed_range_raise(text):
    with pytest.raises(OverflowError, match=f"^{TOO_LARGE}$"):
        probe.to_decimal(Decimal(text))


@pytest.mark.parametrize("value, exception, message", [
    (Decimal("Infinity"), OverflowError, "value too large for .Net 'Decimal'"),
    (Decimal("-Infinity"), OverflowError, "value too large for .Net 'Decimal'"),
    (Decimal("NaN"), OverflowError, "value is not a number"),
    (Decimal("-sNaN"), OverflowError, "value is not a number"),
    (DecimalTuple(0, (1,), "x"), TypeError, "can't build 'Decimal' from exponent value 'x'"),
    (DecimalTuple(0, (1,), None), TypeError, "unknown exponent type 'NoneType'"),
    (DecimalTuple(0, (1, 2, 12), -1), ValueError, "coefficient must be a tuple of digits"),
    (DecimalTuple(0, (1, "2"), -1), ValueError, "coefficient must be a tuple of digits"),
    (DecimalTuple(-1, (1,), 0), ValueError, "sign must be an integer with the value 0 or 1"),
    (True, TypeError, "can't build Decimal from 'bool'"),
    ("1.5", TypeError, "can't build Decimal from 'str'"),
    (None, TypeError, "can't build Decimal from 'NoneType'"),
    (math.nan, TypeError, "can't build Decimal from NaN"),
    (math.inf, OverflowError, TOO_LARGE),
    (-2.0**96, OverflowError, TOO_LARGE),
])
def test_unconvertible_values_raise(value, exception, message):
    with pytest.raises(exception) as info:
        probe.to_decimal(value)
    assert str(info.value) == message


@pytest.mark.parametrize("value, expected", [
    (-1, words(1, negative=True)),
    (0, words(0)),
    (-2**63, words(2**63, negative=True)),
    (2**64 - 1, words(2**64 - 1)),
])
def test_ints_fill_lo_and_mid(value, expected):
    assert probe.to_decimal(value) == expected


@pytest.mark.parametrize("value", [2**64, -2**63 - 1])
def test_ints_beyond_64_bits_raise_the_interpreters_overflow(value):
    with pytest.raises(OverflowError) as info:
        probe.to_decimal(value)
    assert str(info.value) != TOO_LARGE


@pytest.mark.parametrize("value", [0.1, -0.0, 1e-300, math.nextafter(2.0**96, 0), -3.5])
def test_floats_travel_as_the_double_marker(value):
    lo, mid, hi, flags = probe.to_decimal(value)
    assert (hi, flags) == (0, 1)
    assert struct.unpack("<d", struct.pack("<II", lo, mid))[0] == value


@pytest.mark.parametrize("reader, value, expected", [
    ("read_decimal", Decimal("1.5"), words(15, 1)),
    ("read_decimal", 7, words(7)),
    ("read_decimal_tuple", DecimalTuple(1, (2, 5), -1), words(25, 1, negative=True)),
    ("read_decimal_tuple", DecimalTuple(0, (0,), 5), words(0)),
])
def test_read_callbacks_overwrite_the_whole_record(reader, value, expected):
    assert getattr(probe, reader)(value) == expected


# ---- Decimal to Python ---------------------------------------------------------------------


@pytest.mark.parametrize("record, digits, exponent, sign", [
    (words(150, 2), (1, 5, 0), -2, 0),
    (words(0, 3), (0,), -3, 0),
    (words(MAX_MANTISSA, 28, negative=True), tuple(int(d) for d in str(MAX_MANTISSA)), -28, 1),
    (words(2**64), tuple(int(d) for d in str(2**64)), 0, 0),
])
def test_records_come_back_digit_for_digit(record, digits, exponent, sign):
    value, after = probe.write_decimal(*record)
    assert isinstance(value, Decimal)
    assert value.as_tuple() == DecimalTuple(sign, digits, exponent)
    assert after == record  # the managed caller's record is only read


@given(st.integers(0, MAX_MANTISSA), st.integers(0, 28), st.booleans())
def test_every_record_round_trips(mantissa, scale, negative):
    record = words(mantissa, scale, negative)
    value, _ = probe.write_decimal(*record)
    assert value == record_value(record)
    assert value.as_tuple().exponent == -scale
    assert probe.to_decimal(value) == (record if mantissa else words(0))


@given(st.decimals(allow_nan=False, allow_infinity=False, places=None,
                   min_value=Decimal("-1e35"), max_value=Decimal("1e35")))
def test_any_decimal_converts_within_one_unit_of_its_last_kept_digit(value):
    with localcontext() as context:
        context.prec = 200
        try:
            record = probe.to_decimal(value)
        except OverflowError as error:
            assert str(error) == TOO_LARGE
            assert abs(value) >= MAX_MANTISSA + Decimal("0.5")
            return
        result, _ = probe.write_decimal(*record)
        exponent = result.as_tuple().exponent
        assert -28 <= exponent <= 0
        assert abs(result - value) < Decimal((0, (1,), exponent))
        if len(value.as_tuple().digits) <= 28 and -value.as_tuple().exponent <= 28:
            assert result == value


# ---- GUIDs ---------------------------------------------------------------------------------

GUIDS = [
    uuid.UUID("12345678-1234-5678-1234-567812345678"),
    uuid.UUID(int=0),
    uuid.UUID(int=2**128 - 1),
    uuid.UUID("00112233-4455-6677-8899-aabbccddeeff"),
]


def test_guid_crosses_in_bytes_le_order():
    guid = uuid.UUID("12345678-1234-5678-1234-567812345678")
    expected = bytes.fromhex("78563412341278561234567812345678")
    assert probe.to_guid(guid) == expected
    assert probe.write_guid(expected) == guid


@pytest.mark.parametrize("guid", GUIDS, ids=stable_text_id)
def test_guids_round_trip(guid):
    assert probe.to_guid(guid) == guid.bytes_le
    back = probe.write_guid(guid.bytes_le)
    assert type(back) is uuid.UUID and back == guid


def test_uuid_subclass_is_accepted():
    class Tagged(uuid.UUID):
        pass

    guid = Tagged("00112233-4455-6677-8899-aabbccddeeff")
    assert probe.to_guid(guid) == guid.bytes_le


@pytest.mark.parametrize("value, type_name", [
    ("12345678-1234-5678-1234-567812345678", "str"),
    (bytes(16), "bytes"),
    (None, "NoneType"),
    (GUIDS[0].int, "int"),
])
def test_non_uuids_are_refused(value, type_name):
    with pytest.raises(TypeError, match=f"^can't build Guid from '{type_name}'$"):
        probe.to_guid(value)


class LooksLikeUuid:
    bytes_le = bytes(range(16))


class WrongLength:
    bytes_le = bytes(15)


@pytest.mark.parametrize("value, expected, pending", [
    (GUIDS[3], GUIDS[3].bytes_le, None),
    (LooksLikeUuid(), bytes(range(16)), None),  # the read callback does not test the type
    (WrongLength(), bytes(16), TypeError),
    (object(), bytes(16), AttributeError),
])
def test_read_guid_copies_bytes_le_or_zeroes_the_target(value, expected, pending):
    data, error = probe.read_guid(value)
    assert data == expected
    assert (type(error) if error is not None else None) is pending


@given(st.binary(min_size=16, max_size=16))
def test_any_sixteen_bytes_round_trip(data):
    guid = probe.write_guid(data)
    assert guid.bytes_le == data
    assert probe.to_guid(guid) == data


# ---- the standard-type lookups -------------------------------------------------------------


def test_failed_lookup_fails_the_converter_and_is_retried(run_python):
    run = run_python("""
        import sys
        import decimal, uuid
        import _brevon_probe as probe
        saved = uuid
        sys.modules["uuid"] = None
        for call in (lambda: probe.to_guid(1), lambda: probe.write_guid(bytes(16))):
            try:
                call()
            except ImportError as error:
                print("ImportError:", error)
        sys.modules["uuid"] = saved
        print(probe.write_guid(bytes(16)))

        saved = decimal
        sys.modules["decimal"] = None
        print(probe.to_int32(5), probe.to_double(2))
        for value in (object(), True):
            try:
                probe.to_int32(value)
            except ImportError as error:
                print("ImportError:", error)
        sys.modules["decimal"] = saved
        print(probe.to_int32(saved.Decimal(9)))
    """)
    assert run.returncode == 0, run.stderr
    lines = run.stdout.splitlines()
    unable = ("ImportError: Unable to import the specified module {}. The module not found or "
              "errors occurred while initializing it.")
    assert lines == [unable.format("uuid")] * 2 + [
        "00000000-0000-0000-0000-000000000000", "5 2.0"] + [unable.format("decimal")] * 2 + ["9"]
