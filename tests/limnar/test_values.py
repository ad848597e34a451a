"""The drawing value types as Python values: construction, fields, equality, the colour's state
word, copies, and what never reaches the managed side."""
import math
import struct

import pytest

from values_support import TYPE_NAMES, fields, values

Color, Point, PointF = values.Color, values.Point, values.PointF
Size, SizeF = values.Size, values.SizeF
Rectangle, RectangleF = values.Rectangle, values.RectangleF
NAMESPACE = {name: getattr(values, name) for name in TYPE_NAMES}

INT32_MAX = 2**31 - 1
INT32_MIN = -(2**31)


def evaluate(expression):
    return eval(expression, dict(NAMESPACE, nan=math.nan))


def raises(expression, error, text=None):
    with pytest.raises(error) as caught:
        evaluate(expression)
    if text is not None:
        assert str(caught.value) == text
    return caught.value


# ---- Construction ----------------------------------------------------------------------------

@pytest.mark.parametrize("expression, record", [
    ("Point()", (0, 0)),
    ("Point(7)", (7, 7)),
    ("Point(True)", (1, 1)),
    ("Point(-7)", (-7, -7)),
    (f"Point({INT32_MAX})", (INT32_MAX, INT32_MAX)),
    (f"Point({INT32_MIN})", (INT32_MIN, INT32_MIN)),
    ("Point(Size(3, 4))", (3, 4)),
    ("Point(1, 2)", (1, 2)),
    ("Point(x=1, y=2)", (0, 0)),  # keywords are not looked at
    ("PointF()", (0.0, 0.0)),
    ("PointF(0.1, 0.2)", (0.1, 0.2)),  # 64-bit floats, exactly
    ("PointF(1, 2)", (1.0, 2.0)),
    ("Size()", (0, 0)),
    ("Size(Point(3, 4))", (3, 4)),
    ("Size(3, 4)", (3, 4)),
    ("Size(width=1, height=2)", (0, 0)),
    ("SizeF(PointF(1.5, 2.5))", (1.5, 2.5)),
    ("SizeF(SizeF(1.0, 2.0))", (1.0, 2.0)),
    ("SizeF(1.5, 2.5)", (1.5, 2.5)),
    ("Rectangle()", (0, 0, 0, 0)),
    ("Rectangle(Point(1, 2), Size(3, 4))", (1, 2, 3, 4)),
    ("Rectangle(1, 2, 3, 4)", (1, 2, 3, 4)),
    ("RectangleF(PointF(0.5, 1.5), SizeF(2.5, 3.5))", (0.5, 1.5, 2.5, 3.5)),
    ("RectangleF(1, 2, 3, 4)", (1.0, 2.0, 3.0, 4.0)),
    ("Color()", (0, 0, 0, 0, 1)),
    ("Color(1, 2, 3)", (255, 1, 2, 3, 0)),
    ("Color(4, 1, 2, 3)", (4, 1, 2, 3, 0)),
    ("Color(red=1, green=2, blue=3)", (0, 0, 0, 0, 1)),
])
def test_construction_forms(expression, record):
    assert fields(evaluate(expression)) == record


@pytest.mark.parametrize("expression, error, text", [
    ("Point(1, 2, 3)", AttributeError, "0, 1 or 2 arguments is required (3 given)"),
    ("Point(1.5)", TypeError, "integer or \"Size\" is required (got type 'float')"),
    ("Point(PointF())", TypeError, "integer or \"Size\" is required (got type 'brevon.limnar.PointF')"),
    ("PointF(1.0)", AttributeError, "0 or 2 arguments is required (1 given)"),
    ("Size(3)", TypeError, "\"Point\" is required (got type 'int')"),
    ("Size(1, 2, 3)", AttributeError, "0, 1 or 2 arguments is required (3 given)"),
    ("SizeF(Size(1, 2))", TypeError,
     "\"SizeF\" or \"PointF\" is required (got type 'brevon.limnar.Size')"),
    ("SizeF(1.0, 2.0, 3.0)", AttributeError, "0, 1 or 2 arguments is required (3 given)"),
    ("Rectangle(1, 2)", TypeError, "\"Point\" and \"Size\" is required (got type 'int and int')"),
    ("Rectangle(Size(3, 4), Point(1, 2))", TypeError,
     "\"Point\" and \"Size\" is required (got type 'brevon.limnar.Size and brevon.limnar.Point')"),
    ("Rectangle(1, 2, 3)", AttributeError, "0, 2 or 4 arguments is required (3 given)"),
    ("RectangleF(Point(), Size())", TypeError,
     "\"PointF\" and \"SizeF\" is required (got type 'brevon.limnar.Point and brevon.limnar.Size')"),
    ("RectangleF(1.0, 2.0, 3.0)", AttributeError,
     "function takes 0 () or 4 (x y width height) arguments (3 given)"),
    ("Color(1, 2)", AttributeError, "0, 3 or 4 arguments is required (2 given)"),
    ("Color(1, 2, 3, 4, 5)", AttributeError, "0, 3 or 4 arguments is required (5 given)"),
])
def test_construction_errors(expression, error, text):
    raises(expression, error, text)


@pytest.mark.parametrize("expression", [
    "Color(256, 0, 0)", "Color(-1, 0, 0)", "Color(0, 0, 0, 256)", "Color('1', 0, 0)",
    "Point(1.5, 2)", "Point('1', 2)", "PointF('1', 2)", "Rectangle(1, 2, 3, 'a')",
])
def test_construction_fails_in_the_argument_parser(expression):
    raises(expression, (OverflowError, TypeError))


@pytest.mark.parametrize("expression", [
    f"Point({INT32_MAX + 1})", f"Point({INT32_MIN - 1})", "Point(2**32 + 5)", "Point(2**64)",
    f"Point({INT32_MAX + 1}, 0)", f"Size(0, {INT32_MIN - 1})", f"Rectangle(0, 0, 0, {INT32_MAX + 1})",
])
def test_integers_outside_32_bits_are_refused(expression):
    raises(expression, OverflowError)


def test_keywords_are_ignored_beside_positional_arguments():
    assert fields(Point(1, 2, x=5)) == (1, 2)
    assert fields(Color(1, 2, 3, a=9)) == (255, 1, 2, 3, 0)


def test_initialising_again_keeps_what_the_form_does_not_write():
    color = Color(1, 2, 3)
    color.__init__()
    assert fields(color) == (255, 1, 2, 3, 1)  # only the state word is set
    color.__init__(4, 5, 6)
    assert fields(color) == (255, 4, 5, 6, 1)
    point = Point(1, 2)
    point.__init__()
    assert fields(point) == (1, 2)


@pytest.mark.parametrize("name", TYPE_NAMES)
def test_empty_is_the_zero_value(name):
    cls = NAMESPACE[name]
    empty = cls.empty()
    assert type(empty) is cls
    assert empty is not cls.empty()
    expected = (0, 0, 0, 0, 1) if name == "Color" else (0,) * len(fields(empty))
    assert fields(empty) == expected


# ---- The types themselves ---------------------------------------------------------------------

@pytest.mark.parametrize("name", TYPE_NAMES)
def test_types_are_unhashable_final_and_plainly_represented(name):
    cls = NAMESPACE[name]
    assert cls.__name__ == name and cls.__module__ == "brevon.limnar"
    assert cls.__hash__ is None
    with pytest.raises(TypeError):
        hash(cls())
    with pytest.raises(TypeError):
        {cls(): 1}
    with pytest.raises(TypeError):
        type("Sub", (cls,), {})
    value = cls()
    assert repr(value).startswith(f"<brevon.limnar.{name} object at 0x")
    assert str(value) == repr(value)


# ---- Equality -----------------------------------------------------------------------------------

@pytest.mark.parametrize("left, right, equal", [
    ("Point(1, 2)", "Point(1, 2)", True),
    ("Point(1, 2)", "Point(2, 1)", False),
    ("Point(1, 2)", "(1, 2)", False),
    ("Point(1, 2)", "Size(1, 2)", False),
    ("PointF(1, 2)", "PointF(1.0, 2.0)", True),
    ("PointF(nan, 0.0)", "PointF(nan, 0.0)", False),
    ("PointF(0.0, 0.0)", "PointF(-0.0, 0.0)", True),
    ("SizeF(1, 2)", "SizeF(1, 2.5)", False),
    ("Rectangle(1, 2, 3, 4)", "Rectangle(Point(1, 2), Size(3, 4))", True),
    ("Rectangle(1, 2, 3, 4)", "Rectangle(1, 2, 3, 5)", False),
    ("RectangleF(1, 2, 3, 4)", "RectangleF(1, 2, 3, nan)", False),
    ("Color()", "Color.empty()", True),
    ("Color(0, 0, 0, 0)", "Color()", False),  # the state words differ
    ("Color(1, 2, 3)", "Color(255, 1, 2, 3)", True),
    ("Color(255, 255, 0, 0)", "Color.red", False),  # same channels, the managed state word differs
    ("Color.red", "Color.from_name('red')", True),
])
def test_equality_compares_every_field(left, right, equal):
    a, b = evaluate(left), evaluate(right)
    assert (a == b) is equal
    assert (a != b) is (not equal)


@pytest.mark.parametrize("operator", ["<", "<=", ">", ">="])
def test_ordering_is_refused(operator):
    raises(f"Point(1, 2) {operator} Point(1, 2)", TypeError)


def test_identity_is_equality_only_for_the_same_object_of_other_types():
    point = Point(1, 2)
    assert point == point and (point == object()) is False


# ---- Fields -------------------------------------------------------------------------------------

INTEGER_FIELDS = [("Point", "x"), ("Point", "y"), ("Size", "width"), ("Size", "height"),
                  ("Rectangle", "x"), ("Rectangle", "y"), ("Rectangle", "width"),
                  ("Rectangle", "height")]
FLOAT_FIELDS = [("PointF", "x"), ("PointF", "y"), ("SizeF", "width"), ("SizeF", "height"),
                ("RectangleF", "x"), ("RectangleF", "y"), ("RectangleF", "width"),
                ("RectangleF", "height")]


@pytest.mark.parametrize("name, field", INTEGER_FIELDS)
def test_integer_fields(name, field):
    value = NAMESPACE[name]()
    for stored in (INT32_MAX, INT32_MIN, -5, True):
        setattr(value, field, stored)
        assert getattr(value, field) == stored and type(getattr(value, field)) is int
    setattr(value, field, 9)
    for refused in (INT32_MAX + 1, INT32_MIN - 1, 2**32 + 5, 2**64):
        with pytest.raises(OverflowError):
            setattr(value, field, refused)
    with pytest.raises(TypeError) as caught:
        setattr(value, field, 1.0)
    assert str(caught.value) == "integer is required (got type 'float')"
    assert getattr(value, field) == 9  # a refused assignment leaves the field


@pytest.mark.parametrize("name, field", FLOAT_FIELDS)
def test_float_fields(name, field):
    value = NAMESPACE[name]()
    setattr(value, field, 1)
    assert getattr(value, field) == 1.0 and type(getattr(value, field)) is float
    setattr(value, field, 0.1)
    assert getattr(value, field) == 0.1
    with pytest.raises(OverflowError):
        setattr(value, field, 10**400)
    with pytest.raises(TypeError) as caught:
        setattr(value, field, "1")
    assert str(caught.value) == "real is required (got type 'str')"
    assert getattr(value, field) == 0.1


@pytest.mark.parametrize("name, field", INTEGER_FIELDS + FLOAT_FIELDS + [
    ("Rectangle", "location"), ("Rectangle", "size"), ("RectangleF", "location"),
    ("RectangleF", "size")])
def test_deleting_a_field_raises_attribute_error(name, field):
    value = NAMESPACE[name](*([1] * (4 if name.startswith("Rectangle") else 2)))
    before = fields(value)
    with pytest.raises(AttributeError) as caught:
        delattr(value, field)
    assert field in str(caught.value)
    assert fields(value) == before


@pytest.mark.parametrize("name, field", [("Color", channel) for channel in "argb"] + [
    ("Rectangle", edge) for edge in ("left", "top", "right", "bottom")] + [
    ("Color", "name"), ("Point", "is_empty")])
def test_read_only_properties_refuse_assignment_and_deletion(name, field):
    value = NAMESPACE[name]()
    with pytest.raises(AttributeError):
        setattr(value, field, 1)
    with pytest.raises(AttributeError):
        delattr(value, field)


def test_color_channels():
    color = Color(4, 1, 2, 3)
    assert (color.a, color.r, color.g, color.b) == (4, 1, 2, 3)
    assert Color(255, 255, 255, 255).a == 255


@pytest.mark.parametrize("name", ["Rectangle", "RectangleF"])
def test_rectangle_location_and_size(name):
    cls = NAMESPACE[name]
    point, size = (Point, Size) if name == "Rectangle" else (PointF, SizeF)
    rectangle = cls(1, 2, 3, 4)
    location = rectangle.location
    assert type(location) is point and location == point(1, 2)
    assert rectangle.size == size(3, 4)
    location.x = 100  # a copy: the rectangle does not change
    assert rectangle.location is not location and rectangle.x == 1
    rectangle.location = point(7, 8)
    rectangle.size = size(9, 10)
    assert fields(rectangle) == (7, 8, 9, 10)
    refusals = [("location", (7, 8), f"\"{point.__name__}\" is required (got type 'tuple')"),
                ("size", point(1, 1),
                 f"\"{size.__name__}\" is required (got type 'brevon.limnar.{point.__name__}')")]
    for attribute, wrong, text in refusals:
        with pytest.raises(TypeError) as caught:
            setattr(rectangle, attribute, wrong)
        assert str(caught.value) == text
    assert fields(rectangle) == (7, 8, 9, 10)


@pytest.mark.parametrize("expression, edges", [
    ("Rectangle(1, 2, 3, 4)", (1, 2, 4, 6)),
    ("Rectangle(-5, -5, 2, 2)", (-5, -5, -3, -3)),
    (f"Rectangle({INT32_MAX}, {INT32_MAX}, 1, {INT32_MAX})", (INT32_MAX, INT32_MAX, 2**31, 2**32 - 2)),
    (f"Rectangle({INT32_MIN}, 0, -1, 0)", (INT32_MIN, 0, INT32_MIN - 1, 0)),
    ("RectangleF(0.5, 1.5, 2.25, 3.25)", (0.5, 1.5, 2.75, 4.75)),
])
def test_rectangle_edges_never_wrap(expression, edges):
    rectangle = evaluate(expression)
    assert (rectangle.left, rectangle.top, rectangle.right, rectangle.bottom) == edges


# ---- Colours that the managed side makes --------------------------------------------------------

def named_colours():
    """The named colours as the post-registration step installed them, in order."""
    return [name for name, member in vars(Color).items()
            if type(member).__name__ == "_FieldDescrType"]


# The managed Color lists light green before light gray; the known colours number them the other
# way round (95 LightGray, 96 LightGreen), so these two swap their values against the list.
KNOWN_COLOR_SWAPPED = {"light_green": 96, "light_gray": 95}


def test_the_141_named_colours_in_order():
    names = named_colours()
    assert len(names) == 141
    assert names[0] == "transparent" and names[-1] == "yellow_green"
    assert names[67:71] == ["light_goldenrod_yellow", "light_green", "light_gray", "light_pink"]
    for index, name in enumerate(names):
        colour = getattr(Color, name)
        assert type(colour) is Color
        assert colour.name == "".join(word.capitalize() for word in name.split("_"))
        assert colour.to_known_color() == KNOWN_COLOR_SWAPPED.get(name, 27 + index)
        assert colour.is_known_color and colour.is_named_color and not colour.is_system_color


@pytest.mark.parametrize("name, managed, argb", [
    ("light_goldenrod_yellow", "LightGoldenrodYellow", 0xFFFAFAD2),
    ("light_green", "LightGreen", 0xFF90EE90),
    ("light_gray", "LightGray", 0xFFD3D3D3),
    ("light_pink", "LightPink", 0xFFFFB6C1),
])
def test_each_named_colour_reads_its_own_entry(name, managed, argb):
    colour = getattr(Color, name)
    assert colour.name == managed
    assert colour.to_argb() & 0xFFFFFFFF == argb
    assert fields(colour)[:4] == tuple(argb.to_bytes(4, "big"))


def test_named_colours_are_read_anew_through_the_class_and_objects():
    assert Color.red is not Color.red
    assert Color.red == Color().red == Color.empty().red
    assert fields(Color.red)[:4] == (255, 255, 0, 0)
    assert Color.transparent.a == 0
    with pytest.raises(TypeError):
        Color.red = Color()  # a static type
    with pytest.raises(AttributeError):
        Color().red = Color()


def test_the_state_word_is_the_managed_sides_but_for_the_empty_colour():
    assert fields(Color())[4] == 1 and fields(Color.empty())[4] == 1
    assert fields(Color.from_argb(1, 2, 3))[4] == 0
    known = fields(Color.red)[4]
    assert known not in (0, 1)
    assert fields(Color.from_known_color(Color.red.to_known_color()))[4] == known
    named = Color.from_name("no such colour")
    assert fields(named)[4] not in (0, 1, known)
    assert named.name == "no such colour" and named.is_named_color and not named.is_known_color


@pytest.mark.parametrize("expression, empty, name", [
    ("Color()", True, "0"),
    ("Color.empty()", True, "0"),
    ("Color(0, 0, 0, 0)", False, "0"),
    ("Color(1, 2, 3)", False, "ff010203"),
    ("Color.red", False, "Red"),
])
def test_the_empty_colour(expression, empty, name):
    colour = evaluate(expression)
    assert colour.is_empty is empty
    assert colour.name == name


def test_float_scalars_cross_as_32_bit_floats():
    single = lambda value: struct.unpack("f", struct.pack("f", value))[0]  # noqa: E731
    rectangle = RectangleF.from_ltrb(0.1, 0.2, 0.3, 0.4)
    assert (rectangle.x, rectangle.y) == (single(0.1), single(0.2))
    assert rectangle.width == single(0.3) - single(0.1)
    assert RectangleF(0.1, 0.2, 0.3, 0.4).x == 0.1  # the record itself keeps 64 bits
