"""Overload groups that pass over forms by a look at their positional arguments: the form a call
reaches and the errors when none matches must be those of running every converter, which is what a
keyword call still does. Kinds has, per parameter kind, a group of the kind's form (result 0) and a
form that takes any value (result None)."""
import datetime
import decimal
import enum
import inspect
import sys
import uuid
import warnings

import pytest

import brevon.speculo as speculo
from _brevon_scheme import Kinds, Node, SpecialNode, Vector3

KINDS = ["bool", "sbyte", "byte", "int16", "uint16", "int32", "uint32", "int64", "uint64", "float",
         "double", "char", "str", "bytes", "object", "guid", "datetime", "timespan", "decimal",
         "node", "vector3", "named", "scene", "by_ref"]


class _Colour(enum.IntEnum):
    RED = 1


class _Str(str):
    pass


class _Int(int):
    pass


class _Float(float):
    pass


class _Bytes(bytes):
    pass


class _List(list):
    pass


def _scene():
    return Node().get_scene()


def _another_modules_wrapper():
    return speculo.Object._cast_to(Node("n")).item


# Representative arguments, one factory each, so that every call gets a fresh one (a list passed
# by reference is written to) and nothing managed is made while the tests are collected.
VALUES = {
    "None": lambda: None, "True": lambda: True, "False": lambda: False,
    "0": lambda: 0, "1": lambda: 1, "-1": lambda: -1, "2**31": lambda: 2 ** 31,
    "-2**63-1": lambda: -2 ** 63 - 1, "2**64": lambda: 2 ** 64,
    "1.5": lambda: 1.5, "-0.5": lambda: -0.5, "nan": lambda: float("nan"), "inf": lambda: float("inf"),
    "''": lambda: "", "'a'": lambda: "a", "'ab'": lambda: "ab", "astral": lambda: "\U0001F600",
    "b''": lambda: b"", "b'x'": lambda: b"x", "bytearray": lambda: bytearray(b"x"),
    "memoryview": lambda: memoryview(b"x"),
    "[]": lambda: [], "[5]": lambda: [5], "['x']": lambda: ["x"], "[None]": lambda: [None],
    "()": lambda: (), "(1,)": lambda: (1,), "{}": lambda: {}, "set": lambda: set(),
    "object()": lambda: object(),
    "Decimal": lambda: decimal.Decimal("2.5"), "big Decimal": lambda: decimal.Decimal("1e40"),
    "DecimalTuple": lambda: decimal.Decimal("-7").as_tuple(),
    "UUID": lambda: uuid.UUID(int=1), "datetime": lambda: datetime.datetime(2020, 1, 2, 3, 4, 5),
    "date": lambda: datetime.date(2020, 1, 2), "time": lambda: datetime.time(1, 2),
    "timedelta": lambda: datetime.timedelta(seconds=5),
    "IntEnum": lambda: _Colour.RED, "str subclass": lambda: _Str("a"), "int subclass": lambda: _Int(3),
    "float subclass": lambda: _Float(2.0), "bytes subclass": lambda: _Bytes(b"x"),
    "list subclass": lambda: _List([1]),
    "Node": Node, "SpecialNode": lambda: SpecialNode("s"), "Vector3": Vector3,
    "INamed": lambda: Node("n").as_named(), "Scene": _scene, "type": lambda: Node,
    "another module's wrapper": _another_modules_wrapper,
}


def outcome(call):
    """What a call gives: its result (with the result's type, as 0 == False), or its error. The
    warning of a form passed over that converts after all (when every form was passed over, which
    would hide the fault) is an error here."""
    try:
        with warnings.catch_warnings():
            warnings.simplefilter("error", RuntimeWarning)
            result = call()
    except Exception as error:  # noqa: BLE001 - every error is compared
        return type(error), error.args
    return "result", type(result), result


@pytest.fixture
def kinds():
    # Per test: a module-scoped wrapper could outlive the module's check for live managed handles.
    return Kinds()


@pytest.mark.parametrize("kind", KINDS)
def test_positional_calls_choose_the_form_the_converters_choose(kinds, kind):
    method = getattr(kinds, f"take_{kind}")
    differing, taken = [], []
    for name, make in VALUES.items():
        positional = outcome(lambda: method(make()))
        by_keyword = outcome(lambda: method(value=make()))
        if positional != by_keyword:
            differing.append((name, positional, by_keyword))
        if positional[:2] == ("result", int):
            taken.append(name)
    assert differing == []
    # The table reaches both sides of the kind's converter.
    assert taken
    assert kind == "object" or len(taken) < len(VALUES)


@pytest.mark.parametrize("value, result", [
    (5, 0), (1.5, 0), (decimal.Decimal(2), 0),  # the number form
    (True, False), (False, False),  # not a number: the bool form
    ("x", None), (None, None),  # a str, or None as the null string
])
def test_forms_are_tried_in_order(kinds, value, result):
    assert outcome(lambda: kinds.pick(value)) == ("result", type(result), result)


@pytest.mark.parametrize("args, kwargs, messages", [
    ((b"x",), {}, ["can't build 'Int32' from 'bytes'", "can't build bool from 'bytes'",
                   "can't build String from 'bytes'"]),
    ((2 ** 31,), {}, ["value too big to convert to 'Int32'", "can't build bool from 'int'",
                      "can't build String from 'int'"]),
    ((), {}, ["function missing required argument 'value' (pos 1)"] * 3),
    ((1, 2), {}, ["function takes at most 1 argument (2 given)"] * 3),
    (("x",), {"value": "y"}, ["function takes at most 1 argument (2 given)"] * 3),
    ((), {"valu": 1}, ["function missing required argument 'value' (pos 1)"] * 3),
], ids=["bytes", "overflow", "none", "too-many", "twice", "misspelt-keyword"])
def test_no_form_matching_lists_every_forms_error_in_order(kinds, args, kwargs, messages):
    with pytest.raises(TypeError) as raised:
        kinds.pick(*args, **kwargs)
    assert raised.value.args == (messages,)


class _CountingDecimal(decimal.Decimal):
    """A decimal whose conversion to a number runs Python code, and counts it."""
    calls = 0

    def as_tuple(self):
        type(self).calls += 1
        return super().as_tuple()


@pytest.mark.parametrize("call", [
    lambda kinds, first: kinds.pair(first, "x"),
    lambda kinds, first: kinds.pair(first=first, second="x"),
], ids=["positional", "keyword"])
def test_a_form_whose_converter_runs_code_is_run_before_it_fails(kinds, call):
    # (int32, int32) converts the decimal (running as_tuple), then refuses "x"; (object, object)
    # takes both.
    _CountingDecimal.calls = 0
    assert call(kinds, _CountingDecimal(3)) is None
    assert _CountingDecimal.calls == 1


def test_members_of_the_kinds_groups_keep_their_keywords(kinds):
    # Every form of a group names its parameter "value", which the differential test relies on.
    assert inspect.isbuiltin(kinds.take_int32)
    assert outcome(lambda: kinds.take_int32(value=1)) == ("result", int, 0)
    assert outcome(lambda: kinds.take_int32(value="x")) == ("result", type(None), None)


def _child():
    return Node("child")


# Calls whose earlier forms fail in the keyword-aware parser (or are passed over) before a later
# form, the group's own or the base class's inherited one, matches. (call, expected outcome)
KEYWORD_FALLBACKS = {
    "pick bool by keyword": (lambda: Kinds().pick(value=True), ("result", bool, False)),
    "pick str by keyword": (lambda: Kinds().pick(value="s"), ("result", type(None), None)),
    "pair by keywords": (lambda: Kinds().pair(second=2, first=1), ("result", int, 0)),
    "own form by keyword": (lambda: SpecialNode("s").create_child_node("c", count=7).count,
                            ("result", int, 7)),
    "inherited form by keyword": (lambda: SpecialNode("s").create_child_node(name="b").name,
                                  ("result", str, "b")),
    "inherited form, mixed": (lambda: SpecialNode("s").create_child_node("b", child=_child()).name,
                              ("result", str, "b")),
    # The inherited group's own list is one text of the derived group's list.
    "no form, inherited ones listed": (
        lambda: SpecialNode("s").create_child_node(nme="x"),
        (TypeError, (["function missing required argument 'name' (pos 1)",
                      str(["function takes at most 0 keyword arguments (1 given)",
                           "function missing required argument 'name' (pos 1)",
                           "function missing required argument 'name' (pos 1)"])],))),
}


@pytest.mark.parametrize("name", KEYWORD_FALLBACKS)
def test_keyword_calls_reach_a_later_form(name):
    call, expected = KEYWORD_FALLBACKS[name]
    assert outcome(call) == expected


def test_calls_through_the_parser_leak_no_reference(kinds):
    special, first, text, node = SpecialNode("s"), 1.5, "word", Node("n")

    def calls():
        kinds.pick(value=text)
        kinds.pair(first, second=text)
        special.create_child_node(text, child=node)
        for failing in (lambda: kinds.pick(text, value=first), lambda: kinds.pick(valu=node),
                        lambda: special.create_child_node(node, count=text)):
            with pytest.raises(TypeError):
                failing()

    calls()  # whatever is made once (interned names, caches) is made now
    watched = (kinds, special, first, text, node)
    counts = [sys.getrefcount(x) for x in watched]
    for _ in range(1000):
        calls()
    assert [sys.getrefcount(x) for x in watched] == counts
