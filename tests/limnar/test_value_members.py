"""The members of the value types that reach the managed side: the arithmetic of the value
classes, the members that change a value in place, the overload groups and the colour factories."""
import math

import pytest

from values_support import TYPE_NAMES, fields, values

Color, Point, PointF = values.Color, values.Point, values.PointF
Size, SizeF = values.Size, values.SizeF
Rectangle, RectangleF = values.Rectangle, values.RectangleF
NAMESPACE = {name: getattr(values, name) for name in TYPE_NAMES}


def evaluate(expression):
    return eval(expression, dict(NAMESPACE))


@pytest.mark.parametrize("expression, expected", [
    ("Point.add(Point(1, 2), Size(3, 4))", "Point(4, 6)"),
    ("Point.add(pt=Point(1, 2), sz=Size(3, 4))", "Point(4, 6)"),
    ("Point.subtract(Point(1, 2), Size(3, 4))", "Point(-2, -2)"),
    ("Point.ceiling(PointF(1.2, -1.2))", "Point(2, -1)"),
    ("Point.truncate(PointF(1.8, -1.8))", "Point(1, -1)"),
    ("Point.round(PointF(2.5, 3.5))", "Point(2, 4)"),  # half to even
    ("Point.round(PointF(-2.5, 2.6))", "Point(-2, 3)"),
    ("PointF.add(PointF(1, 2), Size(1, 1))", "PointF(2, 3)"),
    ("PointF.add(PointF(1, 2), SizeF(0.5, 0.25))", "PointF(1.5, 2.25)"),
    ("PointF.subtract(PointF(1, 2), SizeF(0.5, 0.25))", "PointF(0.5, 1.75)"),
    ("PointF.subtract(PointF(1, 2), Size(1, 1))", "PointF(0, 1)"),
    ("Size.add(Size(1, 2), Size(3, 4))", "Size(4, 6)"),
    ("Size.subtract(sz1=Size(1, 2), sz2=Size(3, 4))", "Size(-2, -2)"),
    ("Size.ceiling(SizeF(0.1, 1.0))", "Size(1, 1)"),
    ("Size.truncate(SizeF(1.9, -1.9))", "Size(1, -1)"),
    ("Size.round(SizeF(1.5, 0.5))", "Size(2, 0)"),
    ("SizeF.add(SizeF(1, 2), SizeF(0.5, 0.5))", "SizeF(1.5, 2.5)"),
    ("SizeF.subtract(SizeF(1, 2), SizeF(0.5, 0.5))", "SizeF(0.5, 1.5)"),
    ("SizeF(1.5, 2.5).to_point_f()", "PointF(1.5, 2.5)"),
    ("SizeF(1.9, -2.9).to_size()", "Size(1, -2)"),
    ("Rectangle.from_ltrb(1, 2, 4, 6)", "Rectangle(1, 2, 3, 4)"),
    ("Rectangle.from_ltrb(left=1, top=2, right=0, bottom=0)", "Rectangle(1, 2, -1, -2)"),
    ("Rectangle.union(Rectangle(0, 0, 2, 2), Rectangle(5, 5, 1, 1))", "Rectangle(0, 0, 6, 6)"),
    ("Rectangle.intersect(Rectangle(0, 0, 4, 4), Rectangle(2, 2, 4, 4))", "Rectangle(2, 2, 2, 2)"),
    ("Rectangle.intersect(a=Rectangle(0, 0, 1, 1), b=Rectangle(5, 5, 1, 1))", "Rectangle()"),
    ("Rectangle.inflate(Rectangle(1, 1, 2, 2), 1, 2)", "Rectangle(0, -1, 4, 6)"),
    ("Rectangle.ceiling(RectangleF(0.5, -0.5, 1.5, 2.0))", "Rectangle(1, 0, 2, 2)"),
    ("Rectangle.truncate(RectangleF(0.5, -0.5, 1.5, 2.0))", "Rectangle(0, 0, 1, 2)"),
    ("Rectangle.round(RectangleF(0.5, 1.5, 2.5, 3.5))", "Rectangle(0, 2, 2, 4)"),
    ("RectangleF.from_ltrb(1, 2, 4, 6)", "RectangleF(1, 2, 3, 4)"),
    ("RectangleF.union(RectangleF(0, 0, 1, 1), RectangleF(-1, 0, 0.5, 3))", "RectangleF(-1, 0, 2, 3)"),
    ("RectangleF.intersect(RectangleF(0, 0, 2, 2), RectangleF(1, 1, 2, 2))", "RectangleF(1, 1, 1, 1)"),
    ("RectangleF.inflate(RectangleF(1, 1, 2, 2), 0.5, 0.5)", "RectangleF(0.5, 0.5, 3, 3)"),
])
def test_arithmetic_of_the_managed_side(expression, expected):
    result = evaluate(expression)
    assert type(result) is type(evaluate(expected))
    assert result == evaluate(expected)


@pytest.mark.parametrize("expression, expected", [
    ("Point().is_empty", True), ("Point(0, 1).is_empty", False),
    ("PointF().is_empty", True), ("PointF(0.5, 0).is_empty", False),
    ("Size().is_empty", True), ("Size(1, 0).is_empty", False),
    ("SizeF().is_empty", True), ("SizeF(0, 0.5).is_empty", False),
    ("Rectangle().is_empty", True), ("Rectangle(1, 0, 0, 0).is_empty", False),
    ("RectangleF(1, 1, 0, 5).is_empty", True), ("RectangleF(0, 0, 1, 1).is_empty", False),
    ("Rectangle(0, 0, 10, 10).contains(0, 0)", True),
    ("Rectangle(0, 0, 10, 10).contains(10, 5)", False),
    ("Rectangle(0, 0, 10, 10).contains(Point(9, 9))", True),
    ("Rectangle(0, 0, 10, 10).contains(pt=Point(9, 10))", False),
    ("Rectangle(0, 0, 10, 10).contains(Rectangle(1, 1, 9, 9))", True),
    ("Rectangle(0, 0, 10, 10).contains(rect=Rectangle(1, 1, 10, 9))", False),
    ("RectangleF(0, 0, 1, 1).contains(0.5, 0.999)", True),
    ("RectangleF(0, 0, 1, 1).contains(PointF(1, 0.5))", False),
    ("Rectangle(0, 0, 2, 2).intersects_with(Rectangle(1, 1, 2, 2))", True),
    ("Rectangle(0, 0, 2, 2).intersects_with(Rectangle(2, 0, 2, 2))", False),
    ("RectangleF(0, 0, 2, 2).intersects_with(RectangleF(1.5, 1.5, 2, 2))", True),
])
def test_queries_of_the_managed_side(expression, expected):
    assert evaluate(expression) is expected


def test_in_place_members_change_the_value():
    point = Point(1, 2)
    assert point.offset(10, 20) is None
    assert point == Point(11, 22)
    assert point.offset(Point(-1, -2)) is None and point == Point(10, 20)
    rectangle = Rectangle(1, 1, 2, 2)
    assert rectangle.offset(Point(1, 1)) is None and rectangle == Rectangle(2, 2, 2, 2)
    assert rectangle.offset(1, -1) is None and rectangle == Rectangle(3, 1, 2, 2)
    assert rectangle.inflate(1, 1) is None and rectangle == Rectangle(2, 0, 4, 4)
    assert rectangle.inflate(Size(1, 0)) is None and rectangle == Rectangle(1, 0, 6, 4)
    assert rectangle.intersect(Rectangle(0, 0, 3, 3)) is None and rectangle == Rectangle(1, 0, 2, 3)
    floats = RectangleF(0, 0, 1, 1)
    floats.inflate(0.5, 0.5)
    floats.offset(PointF(1, 1))
    floats.intersect(RectangleF(1, 1, 1, 1))
    assert floats == RectangleF(1, 1, 1, 1)


def test_static_forms_leave_their_arguments_alone():
    rectangle = Rectangle(1, 1, 2, 2)
    inflated = Rectangle.inflate(rectangle, 1, 1)
    assert inflated == Rectangle(0, 0, 4, 4) and rectangle == Rectangle(1, 1, 2, 2)
    point, size = Point(1, 2), Size(3, 4)
    assert Point.add(point, size) is not point
    assert point == Point(1, 2) and size == Size(3, 4)
    size_f = SizeF(1, 2)
    assert size_f.to_point_f() is not size_f.to_point_f() and size_f == SizeF(1, 2)


def test_the_mixed_methods_are_static_on_the_class_and_bound_on_objects():
    rectangle = Rectangle(0, 0, 2, 2)
    with pytest.raises(TypeError):
        Rectangle.inflate(1, 1)  # the class form needs rect, x and y
    with pytest.raises(TypeError):
        rectangle.inflate(rectangle, 1, 1)
    assert Rectangle.inflate(rect=rectangle, x=1, y=1) == Rectangle(-1, -1, 4, 4)
    assert rectangle.inflate(width=1, height=1) is None
    assert RectangleF(0, 0, 2, 2).inflate(x=1, y=1) is None
    assert Rectangle.intersect(rectangle, rectangle) == rectangle
    with pytest.raises(TypeError):
        rectangle.intersect(rectangle, rectangle)


@pytest.mark.parametrize("expression, texts", [
    ("Point().offset()", 2),
    ("Point().offset('a')", 2),
    ("PointF.add(1, 2)", 2),
    ("PointF.subtract(PointF(), Point())", 2),
    ("Rectangle().contains('a', 2)", 3),
    ("Rectangle().offset()", 2),
    ("Rectangle().inflate('a')", 2),
    ("Color.from_argb('x')", 4),
])
def test_overload_groups_fail_with_the_texts_of_every_form(expression, texts):
    with pytest.raises(TypeError) as caught:
        evaluate(expression)
    (messages,) = caught.value.args
    assert isinstance(messages, list) and len(messages) == texts
    assert all(isinstance(message, str) for message in messages)


def test_a_size_f_is_taken_by_the_second_form():
    with pytest.raises(TypeError) as caught:
        PointF.add(PointF(), Point())
    first, second = caught.value.args[0]
    assert first == "argument should be Size, not 'brevon.limnar.Point'"
    assert second == "argument should be SizeF, not 'brevon.limnar.Point'"


@pytest.mark.parametrize("expression, text", [
    ("Size.add(Size(1, 2), SizeF(1.0, 2.0))", "argument should be Size, not 'brevon.limnar.SizeF'"),
    ("Point.ceiling(Point())", "argument should be PointF, not 'brevon.limnar.Point'"),
    ("Rectangle.union(Rectangle(), RectangleF())",
     "argument should be Rectangle, not 'brevon.limnar.RectangleF'"),
    ("Color.from_argb(1, base_color=(1, 2, 3))", None),
    ("Rectangle().intersects_with(None)", "argument should be Rectangle, not 'NoneType'"),
])
def test_single_forms_keep_their_converters_error(expression, text):
    with pytest.raises(TypeError) as caught:
        evaluate(expression)
    if text is not None:
        assert str(caught.value) == text


# The forms parse with one "O&" per parameter and nothing else: the parser's own texts name no
# function, and each argument is converted as it is parsed, so a refused argument is reported
# before a missing one.
@pytest.mark.parametrize("expression, texts", [
    ("Size.add()", "function missing required argument 'sz1' (pos 1)"),
    ("Size.add(Size(), Size(), 1)", "function takes at most 2 arguments (3 given)"),
    ("Size.add(1)", "argument should be Size, not 'int'"),
    ("Point().offset('a')", ["can't build 'Int32' from 'str'", "argument should be Point, not 'str'"]),
    ("Point().offset(1, p=Point())", ["function missing required argument 'dy' (pos 2)",
                                      "function takes at most 1 argument (2 given)"]),
])
def test_parser_texts_name_no_function(expression, texts):
    with pytest.raises(TypeError) as caught:
        evaluate(expression)
    assert caught.value.args == (texts,)


def test_integer_arguments_outside_32_bits_are_refused():
    with pytest.raises(OverflowError) as caught:
        Rectangle.from_ltrb(0, 0, 0, 2**31)
    assert str(caught.value) == "value too big to convert to 'Int32'"
    point = Point(1, 1)
    with pytest.raises(TypeError) as caught:
        point.offset(-(2**31) - 1, 0)
    assert caught.value.args[0][0] == "value too small to convert to 'Int32'"
    assert point == Point(1, 1)


def test_float_arguments_truncate_into_int32_parameters():
    point = Point()
    point.offset(1.9, -1.9)
    assert point == Point(1, -1)


def test_a_managed_exception_becomes_runtime_error():
    with pytest.raises(RuntimeError) as caught:
        Size.ceiling(SizeF(1e10, 0))
    assert "System.OverflowException" in str(caught.value)
    with pytest.raises(RuntimeError):
        Point.round(PointF(math.nan, 0))


# ---- Colours ----------------------------------------------------------------------------------

@pytest.mark.parametrize("expression, record", [
    ("Color.from_argb(255)", (0, 0, 0, 255, 0)),
    ("Color.from_argb(-16711936)", (255, 0, 255, 0, 0)),  # 0xFF00FF00
    ("Color.from_argb(255, 1, 2, 3)", (255, 1, 2, 3, 0)),
    ("Color.from_argb(alpha=255, red=1, green=2, blue=3)", (255, 1, 2, 3, 0)),
    ("Color.from_argb(1, 2, 3)", (255, 1, 2, 3, 0)),
    ("Color.from_argb(128, Color(1, 2, 3))", (128, 1, 2, 3, 0)),
])
def test_from_argb_chooses_its_form(expression, record):
    assert fields(evaluate(expression)) == record


def test_from_argb_checks_channels_on_the_managed_side():
    with pytest.raises(RuntimeError) as caught:
        Color.from_argb(256, 0, 0)
    assert "System.ArgumentException" in str(caught.value) and "'red'" in str(caught.value)


@pytest.mark.parametrize("expression, expected", [
    ("Color(1, 2, 3).to_argb()", 0xFF010203 - 2**32),  # negative for an opaque colour
    ("Color(0, 1, 2, 3).to_argb()", 0x010203),
    ("Color.red.to_known_color()", 141),
    ("Color(255, 0, 0).to_known_color()", 0),
    ("Color.from_known_color(35).name", "Black"),
    ("Color.from_known_color(1).is_system_color", True),
    ("Color.from_known_color(9999).name", "9999"),
    ("Color.from_name('ALICEBLUE') == Color.alice_blue", True),
    ("Color.red.get_hue()", 0.0),
    ("Color.lime.get_hue()", 120.0),
    ("Color.white.get_brightness()", 1.0),
    ("Color.red.get_saturation()", 1.0),
    ("Color.gray.get_saturation()", 0.0),
])
def test_colour_members(expression, expected):
    assert evaluate(expression) == expected


def test_from_name_refuses_none_on_the_managed_side():
    with pytest.raises(RuntimeError) as caught:
        Color.from_name(None)
    assert "System.ArgumentNullException" in str(caught.value)
    with pytest.raises(TypeError):
        Color.from_name(5)


@pytest.mark.parametrize("text", ["\ud800", "a\udfff", "\udc00\ud800"])
def test_a_name_with_lone_surrogates_comes_back_whole(text):
    color = Color.from_name(text)
    assert color.name == text and color.is_named_color
