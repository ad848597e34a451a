"""Which number types the drawing value types take: their constructors read a floating coordinate
as float() does and an integer one as operator.index() does, so other number types that convert so
(fractions, decimals, numpy's scalars, objects with __index__) are taken there; the coordinate
fields take only int and float (and their subclasses) and refuse every other type."""
from decimal import Decimal
from fractions import Fraction

import pytest

import brevon.limnar as limnar
from brevon.limnar import Point, PointF, Rectangle, RectangleF, Size, SizeF


class Index:
    """A number type of its own that converts to an integer."""

    def __index__(self):
        return 3


def numpy_scalar(name, value):
    numpy = pytest.importorskip("numpy")
    return getattr(numpy, name)(value)


# (the construction, the field read back, its value)
TAKEN = {
    "PointF(Fraction)": (lambda: PointF(Fraction(3, 2), 2), "x", 1.5),
    "SizeF(Decimal)": (lambda: SizeF(Decimal("1.5"), 2), "width", 1.5),
    "RectangleF(Fraction)": (lambda: RectangleF(Fraction(1, 4), 0, 0, 0), "x", 0.25),
    "Point(__index__)": (lambda: Point(Index(), 2), "x", 3),
    "Size(__index__)": (lambda: Size(Index(), 2), "width", 3),
    "Rectangle(__index__)": (lambda: Rectangle(0, Index(), 1, 1), "y", 3),
    "Point(numpy.int64)": (lambda: Point(numpy_scalar("int64", 1), 2), "x", 1),
    "PointF(numpy.float32)": (lambda: PointF(numpy_scalar("float32", 0.5), 2), "x", 0.5),
}


@pytest.mark.parametrize("make, field, value", TAKEN.values(), ids=TAKEN.keys())
def test_the_constructors_take_what_converts_to_their_numbers(make, field, value):
    made = make()
    assert getattr(made, field) == value and type(getattr(made, field)) is type(value)


@pytest.mark.parametrize("make", [lambda: Point(Fraction(1), 2), lambda: Point(Decimal(1), 2),
                                  lambda: Point(1.0, 2), lambda: PointF("1", 2)],
                         ids=["Point(Fraction)", "Point(Decimal)", "Point(float)", "PointF(str)"])
def test_the_constructors_refuse_what_does_not_convert(make):
    with pytest.raises(TypeError):
        make()


# (the value type, the field, a value of another number type, the field's text)
REFUSED = {
    "PointF.x = Fraction": (PointF, "x", Fraction(1, 2), "real is required (got type 'Fraction')"),
    "SizeF.width = Decimal": (SizeF, "width", Decimal("1.5"), "real is required (got type 'decimal.Decimal')"),
    "Point.x = __index__": (Point, "x", Index(), "integer is required (got type 'Index')"),
    "Rectangle.y = __index__": (Rectangle, "y", Index(), "integer is required (got type 'Index')"),
    "Point.x = numpy.int64": (Point, "x", None, "integer is required (got type 'numpy.int64')"),
}


@pytest.mark.parametrize("cls, field, value, text", REFUSED.values(), ids=REFUSED.keys())
def test_the_fields_take_only_int_and_float(cls, field, value, text):
    if value is None:
        value = numpy_scalar("int64", 1)
    made = cls()
    with pytest.raises(TypeError, match=f"^{text.replace('(', '[(]').replace(')', '[)]')}$"):
        setattr(made, field, value)
    assert getattr(made, field) == 0
