"""What the casting helpers raise for bad arguments, for built-ins that answer with the wrong kind
of object, and for errors inside built-ins, unwrapping and the managed side."""
import pytest

import brevon.kernix as kernix
import brevon.speculo as speculo

from kernix_fakes import ENUMERATION, cast_failed, cast_ok, fake_type

Object, Type = speculo.Object, speculo.Type
TWO_ARGUMENT_FUNCTIONS = ["cast", "as_of", "is_assignable", "is_typeof_eq"]


class TestArguments:
    @pytest.mark.parametrize("function", TWO_ARGUMENT_FUNCTIONS)
    @pytest.mark.parametrize("count", [0, 1, 3])
    def test_two_argument_functions_name_the_count_given(self, function, count):
        with pytest.raises(TypeError) as error:
            getattr(kernix, function)(*[Object] * count)
        assert str(error.value) == f"{function}() takes exactly 2 positional arguments ({count} given)"

    @pytest.mark.parametrize("function", TWO_ARGUMENT_FUNCTIONS)
    def test_keywords_are_refused(self, function):
        with pytest.raises(TypeError, match="takes no keyword arguments"):
            getattr(kernix, function)(Object(), dst_type=Object)

    @pytest.mark.parametrize("args", [(), (Object, Type)])
    def test_type_of_takes_exactly_one_argument(self, args):
        with pytest.raises(TypeError, match=r"type_of\(\) takes exactly one argument"):
            kernix.type_of(*args)

    @pytest.mark.parametrize("function, args, error_type, text", [
        # the type argument is no type; cast and as_of quote 'type'
        ("cast", (Object(), Object), TypeError, "Argument 'type' must be type object, not 'brevon.speculo.Object'"),
        ("as_of", (Object(), 5), TypeError, "Argument 'type' must be type object, not 'int'"),
        ("is_assignable", (Object(), "x"), TypeError, "Argument type must be type object, not 'str'"),
        ("is_typeof_eq", (Object(), None), TypeError, "Argument type must be type object, not 'NoneType'"),
        ("type_of", (Object(),), TypeError, "Argument type must be type object, not 'brevon.speculo.Object'"),
        # the type argument is no wrapper type
        ("cast", (int, Object()), ValueError, "Argument 'type' must be wrapper-type, not 'int' type"),
        ("as_of", (Object(), dict), ValueError, "Argument 'type' must be wrapper-type, not 'dict' type"),
        ("type_of", (str,), ValueError, "Argument 'type' must be wrapper-type, not 'str' type"),
        # the object argument is no wrapper object
        ("cast", (Object, 5), ValueError, "Argument must be a wrapper-type object, not 'int'"),
        ("cast", (Object, Object), ValueError, "Argument must be a wrapper-type object, not 'type'"),
        ("as_of", ([], Object), ValueError, "Argument must be a wrapper-type object, not 'list'"),
        # check order: cast tests the type first, as_of the object first
        ("cast", (5, 5), TypeError, "Argument 'type' must be type object, not 'int'"),
        ("cast", (int, 5), ValueError, "Argument 'type' must be wrapper-type, not 'int' type"),
        ("as_of", (5, 5), ValueError, "Argument must be a wrapper-type object, not 'int'"),
    ])
    def test_wrong_argument(self, function, args, error_type, text):
        with pytest.raises(error_type) as error:
            getattr(kernix, function)(*args)
        assert type(error.value) is error_type and str(error.value) == text


def call(function, dst_type, obj):
    """Calls a two-argument function with its own argument order."""
    args = (dst_type, obj) if function == "cast" else (obj, dst_type)
    return getattr(kernix, function)(*args)


class TestBuiltInResults:
    @pytest.mark.parametrize("function, builtins, source_builtins, text", [
        ("cast", {"_cast_to": lambda obj: tuple([obj])}, {},
         "The _cast_to method is expected to return a 'cast' operation result , not 'tuple'"),
        ("cast", {"_cast_to": lambda obj: cast_failed(), "_type_of": lambda: object()},
         {"_cast_from": lambda t: 0},
         "The _cast_from method is expected to return a 'cast' operation result , not 'int'"),
        ("as_of", {"_cast_as": lambda obj: None}, {},
         "The _cast_as method is expected to return a 'cast' operation result , not 'NoneType'"),
        ("is_assignable", {"_is_assignable": lambda obj: 1}, {},
         "The _is_assignable method is expected to return a bool, not 'int'"),
        ("is_typeof_eq", {"_type_of": lambda: "System.Object"}, {},
         "The _type_of method is expected to return an object of the wrapper-type of .Net "
         "System.Type, not 'str'"),
    ], ids=["cast_to", "cast_from", "cast_as", "is_assignable", "type_of"])
    def test_a_result_of_the_wrong_kind_is_named(self, function, builtins, source_builtins, text):
        Dst = fake_type("Dst", **builtins)
        source = fake_type("Src", **source_builtins)() if source_builtins else Object()
        with pytest.raises(TypeError) as error:
            call(function, Dst, source)
        assert str(error.value) == text

    @pytest.mark.parametrize("function, failing, dst_builtins, source_builtins", [
        ("cast", "_cast_to", {}, {}),
        ("cast", "_type_of", {"_cast_to": lambda obj: cast_failed()}, {}),
        ("cast", "_cast_from", {"_cast_to": lambda obj: cast_failed(), "_type_of": lambda: 1}, {}),
        ("cast", "_reinterpret_obj", {"_cast_to": lambda obj: cast_failed(), "_type_of": lambda: 1},
         {"_cast_from": lambda t: cast_ok(2)}),
        ("as_of", "_cast_as", {}, {}),
        ("is_assignable", "_is_assignable", {}, {}),
        ("is_typeof_eq", "_type_of", {}, {}),
    ])
    def test_an_error_inside_a_built_in_propagates_unchanged(self, function, failing, dst_builtins,
                                                              source_builtins):
        failure = LookupError("inside " + failing)

        def fail(*args):
            raise failure

        builtins = dict(dst_builtins)
        source = dict(source_builtins)
        (source if failing == "_cast_from" else builtins)[failing] = fail
        Dst = fake_type("Dst", **builtins)
        with pytest.raises(LookupError) as error:
            call(function, Dst, fake_type("Src", **source)())
        assert error.value is failure

    def test_type_of_propagates_the_built_in_error(self):
        with pytest.raises(ZeroDivisionError):
            kernix.type_of(fake_type("Fake", _type_of=lambda: 1 / 0))


class TestUnwrappingErrors:
    @pytest.fixture
    def failing_member(self):
        failure = KeyError("no such member")

        def unwrap():
            raise failure

        return fake_type("Member", ENUMERATION, _as_uni_enum=unwrap)(), failure

    @pytest.mark.parametrize("function", ["cast", "as_of"])
    def test_cast_and_as_of_keep_their_text_and_chain_the_cause(self, function, failing_member):
        member, failure = failing_member
        with pytest.raises(ValueError) as error:
            call(function, Object, member)
        assert str(error.value) == "Argument must be a wrapper-type object, not 'Member'"
        assert error.value.__cause__ is failure

    @pytest.mark.parametrize("function", ["is_assignable", "is_typeof_eq"])
    def test_the_type_tests_raise_the_error_itself_before_checking_the_type(self, function,
                                                                           failing_member):
        member, failure = failing_member
        with pytest.raises(KeyError) as error:
            getattr(kernix, function)(member, "not a type")
        assert error.value is failure

    @pytest.mark.parametrize("function", ["cast", "type_of"])
    def test_a_failing_marker_lookup_on_the_type_is_not_taken_for_a_missing_marker(self, function):
        class Meta(type):
            def __getattr__(cls, name):
                raise RuntimeError("broken metaclass")

        Broken = Meta("Broken", (), {})
        with pytest.raises(RuntimeError, match="broken metaclass"):
            kernix.cast(Broken, Object()) if function == "cast" else kernix.type_of(Broken)


class TestManagedErrors:
    CODE = """
import brevon.kernix as kernix, brevon.speculo as speculo
for name, call in [("is_typeof_eq", lambda: kernix.is_typeof_eq(speculo.Object(), speculo.Object)),
                   ("as_of", lambda: kernix.as_of(speculo.Object(), speculo.Type))]:
    try:
        print(name, "->", call())
    except Exception as error:
        print(name, "!", type(error).__name__, error)
"""

    def test_a_managed_exception_in_the_type_test_propagates(self, run_python):
        run = run_python(self.CODE, BREVON_STANDIN_THROW="WrpInterop.Brevon.Kernix|"
                         "Brevon.Tamblo.Interop.ObjectHost::IsTypeOf=System.ArgumentException:bad type")
        assert "is_typeof_eq ! RuntimeError Proxy error(System.ArgumentException): bad type" in \
            run.stdout.splitlines(), run.stdout + run.stderr

    def test_a_failing_type_name_query_falls_back_to_the_python_type_name(self, run_python):
        run = run_python(self.CODE, BREVON_STANDIN_THROW="WrpInterop.Brevon.Kernix|"
                         "Brevon.Tamblo.Interop.ObjectHost::GetTypeName")
        assert "as_of ! ValueError Unable to cast a brevon.speculo.Object object to " \
               "brevon.speculo.Type type" in run.stdout.splitlines(), run.stdout + run.stderr
        assert "is_typeof_eq -> True" in run.stdout.splitlines()
