"""Conversions through the managed side over the whole domain of each kind and beyond it: a value
sent to the managed side and read back comes back equal (or as the kind's documented reading of
it), or the call raises the error the kind documents. The probe's echo hooks cross as the records
that generated code passes; the scheme module crosses through generated constructors, methods and
property setters and getters.

Python is the oracle: int and float arithmetic, UTF-16 through the codec, memoryview, datetime
arithmetic and the decimal module."""
import array
import ctypes
import math
import os
from datetime import date, datetime, time, timedelta, timezone
from decimal import ROUND_DOWN, ROUND_HALF_EVEN, Decimal, localcontext

import pytest
from hypothesis import given, settings, strategies as st

import _brevon_probe as probe
from _brevon_scheme import Node, SpecialNode, Vector3

quick = settings(database=None, deadline=None)

# hook suffix, minimum, maximum
INTEGER_KINDS = [
    ("int8", -2**7, 2**7 - 1), ("uint8", 0, 2**8 - 1), ("int16", -2**15, 2**15 - 1),
    ("uint16", 0, 2**16 - 1), ("int32", -2**31, 2**31 - 1), ("uint32", 0, 2**32 - 1),
    ("int64", -2**63, 2**63 - 1), ("uint64", 0, 2**64 - 1),
]
KINDS = [pytest.param(*kind, id=kind[0]) for kind in INTEGER_KINDS]
EDGES = sorted({edge for _, low, high in INTEGER_KINDS for edge in (low, high)})
# Integers far beyond 64 bits, and integers next to the edge of every kind.
INTEGERS = st.integers(-2**80, 2**80) | st.sampled_from(EDGES).flatmap(
    lambda edge: st.integers(edge - 2, edge + 2))


def same_float(a, b):
    """Equal floats, NaN equal to NaN and the sign of zero kept."""
    if math.isnan(a) or math.isnan(b):
        return math.isnan(a) and math.isnan(b)
    return a == b and math.copysign(1, a) == math.copysign(1, b)


def as_single(value):
    return ctypes.c_float(value).value


# ---- integers ------------------------------------------------------------------------------------


@pytest.mark.parametrize("kind, low, high", KINDS)
@quick
@given(value=INTEGERS)
def test_any_integer_comes_back_within_its_kind_and_overflows_beyond(kind, low, high, value):
    echo = getattr(probe, "echo_" + kind)
    if low <= value <= high:
        assert echo(value) == value
    else:
        with pytest.raises(OverflowError):
            echo(value)


@pytest.mark.parametrize("kind, low, high", KINDS)
@quick
@given(value=st.floats())
def test_any_float_for_an_integer_kind_comes_back_truncated_or_overflows(kind, low, high, value):
    echo = getattr(probe, "echo_" + kind)
    if math.isnan(value):
        with pytest.raises(OverflowError, match="^value is not a number$"):
            echo(value)
    elif math.isinf(value) or not low <= math.trunc(value) <= high:
        with pytest.raises(OverflowError):
            echo(value)
    else:
        result = echo(value)
        assert result == math.trunc(value) and type(result) is int


@quick
@given(INTEGERS)
def test_any_integer_as_object_comes_back_within_64_bits_and_is_refused_beyond(value):
    if -2**63 <= value <= 2**64 - 1:
        result = probe.echo_variant(value)
        assert result == value and type(result) is int
    else:
        with pytest.raises(TypeError, match="^can't build integer value from 'int'$"):
            probe.echo_variant(value)


# ---- floats --------------------------------------------------------------------------------------


@quick
@given(st.floats())
def test_any_float_with_nan_and_infinities_comes_back_or_narrowed_to_single(value):
    assert same_float(probe.echo_double(value), value)
    assert same_float(probe.echo_variant(value), value)
    assert same_float(probe.echo_single(value), as_single(value))


# ---- strings and characters ----------------------------------------------------------------------

# Every code point, lone surrogates included, from every plane.
ANY_TEXT = st.text(alphabet=st.characters(blacklist_categories=()))


def utf16_reading(text):
    """The str that a managed string of the text's UTF-16 code units reads back as: pairs join into
    their character, and lone surrogates come back as themselves."""
    return text.encode("utf-16-le", "surrogatepass").decode("utf-16-le", "surrogatepass")


@quick
@given(ANY_TEXT)
def test_any_text_comes_back_as_its_utf16_reading(value):
    expected = utf16_reading(value)
    for echo in (probe.echo_str, probe.echo_variant):
        result = echo(value)
        assert result == expected and type(result) is str
        # The same code units come back.
        assert result.encode("utf-16-le", "surrogatepass") == value.encode("utf-16-le",
                                                                           "surrogatepass")


@quick
@given(st.characters(blacklist_categories=()))
def test_any_character_comes_back_when_it_is_one_code_unit(value):
    if 0xD800 <= ord(value) <= 0xDFFF:
        with pytest.raises(UnicodeEncodeError):
            probe.echo_char(value)
    elif ord(value) > 0xFFFF:
        with pytest.raises(TypeError):
            probe.echo_char(value)
    else:
        assert probe.echo_char(value) == value


# ---- bytes-like objects --------------------------------------------------------------------------

ARRAY_CODES = "bBhHiIlLqQfd"


def bytes_like(data):
    """Objects of every buffer shape over the data: bytes, bytearray, arrays, slices of views with
    any step (backwards too), views cast to other formats and to two dimensions."""
    def array_of(code):
        items = array.array(code)
        items.frombytes(data[:len(data) // items.itemsize * items.itemsize])
        return items

    def two_dimensional(rows):
        return memoryview(data[:len(data) // 4 * 4]).cast("B", shape=[len(data) // 4, 4])[rows]

    shapes = [
        st.just(data), st.just(bytearray(data)),
        st.slices(len(data)).map(lambda part: memoryview(data)[part]),
        st.sampled_from(ARRAY_CODES).map(array_of),
        st.sampled_from(ARRAY_CODES).map(lambda code: memoryview(array_of(code))),
    ]
    if len(data) >= 4:  # a view cannot be cast to a shape with no rows
        shapes.append(st.slices(len(data) // 4).map(two_dimensional))
    return st.one_of(shapes)


def is_contiguous(value):
    """C-contiguous as the interpreter's PyBuffer_IsContiguous has it: an empty view always is."""
    view = memoryview(value)
    return view.nbytes == 0 or view.c_contiguous


@quick
@given(st.binary(max_size=64).flatmap(bytes_like))
def test_any_bytes_like_object_comes_back_as_a_bytearray_of_its_bytes(value):
    # Objects whose buffer is not contiguous are refused; as Object, only bytes, bytearray and
    # memoryview are byte values at all.
    hooks = [(probe.echo_bytes, True),
             (probe.echo_variant, isinstance(value, (bytes, bytearray, memoryview)))]
    for echo, accepted in hooks:
        if not accepted:
            with pytest.raises(TypeError, match="^unknown variant type$"):
                echo(value)
        elif is_contiguous(value):
            result = echo(value)
            assert type(result) is bytearray and result == memoryview(value).tobytes()
        else:
            with pytest.raises(BufferError, match="^buffer is not contiguous$"):
                echo(value)


# ---- dates, times and time spans -----------------------------------------------------------------

UTC = timezone.utc
DAY = timedelta(days=1) - timedelta(microseconds=1)
OFFSETS = st.timedeltas(min_value=-DAY, max_value=DAY).map(timezone)
# The whole range, with its first and last days drawn often: there the UTC time can leave it.
CLOCKS = (st.datetimes() | st.datetimes(max_value=datetime(1, 1, 2))
          | st.datetimes(min_value=datetime(9999, 12, 30)))
SPAN_LIMIT = timedelta(10675199, 10085, 477580)  # a managed TimeSpan's range, in microseconds
DATETIME_OVERFLOW = "^value too large or too small for .Net DateTime$"
TIMESPAN_OVERFLOW = "^value too large or too small for .Net TimeSpan$"


def in_utc(value):
    """The aware value's instant in UTC, or None when it falls outside datetime's range."""
    try:
        return value.astimezone(UTC)
    except OverflowError:
        return None


@quick
@given(CLOCKS, OFFSETS)
def test_any_aware_datetime_comes_back_as_the_same_instant_or_overflows_in_utc(clock, zone):
    value = clock.replace(tzinfo=zone)
    if in_utc(value) is None:
        with pytest.raises(OverflowError, match=DATETIME_OVERFLOW):
            probe.echo_datetime(value)
    else:
        result = probe.echo_datetime(value)
        assert result == value and result.tzinfo is UTC
    # As DateTimeOffset and as Object, the clock time and the offset cross as they are.
    for echo in (probe.echo_datetimeoffset, probe.echo_variant):
        result = echo(value)
        assert result.replace(tzinfo=None) == clock and result.utcoffset() == zone.utcoffset(None)


@quick
@given(st.dates())
def test_any_date_comes_back_at_midnight(value):
    midnight = datetime.combine(value, time())
    for echo in (probe.echo_datetime, probe.echo_variant):
        result = echo(value)
        assert result == midnight and type(result) is datetime and result.tzinfo is None
    assert probe.echo_datetimeoffset(value) == midnight.replace(tzinfo=UTC)


@quick
@given(st.times(), st.none() | OFFSETS)
def test_any_time_comes_back_on_the_first_day(clock, zone):
    value = clock.replace(tzinfo=zone)
    on_day_one = datetime.combine(date(1, 1, 1), clock)
    if zone is None:
        for echo in (probe.echo_datetime, probe.echo_variant):
            assert echo(value) == on_day_one
        assert probe.echo_datetimeoffset(value) == on_day_one.replace(tzinfo=UTC)
        return
    # As DateTime, shifted to UTC and kept within the first day; else with its clock and offset.
    shifted = (datetime.combine(date(2, 1, 1), clock) - zone.utcoffset(None)).time()
    assert probe.echo_datetime(value) == datetime.combine(date(1, 1, 1), shifted, tzinfo=UTC)
    for echo in (probe.echo_datetimeoffset, probe.echo_variant):
        result = echo(value)
        assert (result.date(), result.timetz()) == (date(1, 1, 1), value)
        assert result.utcoffset() == zone.utcoffset(None)


@quick
@given(st.timedeltas() | st.sampled_from([SPAN_LIMIT, -SPAN_LIMIT]).flatmap(
    lambda edge: st.integers(-2, 2).map(lambda step: edge + timedelta(microseconds=step))))
def test_any_timedelta_comes_back_within_the_managed_span_and_overflows_beyond(value):
    for echo in (probe.echo_timespan, probe.echo_variant):
        if -SPAN_LIMIT <= value <= SPAN_LIMIT:
            assert echo(value) == value
        else:
            with pytest.raises(OverflowError, match=TIMESPAN_OVERFLOW):
                echo(value)


# ---- decimals ------------------------------------------------------------------------------------

MAX_MANTISSA = 2**96 - 1


def decimal_echoes(value):
    """The three ways a decimal value crosses: Decimal, Object, and its tuple as Object."""
    return [(probe.echo_decimal, value), (probe.echo_variant, value),
            (probe.echo_variant, value.as_tuple())]


@quick
@given(st.decimals(places=None) | st.sampled_from([Decimal("sNaN"), Decimal("-NaN")]))
def test_any_decimal_comes_back_within_its_last_kept_digit_or_is_refused(value):
    with localcontext() as context:
        context.prec = 200
        for echo, argument in decimal_echoes(value):
            if value.is_nan():
                with pytest.raises(OverflowError, match="^value is not a number$"):
                    echo(argument)
            elif value.is_infinite():
                with pytest.raises(OverflowError, match=r"^value too large for .Net 'Decimal'$"):
                    echo(argument)
            elif abs(value) >= MAX_MANTISSA + Decimal("0.5"):
                with pytest.raises(OverflowError, match="^value too large for .Net decimal$"):
                    echo(argument)
            else:
                result = echo(argument)
                exponent = result.as_tuple().exponent
                assert type(result) is Decimal and -28 <= exponent <= 0
                assert abs(result - value) < Decimal((0, (1,), exponent))
                digits = value.as_tuple()
                if len(digits.digits) <= 28 and digits.exponent >= -28:
                    assert result == value


def documented_rounding(value):
    """A fraction's value in 28 places: rounded half to even on the first dropped digit alone."""
    if value.as_tuple().exponent >= -28:
        return value
    truncated = value.quantize(Decimal("1E-29"), rounding=ROUND_DOWN)
    return truncated.quantize(Decimal("1E-28"), rounding=ROUND_HALF_EVEN)


# Fractions below one, with any number of digits and leading zeros behind the point.
FRACTIONS = st.builds(
    lambda sign, digits, zeros: Decimal((sign, tuple(digits), -(len(digits) + zeros))),
    st.integers(0, 1), st.lists(st.integers(0, 9), min_size=1, max_size=60), st.integers(0, 35))


@quick
@given(FRACTIONS)
def test_any_fraction_comes_back_rounded_on_its_first_dropped_digit(value):
    with localcontext() as context:
        context.prec = 200
        expected = documented_rounding(value)
        for echo, argument in decimal_echoes(value):
            assert echo(argument) == expected


@pytest.mark.parametrize("text, expected", [
    ("0.00000000000000000001111111175", "1.11111118E-20"),
    ("0.0000000000000000000459792767500001", "4.59792768E-20"),
    ("0.00000000001111111111111111115", "1.11111111111111112E-11"),  # 18 kept digits
    ("0.01111111111111111111111111115", "0.0111111111111111111111111112"),  # 27 kept digits
])
def test_a_tie_after_nine_kept_digits_rounds_to_even(text, expected):
    value = Decimal(text)
    assert documented_rounding(value) == Decimal(expected)
    for echo, argument in decimal_echoes(value):
        assert echo(argument) == Decimal(expected)


# ---- through generated members -------------------------------------------------------------------


@quick
@given(ANY_TEXT, ANY_TEXT)
def test_any_text_crosses_generated_members_as_its_utf16_reading(first, second):
    node = Node()
    node.name = first  # setting never fails: the managed string holds any code units
    expected = utf16_reading(first)
    for read in (lambda: node.name, lambda: Node(first).name):
        assert read() == expected
    assert Node.join(first, second) == utf16_reading(first + "/" + second)


@quick
@given(INTEGERS)
def test_any_integer_for_an_int32_property_is_kept_or_refused_unchanged(value):
    node = Node()
    node.count = 7
    if -2**31 <= value < 2**31:
        node.count = value
        assert node.count == value
    else:
        with pytest.raises(OverflowError):
            node.count = value
        assert node.count == 7


@quick
@given(st.floats(), st.floats(), st.floats(), st.floats())
def test_any_float_crosses_double_constructors_and_properties(x, y, z, weight):
    vector = Vector3(x, y, z)
    assert all(map(same_float, (vector.x, vector.y, vector.z), (x, y, z)))
    vector.y = weight
    special = SpecialNode("s")
    special.weight = weight
    assert same_float(vector.y, weight) and same_float(special.weight, weight)


@quick
@given(st.data())
def test_any_int32_sum_comes_back_from_a_method(data):
    count = data.draw(st.integers(-2**31, 2**31 - 1))
    amount = data.draw(st.integers(-2**31 - min(count, 0), 2**31 - 1 - max(count, 0)))
    special = SpecialNode("s")
    special.count = count
    assert special.boost(amount) == count + amount == special.count




@pytest.mark.parametrize("count, amount", [(2**31 - 1, 1), (-2**31, -1)])
def test_an_int32_sum_beyond_the_range_is_defined(run_python, count, amount):
    run = run_python(f"""
        from _brevon_scheme import SpecialNode
        special = SpecialNode("s")
        special.count = {count}
        try:
            print(special.boost({amount}))
        except RuntimeError as error:
            print(error)
    """)
    assert run.returncode == 0, run.stderr
    wrapped = (count + amount + 2**31) % 2**32 - 2**31
    # Unchecked managed arithmetic wraps; checked arithmetic would raise OverflowException.
    assert run.stdout.strip() in (str(wrapped), "Proxy error(System.OverflowException): "
                                                "Arithmetic operation resulted in an overflow.")
