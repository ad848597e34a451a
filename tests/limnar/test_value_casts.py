"""How the value types meet other code: their two capsules per type (reached with ctypes), the
castable marker, and the cast built-ins that turn a value into a managed object and back."""
import ctypes
import gc

import pytest

import brevon.kernix as kernix
import brevon.speculo as speculo

from conftest import standin_runtime
from values_support import TYPE_NAMES, capsule_slots, fields, values

Color, Point, PointF = values.Color, values.Point, values.PointF
Size, SizeF = values.Size, values.SizeF
Rectangle, RectangleF = values.Rectangle, values.RectangleF

SAMPLES = {
    "Color": lambda: Color(4, 1, 2, 3),
    "Point": lambda: Point(1, -2),
    "PointF": lambda: PointF(0.5, -1.25),
    "Size": lambda: Size(3, 4),
    "SizeF": lambda: SizeF(2.5, 0.125),
    "Rectangle": lambda: Rectangle(1, 2, 3, 4),
    "RectangleF": lambda: RectangleF(0.5, 1.5, 2.5, 3.5),
}
MANAGED_TEXT = {
    "Point": "{X=1,Y=-2}",
    "Size": "{Width=3, Height=4}",
    "Rectangle": "{X=1,Y=2,Width=3,Height=4}",
    "Color": "Color [A=4, R=1, G=2, B=3]",
}


# ---- Capsules ---------------------------------------------------------------------------------

@pytest.mark.parametrize("name", TYPE_NAMES)
def test_each_type_publishes_two_capsules_under_its_names(name):
    get_name = ctypes.pythonapi.PyCapsule_GetName
    get_name.restype = ctypes.c_char_p
    get_name.argtypes = [ctypes.py_object]
    for prefix in ("_C_APITV1_", "_C_APIT_"):
        capsule = getattr(values, prefix + name)
        assert type(capsule).__name__ == "PyCapsule"
        assert get_name(capsule) == f"brevon.limnar.{prefix}{name}".encode()
    by_value, by_pointer = capsule_slots(name, True), capsule_slots(name, False)
    assert by_value.slots[1] == by_pointer.slots[1]  # the same record-to-object converter
    assert by_value.slots[0] != by_pointer.slots[0]


def test_capsule_attributes_follow_each_type():
    names = [name for name in vars(values)
             if name in TYPE_NAMES or (name.startswith("_C_APIT") and name.split("_")[-1] in TYPE_NAMES)]
    expected = []
    for name in ("Point", "PointF", "Rectangle", "RectangleF", "Size", "SizeF", "Color"):
        expected += [name, "_C_APITV1_" + name, "_C_APIT_" + name]
    assert names == expected


@pytest.mark.parametrize("name", TYPE_NAMES)
def test_the_by_value_slot_copies_and_the_by_pointer_slot_shares(name):
    value = SAMPLES[name]()
    copy = capsule_slots(name, True).copy_of(value)
    pointer = capsule_slots(name, False).pointer_to(value)
    first_field = copy._fields_[0][0]
    setattr(pointer.contents, first_field, 9)  # writing through the pointer changes the object
    assert fields(value)[0] == 9
    assert getattr(copy, first_field) != 9  # the copy was taken before
    assert getattr(capsule_slots(name, True).copy_of(value), first_field) == 9


@pytest.mark.parametrize("name", TYPE_NAMES)
def test_the_record_to_object_slot_makes_a_new_object(name):
    slots = capsule_slots(name, True)
    value = SAMPLES[name]()
    made = slots.to_object(slots.copy_of(value))
    assert type(made) is type(value) and made is not value and made == value


@pytest.mark.parametrize("name", TYPE_NAMES)
def test_the_python_to_record_slots_accept_only_the_type(name):
    other = Size() if name != "Size" else Point()
    for by_value in (True, False):
        slots = capsule_slots(name, by_value)
        target = slots.record() if by_value else ctypes.POINTER(slots.record)()
        with pytest.raises(TypeError) as caught:
            slots.convert(other, ctypes.byref(target))
        assert str(caught.value) == (f"argument should be {name}, not "
                                     f"'brevon.limnar.{type(other).__name__}'")


def test_the_colour_state_word_crosses_in_the_record():
    slots = capsule_slots("Color", True)
    assert slots.copy_of(Color()).state == 1
    assert slots.copy_of(Color(1, 2, 3)).state == 0
    record = slots.copy_of(Color.red)
    assert (record.a, record.r, record.g, record.b) == (255, 255, 0, 0) and record.state not in (0, 1)
    assert slots.to_object(record) == Color.red


# ---- Markers ----------------------------------------------------------------------------------

@pytest.mark.parametrize("name", TYPE_NAMES)
def test_the_value_types_are_castable_without_a_host_marker(name):
    cls = getattr(values, name)
    assert cls.__dict__["_brevon_clr_castable_obj"] is True
    assert not hasattr(cls, "_brevon_clr_host")


# ---- Cast built-ins -----------------------------------------------------------------------------

@pytest.mark.parametrize("name", TYPE_NAMES)
def test_as_uni_obj_and_back(name):
    cls, value = getattr(values, name), SAMPLES[name]()
    boxed = value._as_uni_obj()
    assert type(boxed) is speculo.Object
    if name in MANAGED_TEXT:
        assert str(boxed) == MANAGED_TEXT[name]
    assert cls._reinterpret_obj(boxed) == value
    cast = cls._cast_to(boxed)
    assert cast.success is True and cast.item == value and cast.item is not value
    cast = cls._cast_as(boxed)
    assert cast.success is True and cast.item == value
    assert cls._is_assignable(boxed) is True


@pytest.mark.parametrize("name", TYPE_NAMES)
def test_type_of_and_get_type_name_the_managed_value_type(name):
    cls = getattr(values, name)
    for managed_type in (cls._type_of(), SAMPLES[name]().get_type()):
        assert type(managed_type) is speculo.Type
        assert managed_type.full_name == f"System.Drawing.{name}"
    assert cls._type_of() == speculo.Type.get_type(f"System.Drawing.{name}")


@pytest.mark.parametrize("name", TYPE_NAMES)
def test_casts_that_do_not_apply(name):
    cls = getattr(values, name)
    other = (Size(1, 2) if name != "Size" else Point(1, 2))._as_uni_obj()
    for argument in (5, "text", Point(1, 2), None):
        if argument is None:
            # None reaches the managed side as a null handle: no value comes from null.
            assert cls._cast_to(None).success is False
            continue
        result = cls._cast_to(argument)
        assert (result.success, result.item) == (False, None)
    assert cls._cast_to(other).success is False
    assert (cls._cast_as(None).success, cls._cast_as(5).item) == (False, None)
    assert cls._cast_as(other).success is False
    assert cls._is_assignable(None) is False and cls._is_assignable(5) is False
    assert cls._is_assignable(other) is False
    with pytest.raises(TypeError) as caught:
        cls._reinterpret_obj(5)
    assert str(caught.value) == "_reinterpret_obj() expects a .Net Object argument, got a int object"
    with pytest.raises(RuntimeError) as caught:
        cls._reinterpret_obj(other)
    assert "System.InvalidCastException" in str(caught.value)


@pytest.mark.parametrize("name", ["PointF", "Rectangle", "RectangleF", "Color"])
def test_cast_from_without_a_managed_entry_always_fails(name):
    value = SAMPLES[name]()
    for argument in (5, None, Point._type_of(), speculo.Type.get_type("System.Object")):
        result = value._cast_from(argument)
        assert (result.success, result.item) == (False, None)


@pytest.mark.parametrize("value, target, expected", [
    ("Point(3, 4)", "PointF", "PointF(3, 4)"),
    ("Point(3, 4)", "Size", "Size(3, 4)"),
    ("Point(3, 4)", "Point", "Point(3, 4)"),
    ("Size(3, 4)", "SizeF", "SizeF(3, 4)"),
    ("Size(3, 4)", "Point", "Point(3, 4)"),
    ("SizeF(1.5, 2.5)", "PointF", "PointF(1.5, 2.5)"),
])
def test_cast_from_converts_through_the_managed_side(value, target, expected):
    namespace = {name: getattr(values, name) for name in TYPE_NAMES}
    target_type = namespace[target]
    result = eval(value, namespace)._cast_from(target_type._type_of())
    assert result.success is True and type(result.item) is speculo.Object
    assert target_type._reinterpret_obj(result.item) == eval(expected, namespace)


@pytest.mark.parametrize("name", ["Point", "Size", "SizeF"])
def test_cast_from_needs_a_managed_type(name):
    value = SAMPLES[name]()
    with pytest.raises(TypeError) as caught:
        value._cast_from(5)
    assert str(caught.value) == "_cast_from() expects a .Net Type argument, got a int object"
    result = value._cast_from(speculo.Type.get_type("System.String"))
    assert (result.success, result.item) == (False, None)


def test_the_casting_helpers_unwrap_values_through_as_uni_obj():
    assert kernix.cast(Point, Point(1, 2)) == Point(1, 2)
    assert kernix.as_of(Rectangle(1, 2, 3, 4), Rectangle) == Rectangle(1, 2, 3, 4)
    with pytest.raises(ValueError):
        kernix.as_of(Point(1, 2), Size)


def test_no_handle_outlives_the_built_ins():
    runtime = standin_runtime()

    def exercise():
        for name in TYPE_NAMES:
            cls, value = getattr(values, name), SAMPLES[name]()
            boxed = value._as_uni_obj()
            cls._reinterpret_obj(boxed)
            cls._cast_to(boxed)
            cls._cast_as(boxed)
            cls._is_assignable(boxed)
            cls._type_of()
            value.get_type()
            value._cast_from(Point._type_of())
            del boxed

    exercise()  # bindings and type objects made once
    gc.collect()
    before = runtime.standin_live_handles()
    for _ in range(3):
        exercise()
    gc.collect()
    assert runtime.standin_live_handles() == before
