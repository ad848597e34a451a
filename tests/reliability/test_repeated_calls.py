"""Calls repeated many times leave nothing behind (calls_keep_nothing.py says what is measured).

The table covers property reads and writes of every crossing kind, every result-conversion rule,
overload groups whose early forms fail, iteration both ways, stream reads, managed exceptions and
Python errors raised in callbacks that managed code runs. Each entry first shows that it takes the
path it names: it answers, or raises the error the table gives."""
import ctypes
import gc
import io
import math
import sys
import uuid
from datetime import date, datetime, time, timedelta, timezone
from decimal import Decimal
from pathlib import Path

import pytest

import brevon.fluxet as fluxet
import brevon.kernix as kernix
import brevon.speculo as speculo
import _brevon_probe as probe
from python_doubles import BrokenStream, FailingIterator
from _brevon_scheme import Node, Registry, SpecialNode, Vector3
from brevon.speculo import Enum, Object, Type
from calls_keep_nothing import CALLS, ROUNDS, WARM_UP, assert_nothing_kept, libc

TESTS = Path(__file__).resolve().parent.parent
for folder in ("convert", "protocols"):
    if str(TESTS / folder) not in sys.path:
        sys.path.insert(0, str(TESTS / folder))
from live_handles import new_managed_object  # noqa: E402
from managed_lists import ManagedList, interop  # noqa: E402

# ---- the table ----------------------------------------------------------------------------------
# Each entry is (make, error): make() builds what the call needs, when the test runs, and answers
# the call; error is the exception every call raises, or None.

ECHO_OBJECT = "Brevon.Tamblo.Testing.EchoObject"
PLUS_1, PLUS_2 = timezone(timedelta(hours=1)), timezone(timedelta(hours=2))
CONTENTS = b"first line\nsecond\n\nlast"
DATA = bytes(range(256)) * 8


def each(call, error=None):
    """An entry whose call needs nothing made beforehand."""
    return (lambda: call), error


def property_of(make_target, name, value, error=None):
    """Writes the value (made by the factory when it is one) and reads it back."""
    def make():
        target = make_target()
        item = value() if callable(value) else value

        def call():
            setattr(target, name, item)
            return getattr(target, name)
        return call
    return make, error


def on(make_target, use, error=None):
    """An entry whose call uses one target, made once: use(target)."""
    def make():
        target = make_target()
        return lambda: use(target)
    return make, error


def echo(hook, value, error=None):
    return each(lambda: getattr(probe, "echo_" + hook)(value), error)


def stream(contents=CONTENTS, chunk=0):
    return probe.new_stream(contents, 7, chunk)


def on_stream(use, error=None, make_stream=None):
    """An entry whose call uses one managed stream, made once. The stand-in's stream logs every
    call it serves until the log is taken, so each call takes it."""
    def use_and_take_log(wrapper):
        try:
            return use(wrapper)
        finally:
            probe.stream_log(wrapper)
    return on(make_stream or stream, use_and_take_log, error)


def closed_stream(close):
    wrapper = stream()
    close(wrapper)
    return wrapper


def exhausted():
    enumerator = iter(ManagedList(2).iterable())
    list(enumerator)
    return enumerator


def disposed(iterable):
    with interop._IDisposableWrapper._cast_to(iter(iterable)).item:
        pass


class RaisingEquality:
    def __eq__(self, other):
        raise ValueError("cannot compare")


def raising_generator():
    yield 1
    raise ValueError("generator failed")


class Member:
    """A member of a generated enumeration whose _as_uni_enum fails: the casting helper raises
    ValueError with that failure as its cause."""
    _brevon_clr_castable_obj = Ellipsis

    def _as_uni_enum(self):
        raise LookupError("no managed value")


PROPERTIES = {
    "str": property_of(Node, "name", "\xfcn\xef \u20ac \U0001D11E"),
    "str-none": property_of(Node, "name", None),
    "bool": property_of(Node, "visible", True),
    "int32": property_of(Node, "count", -2**31),
    "int32-from-float": property_of(Node, "count", 3.9),
    "double": property_of(lambda: SpecialNode("s"), "weight", 2.5),
    "double-of-a-struct": property_of(lambda: Vector3(1, 2, 3), "x", 9),
    "class": property_of(Node, "parent", lambda: Node("p")),
    "class-none": property_of(Node, "parent", None),
    "struct": property_of(Node, "position", lambda: Vector3(1, 2, 3)),
    "interface": property_of(Node, "alias", lambda: SpecialNode("s").as_named()),
    "interface-none": property_of(Node, "alias", None),
    "of-a-class-without-constructor": property_of(lambda: Node().get_scene(), "title", "t"),
    "read-only": on(Node, lambda node: node.depth),
    "static-str": each(lambda: Node.DEFAULT_NAME),
    "static-int32-through-an-instance": on(Node, lambda node: node.MAX_DEPTH),
    "static-of-a-static-class": each(lambda: Registry.VERSION),
    "reflection-str": on(Type._type_of, lambda managed_type: managed_type.full_name),
    "reflection-null-class": on(Object._type_of, lambda managed_type: managed_type.base_type),
    "int32-too-big": property_of(Node, "count", 2**31, OverflowError),
    "int32-nan": property_of(Node, "count", math.nan, OverflowError),
    "int32-from-str": property_of(Node, "count", "1", TypeError),
    "bool-from-int": property_of(Node, "visible", 1, TypeError),
    "str-from-int": property_of(Node, "name", 5, TypeError),
    "class-from-struct": property_of(Node, "parent", Vector3, TypeError),
    "struct-from-none": property_of(Node, "position", None, TypeError),
    "interface-from-int": property_of(Node, "alias", 5, TypeError),
    "read-only-set": on(Node, lambda node: setattr(node, "depth", 1), AttributeError),
    "delete": on(Node, lambda node: delattr(node, "name"), AttributeError),
}

RESULTS = {
    "double": on(lambda: Vector3(2, 3, 6), lambda vector: vector.length()),
    "int32": on(lambda: SpecialNode("s"), lambda special: special.boost(0)),
    "int32-of-a-null-argument": each(lambda: Registry.depth_of(None)),
    "bool": on(Type._type_of, lambda managed_type: managed_type.is_assignable_from(Object)),
    "str": each(lambda: Node.join("a", "b")),
    "null-str": each(lambda: Node.join(None)),
    "no-result": on(Node, lambda node: node.move_to(Vector3(1, 2, 3))),
    "class-of-a-new-object": each(lambda: Node("r").create_child_node("b")),
    "class-of-the-declared-type": each(lambda: Node("r").make_special("s")),
    "class-without-constructor": on(Node, lambda node: node.get_scene()),
    "null-object": on(Node, lambda node: node.parent),
    "struct": on(Node, lambda node: (setattr(node, "position", Vector3()), node.position)),
    "interface-of-its-own-type": on(Node, lambda node: node.as_named()),
    "interface-falling-back-to-the-interface": on(lambda: SpecialNode("s"),
                                                  lambda special: special.as_named()),
    "static": each(lambda: Registry.lookup("x")),
    "reflection-type": each(lambda: Type.get_type("System.Object")),
    "reflection-null-type": each(lambda: Type.get_type("NoSuchType")),
    "managed-type-of-an-object": on(Object, lambda obj: obj.get_type()),
    "managed-string-form": on(Object, str),
    "managed-hash": on(Object, hash),
    "managed-equality": on(Object, lambda obj: obj == Object()),
    "cast-result": on(Type._type_of, Object._cast_to),
    "reinterpreted-view": on(lambda: Object._cast_to(Type._type_of()).item, Type._reinterpret_obj),
}

ECHOES = {
    "bool": echo("bool", True),
    "int8": echo("int8", -2**7),
    "uint8": echo("uint8", 2**8 - 1),
    "int16": echo("int16", -2**15),
    "uint16": echo("uint16", 2**16 - 1),
    "int32": echo("int32", -2**31),
    "uint32": echo("uint32", 2**32 - 1),
    "int64": echo("int64", -2**63),
    "uint64": echo("uint64", 2**64 - 1),
    "single": echo("single", 1e39),
    "double": echo("double", -0.0),
    "char": echo("char", "\u20ac"),
    "str": echo("str", "astral \U0001F600"),
    "str-long": echo("str", "\u6f22" * 5000),
    "str-none": echo("str", None),
    "bytes": echo("bytes", bytearray(b"xyz")),
    "bytes-view": echo("bytes", memoryview(DATA)[10:20]),
    "bytes-none": echo("bytes", None),
    "decimal": echo("decimal", Decimal("-79228162514264337593543950335")),
    "decimal-of-a-float": echo("decimal", 0.1),
    "decimal-tuple": echo("decimal", Decimal("-12.340").as_tuple()),
    "datetime": echo("datetime", datetime(2020, 2, 29, 13, 14, 15, 161718)),
    "datetime-aware": echo("datetime", datetime(2020, 1, 1, 12, tzinfo=PLUS_2)),
    "datetimeoffset": echo("datetimeoffset", datetime(2020, 1, 1, 12, tzinfo=PLUS_2)),
    "timespan": echo("timespan", timedelta(days=-1, seconds=5)),
    "guid": echo("guid", uuid.UUID("12345678-1234-5678-1234-567812345678")),
    "object-none": echo("variant", None),
    "object-int64": echo("variant", 2**40),
    "object-uint64": echo("variant", 2**63),
    "object-float": echo("variant", 1.5),
    "object-str": echo("variant", "\xe9t\xe9"),
    "object-bytes": echo("variant", b"abc"),
    "object-decimal": echo("variant", Decimal("1.50")),
    "object-datetime": echo("variant", datetime(2010, 5, 5, tzinfo=timezone.utc)),
    "object-date": echo("variant", date(2024, 2, 29)),
    "object-time": echo("variant", time(1, tzinfo=PLUS_2)),
    "object-timedelta": echo("variant", timedelta(3)),
    "object-uuid": echo("variant", uuid.UUID(int=7)),
    "object-wrapper": on(lambda: probe.wrap(new_managed_object(ECHO_OBJECT)), probe.echo_variant),
    "int8-too-big": echo("int8", 300, OverflowError),
    "uint64-negative": echo("uint64", -1, OverflowError),
    "int32-nan": echo("int32", math.nan, OverflowError),
    "char-two-units": echo("char", "\U0001F600", TypeError),
    "char-lone-surrogate": echo("char", "\ud800", UnicodeEncodeError),
    "str-lone-surrogate": echo("str", "a\udc00b"),
    "str-from-int": echo("str", 5, TypeError),
    "bytes-from-str": echo("bytes", "text", TypeError),
    "bytes-not-contiguous": echo("bytes", memoryview(b"abcdef")[::2], BufferError),
    "decimal-nan": echo("decimal", Decimal("NaN"), OverflowError),
    "decimal-too-large": echo("decimal", Decimal("1E+29"), OverflowError),
    "datetime-from-int": echo("datetime", 5, TypeError),
    "datetime-out-of-range": echo("datetime", datetime(1, 1, 1, 0, 30, tzinfo=PLUS_1),
                                  OverflowError),
    "timespan-too-long": echo("timespan", timedelta.max, OverflowError),
    "guid-from-str": echo("guid", "12345678-1234-5678-1234-567812345678", TypeError),
    "object-int-too-big": echo("variant", 2**70, TypeError),
    "object-unregistered-wrapper": on(
        lambda: probe.wrap(new_managed_object("Brevon.Tamblo.Testing.Unregistered")),
        probe.echo_variant, TypeError),
    "object-of-another-module": on(Object, probe.echo_variant, TypeError),
}

OVERLOADS = {
    "constructor-third-form": on(Node, lambda root: Node("a", root)),
    "constructor-by-keywords": on(Node, lambda root: Node(parent=root, name="k")),
    "constructor-none-for-a-class": each(lambda: Node("a", None)),
    "method-third-form": each(lambda: Node("r").create_child_node("c", Node("x"))),
    "method-by-keywords": each(lambda: Node("r").create_child_node(child=Node(), name="j")),
    "own-form-of-a-derived-class": each(lambda: SpecialNode("s").create_child_node("c", 7)),
    "hidden-base-forms-tried-last": each(lambda: SpecialNode("s").create_child_node("b")),
    "static-by-keywords": each(lambda: Node.join(second="y", first="x")),
    "reflection-second-form": each(lambda: Type.get_type("System.Object", False)),
    "reflection-by-keywords": each(
        lambda: Type.get_type(type_name="System.Type", throw_on_error=True, ignore_case=False)),
    "reflection-by-count": on(Type._type_of, lambda managed_type: managed_type.make_array_type(2)),
    "no-constructor-fits": each(lambda: Node(5), TypeError),
    "no-constructor-fits-a-class-argument": each(lambda: Node("a", 5), TypeError),
    "no-keyword-fits": each(lambda: Node(nme="x"), TypeError),
    "no-method-fits": on(Node, lambda node: node.create_child_node(5, 6, 7), TypeError),
    "no-struct-constructor-fits": each(lambda: Vector3(1, 2), TypeError),
    "single-constructor-refuses": each(lambda: SpecialNode(5), TypeError),
    "no-reflection-form-fits": each(lambda: Type.get_type(5), TypeError),
    "none-of-nine-forms-fits": each(lambda: Enum.to_object(5, 1), TypeError),
    "managed-question-refuses-another-modules-wrapper": on(Object, Node.find_root, TypeError),
}

ITERATION = {
    "managed-list": on(lambda: ManagedList(5).iterable(), list),
    "new-managed-list-each-time": each(lambda: list(ManagedList(3).iterable())),
    "past-the-end": on(exhausted, next, StopIteration),
    "disposing-an-enumerator": on(lambda: ManagedList(2).iterable(), disposed),
    "cast-to-a-protocol": on(lambda: ManagedList(2).obj, interop._IterableWrapper._cast_to),
    "protocol-equality-and-hash": on(lambda: ManagedList(2), lambda managed: (
        managed.iterable() == managed.iterable(), hash(managed.iterable()))),
    "lines-of-a-managed-stream": each(lambda: list(stream())),
    "python-list-by-managed-code": each(lambda: probe.copy_list([1, "two", 3.5, None, True])),
    "python-sequence-by-managed-code": each(lambda: probe.copy_sequence((1, "two", b"3"))),
    "python-iterator-by-managed-code": each(lambda: probe.drain(iter([1, "two"]))),
    "python-iterable-by-managed-code": each(lambda: probe.enumerate({"key": 1, "other": 2})),
    "python-items-one-by-one": each(lambda: probe.call(iter([1, "two"]), "iter.next")),
}

STREAMS = {
    "read-all": each(lambda: stream().read()),
    "read-in-chunks": each(lambda: stream(DATA, chunk=7).read()),
    "read-lines": each(lambda: stream().readlines()),
    "read-into": on_stream(lambda wrapper: (wrapper.seek(0), wrapper.readinto(bytearray(8)))),
    "seek-and-read": on_stream(lambda wrapper: (wrapper.seek(-3, 2), wrapper.read(2))),
    "write-and-read-back": on_stream(lambda wrapper: (wrapper.seek(0), wrapper.write(b"XY"),
                                                      wrapper.seek(0), wrapper.read())),
    "closed-in-python": on_stream(lambda wrapper: wrapper.read(), ValueError,
                                  lambda: closed_stream(lambda wrapper: wrapper.close())),
    "python-stream-by-managed-code": each(lambda: probe.read_stream(io.BytesIO(DATA), 100)),
    "buffered-python-stream-by-managed-code": each(
        lambda: probe.read_stream(io.BufferedReader(io.BytesIO(DATA)), 100)),
    "buffer-stream-by-managed-code": each(
        lambda: probe.read_stream(fluxet.BufferStream(bytearray(DATA)), 100)),
    "python-stream-written-by-managed-code": each(
        lambda: probe.write_stream(io.BufferedWriter(io.BytesIO()), DATA, 100)),
    "raw-read-by-managed-code": each(lambda: probe.call(io.BytesIO(b"hello"), "rawio.read", 3)),
    "buffer-stream": each(lambda: fluxet.BufferStream(bytearray(DATA)).read()),
    "lent-native-memory": each(lambda: probe.lend_buffer(DATA, True, bytes)),
}

MANAGED_EXCEPTIONS = {
    "argument-null": on(Node, lambda node: node.create_child_node("c", None), RuntimeError),
    "type-load": each(lambda: Type.get_type("NoSuchType", True), RuntimeError),
    "not-supported": echo("variant", [1, 2], RuntimeError),
    "stream-closed-behind-the-wrapper": on_stream(lambda wrapper: wrapper.read(), RuntimeError,
                                                  lambda: closed_stream(probe.close_managed)),
    "cast-refused": on(Object, lambda obj: kernix.cast(Type, obj), ValueError),
    "as-of-refused": on(Object, lambda obj: kernix.as_of(obj, Enum), ValueError),
}

CALLBACK_EXCEPTIONS = {
    "reading": each(lambda: probe.read_stream(BrokenStream(), 4), RuntimeError),
    "writing": each(lambda: probe.write_stream(BrokenStream(), b"abc", 4), RuntimeError),
    "next-item": each(lambda: probe.drain(FailingIterator()), RuntimeError),
    "item-that-does-not-convert": each(lambda: probe.copy_list([1, object()]), RuntimeError),
    "not-iterable": each(lambda: probe.enumerate(5), RuntimeError),
    "generator-failing-midway": each(lambda: probe.call(raising_generator(), "iter.next")),
    "comparison": each(lambda: probe.call((RaisingEquality(), 3), "oseq.contains", item=3)),
    "in-a-call-lending-memory": each(lambda: probe.lend_buffer(DATA, True, lambda view: 1 / 0),
                                     ZeroDivisionError),
    "unwrapping-an-enumeration-member": on(Member, lambda member: kernix.cast(Type, member),
                                           ValueError),
}

CASTS = {
    "cast": on(Type._type_of, lambda managed_type: kernix.cast(Object, managed_type)),
    "is-typeof-eq": on(Object, lambda obj: kernix.is_typeof_eq(obj, Type)),
    "is-assignable": on(Type._type_of,
                        lambda managed_type: kernix.is_assignable(managed_type, Object)),
    "type-of": each(lambda: kernix.type_of(Enum)),
    "new-object": each(Object),
}

TABLE = [pytest.param(*entry, id=f"{group}:{name}") for group, entries in [
    ("property", PROPERTIES), ("result", RESULTS), ("echo", ECHOES), ("overload", OVERLOADS),
    ("iteration", ITERATION), ("stream", STREAMS), ("managed-exception", MANAGED_EXCEPTIONS),
    ("callback-exception", CALLBACK_EXCEPTIONS), ("cast", CASTS),
] for name, entry in entries.items()]


@pytest.fixture(scope="module", autouse=True)
def quick_collections():
    """Everything alive before the table runs is set aside from the collector's scans for good (it
    is no garbage of the calls), so that the collections of the measures stay short."""
    probe.streams_setup()
    gc.collect()
    gc.freeze()


@pytest.mark.parametrize("make, error", TABLE)
def test_repeated_calls_keep_nothing(make, error):
    call = make()
    if error is None:
        call()
    else:
        with pytest.raises(error):
            call()
    assert_nothing_kept(call)


# ---- the check sees what is kept ----------------------------------------------------------------

_malloc = libc.malloc
_malloc.restype = ctypes.c_void_p
_malloc.argtypes = [ctypes.c_size_t]
_free = libc.free
_free.argtypes = [ctypes.c_void_p]


class NativeKeeper:
    """Keeps 16 native bytes per call, in a native array, so that no Python object is kept."""

    def __init__(self):
        self.kept = (ctypes.c_void_p * (ROUNDS * (WARM_UP + CALLS)))()
        self.count = 0

    def __call__(self):
        self.kept[self.count] = _malloc(16)
        self.count += 1

    def release(self):
        for pointer in self.kept[:self.count]:
            _free(pointer)


class PythonKeeper(list):
    def __call__(self):
        self.append(object())

    def release(self):
        self.clear()


class HandleKeeper(PythonKeeper):
    def __call__(self):
        self.append(speculo.Object())


@pytest.mark.parametrize("keeper, message", [
    (PythonKeeper, "Python blocks kept"), (HandleKeeper, "managed handles kept"),
    (NativeKeeper, "native bytes kept"),
])
def test_a_call_that_keeps_one_thing_each_time_fails_the_check(keeper, message):
    keep = keeper()
    try:
        with pytest.raises(AssertionError, match=message):
            assert_nothing_kept(keep)
    finally:
        keep.release()
