"""The per-element callbacks through which managed code reads a Python list or sequence passed for
an array of Type or of Object: each item converted by the element's conversion, 0 for an item,
-2 past the end (the IndexError pending), -1 for an item that does not convert (its error
pending)."""
import sys

import pytest

import brevon.speculo as speculo

from managed_arrays import (BAD_KIND, LIST, NULL, SEQUENCE, Seq, echo_through_reader,
                            live_handles, read_through_callbacks)

STRING = speculo.Type.get_type("System.String")
BOOLEAN = speculo.Type.get_type("System.Boolean")


FORMS = [("list", LIST, list), ("tuple", SEQUENCE, tuple), ("sequence", SEQUENCE, Seq)]

READS = [
    ("Type", [STRING, BOOLEAN, None], ["System.String", "System.Boolean", None]),
    ("Type", [], []),
    ("Object", ["a", None, True], ["a", None, None]),
    ("Object", [STRING], ["System.Type"]),
]


@pytest.mark.parametrize("form, kind, make", FORMS, ids=[f[0] for f in FORMS])
@pytest.mark.parametrize("element, items, expected", READS,
                         ids=[f"{r[0]}-{len(r[1])}" for r in READS])
def test_items_are_read_in_place(form, kind, make, element, items, expected):
    source = make(items)
    status, array = read_through_callbacks(element, source, kind, len(items))
    assert status == 0
    got = list(array)
    if element == "Type":
        got = [None if t is None else t.full_name for t in got]
    assert got == expected


@pytest.mark.parametrize("form, kind, make", FORMS, ids=[f[0] for f in FORMS])
@pytest.mark.parametrize("element", ["Type", "Object"])
def test_reading_past_the_end_answers_minus_2_with_index_error(form, kind, make, element):
    source = make([STRING] if element == "Type" else ["a"])
    with pytest.raises(IndexError):
        read_through_callbacks(element, source, kind, 2)


@pytest.mark.parametrize("form, kind, make", FORMS, ids=[f[0] for f in FORMS])
def test_an_item_that_does_not_convert_fails_with_its_error(form, kind, make):
    with pytest.raises(TypeError, match="can't build Type value from 'int'"):
        read_through_callbacks("Type", make([STRING, 5]), kind, 2)


def test_list_items_are_borrowed_and_sequence_items_released():
    item = speculo.Type.get_type("System.Int32")
    before = sys.getrefcount(item)
    baseline = live_handles()
    for kind, source in ((LIST, [item, item]), (SEQUENCE, Seq([item, item]))):
        status, array = read_through_callbacks("Type", source, kind, 2)
        assert status == 0
        del array
    del source
    assert sys.getrefcount(item) == before
    assert live_handles() == baseline


# ---- Reading a whole collection argument as an entry does ----------------------------------------

def _managed(element, values):
    from managed_arrays import string_array, type_array
    return (type_array if element == "Type" else string_array)(values, cast=False)


def _plain(element, array):
    if array is None:
        return None
    return [t if element == "String" or t is None else t.full_name for t in array]


# (element, kind, source maker, items expected): kind 0 arrays of the element, None, and Python
# lists and sequences where the module lends the element's callbacks (Type only).
ECHOES = [
    ("Type", NULL, lambda: _managed("Type", ["System.String", None]), ["System.String", None]),
    ("String", NULL, lambda: _managed("String", ["a", None, ""]), ["a", None, ""]),
    ("String", NULL, lambda: _managed("String", []), []),
    ("Type", NULL, lambda: None, None),
    ("Type", LIST, lambda: [STRING, None, BOOLEAN], ["System.String", None, "System.Boolean"]),
    ("Type", SEQUENCE, lambda: (BOOLEAN,), ["System.Boolean"]),
    ("Type", SEQUENCE, lambda: Seq([]), []),
]


@pytest.mark.parametrize("element, kind, make, expected", ECHOES,
                         ids=[f"{e[0]}-{i}" for i, e in enumerate(ECHOES)])
def test_a_collection_argument_is_read_whole(element, kind, make, expected):
    source = make()
    assert _plain(element, echo_through_reader(element, kind, source)) == expected


ECHO_ERRORS = [
    ("Type", NULL, lambda: _managed("String", ["a"]), RuntimeError,
     r"InvalidCastException.*'System.String\[\]' to type 'System.Type\[\]'"),
    ("String", LIST, lambda: ["a"], RuntimeError,
     "InvalidOperationException.*no list callbacks for the element CBE911FC"),
    ("String", SEQUENCE, lambda: ("a",), RuntimeError,
     "InvalidOperationException.*no sequence callbacks for the element CBE911FC"),
    ("Type", LIST, lambda: [STRING, 5], TypeError, "can't build Type value from 'int'"),
    ("Type", BAD_KIND, lambda: [STRING], RuntimeError, "ArgumentException.*kind 7"),
]


@pytest.mark.parametrize("element, kind, make, error, text", ECHO_ERRORS,
                         ids=[f"{e[0]}-{i}" for i, e in enumerate(ECHO_ERRORS)])
def test_a_collection_argument_that_cannot_be_read(element, kind, make, error, text):
    source = make()
    with pytest.raises(error, match=text):
        echo_through_reader(element, kind, source)
