"""The generic Array and Iter kinds of brevon.speculo._tamblo._generic over managed typed arrays,
one table of cases run for each element form (String, Type)."""
import json
from pathlib import Path

import pytest

from managed_arrays import (STRING_ARRAY, TYPE_ARRAY, generic, live_handles, string_array,
                            type_array, type_named)

HERE = Path(__file__).resolve().parent


class StringForm:
    name = "String"
    wrapper = STRING_ARRAY
    iterator = generic._IterWrapper_CBE911FC
    values = ["b", None, "a", "b"]
    sorted_values = [None, "a", "b", "b"]
    other = "z"
    absent = "q"
    wrong = 5
    wrong_text = "can't build String from 'int'"

    @staticmethod
    def make(values):
        return string_array(values)

    @staticmethod
    def item(value):
        return value

    @staticmethod
    def plain(item):
        return item


class TypeForm:
    name = "Type"
    wrapper = TYPE_ARRAY
    iterator = generic._IterWrapper_C6480AB9
    values = ["System.String", None, "System.Boolean", "System.String"]
    sorted_values = [None, "System.Boolean", "System.String", "System.String"]
    other = "System.Int32"
    absent = "System.Object"
    wrong = 5
    wrong_text = "can't build Type value from 'int'"

    @staticmethod
    def make(values):
        return type_array(values)

    @staticmethod
    def item(value):
        return None if value is None else type_named(value)

    @staticmethod
    def plain(item):
        return None if item is None else item.full_name


FORMS = [StringForm, TypeForm]


def plain(form, items):
    return [form.plain(x) for x in items]


@pytest.fixture(params=FORMS, ids=[f.name for f in FORMS])
def form(request):
    return request.param


# ---- The submodule ------------------------------------------------------------------------------

def test_the_submodule_holds_exactly_the_four_types_in_their_kinds():
    names = sorted(n for n in vars(generic) if not n.startswith("__"))
    assert names == ["_ArrayWrapper_C6480AB9", "_ArrayWrapper_CBE911FC",
                     "_IterWrapper_C6480AB9", "_IterWrapper_CBE911FC"]
    interop = generic.__name__.rsplit(".", 1)[0] + "._interop"
    for form in FORMS:
        assert form.wrapper.__module__ == generic.__name__
        assert form.wrapper.__base__.__module__ + "." + form.wrapper.__base__.__name__ == \
            interop + "._ArrayWrapper"
        assert form.iterator.__base__ is object
        names = {t.__name__ for t in form.wrapper.__dict__["_implicit_interfaces"]}
        assert names == {"_IListWrapper", "_IColWrapper", "_IterableWrapper"}
        assert form.wrapper.__dict__["_additional_interfaces"] == \
            form.wrapper.__dict__["_implicit_interfaces"]
        names = {t.__name__ for t in form.iterator.__dict__["_implicit_interfaces"]}
        assert names == {"_IDisposableWrapper", "_IterWrapper"}
        for t in (form.wrapper, form.iterator):
            assert t.__dict__["_brevon_clr_host"] is None
            assert t.__dict__["_brevon_clr_castable_obj"] is None


@pytest.mark.parametrize("kind", ["wrapper", "iterator"])
def test_no_generic_type_can_be_called(form, kind):
    with pytest.raises(TypeError, match="type has no available constructor"):
        getattr(form, kind)()


# ---- Reading -------------------------------------------------------------------------------------

READS = [
    ("len", lambda a, f: len(a), lambda v, f: len(v)),
    ("length", lambda a, f: a.length, lambda v, f: len(v)),
    ("list", lambda a, f: plain(f, a), lambda v, f: v),
    ("first", lambda a, f: f.plain(a[0]), lambda v, f: v[0]),
    ("last by -1", lambda a, f: f.plain(a[-1]), lambda v, f: v[-1]),
    ("null item", lambda a, f: a[1], lambda v, f: None),
    ("slice", lambda a, f: plain(f, a[1:3]), lambda v, f: v[1:3]),
    ("stepped slice", lambda a, f: plain(f, a[::-2]), lambda v, f: v[::-2]),
    ("copy", lambda a, f: (type(a.copy()), plain(f, a.copy())), lambda v, f: (list, v)),
    ("concat", lambda a, f: plain(f, a + [None]), lambda v, f: v + [None]),
    ("repeat", lambda a, f: plain(f, a * 2), lambda v, f: v * 2),
    ("repeat by 0", lambda a, f: a * 0, lambda v, f: []),
    ("contains", lambda a, f: f.item(f.values[2]) in a, lambda v, f: True),
    ("contains absent", lambda a, f: f.item(f.absent) in a, lambda v, f: False),
    ("contains null", lambda a, f: a.contains(None), lambda v, f: True),
    ("index", lambda a, f: a.index(f.item(f.values[3])), lambda v, f: 0),
    ("index from", lambda a, f: a.index(f.item(f.values[3]), 1), lambda v, f: 3),
    ("index from -1", lambda a, f: a.index(f.item(f.values[3]), -1), lambda v, f: 3),
    ("count", lambda a, f: a.count(f.item(f.values[0])), lambda v, f: 2),
    ("count null", lambda a, f: a.count(None), lambda v, f: 1),
    ("count absent", lambda a, f: a.count(f.item(f.absent)), lambda v, f: 0),
]


@pytest.mark.parametrize("name, read, expected", READS, ids=[r[0] for r in READS])
def test_reading(form, name, read, expected):
    managed = form.make(form.values)
    assert read(managed.array, form) == expected(form.values, form)


READ_ERRORS = [
    ("index beyond", lambda a, f: a[4], IndexError, "list index out of range"),
    ("index below", lambda a, f: a[-5], IndexError, "list index out of range"),
    ("index beyond 32 bits", lambda a, f: a[2 ** 40], IndexError, "list index out of range"),
    ("key", lambda a, f: a["x"], TypeError, "list indices must be integers or slices, not str"),
    ("index absent", lambda a, f: a.index(f.item(f.absent)), ValueError, "value is not in list"),
    ("index out of window", lambda a, f: a.index(f.item(f.values[2]), 3), ValueError,
     "value is not in list"),
    ("concat non-iterable", lambda a, f: a + 5, ValueError,
     "argument must be iterable or sequence"),
    ("wrong element", lambda a, f: a.count(f.wrong), TypeError, None),
]


@pytest.mark.parametrize("name, read, error, text", READ_ERRORS, ids=[r[0] for r in READ_ERRORS])
def test_reading_errors(form, name, read, error, text):
    managed = form.make(form.values)
    with pytest.raises(error) as raised:
        read(managed.array, form)
    assert str(raised.value) == (text if text is not None else form.wrong_text)


# ---- Writing and reordering ---------------------------------------------------------------------

def _set_first(a, f):
    a[0] = f.item(f.other)


def _set_last(a, f):
    a[-1] = None


def _set_slice_list(a, f):
    a[1:3] = [f.item(f.other), None]


def _set_slice_tuple(a, f):
    a[::3] = (None, f.item(f.other))


def _set_slice_sequence(a, f):
    a[0:2] = range(0) or _Seq([f.item(f.other), f.item(f.other)])


def _set_slice_from_managed(a, f):
    a[:] = f.make(list(reversed(f.values))).array


def _set_slice_from_itself(a, f):
    a[::-1] = a


class _Seq:
    """A plain sized sequence (neither list nor tuple)."""

    def __init__(self, items):
        self._items = items

    def __len__(self):
        return len(self._items)

    def __getitem__(self, k):
        return self._items[k]


WRITES = [
    ("set first", _set_first, lambda v, f: [f.other] + v[1:]),
    ("set last", _set_last, lambda v, f: v[:-1] + [None]),
    ("slice from list", _set_slice_list, lambda v, f: [v[0], f.other, None, v[3]]),
    ("stepped slice from tuple", _set_slice_tuple, lambda v, f: [None, v[1], v[2], f.other]),
    ("slice from sequence", _set_slice_sequence, lambda v, f: [f.other, f.other] + v[2:]),
    ("slice from a managed array", _set_slice_from_managed, lambda v, f: list(reversed(v))),
    ("reversed slice from itself", _set_slice_from_itself, lambda v, f: list(reversed(v))),
    ("sort", lambda a, f: a.sort(), lambda v, f: f.sorted_values),
    ("sort reverse", lambda a, f: a.sort(reverse=True), lambda v, f: f.sorted_values[::-1]),
    ("sort reverse positional", lambda a, f: a.sort(None, True),
     lambda v, f: f.sorted_values[::-1]),
    ("reverse", lambda a, f: a.reverse(), lambda v, f: list(reversed(v))),
    ("copy appended", lambda a, f: a.copy().append(None), lambda v, f: v),
]


@pytest.mark.parametrize("name, write, expected", WRITES, ids=[w[0] for w in WRITES])
def test_writing(form, name, write, expected):
    managed = form.make(form.values)
    write(managed.array, form)
    assert plain(form, managed.array) == expected(form.values, form)
    assert len(managed.array) == len(form.values)


WRITE_ERRORS = [
    ("delete item", lambda a, f: a.__delitem__(0), ValueError, "elements removing not supported"),
    ("delete slice", lambda a, f: a.__delitem__(slice(0, 2)), ValueError,
     "elements removing not supported"),
    ("set beyond", lambda a, f: a.__setitem__(4, None), IndexError, "list index out of range"),
    ("set beyond 32 bits", lambda a, f: a.__setitem__(-2 ** 40, None), IndexError,
     "list index out of range"),
    ("slice size", lambda a, f: a.__setitem__(slice(0, 2), [None]), ValueError,
     "attempt to assign sequence of size 1 to extended slice of size 2"),
    ("slice from a non-sequence", lambda a, f: a.__setitem__(slice(0, 2), 5), TypeError,
     "must assign iterable to extended slice"),
    ("sort key", lambda a, f: a.sort(key=len), ValueError, "custom sorting key is not supported"),
    ("set wrong element", lambda a, f: a.__setitem__(0, f.wrong), TypeError, None),
]


@pytest.mark.parametrize("name, write, error, text", WRITE_ERRORS, ids=[w[0] for w in WRITE_ERRORS])
def test_writing_errors_leave_the_array_unchanged(form, name, write, error, text):
    managed = form.make(form.values)
    with pytest.raises(error) as raised:
        write(managed.array, form)
    assert str(raised.value) == (text if text is not None else form.wrong_text)
    assert plain(form, managed.array) == form.values


# ---- Iteration and disposal ----------------------------------------------------------------------

def test_iteration_yields_the_items_then_stops_and_keeps_stopping(form):
    managed = form.make(form.values)
    iterator = iter(managed.array)
    assert type(iterator) is form.iterator
    assert iter(iterator) is iterator
    assert plain(form, iterator) == form.values
    with pytest.raises(StopIteration):
        next(iterator)


def test_each_iteration_has_its_own_position(form):
    managed = form.make(form.values)
    first, second = iter(managed.array), iter(managed.array)
    next(first)
    assert form.plain(next(second)) == form.values[0]
    assert form.plain(next(first)) == form.values[1]


def test_leaving_a_with_block_disposes_of_the_enumerator(form):
    managed = form.make(form.values)
    iterator = iter(managed.array)
    with iterator as bound:
        assert bound is iterator
        assert form.plain(next(iterator)) == form.values[0]
        assert managed.disposals == 0
    assert managed.disposals == 1
    assert list(iterator) == []


def test_the_iterator_has_the_interface_built_ins(form):
    managed = form.make(form.values)
    iterator = iter(managed.array)
    assert form.iterator._is_assignable(iterator) is True
    assert form.iterator._is_assignable(managed.obj) is False
    assert form.iterator._cast_to(iterator).success
    assert iterator._cast_from(None).success is False
    with pytest.raises(TypeError, match="cannot convert from  'NoneType' to "):
        form.iterator._reinterpret_obj(None)


# ---- Built-ins and comparison --------------------------------------------------------------------

def test_the_array_built_ins(form):
    managed = form.make(form.values)
    array = managed.array
    assert form.wrapper._type_of().full_name == f"System.{form.name}[]"
    assert array.get_type().full_name == f"System.{form.name}[]"
    assert form.wrapper._is_assignable(managed.obj) is True
    assert form.wrapper._is_assignable(None) is False
    assert form.wrapper._cast_as(managed.obj).success
    assert array._cast_from(managed.obj).success is False
    assert plain(form, form.wrapper._reinterpret_obj(managed.obj)) == form.values
    assert form.wrapper._reinterpret_obj(None) is None
    with pytest.raises(TypeError, match="_reinterpret_obj\\(\\) expects a .Net Object argument"):
        form.wrapper._reinterpret_obj(array)


def test_arrays_of_another_element_do_not_cast_or_compare(form):
    other = TYPE_ARRAY if form is StringForm else STRING_ARRAY
    other_managed = (type_array if form is StringForm else string_array)([None])
    managed = form.make(form.values)
    assert form.wrapper._cast_to(other_managed.obj).success is False
    assert form.wrapper._is_assignable(other_managed.obj) is False
    assert (managed.array == other_managed.array) is False
    assert other._cast_to(managed.obj).success is False


def test_two_wrappers_of_one_array_compare_equal(form):
    managed = form.make(form.values)
    again = form.wrapper._cast_to(managed.obj).item
    assert again is not managed.array
    assert managed.array == again and not managed.array != again
    assert managed.array != form.make(form.values).array
    assert (managed.array == list(form.values)) is False
    with pytest.raises(TypeError):
        managed.array < again


# ---- Converter ----------------------------------------------------------------------------------

def test_the_array_converter_is_what_accepts_a_managed_array_for_a_slice():
    # Assigning a whole wrapped array of another element to a slice falls back to item by item,
    # which refuses its items.
    managed = string_array(["a"])
    types = type_array(["System.String"])
    with pytest.raises(TypeError, match="can't build String from 'brevon.speculo.Type'"):
        managed.array[:] = types.array
    assert list(managed.array) == ["a"]


def test_no_handle_outlives_its_wrappers(form):
    baseline = live_handles()
    managed = form.make(form.values)
    for _ in iter(managed.array):
        pass
    managed.array.copy()
    del managed, _
    assert live_handles() == baseline


# ---- Failure chains ------------------------------------------------------------------------------

USES = f"""
import json, sys
sys.path[:0] = [{str(HERE.parent)!r}, {str(HERE)!r}]
import managed_arrays as m

def outcome(use):
    try:
        use()
        return "ok"
    except TypeError as error:
        cause = error.__cause__
        return [str(error), None if cause is None else str(cause)]

report = {{}}
for name, wrapper, make in (("String", m.STRING_ARRAY, lambda: m.string_array(["a"], cast=False)),
                            ("Type", m.TYPE_ARRAY, lambda: m.type_array(["System.String"], cast=False))):
    managed = make()
    report[name] = {{
        "type_of": outcome(wrapper._type_of),
        "cast_to": outcome(lambda: wrapper._cast_to(managed.obj)),
        "is_assignable": outcome(lambda: wrapper._is_assignable(managed.obj)),
    }}
    try:
        result = wrapper._cast_to(managed.obj)
        report[name]["iterate"] = outcome(lambda: list(result.item)) if result.success else "none"
    except TypeError:
        report[name]["iterate"] = "no array"
print(json.dumps(report))
"""

REFERENCED = "one or more refereced type is not initialized"


def binding_message(adapter, method):
    return (f"While initializing the host for the 'Brevon.Tamblo.Generic.{adapter} "
            f"(Assembly=WrpInterop.Brevon.Speculo)' type, an error occurred - Method '{method}' "
            f"not found (error=")


# (hidden entry, the element it breaks, whether the array's failure is a referenced one, whether
# only iteration fails)
HIDDEN = [
    ("SiApiArray_CBE911FC", "SqSetItemNoChek", "String", False, False),
    ("SiApiArray_C6480AB9", "btp_AreSameProtoType", "Type", False, False),
    ("SiApiEnumerable_CBE911FC", "GetEnumerator", "String", True, False),
    ("SiApiEnumerator_C6480AB9", "MoveNext", "Type", None, True),
]


@pytest.mark.parametrize("adapter, method, broken, referenced, only_iteration", HIDDEN,
                         ids=[f"{a}::{m}" for a, m, *_ in HIDDEN])
def test_a_missing_generic_entry_breaks_its_instantiation_only(run_python, adapter, method, broken,
                                                               referenced, only_iteration):
    run = run_python(USES, BREVON_STANDIN_UNBOUND=f"Brevon.Tamblo.Generic.{adapter}::{method}")
    assert run.returncode == 0, run.stderr
    report = json.loads(run.stdout)
    message = binding_message(adapter, method)
    for name, uses in report.items():
        if name != broken:
            assert uses == {"type_of": "ok", "cast_to": "ok", "is_assignable": "ok",
                            "iterate": "ok"}, name
            continue
        if only_iteration:
            assert {k: v for k, v in uses.items() if k != "iterate"} == {
                "type_of": "ok", "cast_to": "ok", "is_assignable": "ok"}
            error, cause = uses["iterate"]
            assert error.startswith(message) and cause is None
            continue
        for use in ("type_of", "cast_to", "is_assignable"):
            error, cause = uses[use]
            if referenced:
                assert error == REFERENCED and cause.startswith(message), use
            else:
                assert error.startswith(message) and cause is None, use
        assert uses["iterate"] == "no array"
