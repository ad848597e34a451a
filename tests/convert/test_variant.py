"""Arguments that are not plain values: the classification of a value of type Object, by-reference
and nullable parameters, the argument-count text and the index converters."""
import array
import collections
import enum
import re
import sys
import uuid
from datetime import date, datetime, time, timedelta, timezone
from decimal import Decimal, DecimalTuple

import pytest

import _brevon_probe as probe
from live_handles import handles_return_to_baseline, new_managed_object  # noqa: F401
from conftest import stable_id, stable_text_id

UNKNOWN = "unknown variant type"
UNTOUCHED = -99  # what a target holds before any input value is converted


def raises_exactly(exception, text):
    return pytest.raises(exception, match="^" + re.escape(text) + "$")


# ---- variant classification ------------------------------------------------------------------


class Number(int):
    pass


class Real(float):
    pass


class Text(str):
    pass


class Blob(bytes):
    pass


class Buffer(bytearray):
    pass


class Moment(datetime):
    pass


class Day(date):
    pass


class Colour(enum.IntEnum):
    RED = 1


class ListOf(list):
    pass


class TupleOf(tuple):
    pass


Pair = collections.namedtuple("Pair", "a b")


@pytest.mark.parametrize("value, kind", [
    (None, 0),
    ("text", 3), (Text("sub"), 3), ("", 3),
    (b"bytes", 4), (Blob(b"sub"), 4), (bytearray(b"x"), 4), (Buffer(), 4), (memoryview(b"v"), 4),
    (True, 5), (False, 5),
    (1, 6), (0, 6), (-2**200, 6), (Number(3), 6), (Colour.RED, 6),
    (1.0, 7), (Real(2.0), 7), (float("nan"), 7),
    (Decimal("1.5"), 8), (Decimal("NaN"), 8),
    (Decimal("1.5").as_tuple(), 9), (DecimalTuple(1, (2,), -1), 9),
    (datetime(2020, 1, 1), 10), (Moment(2020, 1, 1), 10),
    (datetime(2020, 1, 1, tzinfo=timezone.utc), 10),
    (date(2020, 1, 1), 11), (Day(2020, 1, 1), 11),
    (time(12), 12), (timedelta(1), 13),
    (uuid.UUID(int=1), 14),
    ([], 15), ([1, "x"], 15), ((), 16), ((1,), 16),
], ids=stable_id)
def test_values_classify_by_kind_and_lend_themselves(value, kind):
    assert probe.variant(value) == (kind, True)


@pytest.mark.parametrize("value", [
    ListOf(), TupleOf(), Pair(1, 2), set(), frozenset(), {}, array.array("b", b"x"), object(),
    type, len, range(3), 1j,
], ids=lambda value: type(value).__name__)
def test_values_of_no_known_kind_are_refused(value):
    with raises_exactly(TypeError, UNKNOWN):
        probe.variant(value)


ECHO_OBJECT = "Brevon.Tamblo.Testing.EchoObject"


@pytest.mark.parametrize("as_struct, kind", [(False, 1), (True, 2)])
def test_wrapper_of_this_module_lends_its_handle(as_struct, kind):
    handle = new_managed_object(ECHO_OBJECT)
    assert probe.variant(probe.wrap(handle, as_struct)) == (kind, handle)


@pytest.mark.parametrize("module, name, arguments, kind", [
    ("brevon.speculo", "Object", (), 1),        # host marker None: a class
    ("_brevon_scheme", "Vector3", (1.0, 2.0, 3.0), 2),  # host marker Ellipsis: a struct
])
def test_wrapper_of_another_module_is_recognised_by_its_host_marker(module, name, arguments, kind):
    wrapper_type = getattr(pytest.importorskip(module), name, None)
    try:
        wrapper = wrapper_type(*arguments)
    except Exception as error:  # that module's own state is not under test here
        pytest.skip(f"{module}.{name} is not usable: {error}")
    got_kind, value = probe.variant(wrapper)
    assert got_kind == kind and isinstance(value, int) and value != 0


@pytest.mark.parametrize("as_struct", [False, True])
def test_wrapper_without_a_handle_is_refused(as_struct):
    with raises_exactly(TypeError, UNKNOWN):
        probe.variant(probe.wrap(None, as_struct))


@pytest.mark.parametrize("marker", [None, Ellipsis])
def test_python_class_that_sets_the_host_marker_is_no_wrapper(marker):
    class Impostor:
        _brevon_clr_host = marker

    with raises_exactly(TypeError, UNKNOWN):
        probe.variant(Impostor())


def test_failed_decimal_lookup_fails_the_classification_and_is_retried(run_python):
    run = run_python("""
        import sys, decimal
        import _brevon_probe as probe
        saved = sys.modules["decimal"]
        sys.modules["decimal"] = None
        print(probe.variant(None), probe.variant(True), probe.variant(1), probe.variant(1.5))
        try:
            probe.variant("text")
        except ImportError as error:
            print("ImportError")
        sys.modules["decimal"] = saved
        print(probe.variant("text"), probe.variant(decimal.Decimal(1)))
    """)
    assert run.returncode == 0, run.stderr
    assert run.stdout.splitlines() == [
        "(0, True) (5, True) (6, True) (7, True)", "ImportError", "(3, True) (8, True)"]


class NoBytes(uuid.UUID):
    @property
    def bytes_le(self):
        raise ValueError("no bytes")


class ShortBytes(uuid.UUID):
    @property
    def bytes_le(self):
        return b"short"


@pytest.mark.parametrize("unreadable, error, text", [
    (NoBytes(int=5), ValueError, "no bytes"),
    (ShortBytes(int=5), TypeError, "can't build Guid from 'ShortBytes'"),
], ids=["raises", "short"])
def test_uuid_whose_bytes_cannot_be_read_fails_with_its_own_error_in_the_chain(unreadable, error, text):
    # The read callback of a UUID reports nothing; the managed side stops at the failed read, and no
    # callback after it enters the interpreter with the error pending (which the interpreter would
    # turn into SystemError, or a debug interpreter into a fatal error).
    with raises_exactly(error, text) as info:
        probe.echo_variant(unreadable)
    assert info.value.__cause__ is None and info.value.__context__ is None


# ---- by-reference parameters ------------------------------------------------------------------


@pytest.mark.parametrize("argument, received, after", [
    ([], UNTOUCHED, ["out"]),
    ([None], UNTOUCHED, ["out"]),
    ([5], 5, ["out"]),
    ([5, "kept"], 5, ["out", "kept"]),
    ([None, "kept"], UNTOUCHED, ["out", "kept"]),
])
def test_by_reference_list_carries_the_value_in_and_the_result_out(argument, received, after):
    assert probe.byref_int32(argument, "out") == received
    assert argument == after


@pytest.mark.parametrize("initial", [[], [None], [int("123456")]], ids=stable_id)
def test_by_reference_output_is_owned_by_the_list_alone(initial):
    old = initial[0] if initial else None
    old_count = sys.getrefcount(old)
    result = object()
    probe.byref_int32(initial, result)
    assert initial[0] is result
    assert sys.getrefcount(result) == 3  # the name, the list and the call's argument
    if old is not None:
        assert sys.getrefcount(old) == old_count - 1  # the replaced item was released


@pytest.mark.parametrize("argument, type_name", [
    ((5,), "tuple"), (ListOf([5]), "ListOf"), (None, "NoneType"), (5, "int"), ({}, "dict"),
])
def test_by_reference_argument_must_be_exactly_a_list(argument, type_name):
    text = f"argument should be empty list or list contains default value, not '{type_name}'"
    with raises_exactly(TypeError, text):
        probe.byref_int32(argument)


@pytest.mark.parametrize("argument, error, text", [
    (["5"], TypeError, "can't build 'Int32' from 'str'"),
    ([2**31], OverflowError, "value too big to convert to 'Int32'"),
])
def test_by_reference_item_fails_with_the_element_converters_error(argument, error, text):
    with raises_exactly(error, text):
        probe.byref_int32(argument)


# ---- nullable parameters ----------------------------------------------------------------------


@pytest.mark.parametrize("argument, expected", [
    (None, (False, UNTOUCHED)), (0, (True, 0)), (-7, (True, -7)), (Colour.RED, (True, 1)),
])
def test_nullable_has_a_value_unless_none(argument, expected):
    assert probe.nullable_int32(argument) == expected


@pytest.mark.parametrize("argument, error, text", [
    ("5", TypeError, "can't build 'Int32' from 'str'"),
    (2**40, OverflowError, "value too big to convert to 'Int32'"),
])
def test_nullable_fails_with_the_element_converters_error(argument, error, text):
    with raises_exactly(error, text):
        probe.nullable_int32(argument)


# ---- argument counts --------------------------------------------------------------------------


@pytest.mark.parametrize("given, name, minimum, maximum, text", [
    (2, "pop", 0, 1, "pop() takes at most 1 argument (2 given)"),
    (4, "index", 1, 3, "index() takes at most 3 arguments (4 given)"),
    (0, "index", 1, 3, "index() takes at least 1 argument (0 given)"),
    (1, "insert", 2, 2, "insert() takes exactly 2 arguments (1 given)"),
    (0, "clear", 1, 1, "clear() takes exactly 1 argument (0 given)"),
    (1, None, 2, 3, "function takes at least 2 arguments (1 given)"),
    (5, None, 0, 0, "function takes exactly 0 arguments (5 given)"),
    (3, "n" * 200, 1, 1, "n" * 150 + "() takes exactly 1 argument (3 given)"),
])
def test_count_out_of_range_raises_the_formatted_text(given, name, minimum, maximum, text):
    with raises_exactly(TypeError, text):
        probe.check_args_count(given, name, minimum, maximum)


@pytest.mark.parametrize("given", [0, 1])
def test_count_within_range_passes(given):
    assert probe.check_args_count(given, "pop", 0, 1) is False


# ---- index arguments --------------------------------------------------------------------------


class Index:
    def __index__(self):
        return 12


@pytest.mark.parametrize("value, expected", [
    (5, 5), (-5, -5), (True, 1), (Colour.RED, 1), (Index(), 12), (2**63 - 1, 2**63 - 1), (-2**63, -2**63),
])
def test_index_takes_anything_with_the_index_protocol(value, expected):
    assert probe.to_ssize(value) == expected
    assert probe.optional_ssize(value) == expected


@pytest.mark.parametrize("value, error, text", [
    (2**63, OverflowError, "cannot fit 'int' into an index-sized integer"),
    (-2**63 - 1, OverflowError, "cannot fit 'int' into an index-sized integer"),
    (1.0, TypeError, "argument should be integer or None, not 'float'"),
    ("3", TypeError, "argument should be integer or None, not 'str'"),
])
def test_index_without_a_signed_size_is_refused(value, error, text):
    for convert in (probe.to_ssize, probe.optional_ssize):
        with raises_exactly(error, text):
            convert(value)


def test_plain_index_refuses_none_and_the_optional_form_keeps_the_default():
    with raises_exactly(TypeError, "argument should be integer or None, not 'NoneType'"):
        probe.to_ssize(None)
    assert probe.optional_ssize(None) == UNTOUCHED
    assert probe.optional_ssize() == UNTOUCHED
    assert probe.optional_ssize(7, "ignored") == 7
