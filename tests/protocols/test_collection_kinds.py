"""What sets the collection kinds apart: arrays keep their length (every deletion refused, no
in-place forms), collections and read-only collection bases have no item access and read their own
items by enumeration (which must yield exactly their count), and the cast built-ins, comparison
and type shapes of the six collection wrappers."""
import pytest

import brevon.speculo as speculo

from managed_collections import (ARRAY, ARRAY_LIST, COLLECTION_BASE, INT32_LIST, OBJECT_LIST,
                                 READ_ONLY_COLLECTION_BASE, array, cast, contents, icol, ilist,
                                 managed_object, ro_col_base)
from managed_lists import handles_at_baseline, interop  # noqa: F401
from list_cases import ITEMS, NUMBERS, SAME_AS_LIST, run

pytestmark = pytest.mark.usefixtures("handles_at_baseline")

PROXY = "Proxy error({}): {}"
FIXED_SIZE = PROXY.format("System.NotSupportedException", "Collection was of a fixed size.")
MODIFIED = PROXY.format("System.InvalidOperationException",
                        "Collection was modified; enumeration operation may not execute.")


# ---- arrays -------------------------------------------------------------------------------------

# The list operations that keep the length, which an array shares with Python's list.
ARRAY_SAME_AS_LIST = [row for row in SAME_AS_LIST if row[0].split()[0] in {
    "len", "item", "slice", "reversed", "iterate", "in", "not", "None", "count", "index", "copy",
    "concat", "repeat", "set", "assign", "reverse", "sort"}]


@pytest.mark.parametrize("items, operation", [pytest.param(items, operation, id=name)
                                              for name, items, operation in ARRAY_SAME_AS_LIST])
def test_an_array_does_what_a_python_list_does_without_changing_length(items, operation):
    expected = list(items)
    expected_outcome = run(operation, expected)
    managed = array(items)
    assert run(operation, managed) == expected_outcome
    assert contents(managed) == expected


@pytest.mark.parametrize("deletion", [
    lambda a: a.__delitem__(0),
    lambda a: a.__delitem__(-1),
    lambda a: a.__delitem__(slice(0, 2)),
    lambda a: a.__delitem__(slice(3, 1)),  # empty
    lambda a: a.__delitem__(slice(None, None, -2)),
], ids=["index", "negative index", "slice", "empty slice", "step -2"])
def test_an_array_refuses_every_deletion(deletion):
    managed = array(ITEMS)
    with pytest.raises(ValueError, match="^elements removing not supported$"):
        deletion(managed)
    assert contents(managed) == ITEMS


@pytest.mark.parametrize("deletion, error, text", [
    (lambda a: a.__delitem__("k"), TypeError, "list indices must be integers or slices, not str"),
    (lambda a: a.__delitem__(slice(None, None, 0)), ValueError, "slice step cannot be zero"),
])
def test_an_array_examines_the_key_before_refusing_a_deletion(deletion, error, text):
    with pytest.raises(error, match=f"^{text}$"):
        deletion(array(ITEMS))


def test_an_array_has_no_list_methods_and_rebinds_in_place_forms():
    managed = array([1, 2])
    for name in ("append", "insert", "extend", "remove", "pop", "clear"):
        assert not hasattr(managed, name)
    name = managed
    name += [3]
    assert name == [1, 2, 3] and type(name) is list
    name = managed
    name *= 2
    assert name == [1, 2, 1, 2] and type(name) is list
    assert contents(managed) == [1, 2]


def test_an_array_converts_the_value_before_looking_at_the_index():
    with pytest.raises(TypeError, match="^unknown variant type$"):
        array([1])[5] = object()
    with pytest.raises(IndexError, match="^list index out of range$"):
        array([1])[5] = 2


def test_the_list_protocol_of_an_array_cast_to_a_list_refuses_changes_of_length():
    managed = managed_object(ARRAY, [1, 2])
    as_list = cast(interop._IListWrapper, managed)
    as_list[0] = "x"
    with pytest.raises(RuntimeError) as raised:
        as_list.append(3)
    assert str(raised.value) == FIXED_SIZE
    assert contents(cast(interop._ArrayWrapper, managed)) == ["x", 2]


# ---- collections --------------------------------------------------------------------------------

COLLECTION_MAKERS = {"icol": icol, "ro_col_base": ro_col_base}

# (name, the operation on a collection, the same on a Python list)
COLLECTION_OPERATIONS = [
    ("len", len, len),
    ("length", lambda c: c.length, len),
    ("in", lambda c: "b" in c, lambda p: "b" in p),
    ("contains", lambda c: c.contains(None), lambda p: None in p),
    ("count", lambda c: c.count(7), lambda p: p.count(7)),
    ("copy", lambda c: c.copy(), lambda p: p.copy()),
    ("concat", lambda c: c + (1,), lambda p: p + [1]),
    ("concat iterator", lambda c: c + iter("xy"), lambda p: p + ["x", "y"]),
    ("repeat", lambda c: c * 3, lambda p: p * 3),
    ("repeat zero", lambda c: c * 0, lambda p: p * 0),
    ("iterate", list, list),
]


@pytest.mark.parametrize("make", COLLECTION_MAKERS.values(), ids=COLLECTION_MAKERS.keys())
@pytest.mark.parametrize("operation, python", [
    pytest.param(operation, python, id=name) for name, operation, python in COLLECTION_OPERATIONS])
def test_a_collection_reads_as_a_python_sequence_would(make, operation, python):
    assert run(operation, make(ITEMS)) == run(python, list(ITEMS))


@pytest.mark.parametrize("make", COLLECTION_MAKERS.values(), ids=COLLECTION_MAKERS.keys())
def test_a_collection_has_no_item_access(make):
    collection = make(ITEMS)
    with pytest.raises(TypeError, match="is not subscriptable"):
        collection[0]
    for name in ("append", "index", "sort", "reverse"):
        assert not hasattr(collection, name)


@pytest.mark.parametrize("make", COLLECTION_MAKERS.values(), ids=COLLECTION_MAKERS.keys())
@pytest.mark.parametrize("skew", [1, -1], ids=["counts more", "counts fewer"])
@pytest.mark.parametrize("operation", [lambda c: c + [], lambda c: c * 2, lambda c: c.copy()],
                         ids=["concat", "repeat", "copy"])
def test_an_enumeration_that_disagrees_with_the_count_fails(make, skew, operation):
    collection = make([1, 2, 3], count_skew=skew)
    with pytest.raises(ValueError, match="^argument must be iterable or sequence$"):
        operation(collection)


@pytest.mark.parametrize("make", COLLECTION_MAKERS.values(), ids=COLLECTION_MAKERS.keys())
def test_a_repetition_by_zero_reads_no_item(make):
    assert make([1, 2, 3], count_skew=1) * 0 == []


def test_a_negative_count_without_an_error_is_a_system_error():
    collection = icol([], count_skew=-1)
    with pytest.raises(SystemError, match="SqLength answered -1 and raised no exception"):
        len(collection)
    with pytest.raises(SystemError):
        collection.copy()


# ---- enumerators --------------------------------------------------------------------------------

@pytest.mark.parametrize("change", [
    lambda x: x.append(1), lambda x: x.__setitem__(0, 9), lambda x: x.sort(),
    lambda x: x.__delitem__(slice(None)), lambda x: x.__imul__(2),
], ids=["append", "set item", "sort", "delete", "in-place repeat"])
def test_an_enumerator_fails_once_its_collection_changed(change):
    managed = ilist(NUMBERS)
    enumerator = iter(managed)
    assert next(enumerator) == NUMBERS[0]
    change(managed)
    with pytest.raises(RuntimeError) as raised:
        next(enumerator)
    assert str(raised.value) == MODIFIED
    assert list(managed)[:1] == list(managed[:1])  # a fresh enumerator walks the new items


# ---- identity: casts, comparison, type shapes ---------------------------------------------------

# (wrapper type, the managed kinds it takes, its managed type)
IDENTITIES = [
    (interop._IColWrapper, {INT32_LIST, OBJECT_LIST, ARRAY, ARRAY_LIST, COLLECTION_BASE,
                            READ_ONLY_COLLECTION_BASE}, "System.Collections.ICollection"),
    (interop._IListWrapper, {INT32_LIST, OBJECT_LIST, ARRAY, ARRAY_LIST, COLLECTION_BASE},
     "System.Collections.IList"),
    (interop._ArrayWrapper, {ARRAY}, "System.Array"),
    (interop._ArrListWrapper, {ARRAY_LIST}, "System.Collections.ArrayList"),
    (interop._ColBaseWrapper, {COLLECTION_BASE}, "System.Collections.CollectionBase"),
    (interop._RoColBaseWrapper, {READ_ONLY_COLLECTION_BASE},
     "System.Collections.ReadOnlyCollectionBase"),
]
ALL_KINDS = range(6)
CLASS_KINDS = {interop._ArrayWrapper, interop._ArrListWrapper, interop._ColBaseWrapper,
               interop._RoColBaseWrapper}


@pytest.mark.parametrize("wrapper, kinds, type_name", IDENTITIES,
                         ids=[row[0].__name__ for row in IDENTITIES])
def test_casts_and_assignability_follow_the_managed_kinds(wrapper, kinds, type_name):
    assert str(wrapper._type_of()) == type_name
    for kind in ALL_KINDS:
        obj = managed_object(kind, [1])
        for cast_name in ("_cast_to", "_cast_as"):
            result = getattr(wrapper, cast_name)(obj)
            assert result.success == (kind in kinds)
            assert type(result.item) is (wrapper if kind in kinds else type(None))
        assert wrapper._is_assignable(obj) is (kind in kinds)
    assert wrapper._cast_to(None).success and wrapper._cast_to(None).item is None
    assert not wrapper._cast_to([1]).success
    assert wrapper._is_assignable([1]) is False


# The class kinds answer btp_IsAssignable with a 32-bit integer. The stand-in answers "assignable"
# with 0x100, whose low byte is clear: only a caller that reads all 32 bits sees True.
@pytest.mark.parametrize("wrapper, kind", [
    (interop._ArrayWrapper, ARRAY), (interop._ArrListWrapper, ARRAY_LIST),
    (interop._ColBaseWrapper, COLLECTION_BASE),
    (interop._RoColBaseWrapper, READ_ONLY_COLLECTION_BASE),
], ids=lambda value: getattr(value, "__name__", str(value)))
def test_the_class_kinds_read_the_whole_32_bit_assignability_answer(wrapper, kind):
    obj = managed_object(kind, [1])
    assert wrapper._is_assignable(obj) is True
    assert wrapper._is_assignable(managed_object(OBJECT_LIST, [1])) is False


@pytest.mark.parametrize("wrapper, kinds, type_name", IDENTITIES,
                         ids=[row[0].__name__ for row in IDENTITIES])
def test_reinterpretation_is_for_the_class_kinds(wrapper, kinds, type_name):
    obj = managed_object(min(kinds), [1])
    if wrapper not in CLASS_KINDS:
        with pytest.raises(TypeError, match=f"^cannot convert from  'int' to '{wrapper.__module__}"
                                            f".{wrapper.__name__}'$"):
            wrapper._reinterpret_obj(1)
        return
    assert type(wrapper._reinterpret_obj(obj)) is wrapper
    with pytest.raises(TypeError, match="^_reinterpret_obj\\(\\) expects a .Net Object argument, "
                                        "got a int object$"):
        wrapper._reinterpret_obj(1)
    other = managed_object(READ_ONLY_COLLECTION_BASE if kinds != {READ_ONLY_COLLECTION_BASE}
                           else OBJECT_LIST)
    with pytest.raises(RuntimeError, match="InvalidCastException"):
        wrapper._reinterpret_obj(other)


@pytest.mark.parametrize("wrapper, kinds, type_name", IDENTITIES,
                         ids=[row[0].__name__ for row in IDENTITIES])
def test_comparison_and_shape(wrapper, kinds, type_name):
    obj = managed_object(min(kinds), [1, 2])
    first, second = cast(wrapper, obj), cast(wrapper, obj)
    assert first == second and not first != second and hash(first) == hash(second)
    assert first != cast(wrapper, managed_object(min(kinds), [1, 2]))
    assert first != [1, 2] and not first == [1, 2]
    with pytest.raises(TypeError):
        first < second
    assert first._cast_from(obj).success is False
    assert str(first.get_type()) == str(obj.get_type())
    with pytest.raises(TypeError, match="^type has no available constructor$"):
        wrapper()
    with pytest.raises(TypeError):
        type("Sub", (wrapper,), {})
    with pytest.raises(AttributeError):
        first.length = 3
    assert first.length == len(first) == 2


def test_the_interop_types_build_on_their_protocols():
    iterable, icol_type, ilist_type = (interop._IterableWrapper, interop._IColWrapper,
                                       interop._IListWrapper)
    expected = {
        interop._IColWrapper: (iterable,),
        interop._IListWrapper: (iterable, icol_type),
        interop._RoColBaseWrapper: (iterable, icol_type),
        interop._ColBaseWrapper: (iterable, icol_type, ilist_type),
        interop._ArrayWrapper: (iterable, icol_type, ilist_type),
        interop._ArrListWrapper: (iterable, icol_type, ilist_type),
    }
    for wrapper, interfaces in expected.items():
        own = vars(wrapper)
        assert own["_brevon_clr_host"] is None and own["_brevon_clr_castable_obj"] is None
        assert set(own["_additional_interfaces"]) == set(interfaces), wrapper
        assert set(own["_implicit_interfaces"]) == set(interfaces), wrapper


COMMON_METHODS = ["get_type", "_type_of", "_cast_to", "_cast_from", "_is_assignable",
                  "_reinterpret_obj", "_cast_as"]


def method_table(wrapper):
    """The names of the type's method table, in order."""
    return [name for name, member in vars(wrapper).items()
            if type(member).__name__ in ("method_descriptor", "staticmethod")]


@pytest.mark.parametrize("wrapper, own", [
    (interop._ArrListWrapper, ["extend", "append", "insert", "remove", "pop", "clear", "index",
                               "count", "sort", "reverse", "copy", "contains"]),
    (interop._ColBaseWrapper, ["append", "insert", "extend", "remove", "pop", "clear", "index",
                               "count", "contains", "sort", "reverse", "copy"]),
], ids=lambda value: getattr(value, "__name__", ""))
def test_the_list_methods_of_the_array_list_and_collection_base_in_table_order(wrapper, own):
    # The two share their list operations; only the order of their tables differs.
    assert method_table(wrapper) == own + COMMON_METHODS


def test_lists_of_different_protocols_fall_back_to_identity():
    obj = managed_object(ARRAY, [1])
    as_array, as_list = cast(interop._ArrayWrapper, obj), cast(interop._IListWrapper, obj)
    assert as_array != as_list and as_array == as_array
    assert isinstance(as_array.get_type(), speculo.Type)
