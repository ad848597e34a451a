"""The generated generic instantiations of _brevon_forms (tests/codegen/forms/forms.api) end to end:
the module's converters lend Python lists and sequences to the stand-in, which reads every item
back through the module's per-element callback table (found by position) and answers a new
managed array, wrapped in the generated _ArrayWrapper_<E> and read item by item."""
import gc
import sys
import uuid

import pytest

import _brevon_forms as forms
from conftest import standin_runtime

Node = forms.Node
GENERIC = forms._tamblo._generic

FULL = ["A4A29720", "1BA766B5", "3AC634AC", "CBE911FC", "8A028265", "59F49626", "F44BC945",
        "FCB07591", "F25B175D", "29B75A02"]


def test_the_submodule_has_the_array_and_iter_types_of_the_full_instantiations():
    names = {name for name in vars(GENERIC) if "Wrapper_" in name}
    assert names == {f"_{kind}Wrapper_{e}" for kind in ("Array", "Iter") for e in FULL} | {
        "_IColWrapper_F44BC945"}
    for e in FULL:
        assert issubclass(getattr(GENERIC, f"_ArrayWrapper_{e}"), forms._tamblo._interop._ArrayWrapper)


GUID = uuid.UUID("12345678-1234-5678-1234-567812345678")
ECHOES = [  # (id, member, argument, items read back)
    ("int32 list", Node.echo_int32, [1, -2, 2**31 - 1], [1, -2, 2**31 - 1]),
    ("int32 tuple", Node.echo_int32, (4, 5), [4, 5]),
    ("int32 range", Node.echo_int32, range(3), [0, 1, 2]),
    ("int32 empty", Node.echo_int32, [], []),
    ("double", Node.echo_double, [1.5, 2], [1.5, 2.0]),
    ("bool", Node.echo_boolean, (True, False), [True, False]),
    ("str", Node.echo_string, ["a", None, "\u00e9\U0001f600"], ["a", None, "\u00e9\U0001f600"]),
    ("str of a str", Node.echo_string, "ab", ["a", "b"]),
    ("bytes", Node.echo_bytes, [b"ab", bytearray(b"c"), memoryview(b"d"), None],
     [b"ab", b"c", b"d", None]),
    ("guid", Node.echo_guid, (GUID, uuid.UUID(int=0)), [GUID, uuid.UUID(int=0)]),
]


@pytest.mark.parametrize("member, argument, expected", [e[1:] for e in ECHOES],
                         ids=[e[0] for e in ECHOES])
def test_items_cross_to_the_stand_in_and_back(member, argument, expected):
    result = member(argument)
    assert list(result) == expected
    assert list(iter(result)) == expected
    # A wrapped managed array is passed as itself.
    assert list(member(result)) == expected


def test_class_elements_keep_their_objects():
    node = Node()
    result = Node.echo_node([node, None])
    assert type(result).__name__ == "_ArrayWrapper_F44BC945"
    first, second = result
    assert type(first) is Node and second is None
    assert first == node


def test_arrays_of_arrays_read_each_row_through_the_inner_elements_callbacks():
    rows = Node.echo_rows([[1.0, 2.5], (3,), None, Node.echo_rows([[4.0]])[0]])
    assert type(rows).__name__ == "_ArrayWrapper_F25B175D"
    assert [None if row is None else list(row) for row in rows] == [[1.0, 2.5], [3.0], None, [4.0]]
    assert type(rows[0]).__name__ == "_ArrayWrapper_FCB07591"


def test_none_is_a_null_array():
    assert Node.echo_int32(None) is None


REFUSED_ITEMS = [  # (id, member, argument, error, text)
    ("int32 str", Node.echo_int32, [1, "x"], TypeError, "can't build 'Int32' from 'str'"),
    ("int32 overflow", Node.echo_int32, (1, 2**40), OverflowError, "too big to convert to 'Int32'"),
    ("int16 overflow", Node.count_int16, [70000], OverflowError, "too big to convert to 'Int16'"),
    ("bool from int", Node.echo_boolean, [1], TypeError, "can't build bool from 'int'"),
    ("str from int", Node.echo_string, ["a", 3], TypeError, "can't build String from 'int'"),
    ("guid from str", Node.echo_guid, ["x"], TypeError, "str"),
    ("node from int", Node.echo_node, [5], TypeError, "can't build Node value from 'int'"),
    ("row item", Node.echo_rows, [[1.0, "x"]], TypeError, "can't build 'Single' from 'str'"),
    ("row itself", Node.echo_rows, [5], TypeError, "can't build Array value from 'int'"),
]


@pytest.mark.parametrize("member, argument, error, text", [r[1:] for r in REFUSED_ITEMS],
                         ids=[r[0] for r in REFUSED_ITEMS])
def test_an_item_that_does_not_convert_raises_its_converters_error(member, argument, error, text):
    with pytest.raises(error, match=text.replace("(", r"\(").replace(")", r"\)")):
        member(argument)


@pytest.mark.parametrize("argument", [{1: 2}, {1}, 5, (x for x in [1])],
                         ids=["dict", "set", "int", "generator"])
def test_arguments_that_are_no_sequence_are_refused_by_the_converter(argument):
    with pytest.raises(TypeError, match="can't build Array value from"):
        Node.echo_int32(argument)


def test_argument_only_arrays_are_read_but_have_no_python_type():
    assert Node.count_int16([1, 2, 3]) == 3
    # forms.api lends Int16 a list table only.
    with pytest.raises(RuntimeError, match="no sequence callbacks for the element A2718E40"):
        Node.count_int16(range(4))
    assert Node.count_objects([1, "a", None, Node()]) == 4
    assert not hasattr(GENERIC, "_ArrayWrapper_A2718E40")
    assert not hasattr(GENERIC, "_ArrayWrapper_F372CE9B")


def test_echoes_keep_no_handle_and_no_reference():
    runtime = standin_runtime()
    node, data = Node(), b"payload"
    # A first round creates what lives for the process (hosts, types, cached type keys).
    Node.echo_node([node]), Node.echo_bytes((data,)), Node.echo_rows([[1.0]])
    gc.collect()
    handles, node_refs, data_refs = runtime.standin_live_handles(), sys.getrefcount(node), \
        sys.getrefcount(data)
    for _ in range(3):
        Node.echo_node([node, node]), Node.echo_bytes((data, data)), Node.echo_rows([[1.0], (2.0,)])
        with pytest.raises(TypeError):
            Node.echo_rows([[1.0], [None, "x"]])
    gc.collect()
    assert runtime.standin_live_handles() == handles
    assert (sys.getrefcount(node), sys.getrefcount(data)) == (node_refs, data_refs)
