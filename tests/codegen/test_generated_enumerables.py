"""Enumerable parameters of _brevon_forms (IEnumerable<T>, tests/codegen/forms/forms.api) end to
end: the module's enumerable converter takes None, a wrapped managed enumerable of the element
(asked through the element's Iterable host) or any Python iterable, which the stand-in reads item by
item through the module's get-iterator callback and the element's iterator callbacks
(forms/standin/enumerable_entries.cpp)."""
import gc
import json
import sys
from pathlib import Path

import pytest

import _brevon_forms as forms
from conftest import standin_runtime

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "protocols"))
from managed_lists import ManagedList  # noqa: E402  (a managed List<Int32> as brevon.speculo.Object)

Node = forms.Node
GENERIC = "_brevon_forms._tamblo._generic"


class Iterable:
    """A user iterable: only __iter__."""

    def __init__(self, items):
        self.items = items

    def __iter__(self):
        return iter(self.items)


class Indexed:
    """A user sequence without __iter__ or __len__: iterated through __getitem__."""

    def __getitem__(self, index):
        if index >= 3:
            raise IndexError(index)
        return index * 10


ACCEPTED = [  # (id, member, argument, items read, whether their order is the argument's)
    ("list", Node.collect_int32, [1, -2, 2**31 - 1], [1, -2, 2**31 - 1], True),
    ("list subclass", Node.collect_int32, type("L", (list,), {})([4]), [4], True),
    ("empty", Node.collect_int32, [], [], True),
    ("tuple", Node.collect_int32, (4, 5), [4, 5], True),
    ("range", Node.collect_int32, range(3), [0, 1, 2], True),
    ("generator", Node.collect_int32, (x * x for x in range(4)), [0, 1, 4, 9], True),
    ("iterator", Node.collect_int32, iter([7, 8]), [7, 8], True),
    ("dict", Node.collect_int32, {1: "a", 2: "b"}, [1, 2], True),
    ("dict keys", Node.collect_int32, {3: None}.keys(), [3], True),
    ("dict values", Node.collect_int32, {None: 6}.values(), [6], True),
    ("set", Node.collect_int32, {3, 1, 2}, [1, 2, 3], False),
    ("frozenset", Node.collect_int32, frozenset({9}), [9], True),
    ("user iterable", Node.collect_int32, Iterable([5, 6]), [5, 6], True),
    ("user sequence", Node.collect_int32, Indexed(), [0, 10, 20], True),
    ("str items", Node.collect_string, ["a", None, "\u00e9\U0001f600"], ["a", None, "\u00e9\U0001f600"],
     True),
    ("str itself", Node.collect_string, "ab", ["a", "b"], True),
    ("str generator", Node.collect_string, (str(x) for x in range(2)), ["0", "1"], True),
    ("Int32 sum", Node.sum_int32, (x for x in (2**31 - 1, 2**31 - 1)), 2**32 - 2, True),
    ("Int16 sum", Node.sum_int16, (1, -2, 32767), 32766, True),
    ("Int16 sum of a set", Node.sum_int16, {1, 2}, 3, True),
]


@pytest.mark.parametrize("member, argument, expected, ordered", [a[1:] for a in ACCEPTED],
                         ids=[a[0] for a in ACCEPTED])
def test_python_iterables_are_read_through_the_iterator_callbacks(member, argument, expected,
                                                                  ordered):
    result = member(argument)
    if isinstance(expected, int):
        assert result == expected
    elif ordered:
        assert list(result) == expected
    else:
        assert sorted(result) == expected


def test_class_items_keep_their_objects():
    node = Node()
    result = Node.collect_node(n for n in (node, None))
    assert type(result).__name__ == "_ArrayWrapper_F44BC945"
    assert list(result) == [node, None]
    assert type(result[0]) is Node


def test_none_is_a_null_enumerable():
    assert Node.collect_int32(None) is None
    assert Node.sum_int16(None) == 0


WRAPPED = [  # (id, member, a function making the wrapped managed enumerable, items read)
    ("Int32 array", Node.collect_int32, lambda: Node.echo_int32([7, 8]), [7, 8]),
    ("String array", Node.collect_string, lambda: Node.echo_string(["a", None]), ["a", None]),
    ("Node array", Node.collect_node, lambda: Node.echo_node([None]), [None]),
    # Not a Python iterable at all: only the managed side knows it as an enumerable of Int32.
    ("managed List<Int32>", Node.collect_int32, lambda: ManagedList(3).obj, [0, 1, 2]),
]


@pytest.mark.parametrize("member, make, expected", [w[1:] for w in WRAPPED],
                         ids=[w[0] for w in WRAPPED])
def test_wrapped_managed_enumerables_of_the_element_pass_as_themselves(member, make, expected):
    assert list(member(make())) == expected


REFUSED = [  # (id, member, a function making the argument, its type's name)
    ("int", Node.collect_int32, lambda: 5, "int"),
    ("object", Node.collect_int32, object, "object"),
    # Wrapped managed objects are never lent as Python iterables, even when they are ones.
    ("array of another element", Node.collect_int32, lambda: Node.echo_double([1.0]),
     f"{GENERIC}._ArrayWrapper_1BA766B5"),
    ("array of Int32 for String", Node.collect_string, lambda: Node.echo_int32([1]),
     f"{GENERIC}._ArrayWrapper_A4A29720"),
    ("class wrapper", Node.collect_int32, Node, "_brevon_forms.Node"),
    ("struct wrapper", Node.collect_int32, lambda: forms.Vec(1.0, 2.0), "_brevon_forms.Vec"),
    ("List<Int32> for String", Node.collect_string, lambda: ManagedList(2).obj, "brevon.speculo.Object"),
    ("class wrapper, taken only", Node.sum_int16, Node, "_brevon_forms.Node"),
    ("List<Int32> for Int16", Node.sum_int16, lambda: ManagedList(2).obj, "brevon.speculo.Object"),
]


@pytest.mark.parametrize("member, make, name", [r[1:] for r in REFUSED], ids=[r[0] for r in REFUSED])
def test_what_is_no_enumerable_of_the_element_is_refused_by_the_converter(member, make, name):
    with pytest.raises(TypeError) as caught:
        member(make())
    assert str(caught.value) == f"can't build IEnumerable value from '{name}'"


def raising_generator():
    yield 1
    raise ValueError("midway")


class RaisingIterable:
    def __iter__(self):
        raise LookupError("no iteration today")


class BadIterable:
    def __iter__(self):
        return 5


FAILED_READS = [  # (id, member, argument, error, text)
    ("generator raising midway", Node.collect_int32, raising_generator(), ValueError, "midway"),
    ("__iter__ raising", Node.collect_int32, RaisingIterable(), LookupError, "no iteration today"),
    ("__iter__ giving no iterator", Node.collect_int32, BadIterable(), TypeError,
     "iter() returned non-iterator of type 'int'"),
    ("str item for Int32", Node.collect_int32, iter([1, "x"]), TypeError,
     "can't build 'Int32' from 'str'"),
    ("Int32 overflow", Node.collect_int32, (x for x in (1, 2**40)), OverflowError,
     "too big to convert to 'Int32'"),
    ("Int16 overflow", Node.sum_int16, [70000], OverflowError, "too big to convert to 'Int16'"),
    ("int item for String", Node.collect_string, ("a", 3), TypeError,
     "can't build String from 'int'"),
    ("int item for Node", Node.collect_node, [5], TypeError, "can't build Node value from 'int'"),
]


@pytest.mark.parametrize("member, argument, error, text", [f[1:] for f in FAILED_READS],
                         ids=[f[0] for f in FAILED_READS])
def test_a_failed_read_raises_the_iterations_or_the_converters_error(member, argument, error, text):
    with pytest.raises(error) as caught:
        member(argument)
    assert text in str(caught.value)


def test_reads_keep_no_handle_and_no_reference():
    runtime = standin_runtime()
    node, big, text = Node(), 10**30 // 10**21, "".join(["shared", " text"])
    managed = Node.echo_int32([1, 2])
    # A first round creates what lives for the process (hosts, types, cached type keys).
    Node.collect_node([node]), Node.collect_int32(managed), Node.collect_string([text])
    gc.collect()
    handles = runtime.standin_live_handles()
    refs = [sys.getrefcount(x) for x in (node, big, text, managed)]
    iterator = iter([big, big])
    for _ in range(3):
        Node.collect_node(n for n in (node, node)), Node.collect_int32(managed)
        Node.collect_int32(x for x in (big, big)), Node.collect_string((text, text))
        with pytest.raises(TypeError):
            Node.collect_node([node, 5])
        with pytest.raises(ValueError):
            Node.collect_int32(raising_generator())
        with pytest.raises(TypeError):
            Node.collect_int32(Node.echo_double([1.0]))
    iterator_refs = sys.getrefcount(iterator)
    assert list(Node.collect_int32(iterator)) == [big, big]
    gc.collect()
    assert runtime.standin_live_handles() == handles
    assert [sys.getrefcount(x) for x in (node, big, text, managed)] == refs
    assert sys.getrefcount(iterator) == iterator_refs


# Run in a child with a stand-in control: each use's outcome ("ok" and the result, or the error's
# type, text and cause text).
USES = """
import json
import _brevon_forms as forms
Node = forms.Node

def outcome(call):
    try:
        result = call()
    except Exception as error:
        cause = error.__cause__
        return [type(error).__name__, str(error), None if cause is None else str(cause)]
    return ["ok", result if isinstance(result, int) else list(result)]

print(json.dumps({
    "list": outcome(lambda: Node.sum_int32([1, 2])),
    "wrapper": outcome(lambda: Node.sum_int32(Node())),
    "struct": outcome(lambda: Node.sum_int32(forms.Vec(1.0, 2.0))),
    "array result": outcome(lambda: Node.echo_int32([1])),
    "Int16 list": outcome(lambda: Node.sum_int16([1, 2])),
    "Int16 wrapper": outcome(lambda: Node.sum_int16(Node())),
}))
"""

ASSEMBLY = "WrpInterop.Brevon.Forms"
INT32, INT16 = "SiApiEnumerable_A4A29720", "SiApiEnumerable_A2718E40"
REFUSE_NODE = ["TypeError", "can't build IEnumerable value from '_brevon_forms.Node'", None]
REFUSE_VEC = ["TypeError", "can't build IEnumerable value from '_brevon_forms.Vec'", None]
FINE = {"list": ["ok", 3], "wrapper": REFUSE_NODE, "struct": REFUSE_VEC,
        "array result": ["ok", [1]], "Int16 list": ["ok", 3], "Int16 wrapper": REFUSE_NODE}


def binding_message(adapter, method):
    return (f"While initializing the host for the 'Brevon.Tamblo.Generic.{adapter} "
            f"(Assembly={ASSEMBLY})' type, an error occurred - Method '{method}' not found (error=")


def control(adapter, method):
    return f"{ASSEMBLY}|Brevon.Tamblo.Generic.{adapter}::{method}"


def run_uses(run_python, **env):
    run = run_python(USES, **env)
    assert run.returncode == 0, run.stderr
    return json.loads(run.stdout)


@pytest.mark.parametrize("adapter, method, failing", [
    (INT32, "btp_IsAssignable", ("wrapper", "struct")),
    (INT16, "btp_IsAssignable", ("Int16 wrapper",)),
])
def test_a_missing_assignability_entry_refuses_wrappers_with_the_binding_message(
        run_python, adapter, method, failing):
    report = run_uses(run_python, BREVON_STANDIN_UNBOUND=control(adapter, method))
    message = binding_message(adapter, method)
    for use in failing:
        error, text, cause = report.pop(use)
        assert (error, cause) == ("TypeError", None) and text.startswith(message), use
    if adapter == INT32:
        # The element's Array type builds on the same host, so its results cannot be wrapped.
        error, text, cause = report.pop("array result")
        assert (error, text) == ("TypeError", "one or more refereced type is not initialized")
        assert cause.startswith(message)
    # Python iterables never reach the host.
    assert report == {use: FINE[use] for use in report}


def test_an_element_only_taken_does_not_bind_get_enumerator(run_python):
    report = run_uses(run_python, BREVON_STANDIN_UNBOUND=control(INT16, "GetEnumerator"))
    assert report == FINE


def test_a_refusal_replaces_the_error_of_the_managed_assignability_test(run_python):
    report = run_uses(run_python, BREVON_STANDIN_THROW=control(INT32, "btp_IsAssignable"))
    assert report == FINE
