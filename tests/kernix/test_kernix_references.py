"""Every path of the casting helpers releases each reference it takes exactly once: Python objects
(counted with sys.getrefcount) and managed handles (the stand-in's live-handle count)."""
import gc
import sys

import pytest

import brevon.kernix as kernix
import brevon.speculo as speculo

from calls_keep_nothing import assert_nothing_kept
from kernix_fakes import (ENUMERATION, DiscardingLog, cast_failed, cast_ok, drawing_value, enum_member,
                          fake_type, live_handles)

Object, Type, Enum = speculo.Object, speculo.Type, speculo.Enum


class Tracked:
    pass


def fake(name, marker=None, **builtins):
    return fake_type(name, marker, log=DiscardingLog(), **builtins)


class Kit:
    """The objects a scenario hands to the helpers: a member of an enumeration that unwraps to a
    payload, and the objects that the fake built-ins answer with."""

    def __init__(self):
        self.item, self.type_object, self.final = Tracked(), Tracked(), Tracked()
        self.payload = None

    def member(self, **payload_builtins):
        self.payload = fake("Payload", **payload_builtins)()
        return fake("Member", ENUMERATION, _as_uni_enum=lambda: self.payload)()

    def tracked(self):
        return [self.item, self.type_object, self.final, self.payload]


def raise_lookup(*args):
    raise LookupError("built-in failed")


# (id, scenario(kit) -> (function, args), expected exception or None)
SCENARIOS = [
    ("cast-to", lambda k: ("cast", (fake("D", _cast_to=lambda o: cast_ok(k.item)), k.member())), None),
    ("cast-none-refused", lambda k: ("cast", (fake("D", _cast_to=lambda o: cast_failed()), None)),
     ValueError),
    ("cast-from-reinterpret", lambda k: ("cast", (
        fake("D", _cast_to=lambda o: cast_failed(), _type_of=lambda: k.type_object,
                  _reinterpret_obj=lambda o: k.final),
        k.member(_cast_from=lambda t: cast_ok(k.item)))), None),
    ("cast-from-refused", lambda k: ("cast", (
        fake("D", _cast_to=lambda o: cast_failed(), _type_of=lambda: k.type_object),
        k.member(_cast_from=lambda t: cast_failed()))), ValueError),
    ("cast-to-wrong-kind", lambda k: ("cast", (fake("D", _cast_to=lambda o: tuple([o])), k.member())),
     TypeError),
    ("cast-from-wrong-kind", lambda k: ("cast", (
        fake("D", _cast_to=lambda o: cast_failed(), _type_of=lambda: k.type_object),
        k.member(_cast_from=lambda t: [t, k.item]))), TypeError),
    ("cast-type-of-fails", lambda k: ("cast", (
        fake("D", _cast_to=lambda o: cast_failed(), _type_of=raise_lookup), k.member())), LookupError),
    ("as-of", lambda k: ("as_of", (k.member(), fake("D", _cast_as=lambda o: cast_ok(k.item)))), None),
    ("as-of-refused", lambda k: ("as_of", (k.member(), fake("D", _cast_as=lambda o: cast_failed()))),
     ValueError),
    ("as-of-not-a-type", lambda k: ("as_of", (k.member(), k.item)), TypeError),
    ("as-of-not-castable", lambda k: ("as_of", (k.member(), Tracked)), ValueError),
    ("is-assignable", lambda k: ("is_assignable", (
        k.member(), fake("D", _is_assignable=lambda o: o is k.payload))), None),
    ("is-assignable-wrong-kind", lambda k: ("is_assignable", (
        k.member(), fake("D", _is_assignable=lambda o: k.item))), TypeError),
    ("is-assignable-plain", lambda k: ("is_assignable", (k.member(), Tracked)), None),
    ("is-assignable-not-a-type", lambda k: ("is_assignable", (k.member(), k.item)), TypeError),
    ("is-typeof-eq-not-a-wrapper", lambda k: ("is_typeof_eq", (
        k.member(), fake("D", _type_of=lambda: Type._type_of()))), ValueError),
    ("is-typeof-eq-wrong-kind", lambda k: ("is_typeof_eq", (
        k.member(), fake("D", _type_of=lambda: k.type_object))), TypeError),
    ("is-typeof-eq-plain", lambda k: ("is_typeof_eq", (k.member(), Tracked)), None),
    ("is-typeof-eq-not-a-type", lambda k: ("is_typeof_eq", (k.member(), k.item)), TypeError),
    ("type-of", lambda k: ("type_of", (fake("D", _type_of=lambda: k.type_object),)), None),
]


def run_once(function, args, expected):
    try:
        getattr(kernix, function)(*args)
    except Exception as error:  # noqa: BLE001 - the scenario names the exception it expects
        assert expected is not None and isinstance(error, expected), repr(error)
    else:
        assert expected is None


@pytest.mark.parametrize("scenario, expected", [(s, e) for _, s, e in SCENARIOS],
                         ids=[name for name, _, _ in SCENARIOS])
def test_python_references_are_released_exactly_once(scenario, expected):
    kit = Kit()
    function, args = scenario(kit)
    tracked = [obj for obj in kit.tracked() + list(args) if obj is not None]
    # Spare references, so that a reference released twice shows as a lower count, not a crash.
    spare = [obj for obj in tracked for _ in range(50)]
    run_once(function, args, expected)
    before = [sys.getrefcount(obj) for obj in tracked]
    for _ in range(10):
        run_once(function, args, expected)
    assert [sys.getrefcount(obj) for obj in tracked] == before
    del spare


def converting_source():
    return fake("Struct", _cast_from=lambda t: cast_ok(Object()))()


MANAGED_CALLS = {
    "cast": lambda: kernix.cast(Object, Type._type_of()),
    "cast-refused": lambda: kernix.cast(Type, Object()),
    "cast-enum-member": lambda: kernix.cast(Enum, enum_member()),
    "cast-from-reinterpret": lambda: kernix.cast(Object, converting_source()),
    "as-of-drawing-value": lambda: kernix.as_of(drawing_value(), Object),
    "as-of-refused": lambda: kernix.as_of(enum_member(), Type),
    "is-typeof-eq": lambda: kernix.is_typeof_eq(enum_member(), Enum),
    "is-typeof-eq-no-system-type": lambda: kernix.is_typeof_eq(
        Object(), fake("Origin", _type_of=lambda: Object())),
    "is-typeof-eq-not-a-wrapper": lambda: kernix.is_typeof_eq(fake("Plain")(), Object),
    "is-assignable": lambda: kernix.is_assignable(drawing_value(), Type),
    "type-of": lambda: kernix.type_of(Enum),
}


@pytest.mark.parametrize("call", MANAGED_CALLS.values(), ids=MANAGED_CALLS.keys())
def test_managed_handles_are_released(call):
    def run():
        try:
            call()
        except (TypeError, ValueError):
            pass

    run()
    gc.collect()
    baseline = live_handles()
    for _ in range(10):
        run()
    gc.collect()
    assert live_handles() == baseline


# Calls that make no Python classes on the way, so that the interpreter's block count is steady.
STEADY_CALLS = {
    "cast": lambda: kernix.cast(Object, Type._type_of()),
    "cast-refused": lambda: kernix.cast(Type, Object()),
    "as-of-refused": lambda: kernix.as_of(Object(), Enum),
    "is-typeof-eq": lambda: kernix.is_typeof_eq(Object(), Type),
    "is-assignable": lambda: kernix.is_assignable(Type._type_of(), Object),
    "type-of": lambda: kernix.type_of(Enum),
}


@pytest.mark.parametrize("call", STEADY_CALLS.values(), ids=STEADY_CALLS.keys())
def test_no_python_objects_are_left_behind(call):
    assert_nothing_kept(call)
