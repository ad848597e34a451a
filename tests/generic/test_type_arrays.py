"""Members of brevon.speculo.Type whose managed results are arrays of Type or String come back as the
generic array types, and array parameters (Type[], Object[]) convert through the generic converters
and are read by the managed side whole: wrapped arrays, lists and other sequences."""
import sys
from pathlib import Path

import pytest

import brevon.speculo as speculo

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "protocols"))

from managed_arrays import (STRING_ARRAY, TYPE_ARRAY, Seq, generic,  # noqa: E402
                            live_handles, register_enum, type_array)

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
    ("nested types", lambda: speculo.Type.get_type(STRING).get_nested_types(), []),
    ("generic parameter constraints",
     lambda: speculo.Type.get_type(STRING).get_generic_parameter_constraints(), []),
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


@pytest.mark.parametrize("text", ["\ud800", "a\udc00b", "\U0001F600\ud83d"])
def test_a_string_array_item_holds_lone_surrogates(text):
    from managed_arrays import string_array
    managed = string_array(["a", "b"])
    managed.array[1] = text
    assert managed.array[1] == text
    assert list(managed.array) == ["a", text]


def test_the_array_types_report_their_managed_types():
    assert TYPE_ARRAY._type_of().full_name == "System.Type[]"
    assert STRING_ARRAY._type_of().full_name == "System.String[]"


# ---- make_generic_type: a Type[] parameter read by the managed side ------------------------------

ENUMERATOR = "System.Collections.Generic.IEnumerator`1"
INT32 = "System.Int32"


def _definition():
    """The generic type definition IEnumerator`1, from a constructed type the module reports."""
    return generic._IterWrapper_CBE911FC._type_of().get_generic_type_definition()


class _ListSubclass(list):
    pass


def test_generic_type_definitions_go_back_and_forth():
    definition = _definition()
    assert definition.full_name == ENUMERATOR
    assert definition.get_generic_type_definition().full_name == ENUMERATOR
    with pytest.raises(RuntimeError, match="InvalidOperationException.*only valid on generic types"):
        speculo.Type.get_type(STRING).get_generic_type_definition()


# Every form of a Type[] argument: the managed side reads it whole, item by item.
TYPE_ARGUMENTS = [
    ("list", lambda t: [t], INT32),
    ("tuple", lambda t: (t,), INT32),
    ("list subclass", lambda t: _ListSubclass([t]), INT32),
    ("sequence", lambda t: Seq([t]), INT32),
    ("managed Type[]", lambda t: type_array([INT32]).array, INT32),
    ("managed Type[] as Object", lambda t: type_array([INT32]).obj, INT32),
    # A wrapper class stands for its managed type (through an interim Type object).
    ("wrapper class in a list", lambda t: [STRING_ARRAY], "System.String[]"),
    ("wrapper class in a tuple", lambda t: (speculo.Type,), "System.Type"),
]


@pytest.mark.parametrize("name, make, argument_name", TYPE_ARGUMENTS,
                         ids=[a[0] for a in TYPE_ARGUMENTS])
def test_make_generic_type_reads_every_form_of_type_array(name, make, argument_name):
    argument = make(speculo.Type.get_type(INT32))
    made = _definition().make_generic_type(argument)
    assert made.full_name == f"{ENUMERATOR}[{argument_name}]"
    assert [t.full_name for t in made.get_generic_arguments()] == [argument_name]
    signature = speculo.Type.make_generic_signature_type(_definition(), argument)
    assert signature.full_name == made.full_name


# (name, argument, error, text): the failures of a read, and those of the construction after it.
TYPE_ARGUMENT_ERRORS = [
    ("None", lambda t: None, RuntimeError, "ArgumentNullException.*'typeArguments'"),
    ("empty list", lambda t: [], RuntimeError, "ArgumentException.*arity"),
    ("too many", lambda t: (t, t), RuntimeError, "ArgumentException.*arity"),
    ("null item", lambda t: [None], RuntimeError, "ArgumentNullException"),
    ("null item of a managed array", lambda t: type_array([None]).array, RuntimeError,
     "ArgumentNullException"),
    ("str", lambda t: "a", TypeError, "can't build Type value from 'str'"),
    ("range", lambda t: range(1), TypeError, "can't build Type value from 'int'"),
    ("second list item", lambda t: [t, 5], TypeError, "can't build Type value from 'int'"),
    ("second tuple item", lambda t: (t, 5.0), TypeError, "can't build Type value from 'float'"),
    ("second sequence item", lambda t: Seq([t, "x"]), TypeError,
     "can't build Type value from 'str'"),
]


@pytest.mark.parametrize("name, make, error, text", TYPE_ARGUMENT_ERRORS,
                         ids=[e[0] for e in TYPE_ARGUMENT_ERRORS])
def test_make_generic_type_failures(name, make, error, text):
    argument = make(speculo.Type.get_type(INT32))
    with pytest.raises(error, match=text):
        _definition().make_generic_type(argument)
    with pytest.raises(error, match=text):
        speculo.Type.make_generic_signature_type(_definition(), argument)


def test_a_sequence_that_raises_mid_read_fails_with_its_error():
    class Failing(Seq):
        def __getitem__(self, k):
            if k == 1:
                raise KeyError("second")
            return super().__getitem__(k)

    int32 = speculo.Type.get_type(INT32)
    with pytest.raises(KeyError, match="second"):
        _definition().make_generic_type(Failing([int32, int32]))


def test_make_generic_type_needs_a_definition():
    with pytest.raises(RuntimeError, match="InvalidOperationException.*not a GenericTypeDefinition"):
        speculo.Type.get_type(STRING).make_generic_type([speculo.Type.get_type(INT32)])
    with pytest.raises(RuntimeError, match="ArgumentNullException.*'genericTypeDefinition'"):
        speculo.Type.make_generic_signature_type(None, [speculo.Type.get_type(INT32)])


def test_reading_type_arrays_keeps_no_reference():
    item = speculo.Type.get_type(INT32)
    definition = _definition()
    baseline = live_handles()
    before = sys.getrefcount(item)
    for argument in ([item], (item,), Seq([item]), [item, 5], (item, 5), [item, item],
                     [STRING_ARRAY], (STRING_ARRAY,), (STRING_ARRAY, 5), [STRING_ARRAY, item]):
        try:
            definition.make_generic_type(argument)
        except (TypeError, RuntimeError):
            pass
    del argument
    assert sys.getrefcount(item) == before
    assert live_handles() == baseline


# Where a Type[] is expected, the converter refuses these before any managed call.
REFUSED = [(5, "int"), ({1}, "set"), ({}, "dict"), ((x for x in ()), "generator")]


@pytest.mark.parametrize("argument, type_name", REFUSED, ids=[r[1] for r in REFUSED])
def test_a_type_array_parameter_refuses_other_objects(argument, type_name):
    with pytest.raises(TypeError, match=f"can't build Array value from '{type_name}'"):
        _definition().make_generic_type(argument)


def test_a_type_array_parameter_refuses_a_string_array():
    from managed_arrays import string_array
    managed = string_array(["a"])
    with pytest.raises(TypeError, match="can't build Array value from '"):
        _definition().make_generic_type(managed.array)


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


# Python lists and sequences for an Object[]: read through the module's Object callbacks.
OBJECT_SOURCES = [
    ("list", [1, "a", True], ["System.Int32", "System.String", "System.Boolean"]),
    ("wide integers", [2 ** 40, 2 ** 64 - 1], ["System.Int64", "System.UInt64"]),
    ("tuple", (1.5, "a"), ["System.Double", "System.String"]),
    ("str", "ab", ["System.String", "System.String"]),
    ("range", range(2), ["System.Int32", "System.Int32"]),
    ("empty tuple", (), []),
]


@pytest.mark.parametrize("name, source, names", OBJECT_SOURCES, ids=[o[0] for o in OBJECT_SOURCES])
def test_get_type_array_of_a_python_list_or_sequence(name, source, names):
    result = speculo.Type.get_type_array(source)
    assert type(result) is TYPE_ARRAY
    assert [t.full_name for t in result] == names


def test_get_type_array_of_wrapped_objects():
    result = speculo.Type.get_type_array([speculo.Type.get_type(STRING), _object_array([])])
    assert [t.full_name for t in result] == ["System.Type", "System.Object[]"]


OBJECT_SOURCE_ERRORS = [
    ("null item", [1, None], RuntimeError, r"ArgumentNullException.*'args\[1\]'"),
    ("bytes item", ("a", b"x"), RuntimeError, "NotSupportedException"),
]


@pytest.mark.parametrize("name, source, error, text", OBJECT_SOURCE_ERRORS,
                         ids=[o[0] for o in OBJECT_SOURCE_ERRORS])
def test_get_type_array_failures(name, source, error, text):
    with pytest.raises(error, match=text):
        speculo.Type.get_type_array(source)


def test_an_object_array_parameter_passes_none_as_null():
    with pytest.raises(RuntimeError, match="ArgumentNullException"):
        speculo.Type.get_type_array(None)


# ---- Enumeration members: String[] names, Object[] values ----------------------------------------

def test_enum_names_and_values_come_from_the_type_table():
    register_enum("Tests.Generic.Shade", ["Light", "Dark=5", "Dim"])
    register_enum("Tests.Generic.Bare", [])
    shade = speculo.Type.get_type("Tests.Generic.Shade")
    for names in (shade.get_enum_names(), speculo.Enum.get_names(shade)):
        assert type(names) is STRING_ARRAY
        assert list(names) == ["Light", "Dark", "Dim"]
    for values in (shade.get_enum_values(), speculo.Enum.get_values(shade)):
        assert type(values) is speculo._tamblo._interop._ArrayWrapper
        assert list(values) == [0, 5, 6]  # a member without a value follows the one before it
    bare = speculo.Type.get_type("Tests.Generic.Bare")
    assert list(bare.get_enum_names()) == [] and list(bare.get_enum_values()) == []


def test_generated_enumerations_register_their_members():
    import brevon.limnar  # noqa: F401  (loads the assembly that registers them)
    unit = speculo.Type.get_type("System.Drawing.ContentAlignment")
    assert list(unit.get_enum_names())[:3] == ["TopLeft", "TopCenter", "TopRight"]
    assert list(unit.get_enum_values())[:3] == [1, 2, 4]


MEMBER_CALLS = [lambda t: t.get_enum_names(), speculo.Enum.get_names,
                lambda t: t.get_enum_values(), speculo.Enum.get_values]


@pytest.mark.parametrize("call", MEMBER_CALLS,
                         ids=["get_enum_names", "Enum.get_names", "get_enum_values", "Enum.get_values"])
@pytest.mark.parametrize("name", [STRING, "System.Enum"])
def test_enum_names_of_a_type_that_is_no_enumeration(call, name):
    with pytest.raises(RuntimeError, match="ArgumentException.*must be an Enum"):
        call(speculo.Type.get_type(name))


@pytest.mark.parametrize("call", [speculo.Enum.get_names, speculo.Enum.get_values])
def test_enum_members_of_none(call):
    with pytest.raises(RuntimeError, match="ArgumentNullException.*'enumType'"):
        call(None)
