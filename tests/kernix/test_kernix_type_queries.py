"""is_typeof_eq, is_assignable and type_of: the managed tests for castable types, Python's own tests
for everything else."""
import pytest

import brevon.kernix as kernix
import brevon.speculo as speculo

from kernix_fakes import ENUMERATION, VALUE, drawing_value, enum_member, fake_type

Object, Type, Enum = speculo.Object, speculo.Type, speculo.Enum


class TestIsTypeofEq:
    @pytest.mark.parametrize("make_obj, origin, expected", [
        (Object, Object, True),
        (Type._type_of, Type, True),
        (Object, Type, False),
        (lambda: None, Object, False),
        (enum_member, Enum, True),
        (enum_member, Type, False),
        (drawing_value, Object, True),
    ], ids=["object", "type", "object-as-type", "none", "enum-member", "enum-as-type", "drawing-value"])
    def test_managed_type_of_the_unwrapped_object(self, make_obj, origin, expected):
        assert kernix.is_typeof_eq(make_obj(), origin) is expected

    def test_a_derived_managed_type_is_not_its_base(self):
        assert kernix.is_typeof_eq(Type._type_of(), Object) is False

    @pytest.mark.parametrize("obj, origin, expected", [
        (5, int, True),
        (True, int, False),
        (Object(), object, False),
        (5, Object, False),
    ])
    def test_python_exact_type_test_otherwise(self, obj, origin, expected):
        assert kernix.is_typeof_eq(obj, origin) is expected

    def test_a_member_with_a_plain_type_is_tested_as_passed(self):
        member = fake_type("Member", ENUMERATION, _as_uni_enum=lambda: "unwrapped")()
        assert kernix.is_typeof_eq(member, str) is False
        assert kernix.is_typeof_eq(member, object) is False
        assert type(member).log == [("_as_uni_enum",), ("_as_uni_enum",)]

    def test_a_castable_source_must_unwrap_to_a_wrapper(self):
        plain = fake_type("Plain")()
        with pytest.raises(ValueError) as error:
            kernix.is_typeof_eq(plain, Object)
        assert str(error.value) == "Argument type must be a wrapper-type object, not 'Plain'"

    def test_the_type_object_must_be_a_managed_system_type(self):
        Origin = fake_type("Origin", _type_of=lambda: Object())
        with pytest.raises(TypeError) as error:
            kernix.is_typeof_eq(Object(), Origin)
        assert str(error.value) == ("The _type_of method is expected to return an object of the "
                                    "wrapper-type of .Net System.Type, not 'brevon.speculo.Object'")


class TestIsAssignable:
    @pytest.mark.parametrize("make_obj, dst, expected", [
        (Type._type_of, Object, True),
        (Object, Type, False),
        (lambda: None, Object, False),
        (enum_member, Enum, True),
        (enum_member, Type, False),
        (drawing_value, Object, True),
    ], ids=["type-as-object", "object-as-type", "none", "enum-member", "enum-as-type", "drawing-value"])
    def test_managed_assignability_of_the_unwrapped_object(self, make_obj, dst, expected):
        assert kernix.is_assignable(make_obj(), dst) is expected

    @pytest.mark.parametrize("obj, dst, expected", [
        (True, int, True),
        ("text", int, False),
        (Object(), object, True),
        (5, Object, False),
    ])
    def test_python_instance_test_otherwise(self, obj, dst, expected):
        assert kernix.is_assignable(obj, dst) is expected

    def test_a_member_with_a_plain_type_is_unwrapped_once_and_tested_as_passed(self):
        Member = fake_type("Member", ENUMERATION, _as_uni_enum=lambda: "unwrapped")
        member = Member()
        assert kernix.is_assignable(member, object) is True
        assert kernix.is_assignable(member, str) is False
        assert Member.log == [("_as_uni_enum",), ("_as_uni_enum",)]

    def test_the_destination_answers_for_the_unwrapped_object(self):
        Dst = fake_type("Dst", _is_assignable=lambda obj: obj == "unwrapped")
        source = fake_type("Src", VALUE, _as_uni_obj=lambda: "unwrapped")()
        assert kernix.is_assignable(source, Dst) is True
        assert Dst.log == [("_is_assignable", "unwrapped")]


class TestTypeOf:
    @pytest.mark.parametrize("ptype, full_name", [(Object, "System.Object"), (Type, "System.Type"),
                                                  (Enum, "System.Enum")])
    def test_the_managed_type_of_a_wrapper_type(self, ptype, full_name):
        result = kernix.type_of(ptype)
        assert type(result) is Type and result.full_name == full_name

    def test_whatever_the_type_of_built_in_gives(self):
        answer = object()
        assert kernix.type_of(fake_type("Fake", ENUMERATION, _type_of=lambda: answer)) is answer
