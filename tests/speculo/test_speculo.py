"""brevon.speculo through its public API: the module's attributes and capsules, the Type, Enum and
Object wrappers, the mixed get_type, overload choice, the Type argument converter and the release
of every handle it takes."""
import ctypes
import gc

import pytest

import brevon.speculo as speculo
from brevon.speculo import Enum, Object, Type
from conftest import standin_runtime

TYPE_WRAPPER = "WrpNs_Brevon.WrpNs_Speculo.WrpCs_Type_C6480AB9"


@pytest.fixture
def live():
    runtime = standin_runtime()

    def count():
        gc.collect()
        return runtime.standin_live_handles()
    return count


class TestModule:
    def test_attributes(self):
        expected = {"_FieldDescrType", "_MixMethodDescrType", "Type", "_C_APIT_Type", "Enum",
                    "_C_APIT_Enum", "Object", "_C_APIT_Object", "_tamblo", "_ModuleVersionType",
                    "VERSION", "_BACKWARD_COMPATIBILITY_THRESHOLD"}
        assert expected <= set(dir(speculo))
        assert {"_interop", "_generic"} <= set(dir(speculo._tamblo))
        for name in ("Type", "Enum", "Object"):
            cls = getattr(speculo, name)
            assert cls.__module__ == "brevon.speculo" and cls.__name__ == name
            assert cls._brevon_clr_host is None

    def test_version_attributes(self):
        assert type(speculo.VERSION) is speculo._ModuleVersionType
        assert str(speculo.VERSION) == "22.11.0.0"
        assert str(speculo._BACKWARD_COMPATIBILITY_THRESHOLD) == "22.6.0.0"

    @pytest.mark.parametrize("cls", [Type, Enum, Object])
    def test_types_cannot_be_subclassed(self, cls):
        with pytest.raises(TypeError, match="is not an acceptable base type"):
            type("Derived", (cls,), {})


class InterimArg(ctypes.Structure):
    _fields_ = [("handle", ctypes.c_void_p), ("interim", ctypes.c_void_p)]


class VariantArg(ctypes.Structure):
    _fields_ = [("kind", ctypes.c_int32), ("value", ctypes.c_void_p)]


class Capsule:
    """The three entries of a reflection capsule, callable through ctypes."""
    GET_POINTER = ctypes.pythonapi.PyCapsule_GetPointer
    GET_POINTER.restype = ctypes.c_void_p
    GET_POINTER.argtypes = [ctypes.py_object, ctypes.c_char_p]

    def __init__(self, name, target=VariantArg):
        table = self.GET_POINTER(getattr(speculo, name), f"brevon.speculo.{name}".encode())
        self.entries = list((ctypes.c_void_p * 3).from_address(table))
        self.to_clr = ctypes.PYFUNCTYPE(
            ctypes.c_int, ctypes.py_object, ctypes.POINTER(target))(self.entries[0])
        self.to_py = ctypes.PYFUNCTYPE(ctypes.py_object, ctypes.c_void_p)(self.entries[1])
        self.translate = ctypes.PYFUNCTYPE(
            ctypes.c_int, ctypes.py_object, ctypes.POINTER(ctypes.c_void_p))(self.entries[2])


class TestCapsules:
    @pytest.mark.parametrize("name", ["_C_APIT_Type", "_C_APIT_Enum", "_C_APIT_Object"])
    def test_named_capsule_with_three_entries(self, name):
        capsule = getattr(speculo, name)
        assert type(capsule).__name__ == "PyCapsule"
        assert f'"brevon.speculo.{name}"' in repr(capsule)
        entries = Capsule(name).entries
        assert all(entries) and len(set(entries)) == 3

    @pytest.mark.parametrize("name, target", [
        ("_C_APIT_Type", InterimArg), ("_C_APIT_Enum", InterimArg), ("_C_APIT_Object", VariantArg)])
    def test_entry1_gives_none_for_a_null_handle(self, name, target):
        assert Capsule(name, target).to_py(None) is None

    def test_type_entries_in_order(self):
        capsule = Capsule("_C_APIT_Type", InterimArg)
        handle = ctypes.c_void_p()
        # Entry 2, the strict translation: exactly a Type or None, nothing else.
        managed_type = Object._type_of()
        assert capsule.translate(managed_type, ctypes.byref(handle)) == 1 and handle.value
        assert capsule.translate(None, ctypes.byref(handle)) == 1 and handle.value is None
        with pytest.raises(TypeError, match=r"^can't build Type value from 'type'$"):
            capsule.translate(Object, ctypes.byref(handle))
        # Entry 0 also takes a wrapper class, through its _type_of(), kept in the interim field.
        record = InterimArg()
        assert capsule.to_clr(Object, ctypes.byref(record)) == 1
        interim = ctypes.cast(record.interim, ctypes.py_object).value
        ctypes.pythonapi.Py_DecRef(ctypes.py_object(interim))  # the record's own reference
        assert type(interim) is Type and interim.full_name == "System.Object"
        with pytest.raises(TypeError, match=r"^can't build Type value from 'int'$"):
            capsule.to_clr(5, ctypes.byref(InterimArg()))

    def test_object_entries_in_order(self):
        capsule = Capsule("_C_APIT_Object", VariantArg)
        handle = ctypes.c_void_p()
        assert capsule.translate(Object(), ctypes.byref(handle)) == 1 and handle.value
        with pytest.raises(TypeError, match=r"^can't build Object value from 'brevon.speculo.Type'$"):
            capsule.translate(Object._type_of(), ctypes.byref(handle))
        record = VariantArg()
        assert capsule.to_clr(Object._type_of(), ctypes.byref(record)) == 1  # any class wrapper
        assert record.kind == 0 and record.value
        with pytest.raises(TypeError, match=r"^can't build Object value from 'int'$"):
            capsule.to_clr(5, ctypes.byref(VariantArg()))


class TestConstruction:
    @pytest.mark.parametrize("cls", [Type, Enum])
    def test_no_public_constructor(self, cls):
        with pytest.raises(TypeError, match="^type has no available constructor$"):
            cls()

    def test_object_makes_a_managed_object(self):
        made = Object()
        assert made.get_type().full_name == "System.Object"
        assert made == made and made != Object()

    @pytest.mark.parametrize("args, kwargs", [((1,), {}), ((), {"x": 1})])
    def test_object_with_arguments_raises_the_parsers_error(self, args, kwargs):
        with pytest.raises(TypeError) as raised:
            Object(*args, **kwargs)
        assert isinstance(raised.value.args[0], str)
        assert raised.value.args[0].startswith("function takes at most 0")

    def test_object_with_arguments_raises(self):
        with pytest.raises(TypeError):
            Object(1)


class TestGetType:
    def test_through_the_class_looks_a_type_up(self):
        found = Type.get_type("System.Object")
        assert type(found) is Type and found.full_name == "System.Object"
        assert Type.get_type(type_name="System.Type", throw_on_error=True, ignore_case=False).full_name \
            == "System.Type"

    def test_through_an_instance_gives_its_managed_type(self):
        found = Type.get_type("System.Object")
        assert found.get_type().full_name == "System.Type"
        with pytest.raises(TypeError):
            found.get_type("System.Object")

    @pytest.mark.parametrize("args", [
        ("NoSuchType",), ("NoSuchType", False), ("NoSuchType", False, True)])
    def test_unknown_name_without_throwing_is_none(self, args):
        assert Type.get_type(*args) is None

    @pytest.mark.parametrize("args", [("NoSuchType", True), ("NoSuchType", True, False)])
    def test_unknown_name_with_throwing_raises_the_managed_exception(self, args):
        with pytest.raises(RuntimeError) as raised:
            Type.get_type(*args)
        assert str(raised.value) == \
            "Proxy error(System.TypeLoadException): Could not load type 'NoSuchType'."

    def test_no_overload_fits(self):
        with pytest.raises(TypeError) as raised:
            Type.get_type(5)
        assert raised.value.args == (["can't build String from 'int'"] * 3,)

    def test_type_of_and_properties(self):
        managed_type = Type._type_of()
        assert managed_type.full_name == "System.Type" and managed_type.namespace == "System"
        assert managed_type.base_type.full_name == "System.Object"
        assert Object._type_of().base_type is None


class TestTypeArguments:
    def test_a_wrapper_class_converts_through_its_type_of(self):
        type_type = Type._type_of()
        assert type_type.is_assignable_from(Type) is True
        assert type_type.is_assignable_from(Object) is False
        assert Object._type_of().is_assignable_from(Type) is True

    @pytest.mark.parametrize("value, type_name", [
        (5, "int"), (int, "type"), ("Object", "brevon.speculo.Object")])
    def test_other_values_are_refused(self, value, type_name):
        value = Object() if value == "Object" else value
        with pytest.raises(TypeError, match=rf"^can't build Type value from '{type_name}'$"):
            Type._type_of().is_assignable_from(value)

    def test_int_where_a_type_is_expected_lists_every_overload(self):
        with pytest.raises(TypeError) as raised:
            Enum.parse(5, "x")
        assert raised.value.args == (["can't build Type value from 'int'"] * 2,)
        with pytest.raises(TypeError) as raised:
            Enum.to_object(5, 1)
        assert raised.value.args == (["can't build Type value from 'int'"] * 9,)

    def test_none_is_a_null_type(self):
        assert Type._type_of().equals(None) is False
        assert Type._type_of().is_subclass_of(c=None) is False

    def test_interim_types_are_released(self, live):
        baseline = live()
        type_type = Type._type_of()
        for _ in range(5):
            type_type.is_assignable_from(Object)
        del type_type
        assert live() == baseline


class TestStaticMembers:
    @pytest.mark.parametrize("name, value", [("DELIMITER", "."), ("MISSING", None)])
    def test_through_the_class_and_an_instance(self, name, value):
        assert getattr(Type, name) == value
        assert getattr(Type._type_of(), name) == value


class TestBuiltins:
    def test_reinterpret_obj_needs_an_object(self):
        with pytest.raises(TypeError) as raised:
            Object._reinterpret_obj(5)
        assert str(raised.value) == "_reinterpret_obj() expects a .Net Object argument, got a int object"

    def test_casts(self):
        managed_type = Type._type_of()
        result = Object._cast_to(managed_type)
        assert result.success and type(result.item) is Object
        assert not Object._cast_to(5).success and Object._cast_to(5).item is None
        assert not Type._cast_to(Object()).success
        assert Object._is_assignable(managed_type) and not Type._is_assignable(Object())
        assert (Object()._cast_from(managed_type).success, Object()._cast_from(5).item) == (False, None)

    def test_reinterpret_gives_the_other_view(self):
        as_object = Object._cast_to(Type._type_of()).item
        again = Type._reinterpret_obj(as_object)
        assert type(again) is Type and again.full_name == "System.Type"


class TestOverloadChoiceByJournal:
    @pytest.mark.parametrize("call, entry", [
        ("t.get_interface('x')", "call_000_GetInterface"),
        ("t.get_interface('x', True)", "call_001_GetInterface"),
        ("t.get_interface(name='x', ignore_case=False)", "call_001_GetInterface"),
        ("Type.get_type('System.Object', False)", "call_001_GetType"),
        ("t.make_array_type()", "call_000_MakeArrayType"),
        ("t.make_array_type(2)", "call_001_MakeArrayType"),
    ])
    def test_argument_count_chooses(self, run_python, call, entry):
        run = run_python(f"""
            import brevon.speculo as speculo
            from brevon.speculo import Type
            t = Type._type_of()
            print("result", {call})
        """)
        assert "result" in run.stdout, run.stderr
        called = [line.rsplit("::", 1)[1]
                  for line in run.journal_lines(f"call WrpInterop.Brevon.Speculo {TYPE_WRAPPER}::")]
        method = entry.split("_", 2)[2]  # every overload of the method: exactly the chosen one ran
        assert [c for c in called if c.startswith("call_") and c.split("_", 2)[2] == method] == [entry]


def test_handles_back_at_baseline(live):
    baseline = live()
    objects = [Object(), Type._type_of(), Type.get_type("System.Object"), Object().get_type(),
               Type._type_of().base_type, Object._cast_to(Object()),
               Type.get_type("System.Type").get_type()]
    for _ in range(3):
        with pytest.raises(RuntimeError):
            Type.get_type("NoSuchType", True)
    assert live() > baseline
    del objects
    assert live() == baseline
