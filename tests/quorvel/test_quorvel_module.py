"""brevon.quorvel after a clean start: the object base classes, their markers and members, and the
generic submodule with its types and markers."""
import gc

import pytest

import brevon.quorvel as quorvel

import case_paths  # noqa: F401  (before the shared helpers)
from conftest import standin_runtime
from managed_arrays import string_array

generic = quorvel._tamblo._generic
interop = quorvel._tamblo._interop
CLASSES = ("OrvoObject", "CustomObject", "Entity", "INamedObject", "SceneObject")


@pytest.mark.parametrize("name", CLASSES)
def test_the_classes_carry_their_markers(name):
    cls = getattr(quorvel, name)
    marks = vars(cls)
    assert cls.__module__ == "brevon.quorvel"
    assert marks["_brevon_clr_host"] is None and marks["_brevon_clr_castable_obj"] is None
    expected = set() if name == "INamedObject" else {quorvel.INamedObject}
    assert marks.get("_additional_interfaces", set()) == expected
    assert marks.get("_implicit_interfaces", set()) == expected
    with pytest.raises(TypeError):
        type("Derived", (cls,), {})


def test_the_bases_chain():
    assert quorvel.Entity.__base__ is quorvel.SceneObject
    assert quorvel.SceneObject.__base__ is quorvel.CustomObject.__base__ is quorvel.OrvoObject
    assert quorvel.INamedObject.__base__ is object


@pytest.mark.parametrize("name", ["INamedObject", "SceneObject", "Entity"])
def test_abstract_classes_have_no_constructor(name):
    with pytest.raises(TypeError, match="type has no available constructor"):
        getattr(quorvel, name)()


@pytest.mark.parametrize("cls, args, kwargs", [
    (quorvel.OrvoObject, ("box",), {}), (quorvel.OrvoObject, (), {}),
    (quorvel.CustomObject, (), {}), (quorvel.CustomObject, (), {"name": "meta"}),
])
def test_constructors(cls, args, kwargs):
    obj = cls(*args, **kwargs)
    assert type(obj) is cls and obj == obj


def test_a_constructor_that_matches_no_overload_lists_every_text():
    with pytest.raises(TypeError) as caught:
        quorvel.OrvoObject(1)
    texts = caught.value.args[0]
    assert texts[0] == "can't build String from 'int'" and "1 given" in texts[1]


def test_properties_round_trip_and_refuse_deletion():
    obj = quorvel.CustomObject()
    obj.name = "meta"
    assert obj.name == "meta"
    obj.name = None
    assert obj.name is None
    with pytest.raises(AttributeError):
        del obj.name
    obj = quorvel.OrvoObject()
    with pytest.raises(RuntimeError, match="NotSupportedException"):
        obj.set_property("weight", [1, 2])  # a list is refused, never kept as None
    assert obj.remove_property("weight") is False


def test_wrappers_of_different_exact_types_never_compare_equal():
    custom = quorvel.CustomObject()
    as_base = quorvel.OrvoObject._cast_to(custom).item
    assert type(as_base) is quorvel.OrvoObject
    assert as_base != custom and as_base == quorvel.OrvoObject._cast_to(custom).item


def test_the_interface_refuses_reinterpretation_without_a_managed_call():
    with pytest.raises(TypeError, match="cannot convert from  'int' to 'brevon.quorvel.INamedObject'"):
        quorvel.INamedObject._reinterpret_obj(1)
    named = quorvel.INamedObject._cast_as(quorvel.CustomObject("x")).item
    assert type(named) is quorvel.INamedObject


def test_casts_answer_from_the_type_table():
    custom = quorvel.CustomObject()
    assert quorvel.OrvoObject._is_assignable(custom)
    assert not quorvel.Entity._is_assignable(custom)
    refused = quorvel.Entity._cast_as(custom)
    assert (refused.success, refused.item) == (False, None)
    assert quorvel.OrvoObject._type_of().full_name == "Brevon.Quorvel.OrvoObject"


# ---- The generic submodule ----------------------------------------------------------------------

GENERIC_TYPES = [
    "_ArrayWrapper_A4A29720", "_IListWrapper_A4A29720", "_ListWrapper_CBE911FC",
    "_IListWrapper_F36C42F6", "_ArrayWrapper_CBE911FC", "_IListWrapper_F4822066",
    "_ArrayWrapper_DAF680C1", "_IListWrapper_29B75A02", "_IListWrapper_DAF680C1",
    "_ArrayWrapper_361B67C0", "_IListWrapper_F44BC945", "_ArrayWrapper_8CFAC268",
    "_IterWrapper_ABC6A3BD", "_IterWrapper_FE65F165", "_IListWrapper_8B4B1CEE",
    "_IterWrapper_1FFB0A0F", "_ArrayWrapper_1BA766B5", "_IListWrapper_18BDDF85",
    "_IListWrapper_CBE911FC", "_ArrayWrapper_29B75A02", "_IListWrapper_1BA766B5",
    "_IListWrapper_B85AFE6F", "_ListWrapper_8A028265", "_ListWrapper_B2322C55",
    "_IListWrapper_E9794787", "_IListWrapper_FACCC928", "_IterWrapper_29AF0C10",
    "_IListWrapper_29AF0C10", "_IterWrapper_5ED1D8D0", "_IListWrapper_5ED1D8D0",
    "_IListWrapper_3199558B", "_ListWrapper_F44BC945", "_IListWrapper_07637985",
    "_IListWrapper_3BD44F18", "_IListWrapper_B2322C55", "_IListWrapper_37375028",
    "_IListWrapper_EC695E95", "_IColWrapper_FD7D0633", "_ListWrapper_F372CE9B",
    "_IListWrapper_4F4F4155", "_IListWrapper_8A107839", "_IListWrapper_C7CA00E0",
    "_IColWrapper_8927AD99", "_IListWrapper_B9948951", "_ArrayWrapper_57AC8DC4",
    "_IterWrapper_F437B8C9", "_ListWrapper_40FCDDB9", "_IterWrapper_DAF680C1",
    "_IterWrapper_361B67C0", "_IterWrapper_A4A29720", "_IterWrapper_CBE911FC",
    "_IterWrapper_F36C42F6", "_IterWrapper_F4822066", "_IterWrapper_29B75A02",
    "_IterWrapper_F44BC945", "_IterWrapper_8CFAC268", "_IterWrapper_8B4B1CEE",
    "_IterWrapper_1BA766B5", "_IterWrapper_18BDDF85", "_IterWrapper_B85AFE6F",
    "_IterWrapper_8A028265", "_IterWrapper_B2322C55", "_IterWrapper_E9794787",
    "_IterWrapper_FACCC928", "_IterWrapper_3199558B", "_IterWrapper_07637985",
    "_IterWrapper_3BD44F18", "_IterWrapper_37375028", "_IterWrapper_EC695E95",
    "_IterWrapper_FD7D0633", "_IterWrapper_F372CE9B", "_IterWrapper_4F4F4155",
    "_IterWrapper_8A107839", "_IterWrapper_C7CA00E0", "_IterWrapper_8927AD99",
    "_IterWrapper_B9948951", "_IterWrapper_57AC8DC4", "_IterWrapper_40FCDDB9",
]


def test_the_generic_submodule_holds_its_types_in_order():
    assert [name for name in vars(generic) if not name.startswith("__")] == GENERIC_TYPES
    for name in GENERIC_TYPES:
        assert getattr(generic, name).__module__ == "brevon.quorvel._tamblo._generic"


# The interfaces of each kind (interop types by name); an Array or List type also implements the
# IList type of its element where there is one.
KIND_INTERFACES = {
    "_Array": {"_IListWrapper", "_IColWrapper", "_IterableWrapper"},
    "_List": {"_IListWrapper", "_IColWrapper", "_IterableWrapper"},
    "_IList": {"_IterableWrapper"},
    "_ICol": {"_IterableWrapper"},
    "_Iter": {"_IterWrapper", "_IDisposableWrapper"},
}


@pytest.mark.parametrize("name", GENERIC_TYPES)
def test_generic_types_carry_their_kinds_markers(name):
    kind, element = name.rsplit("Wrapper_", 1)
    expected = set(KIND_INTERFACES[kind])
    if kind in ("_Array", "_List") and hasattr(generic, f"_IListWrapper_{element}"):
        expected.add(f"_IListWrapper_{element}")
    marks = vars(getattr(generic, name))
    assert {t.__name__ for t in marks["_implicit_interfaces"]} == expected
    assert marks["_additional_interfaces"] == marks["_implicit_interfaces"]
    assert marks["_brevon_clr_host"] is None and marks["_brevon_clr_castable_obj"] is None


def test_a_managed_string_array_is_a_3d_array_with_its_iterator():
    managed = string_array(["a", None, "c"], cast=False)
    array = generic._ArrayWrapper_CBE911FC._cast_to(managed.obj).item
    assert type(array) is generic._ArrayWrapper_CBE911FC
    assert list(array) == ["a", None, "c"] and array * 2 == ["a", None, "c"] * 2
    with iter(array) as iterator:
        assert type(iterator) is generic._IterWrapper_CBE911FC
        assert next(iterator) == "a"


def test_no_handle_leaks():
    before = standin_runtime().standin_live_handles()
    for _ in range(50):
        obj = quorvel.CustomObject("x")
        obj.name = "y"
        quorvel.OrvoObject._cast_to(obj)
        del obj
    gc.collect()
    assert standin_runtime().standin_live_handles() == before
