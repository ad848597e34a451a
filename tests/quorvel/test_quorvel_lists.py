"""The 3D module's list kinds (IList, List; the ICol kind is the collection half they share)
against Python's list: the List of Object runs the table of list cases that the interop list
wrappers pass (list_cases.py), the typed lists the Array kind's cases (array_cases.py) and the
growing cases below, each against a Python list of the same values. Then what only these kinds do:
their enumerations fail once the list changed, a repetition by 0 still reads every item, and the
module's callback table lends Python lists, sequences and iterables to the managed side."""
import gc
import pathlib
import re

import pytest

import brevon.quorvel as quorvel

import case_paths  # noqa: F401  (before the shared tables)
from array_cases import FAILED_COMPARE, READ_ERRORS, READS, WRITE_ERRORS, WRITES, Seq, plain
from list_cases import DIFFERENT_FROM_LIST, SAME_AS_LIST, SAME_ERROR_AS_LIST, run
import list_forms
from list_forms import FORMS, Int32IList, StringList
from managed_3d_lists import (LIST, SEQUENCE, ManagedList, generic, read_items,
                              read_iterable)
from managed_lists import handles_at_baseline  # noqa: F401
from conftest import OUT_OF_MEMORY, REPEAT_UNDER_MEMORY_LIMIT, limits_address_space

pytestmark = pytest.mark.usefixtures("handles_at_baseline")
OBJECT_LIST = generic._ListWrapper_F372CE9B


@pytest.fixture(autouse=True)
def fresh_element_objects(handles_at_baseline):  # noqa: F811
    """The managed objects that stand for a form's values live for one test."""
    yield
    list_forms.release_objects()
    gc.collect()


def object_list(items):
    return ManagedList(OBJECT_LIST, "F372CE9B", items).array


# ---- The List of Object through the shared table ------------------------------------------------

@pytest.mark.parametrize("name, items, operation", SAME_AS_LIST + SAME_ERROR_AS_LIST,
                         ids=[case[0] for case in SAME_AS_LIST + SAME_ERROR_AS_LIST])
def test_an_object_list_does_what_a_python_list_does(name, items, operation):
    expected = list(items)
    expected_outcome = run(operation, expected)
    wrapper = object_list(items)
    assert run(operation, wrapper) == expected_outcome
    assert list(iter(wrapper)) == expected


@pytest.mark.parametrize("name, items, operation, outcome, left", DIFFERENT_FROM_LIST,
                         ids=[case[0] for case in DIFFERENT_FROM_LIST])
def test_where_an_object_list_differs_from_a_python_list(name, items, operation, outcome, left):
    wrapper = object_list(items)
    expected = (None, outcome) if isinstance(outcome, tuple) else (outcome, None)
    assert run(operation, wrapper) == expected
    assert list(iter(wrapper)) == left


# ---- Typed lists --------------------------------------------------------------------------------

@pytest.fixture(params=FORMS, ids=[f.name for f in FORMS])
def form(request):
    return request.param


@pytest.mark.parametrize("name, read, expected", READS, ids=[r[0] for r in READS])
def test_reading(form, name, read, expected):
    assert read(form.make(form.values).array, form) == expected(form.values, form)


@pytest.mark.parametrize("name, read, error, text", READ_ERRORS, ids=[r[0] for r in READ_ERRORS])
def test_reading_errors(form, name, read, error, text):
    with pytest.raises(error) as raised:
        read(form.make(form.values).array, form)
    assert str(raised.value) == (text if text is not None else form.wrong_text)


@pytest.mark.parametrize("name, write, expected", WRITES, ids=[w[0] for w in WRITES])
def test_writing(form, name, write, expected):
    managed = form.make(form.values)
    if form.sorted_values is None and name.startswith("sort"):
        with pytest.raises(RuntimeError, match=re.escape(FAILED_COMPARE)):
            write(managed.array, form)
        assert plain(form, managed.array) == form.values
        return
    write(managed.array, form)
    assert plain(form, managed.array) == expected(form.values, form)


# The Array kind's write errors but the refused deletions (a list shrinks).
LIST_WRITE_ERRORS = [case for case in WRITE_ERRORS if not case[0].startswith("delete")]


@pytest.mark.parametrize("name, write, error, text", LIST_WRITE_ERRORS,
                         ids=[w[0] for w in LIST_WRITE_ERRORS])
def test_writing_errors_leave_the_list_unchanged(form, name, write, error, text):
    managed = form.make(form.values)
    with pytest.raises(error) as raised:
        write(managed.array, form)
    assert str(raised.value) == (text if text is not None else form.wrong_text)
    assert plain(form, managed.array) == form.values


def _extend_with_itself(x, f):
    x.extend(x)


# (name, what it does to a list-like x of the form's items). Each runs on a Python list of the
# values and on the managed list; the items left must agree.
GROWS = [
    ("append", lambda x, f: x.append(f.item(f.other))),
    ("insert", lambda x, f: x.insert(1, f.item(f.other))),
    ("insert negative", lambda x, f: x.insert(-1, f.item(f.other))),
    ("insert past end", lambda x, f: x.insert(100, f.item(f.other))),
    ("extend list", lambda x, f: x.extend([f.item(f.other), f.item(f.values[1])])),
    ("extend generator", lambda x, f: x.extend(f.item(v) for v in (f.other, f.other))),
    ("extend sequence", lambda x, f: x.extend(Seq([f.item(f.other)]))),
    ("extend itself", _extend_with_itself),
    ("in-place concat", lambda x, f: x.__iadd__((f.item(f.other),))),
    ("in-place repeat", lambda x, f: x.__imul__(2)),
    ("in-place repeat zero", lambda x, f: x.__imul__(0)),
    ("pop", lambda x, f: x.pop()),
    ("pop first", lambda x, f: x.pop(0)),
    ("remove", lambda x, f: x.remove(f.item(f.values[1]))),
    ("clear", lambda x, f: x.clear()),
    ("del item", lambda x, f: x.__delitem__(1)),
    ("del last", lambda x, f: x.__delitem__(-1)),
    ("del slice", lambda x, f: x.__delitem__(slice(1, 3))),
    ("del reversed slice", lambda x, f: x.__delitem__(slice(2, 0, -1))),
    ("del stepped", lambda x, f: x.__delitem__(slice(None, None, 2))),
    ("del all", lambda x, f: x.__delitem__(slice(None))),
]


@pytest.mark.parametrize("name, change", GROWS, ids=[g[0] for g in GROWS])
def test_growing_and_shrinking(form, name, change):
    expected = [form.item(v) for v in form.values]
    expected_result = change(expected, form)
    managed = form.make(form.values)
    result = change(managed.array, form)
    if name.startswith("pop"):
        assert form.plain(result) == form.plain(expected_result)
    assert plain(form, managed.array) == plain(form, expected)
    assert managed.array.length == len(expected) == len(managed.array)


GROW_ERRORS = [
    ("pop from empty", [], lambda x, f: x.pop(), IndexError, "pop from empty list"),
    ("pop past end", None, lambda x, f: x.pop(4), IndexError, "pop index out of range"),
    ("remove absent", None, lambda x, f: x.remove(f.item(f.absent)), ValueError,
     "list.remove(x): x not in list"),
    ("del past end", None, lambda x, f: x.__delitem__(4), IndexError, "list index out of range"),
    ("append wrong", None, lambda x, f: x.append(f.wrong), TypeError, None),
    ("extend int", None, lambda x, f: x.extend(5), ValueError,
     "argument must be iterable or sequence"),
]


@pytest.mark.parametrize("name, values, change, error, text", GROW_ERRORS,
                         ids=[g[0] for g in GROW_ERRORS])
def test_growing_errors_leave_the_list_unchanged(form, name, values, change, error, text):
    values = form.values if values is None else values
    managed = form.make(values)
    with pytest.raises(error) as raised:
        change(managed.array, form)
    assert str(raised.value) == (text if text is not None else form.wrong_text)
    assert plain(form, managed.array) == values


def test_extend_stops_at_an_element_that_does_not_convert():
    managed = Int32IList.make([1])
    with pytest.raises(TypeError, match="can't build 'Int32' from 'str'"):
        managed.array.extend([2, "x", 3])
    assert list(managed.array) == [1, 2]


@pytest.mark.parametrize("value, text", [
    (None, "can't build 'Int32' from 'NoneType'"), (True, "can't build 'Int32' from 'bool'")])
def test_an_int32_list_refuses_none_and_bools(value, text):
    with pytest.raises(TypeError, match=text):
        Int32IList.make([1]).array.append(value)


def test_a_list_of_int32_arrays_gives_array_wrappers_and_takes_python_lists():
    managed = ManagedList(generic._IListWrapper_DAF680C1, "DAF680C1", [[1, 2], None, (3,)])
    first, second, third = managed.array
    assert type(first) is generic._ArrayWrapper_A4A29720 and list(first) == [1, 2]
    assert second is None and list(third) == [3]
    assert type(managed.array.pop()) is generic._ArrayWrapper_A4A29720


def test_the_class_elements_come_back_as_their_declared_class():
    custom = quorvel.CustomObject("c")
    managed = ManagedList(generic._IListWrapper_37375028, "37375028", [custom, None])
    assert type(managed.array[0]) is quorvel.OrvoObject and managed.array[1] is None
    with pytest.raises(TypeError, match="can't build Entity value from 'brevon.quorvel.CustomObject'"):
        ManagedList(generic._IListWrapper_4F4F4155, "4F4F4155", [custom])


# ---- Iteration ----------------------------------------------------------------------------------

def test_an_enumeration_fails_once_its_list_changed():
    managed = StringList.make(["a", "b"])
    iterator = iter(managed.array)
    assert type(iterator) is generic._IterWrapper_CBE911FC and next(iterator) == "a"
    managed.array.append("c")
    with pytest.raises(RuntimeError, match="Collection was modified; enumeration operation may not "
                                           "execute."):
        next(iterator)
    assert list(managed.array) == ["a", "b", "c"]  # a new enumeration starts afresh


def test_with_disposes_the_enumerator_and_a_loop_only_releases_it():
    managed = Int32IList.make([4, 5])
    assert list(managed.array) == [4, 5] and managed.disposals == 0
    with iter(managed.array) as iterator:
        assert next(iterator) == 4
    assert managed.disposals == 1


# ---- What the 3D kinds do differently -----------------------------------------------------------

def child_code(template, **fields):
    """The template's code for a child Python, which finds the tests' helpers at `paths`."""
    here = pathlib.Path(__file__).parent
    paths = [str(here), str(here.parent), str(here.parent / "generic"), str(here.parent / "protocols")]
    return template.format(paths=paths, **fields)


REPEAT_BY_ZERO = """
import sys
sys.path[:0] = {paths!r}
from managed_3d_lists import ManagedList, generic
managed = ManagedList(generic.{wrapper}, "{element}", [1, 2, 3])
print("mark")
assert managed.array * 0 == [] and managed.array * -2 == []
"""


@pytest.mark.parametrize("wrapper, element, adapter", [
    ("_IListWrapper_A4A29720", "A4A29720", "SiApiCntList_A4A29720"),
    ("_ListWrapper_F372CE9B", "F372CE9B", "SiApiList_F372CE9B")])
def test_a_repetition_by_zero_still_reads_every_item(run_python, wrapper, element, adapter):
    run = run_python(child_code(REPEAT_BY_ZERO, wrapper=wrapper, element=element))
    assert run.returncode == 0, run.stdout + run.stderr
    reads = [line for line in run.journal if f"{adapter}::SqGetItemNoCheck" in line
             and line.startswith("call ")]
    assert len(reads) == 6  # three items, read by each of the two repetitions


def _node_with_a_child():
    node = quorvel.Node("n")
    node.create_child_node("c")
    return node.child_nodes


@pytest.mark.parametrize("make, count", [
    (_node_with_a_child, 2**31 - 1),
    (lambda: Int32IList.make([1, 2, 3]).array, 2**30),
    (lambda: StringList.make(["a"] * 4).array, 2**29),
], ids=["child nodes", "IList of Int32", "List of String"])
def test_a_repetition_beyond_the_managed_size_limit_is_refused_before_copying(make, count):
    managed = make()
    before = list(managed)
    with pytest.raises(RuntimeError, match=r"^Proxy error\(System.OutOfMemoryException\): Array "
                                           r"dimensions exceeded supported range\.$"):
        managed *= count
    assert list(managed) == before


# Two items repeated 2**27 times need at least 2 GiB.
@limits_address_space
@pytest.mark.parametrize("make", [
    "managed = entities.Mesh('m').control_points\n"
    "managed.extend([utilities.Vector4(1, 2, 3, 1), utilities.Vector4(4, 5, 6, 1)])",
    "managed = ManagedList(generic._ListWrapper_CBE911FC, 'CBE911FC', ['a', 'b']).array",
    "managed = ManagedList(generic._IColWrapper_8927AD99, '8927AD99',\n"
    "    [deformers.SkinDeformer('s'), deformers.MorphTargetDeformer('m')]).array",
], ids=["IList of Vector4", "List of String", "ICol of Deformer"])
def test_a_repetition_that_runs_out_of_memory_leaves_the_list_as_it_was(run_python, make):
    make = ("from brevon.quorvel import deformers, entities, utilities\n"
            "from managed_3d_lists import ManagedList, generic\n" + make)
    run = run_python(child_code(REPEAT_UNDER_MEMORY_LIMIT, make=make, count=2**27))
    assert run.returncode == 0, run.stdout + run.stderr
    assert run.stdout.splitlines() == [OUT_OF_MEMORY, "2 True"]


def test_an_empty_collection_repeated_any_number_of_times_stays_empty():
    poses = quorvel.Scene().poses
    assert type(poses) is generic._IColWrapper_FD7D0633
    poses *= 2**31 - 1
    assert len(poses) == 0


# ---- Python lists, tuples and generators read by the managed side -------------------------------

@pytest.mark.parametrize("element, wrapper, source, kind, expected", [
    ("A4A29720", generic._IListWrapper_A4A29720, [3, -1, 2], LIST, [3, -1, 2]),
    ("A4A29720", generic._IListWrapper_A4A29720, (3, -1, 2), SEQUENCE, [3, -1, 2]),
    ("1BA766B5", generic._IListWrapper_1BA766B5, [0.5, 2], LIST, [0.5, 2.0]),
    ("CBE911FC", generic._ListWrapper_CBE911FC, ("x", None), SEQUENCE, ["x", None]),
    ("CBE911FC", generic._ListWrapper_CBE911FC, ["x", None], LIST, ["x", None]),
    ("DAF680C1", generic._IListWrapper_DAF680C1, [[1], (2, 3)], LIST, [[1], [2, 3]]),
])
def test_python_lists_and_sequences_cross_through_the_callback_table(element, wrapper, source,
                                                                      kind, expected):
    lent, status = read_items(element, wrapper, source, kind, len(source))
    assert status == 0
    items = [list(x) if element == "DAF680C1" else x for x in lent]
    assert items == expected


def test_a_python_item_that_does_not_convert_fails_the_read():
    with pytest.raises(TypeError, match="can't build 'Int32' from 'str'"):
        read_items("A4A29720", generic._IListWrapper_A4A29720, [1, "x"], LIST, 2)


def test_generators_cross_through_the_iterator_callbacks():
    lent = read_iterable("DAF680C1", generic._IListWrapper_DAF680C1, ([k] for k in range(3)))
    assert [list(x) for x in lent] == [[0], [1], [2]]


# ---- The types ----------------------------------------------------------------------------------

BUILTINS = ["_type_of", "_cast_to", "_cast_from", "_reinterpret_obj", "_cast_as", "_is_assignable",
            "get_type"]
METHOD_TABLES = {
    "_IListWrapper_A4A29720": BUILTINS + ["extend", "insert", "pop", "index", "count", "sort",
                                          "reverse", "copy", "append", "remove", "clear", "contains"],
    "_ListWrapper_CBE911FC": BUILTINS + ["extend", "append", "insert", "remove", "pop", "clear",
                                         "index", "count", "sort", "reverse", "copy", "contains"],
}


@pytest.mark.parametrize("name", METHOD_TABLES)
def test_method_tables(name):
    methods = [k for k, v in vars(getattr(generic, name)).items() if not k.startswith("__") and
               type(v).__name__ in ("method_descriptor", "staticmethod", "builtin_function_or_method")]
    assert methods == METHOD_TABLES[name]


@pytest.mark.parametrize("name", ["_IListWrapper_A4A29720", "_ListWrapper_CBE911FC"])
def test_lists_are_made_only_by_the_managed_side(name):
    with pytest.raises(TypeError, match="type has no available constructor"):
        getattr(generic, name)()


# The kinds' slots and methods are shared by every element and find the element through the
# object's type, so a generic type takes no subclass and its descriptors no object of another type
# (not even one of a sibling element's type).
@pytest.mark.parametrize("name", ["_ArrayWrapper_A4A29720", "_IListWrapper_A4A29720",
                                  "_ListWrapper_CBE911FC"])
def test_the_list_kinds_accept_only_their_own_objects(name):
    kind = getattr(generic, name)
    with pytest.raises(TypeError, match="not an acceptable base type"):
        type("Derived", (kind,), {})
    stranger = StringList.make(["a"]).array if "CBE911FC" not in name else Int32IList.make([1]).array
    for call in (lambda: kind.__len__(stranger), lambda: kind.__getitem__(stranger, 0),
                 lambda: kind.count(stranger, 1), lambda: kind.copy([1]),
                 lambda: kind.length.__get__(stranger)):
        with pytest.raises(TypeError, match="requires|doesn't apply"):
            call()


def test_casts_between_the_kinds():
    managed = StringList.make(["a"])
    as_ilist = generic._IListWrapper_CBE911FC._cast_as(managed.array)
    assert as_ilist.success and list(as_ilist.item) == ["a"]
    assert not generic._IListWrapper_A4A29720._is_assignable(managed.array)
    assert generic._ListWrapper_CBE911FC._reinterpret_obj(managed.obj) == managed.array
    with pytest.raises(TypeError, match="cannot convert from  'int' to "
                                        "'brevon.quorvel._tamblo._generic._IListWrapper_CBE911FC'"):
        generic._IListWrapper_CBE911FC._reinterpret_obj(5)
