"""The generic Array and Iter kinds of brevon.speculo._tamblo._generic over managed typed arrays,
one table of cases run for each element form (String, Type)."""
import json
from pathlib import Path

import pytest

from array_cases import plain
from array_forms import StringForm, TypeForm
from managed_arrays import STRING_ARRAY, TYPE_ARRAY, generic, live_handles, string_array, type_array

HERE = Path(__file__).resolve().parent


FORMS = [StringForm, TypeForm]  # the reflection module's own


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


# The cast built-ins open the method table of every generic type, before the kind's own methods.
CAST_BUILT_INS = ["_type_of", "_cast_to", "_cast_from", "_reinterpret_obj", "_cast_as",
                  "_is_assignable", "get_type"]
INSTANCE_METHODS = {"_cast_from", "get_type", "index", "count", "sort", "reverse", "copy",
                    "contains", "__enter__", "__exit__"}


def method_table(cls):
    """The type's method table in order: (name, whether it is an instance method)."""
    return [(name, type(member).__name__ == "method_descriptor")
            for name, member in vars(cls).items()
            if type(member).__name__ in ("method_descriptor", "staticmethod")]


@pytest.mark.parametrize("kind, own", [
    ("wrapper", ["index", "count", "sort", "reverse", "copy", "contains"]),
    ("iterator", ["__enter__", "__exit__"]),
])
def test_the_method_tables_open_with_the_cast_built_ins(form, kind, own):
    assert method_table(getattr(form, kind)) == [(name, name in INSTANCE_METHODS)
                                                  for name in CAST_BUILT_INS + own]


def test_the_array_cast_as_takes_class_wrappers_only(form):
    managed = form.make(form.values)
    for argument in (None, 5, "text", [1]):
        result = form.wrapper._cast_as(argument)
        assert (result.success, result.item) == (False, None)
    for wrapped in (managed.obj, managed.array):
        result = form.wrapper._cast_as(wrapped)
        assert result.success and type(result.item) is form.wrapper
        assert plain(form, result.item) == form.values


def test_the_iterator_cast_as_takes_wrappers_only(form):
    iterator = iter(form.make(form.values).array)
    for argument in (None, 5):
        result = form.iterator._cast_as(argument)
        assert (result.success, result.item) == (False, None)
    result = form.iterator._cast_as(iterator)
    assert result.success and type(result.item) is form.iterator


# The managed btp_CastAs calls that one _cast_as makes, for each argument.
CAST_AS_CALLS = f"""
import json, sys
sys.path[:0] = [{str(HERE.parent)!r}, {str(HERE)!r}]
import managed_arrays as m

def cast_as_calls(wrapper, argument):
    m._runtime.standin_journal_clear()
    wrapper._cast_as(argument)
    return [line.split()[-1] for line in m._runtime.standin_journal_text().decode().splitlines()
            if line.startswith("call ") and line.endswith("::btp_CastAs")]

managed = m.string_array(["a"])
report = {{}}
for name, wrapper, wrapped in (("array", m.STRING_ARRAY, managed.obj),
                               ("iterator", m.generic._IterWrapper_CBE911FC, iter(managed.array))):
    report[name] = {{repr(argument): cast_as_calls(wrapper, argument) for argument in (None, 5, [1])}}
    report[name]["wrapper"] = cast_as_calls(wrapper, wrapped)
print(json.dumps(report))
"""


def test_only_wrappers_reach_the_managed_cast_as(run_python):
    run = run_python(CAST_AS_CALLS, BREVON_STANDIN_JOURNAL="1")
    assert run.returncode == 0, run.stderr
    adapter = {"array": "SiApiArray_CBE911FC", "iterator": "SiApiEnumerator_CBE911FC"}
    for name, calls in json.loads(run.stdout).items():
        assert calls == {"None": [], "5": [], "[1]": [],
                         "wrapper": [f"Brevon.Tamblo.Generic.{adapter[name]}::btp_CastAs"]}, name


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
