"""The generated collection kind (ICol) of _brevon_forms over managed List<Node>s: a collection
without item access whose own items come from its enumeration, each operation against a Python list
of the same nodes."""
import gc

import pytest

import _brevon_forms as forms
from conftest import standin_runtime

Node = forms.Node
GENERIC = forms._tamblo._generic
COLLECTION = GENERIC._IColWrapper_F44BC945
A, B, C = Node(), Node(), Node()


def collection(items):
    """A managed List<Node> of the items as the collection type."""
    result = COLLECTION._cast_to(Node.new_node_list(list(items)))
    assert result.success
    return result.item


def nodes():
    yield from (C, None)


# (name, operation on a list-like x). Results and the items left must agree with a Python list's.
SAME_AS_LIST = [
    ("len", lambda x: len(x)),
    ("truth", lambda x: bool(x)),
    ("iterate", lambda x: list(x)),
    ("in", lambda x: B in x),
    ("not in", lambda x: C in x),
    ("None in", lambda x: None in x),
    ("count", lambda x: x.count(A)),
    ("copy", lambda x: x.copy()),
    ("concat list", lambda x: x + [1, "z"]),
    ("repeat", lambda x: x * 2),
    ("repeat reflected", lambda x: 3 * x),
    ("repeat zero", lambda x: x * 0),
    ("repeat negative", lambda x: x * -2),
    ("append", lambda x: x.append(C)),
    ("append None", lambda x: x.append(None)),
    ("remove", lambda x: x.remove(A)),
    ("clear", lambda x: x.clear()),
    ("extend list", lambda x: x.extend([C, None])),
    ("extend generator", lambda x: x.extend(nodes())),
    ("extend itself", lambda x: x.extend(x)),
    ("in-place concat", lambda x: x.__iadd__((C,))),
    ("in-place repeat", lambda x: x.__imul__(2)),
    ("in-place repeat zero", lambda x: x.__imul__(0)),
]


def run(operation, target):
    try:
        result = operation(target)
    except Exception as error:  # noqa: BLE001 - the error is the outcome compared
        return None, (type(error), str(error))
    return ("self" if result is target else result), None


@pytest.mark.parametrize("name, operation", SAME_AS_LIST, ids=[c[0] for c in SAME_AS_LIST])
def test_a_collection_does_what_a_python_list_does(name, operation):
    expected = [A, B, A]
    expected_outcome = run(operation, expected)
    col = collection([A, B, A])
    assert run(operation, col) == expected_outcome
    assert list(col) == expected
    assert col.length == len(expected)


# (name, operation, the collection's error). A collection has no item access, and takes nodes only.
ERRORS = [
    ("item", lambda x: x[0], TypeError,
     "'_brevon_forms._tamblo._generic._IColWrapper_F44BC945' object is not subscriptable"),
    ("remove absent", lambda x: x.remove(C), ValueError, "list.remove(x): x not in list"),
    ("append int", lambda x: x.append(5), TypeError, "can't build Node value from 'int'"),
    ("in int", lambda x: 5 in x, TypeError, "can't build Node value from 'int'"),
    ("extend int", lambda x: x.extend(5), ValueError, "argument must be iterable or sequence"),
    ("concat int", lambda x: x + 5, ValueError, "argument must be iterable or sequence"),
    ("length assigned", lambda x: setattr(x, "length", 1), AttributeError, None),
]


@pytest.mark.parametrize("name, operation, error, text", ERRORS, ids=[c[0] for c in ERRORS])
def test_errors_leave_the_collection_unchanged(name, operation, error, text):
    col = collection([A, B])
    with pytest.raises(error) as raised:
        operation(col)
    if text is not None:
        assert str(raised.value) == text
    assert list(col) == [A, B]


def test_the_type_and_its_built_ins():
    assert [k for k in vars(COLLECTION) if not k.startswith("__") and not k.startswith("_brevon")
            and k not in ("_additional_interfaces", "_implicit_interfaces")] == [
        "_type_of", "_cast_to", "_cast_from", "_reinterpret_obj", "_cast_as", "_is_assignable",
        "get_type", "append", "remove", "clear", "extend", "contains", "count", "copy", "length"]
    assert {t.__name__ for t in COLLECTION._implicit_interfaces} == {"_IterableWrapper"}
    col = collection([A])
    assert type(iter(col)) is GENERIC._IterWrapper_F44BC945
    assert (col._cast_from(col).success, col._cast_from(None).item) == (False, None)
    with pytest.raises(TypeError, match="cannot convert from  'int' to "
                                        "'_brevon_forms._tamblo._generic._IColWrapper_F44BC945'"):
        COLLECTION._reinterpret_obj(5)
    assert not COLLECTION._is_assignable(None) and not COLLECTION._is_assignable(5)
    refused = COLLECTION._cast_as(None)
    assert (refused.success, refused.item) == (False, None)
    with pytest.raises(TypeError, match="type has no available constructor"):
        COLLECTION()


def test_no_handle_leaks():
    gc.collect()
    before = standin_runtime().standin_live_handles()
    for _ in range(20):
        col = collection([A, B])
        col.extend(col)
        col * 2, col + [C], list(col)
        del col
    gc.collect()
    assert standin_runtime().standin_live_handles() == before
