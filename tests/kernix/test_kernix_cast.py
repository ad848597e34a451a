"""cast and as_of: end to end with the reflection module's wrappers, and with castable fakes for
the paths that real wrappers do not reach yet (enumeration members, drawing values, `_cast_from`)."""
import pytest

import brevon.kernix as kernix
import brevon.speculo as speculo

from kernix_fakes import (ENUMERATION, VALUE, cast_failed, cast_ok, drawing_value, enum_member,
                          fake_type)

Object, Type, Enum = speculo.Object, speculo.Type, speculo.Enum


class TestWithReflectionWrappers:
    @pytest.mark.parametrize("function", ["cast", "as_of"])
    def test_a_type_object_seen_as_object_and_back(self, function):
        convert = getattr(kernix, function)
        order = (lambda dst, obj: (dst, obj)) if function == "cast" else (lambda dst, obj: (obj, dst))
        as_object = convert(*order(Object, Type._type_of()))
        assert type(as_object) is Object and str(as_object) == "System.Type"
        back = convert(*order(Type, as_object))
        assert type(back) is Type and back.full_name == "System.Type"

    @pytest.mark.parametrize("function, args, text", [
        ("cast", (Type, Object()), "Unable to cast a 'System.Object' .Net object to brevon.speculo.Type type"),
        ("as_of", (Object(), Enum), "Unable to cast a 'System.Object' .Net object to brevon.speculo.Enum type"),
        ("as_of", (None, Type), "Unable to cast None to brevon.speculo.Type type"),
    ])
    def test_a_refused_cast_names_the_managed_type_of_the_source(self, function, args, text):
        with pytest.raises(ValueError) as error:
            getattr(kernix, function)(*args)
        assert str(error.value) == text

    def test_cast_of_none_asks_the_destination_with_a_null_handle(self):
        assert kernix.cast(Type, None) is None

    def test_enumeration_members_and_drawing_values_are_unwrapped_first(self):
        assert type(kernix.cast(Enum, enum_member())) is Enum
        assert str(kernix.as_of(enum_member(), Object)) == "System.Enum"
        assert type(kernix.cast(Object, drawing_value())) is Object
        with pytest.raises(ValueError, match="^Unable to cast a 'System.Enum' .Net object to "
                                             "brevon.speculo.Type type$"):
            kernix.cast(Type, enum_member())

    def test_a_source_that_converts_itself_is_reinterpreted_as_the_destination(self):
        managed, received = Object(), []

        def convert(type_object):
            received.append(type_object.full_name)
            return cast_ok(managed)

        source = fake_type("Struct", _cast_from=convert)()
        result = kernix.cast(Object, source)
        assert received == ["System.Object"]
        assert type(result) is Object and result is not managed and str(result) == "System.Object"


class TestWithFakes:
    def test_a_successful_cast_to_gives_its_item_and_tries_nothing_else(self):
        item, log = object(), []
        Dst = fake_type("Dst", log=log, _cast_to=lambda obj: cast_ok(item))
        source = fake_type("Src", log=log, _cast_from=lambda t: cast_ok(object()))()
        assert kernix.cast(Dst, source) is item
        assert log == [("_cast_to", source)]

    def test_a_refused_none_is_not_offered_to_cast_from(self):
        Dst = fake_type("Dst", _cast_to=lambda obj: cast_failed(), _type_of=lambda: object())
        with pytest.raises(ValueError) as error:
            kernix.cast(Dst, None)
        assert str(error.value) == "Unable to cast None to Dst type"
        assert Dst.log == [("_cast_to", None)]

    def test_cast_falls_back_to_cast_from_then_reinterprets(self):
        log, type_object, converted, final = [], object(), object(), object()
        Dst = fake_type("Dst", log=log, _cast_to=lambda obj: cast_failed(),
                        _type_of=lambda: type_object, _reinterpret_obj=lambda obj: final)
        source = fake_type("Src", log=log, _cast_from=lambda t: cast_ok(converted))()
        assert kernix.cast(Dst, source) is final
        assert log == [("_cast_to", source), ("_type_of",), ("_cast_from", type_object),
                       ("_reinterpret_obj", converted)]

    def test_cast_fails_when_the_source_cannot_convert_itself(self):
        Dst = fake_type("Dst", _cast_to=lambda obj: cast_failed(), _type_of=lambda: Type._type_of())
        source = fake_type("Src", _cast_from=lambda t: cast_failed())()
        with pytest.raises(ValueError) as error:
            kernix.cast(Dst, source)
        assert str(error.value) == "Unable to cast a Src object to Dst type"

    def test_as_of_asks_cast_as_only(self):
        log = []
        Dst = fake_type("Dst", log=log, _cast_as=lambda obj: cast_failed(),
                        _cast_to=lambda obj: cast_ok(obj))
        source = fake_type("Src", log=log, _cast_from=lambda t: cast_ok(t))()
        with pytest.raises(ValueError, match="^Unable to cast a Src object to Dst type$"):
            kernix.as_of(source, Dst)
        assert log == [("_cast_as", source)]
        item = object()
        Ok = fake_type("Ok", _cast_as=lambda obj: cast_ok(item))
        assert kernix.as_of(source, Ok) is item

    @pytest.mark.parametrize("function", ["cast", "as_of"])
    @pytest.mark.parametrize("marker, method", [(ENUMERATION, "_as_uni_enum"), (VALUE, "_as_uni_obj")])
    def test_the_unwrapped_object_is_what_the_destination_receives(self, function, marker, method):
        unwrapped = object()
        source = fake_type("Src", marker, **{method: lambda: unwrapped})()
        Dst = fake_type("Dst", _cast_to=lambda obj: cast_ok(obj), _cast_as=lambda obj: cast_ok(obj))
        args = (Dst, source) if function == "cast" else (source, Dst)
        assert getattr(kernix, function)(*args) is unwrapped
        assert Dst.log[0][1] is unwrapped

    def test_a_marker_inherited_from_a_base_type_counts(self):
        Base = fake_type("Base", ENUMERATION, _as_uni_enum=lambda: "unwrapped")
        Derived = type("Derived", (Base,), {})
        Dst = fake_type("Dst", _cast_to=lambda obj: cast_ok(obj))
        assert kernix.cast(Dst, Derived()) == "unwrapped"
        assert kernix.cast(type("DerivedDst", (Dst,), {}), Derived()) == "unwrapped"
