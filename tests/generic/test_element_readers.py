"""The per-element callbacks of the generic collections for every element form, called as managed
code calls them: readers of lists (items borrowed, no index wrapping), sequences (negative index
counts from the end, the item handed over in keep) and iterators (0 item, 1 exhausted, 2 failure);
the writing and searching callbacks of the full list and sequence tables."""
import sys
import uuid

import pytest

import _brevon_probe as probe
from array_cases import Seq

U = uuid.UUID("12345678-1234-5678-1234-567812345678")


# form, items, what each item reads as
READS = [
    ("int32", [7, -2**31, 2**31 - 1], [7, -2**31, 2**31 - 1]),
    ("single", [1.5, 2], [1.5, 2.0]),
    ("boolean", [True, False], [True, False]),
    ("string", ["ab", "\u00e9\u4e2d", "\U0001F600", None], ["ab", "\u00e9\u4e2d", "\U0001F600", None]),
    ("bytes", [b"xy", bytearray(b"z"), None], [(1, 2, b"xy"), (1, 1, b"z"), (0, -1, None)]),
    ("guid", [U], [U.bytes_le]),
    ("object", [None, 5, "s"], [0, None, None]),  # variant kinds: None is kind 0
]


SOURCES = {"list": ("list", list), "tuple": ("sequence", tuple), "seq": ("sequence", Seq),
           "iter": ("iterator", iter)}


def with_sources(cases, names):
    """Each case with each source, but byte[] has no iterator reader."""
    return [pytest.param(*case, *SOURCES[name], id=f"{name}-{case[0]}-{k}")
            for k, case in enumerate(cases) for name in names
            if not (case[0] == "bytes" and name == "iter")]


@pytest.mark.parametrize("form, items, expected, family, make",
                         with_sources(READS, ["list", "tuple", "seq", "iter"]))
def test_readers_write_each_item(form, items, expected, family, make):
    source = make(items)
    for k, want in enumerate(expected):
        result, value, error, kept = probe.gn_read(form, family, source, k)
        assert (result, error) == (0, None)
        if want is not None or form != "object":
            assert value == want
        assert kept == (family != "list")
    if family == "iterator":
        assert probe.gn_read(form, family, source) == (1, None, None, False)


@pytest.mark.parametrize("family, make", [("list", list), ("sequence", tuple)])
def test_readers_past_the_end_answer_minus_two_with_the_index_error(family, make):
    source = make([1, 2])
    result, _, error, kept = probe.gn_read("int32", family, source, 2)
    assert (result, type(error), kept) == (-2, IndexError, False)


def test_list_reader_does_not_wrap_negative_indices_but_sequence_reader_does():
    result, _, error, _ = probe.gn_read("int32", "list", [1, 2], -1)
    assert (result, type(error)) == (-2, IndexError)
    assert probe.gn_read("int32", "sequence", (1, 2), -1)[:2] == (0, 2)


REFUSALS = [
    ("single", True, TypeError, "can't build 'Single' from 'bool'"),
    ("int32", 2**31, OverflowError, "too big to convert to 'Int32'"),
    ("string", 5, TypeError, "can't build String from 'int'"),
    ("bytes", 5, TypeError, "can't build byte[] from 'int'"),
    ("bytes", memoryview(b"abcdef")[::2], BufferError, ""),
    ("guid", "x", TypeError, "Guid"),
]


@pytest.mark.parametrize("form, item, error_type, text, family, make",
                         with_sources(REFUSALS, ["list", "tuple", "iter"]))
def test_an_item_that_does_not_convert_fails_with_the_converters_error(form, item, error_type, text,
                                                                       family, make):
    source = make([item])
    before = sys.getrefcount(item)
    result, _, error, kept = probe.gn_read(form, family, source, 0)
    assert result == (2 if family == "iterator" else -1)
    assert isinstance(error, error_type) and text in str(error)
    assert not kept
    del error, source
    assert sys.getrefcount(item) <= before


def test_iterator_reader_reports_a_raising_generator_as_failure():
    def items():
        yield 1
        raise KeyError("boom")

    source = items()
    assert probe.gn_read("int32", "iterator", source)[:2] == (0, 1)
    result, _, error, _ = probe.gn_read("int32", "iterator", source)
    assert (result, type(error)) == (2, KeyError)


def test_a_sequence_item_stays_alive_through_keep_while_the_record_is_read():
    class Fresh(Seq):
        def __getitem__(self, k):
            return "".join(["fresh-", str(k)])  # a new str each time, owned only by keep

    assert probe.gn_read("string", "sequence", Fresh([0, 0]), 1)[:2] == (0, "fresh-1")


class Explodes:
    def __eq__(self, other):
        raise ArithmeticError("no comparison")


# operation, starting list, value, index, result, list afterwards (None: unchanged)
WRITES = [
    ("set_item", [1, 2], 9, 1, 0, [1, 9]),
    ("set_item", [1, 2], 9, 2, -2, None),
    ("set_item", [1, 2], 9, -1, -2, None),
    ("add", [1], 5, 0, 0, [1, 5]),
    ("insert", [1, 2], 5, 0, 0, [5, 1, 2]),
    ("insert", [1, 2], 5, -1, 0, [1, 5, 2]),
    ("insert", [1, 2], 5, 99, 0, [1, 2, 5]),
    ("remove", [1, 5, 5], 5, 0, 1, [1, 5]),
    ("remove", [1, 2], 5, 0, 0, None),
    ("contains", [1, 5], 5, 0, 1, None),
    ("contains", [1, 2], 5, 0, 0, None),
    ("index_of", [1, 5, 5], 5, 0, 1, None),
    ("index_of", [1, 2], 5, 0, -1, None),
]


@pytest.mark.parametrize("operation, start, value, index, result, after", WRITES,
                         ids=[f"{w[0]}-{k}" for k, w in enumerate(WRITES)])
def test_full_list_table(operation, start, value, index, result, after):
    target = list(start)
    got, error = probe.gn_write("int32", operation, target, value, index)
    assert got == result
    assert error is None or (result == -2 and isinstance(error, IndexError))
    assert target == (start if after is None else after)


@pytest.mark.parametrize("operation, result", [("seq_contains", 1), ("seq_index_of", 2)])
def test_full_sequence_table_searches_by_equality(operation, result):
    assert probe.gn_write("string", operation, ("a", "b", "c"), "c") == (result, None)
    assert probe.gn_write("string", operation, Seq(["a"]), "z")[0] == (0 if result == 1 else -1)


@pytest.mark.parametrize("operation, failure", [("contains", -1), ("index_of", -2), ("remove", -1),
                                                ("seq_contains", -1), ("seq_index_of", -2)])
def test_searches_whose_comparison_raises_fail_with_that_error(operation, failure):
    got, error = probe.gn_write("int32", operation, [Explodes()] if "seq" not in operation
                                else (Explodes(),), 5)
    assert (got, type(error)) == (failure, ArithmeticError)


def test_string_values_reach_the_list_as_str_or_none():
    target = ["a"]
    assert probe.gn_write("string", "add", target, None) == (0, None)
    assert probe.gn_write("string", "set_item", target, "b", 0) == (0, None)
    assert target == ["b", None]
