"""Blend and ColorBlend of brevon.limnar.drawing2d: two constructors, and array properties that
take anything the generic array converters accept and come back as generic array wrappers."""
import pytest

import brevon.limnar as limnar
from brevon.limnar import Color

d2d = limnar.drawing2d
GENERIC = limnar._tamblo._generic
FLOATS, COLORS = GENERIC._ArrayWrapper_FCB07591, GENERIC._ArrayWrapper_ADFCB9C9

# (class, property, values, array type, how to compare an item)
PROPERTIES = [
    (d2d.Blend, "factors", [1.0, 0.25], FLOATS, float),
    (d2d.Blend, "positions", [0.0, 1.0], FLOATS, float),
    (d2d.ColorBlend, "colors", [Color.red, Color.blue], COLORS, lambda c: (c.a, c.r, c.g, c.b)),
    (d2d.ColorBlend, "positions", [0.0, 0.5], FLOATS, float),
]


@pytest.mark.parametrize("cls", [d2d.Blend, d2d.ColorBlend])
@pytest.mark.parametrize("arguments", [(), (3,), (3.7,)])
def test_both_constructors(cls, arguments):
    assert type(cls(*arguments)) is cls
    assert type(cls(count=2)) is cls


@pytest.mark.parametrize("cls", [d2d.Blend, d2d.ColorBlend])
def test_a_bool_count_fits_neither_constructor(cls):
    with pytest.raises(TypeError) as info:
        cls(True)
    assert info.value.args[0][1] == "can't build 'Int32' from 'bool'"


@pytest.mark.parametrize("cls, name, values, array, item", PROPERTIES)
def test_arrays_round_trip_from_lists_tuples_and_wrappers(cls, name, values, array, item):
    carrier = cls()
    assert getattr(carrier, name) is None
    for given in (values, tuple(values)):
        setattr(carrier, name, given)
        read = getattr(carrier, name)
        assert type(read) is array and [item(v) for v in read] == [item(v) for v in values]
    other = cls()
    setattr(other, name, getattr(carrier, name))  # a managed array passes its handle
    assert [item(v) for v in getattr(other, name)] == [item(v) for v in values]
    setattr(carrier, name, None)
    assert getattr(carrier, name) is None


@pytest.mark.parametrize("cls, name, value, error, text", [
    (d2d.Blend, "factors", [True], TypeError, "can't build 'Single' from 'bool'"),
    (d2d.ColorBlend, "colors", 5, TypeError, "can't build Array value from 'int'"),
    (d2d.ColorBlend, "colors", [1.0], TypeError, None),
])
def test_bad_arrays(cls, name, value, error, text):
    carrier = cls()
    with pytest.raises(error) as info:
        setattr(carrier, name, value)
    assert text is None or str(info.value) == text
    assert getattr(carrier, name) is None


@pytest.mark.parametrize("cls, name", [(d2d.Blend, "factors"), (d2d.ColorBlend, "positions")])
def test_deleting_an_array_is_refused_with_type_error(cls, name):
    with pytest.raises(TypeError):
        delattr(cls(), name)
