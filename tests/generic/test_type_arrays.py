"""Members of brevon.speculo.Type whose managed results are arrays of Type or String now come back
as the generic array types, and array parameters convert through the generic converters."""
import sys
from pathlib import Path

import pytest

import brevon.speculo as speculo

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "protocols"))

from managed_arrays import STRING_ARRAY, TYPE_ARRAY, generic, type_array  # noqa: E402

STRING = "System.String"

RESULTS = [
    ("interfaces of String", lambda: speculo.Type.get_type(STRING).get_interfaces(),
     ["System.IComparable", "System.ICloneable", "System.IConvertible",
      "System.Collections.IEnumerable", "System.IEquatable`1[System.String]"]),
    ("interfaces of Object", lambda: speculo.Type.get_type("System.Object").get_interfaces(), []),
    ("empty types", lambda: speculo.Type.EMPTY_TYPES, []),
    ("generic arguments of a constructed type",
     lambda: generic._IterWrapper_CBE911FC._type_of().get_generic_arguments(), [STRING]),
    ("generic type arguments property",
     lambda: generic._IterWrapper_C6480AB9._type_of().generic_type_arguments, ["System.Type"]),
    ("generic arguments of a plain type",
     lambda: speculo.Type.get_type(STRING).get_generic_arguments(), []),
]


@pytest.mark.parametrize("name, call, names", RESULTS, ids=[r[0] for r in RESULTS])
def test_type_array_results(name, call, names):
    result = call()
    assert type(result) is TYPE_ARRAY
    assert len(result) == result.length == len(names)
    assert [t.full_name for t in result] == names
    assert [t.full_name for t in iter(result)] == [result[k].full_name for k in range(len(names))]
    assert isinstance(result.copy(), list)


def test_each_call_gives_a_new_array_of_equal_items():
    first = speculo.Type.get_type(STRING).get_interfaces()
    second = speculo.Type.get_type(STRING).get_interfaces()
    assert first is not second
    assert first[2] in second
    first[0] = None
    assert second[0].full_name == "System.IComparable"


def test_the_array_types_report_their_managed_types():
    assert TYPE_ARRAY._type_of().full_name == "System.Type[]"
    assert STRING_ARRAY._type_of().full_name == "System.String[]"


# Where a Type[] is expected: the converter accepts these and refuses the others.
ACCEPTED = [None, [], [speculo.Type.get_type(STRING)], (speculo.Type.get_type(STRING),), "ab",
            range(2)]
REFUSED = [(5, "int"), ({1}, "set"), ({}, "dict"), ((x for x in ()), "generator")]


@pytest.mark.parametrize("argument", ACCEPTED, ids=lambda a: type(a).__name__)
def test_a_type_array_parameter_accepts_lists_sequences_and_none(argument):
    # The stand-in's make_generic_type answers null; only the conversion is under test.
    assert speculo.Type.get_type(STRING).make_generic_type(argument) is None


def test_a_type_array_parameter_accepts_a_managed_type_array():
    managed = type_array([STRING])
    assert speculo.Type.get_type(STRING).make_generic_type(managed.array) is None
    assert speculo.Type.get_type(STRING).make_generic_type(managed.obj) is None


@pytest.mark.parametrize("argument, type_name", REFUSED, ids=[r[1] for r in REFUSED])
def test_a_type_array_parameter_refuses_other_objects(argument, type_name):
    with pytest.raises(TypeError, match=f"can't build Array value from '{type_name}'"):
        speculo.Type.get_type(STRING).make_generic_type(argument)


def test_a_type_array_parameter_refuses_a_string_array():
    from managed_arrays import string_array
    managed = string_array(["a"])
    with pytest.raises(TypeError, match="can't build Array value from '"):
        speculo.Type.get_type(STRING).make_generic_type(managed.array)


# ---- get_type_array: an Object[] parameter (argument-only array) ----------------------------------

def _object_array(values):
    from managed_collections import ARRAY, managed_object
    return managed_object(ARRAY, values)


TYPE_ARRAYS = [
    ("strings and bools", ["a", True], ["System.String", "System.Boolean"]),
    ("empty", [], []),
    ("a float", [1.5], ["System.Double"]),
]


@pytest.mark.parametrize("name, values, names", TYPE_ARRAYS, ids=[t[0] for t in TYPE_ARRAYS])
def test_get_type_array_of_a_managed_object_array(name, values, names):
    result = speculo.Type.get_type_array(_object_array(values))
    assert type(result) is TYPE_ARRAY
    assert [t.full_name for t in result] == names


OBJECT_ARRAY_REFUSED = [(5, "int"), ({1}, "set"), ((x for x in ()), "generator")]


@pytest.mark.parametrize("argument, type_name", OBJECT_ARRAY_REFUSED,
                         ids=[r[1] for r in OBJECT_ARRAY_REFUSED])
def test_an_object_array_parameter_refuses_other_objects(argument, type_name):
    with pytest.raises(TypeError, match=f"can't build Array value from '{type_name}'"):
        speculo.Type.get_type_array(argument)


def test_an_object_array_parameter_refuses_a_managed_object_of_another_type():
    from managed_collections import INT32_LIST, managed_object
    with pytest.raises(TypeError, match="can't build Array value from 'brevon.speculo.Object'"):
        speculo.Type.get_type_array(managed_object(INT32_LIST, [1]))


@pytest.mark.parametrize("argument", [[1, "a"], ("a",), "ab"], ids=["list", "tuple", "str"])
def test_an_object_array_parameter_lends_lists_and_sequences_to_the_managed_side(argument):
    # The converter accepts them (kinds 2 and 3); the stand-in does not read them.
    with pytest.raises(RuntimeError, match="NotSupportedException"):
        speculo.Type.get_type_array(argument)


def test_an_object_array_parameter_passes_none_as_null():
    with pytest.raises(RuntimeError, match="ArgumentNullException"):
        speculo.Type.get_type_array(None)
