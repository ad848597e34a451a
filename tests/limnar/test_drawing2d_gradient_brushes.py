"""LinearGradientBrush and PathGradientBrush of brevon.limnar.drawing2d: Brushes of the drawing root
whose transform the stand-in combines for real (checked against the Python reference of the Matrix
tests), whose triangular and bell shapes make a Blend, whose colour and point arrays take anything
the generic array converters accept (a list's items converted only inside the managed call), and
whose properties convert and refuse as their kinds do."""
import math

import pytest

import brevon.limnar as limnar
from brevon.limnar import Bitmap, Brush, Color, Graphics, Point, PointF, Rectangle, RectangleF
from convert.live_handles import handles_return_to_baseline  # noqa: F401 (a module fixture)
from test_drawing2d_matrix import close, product, rotation

d2d = limnar.drawing2d
LinearGradientBrush, PathGradientBrush = d2d.LinearGradientBrush, d2d.PathGradientBrush
Matrix, MatrixOrder = d2d.Matrix, d2d.MatrixOrder
COLORS = limnar._tamblo._generic._ArrayWrapper_ADFCB9C9
CORNERS = [PointF(0, 0), PointF(4, 0), PointF(4, 2), PointF(0, 2)]


def argb(color):
    return (color.a, color.r, color.g, color.b)


def rect(r):
    return (r.x, r.y, r.width, r.height)


def linear():
    return LinearGradientBrush(RectangleF(1, 2, 4, 2), Color.red, Color.blue, 0)


def path_gradient():
    return PathGradientBrush(CORNERS)


BRUSHES = [linear, path_gradient]


def outline(rectangle):
    path = d2d.GraphicsPath()
    path.add_rectangle(rectangle)
    return path


# The rectangle of a path brush's points leaves out a NaN coordinate wherever its point stands.
@pytest.mark.parametrize("make, rectangle", [
    (lambda: PathGradientBrush([PointF(math.nan, 2), PointF(1, 0), PointF(3, 1)]), (1, 0, 2, 2)),
    (lambda: PathGradientBrush([PointF(1, 0), PointF(math.nan, 2), PointF(3, 1)]), (1, 0, 2, 2)),
    (lambda: PathGradientBrush([PointF(1, 0), PointF(3, 1), PointF(math.nan, 2)]), (1, 0, 2, 2)),
])
def test_a_brush_rectangle_leaves_out_nan_coordinates(make, rectangle):
    assert rect(make().rectangle) == rectangle


@pytest.mark.parametrize("make, rectangle", [
    (lambda: LinearGradientBrush(PointF(4, 2), PointF(1, 0), Color.red, Color.blue), (1, 0, 3, 2)),
    (lambda: LinearGradientBrush(Point(1, 0), Point(4, 2), Color.red, Color.blue), (1, 0, 3, 2)),
    (lambda: LinearGradientBrush(Rectangle(1, 2, 3, 4), Color.red, Color.blue, angle=30), (1, 2, 3, 4)),
    (lambda: LinearGradientBrush(RectangleF(1, 2, 3, 4), Color.red, Color.blue, 30.0, True), (1, 2, 3, 4)),
])
def test_a_linear_brush_keeps_its_colours_and_rectangle(make, rectangle):
    brush = make()
    assert rect(brush.rectangle) == rectangle
    assert type(brush.linear_colors) is COLORS
    assert [argb(c) for c in brush.linear_colors] == [argb(Color.red), argb(Color.blue)]
    assert brush.wrap_mode == 0 and type(brush.wrap_mode) is int


@pytest.mark.parametrize("make", [
    lambda: PathGradientBrush(CORNERS),
    lambda: PathGradientBrush(tuple(CORNERS), d2d.WrapMode.TILE),
    lambda: PathGradientBrush(path=outline(RectangleF(0, 0, 4, 2))),
])
def test_a_path_gradient_spans_its_outline(make):
    brush = make()
    assert rect(brush.rectangle) == (0, 0, 4, 2)
    center = brush.center_point
    assert (center.x, center.y) == (2, 1)
    assert argb(brush.center_color) == argb(Color.black)
    assert [argb(c) for c in brush.surround_colors] == [argb(Color.white)]


@pytest.mark.parametrize("arguments, error, text", [
    (([Point(0, 0), Point(1, 1)],), TypeError, "argument should be PointF, not 'brevon.limnar.Point'"),
    (([PointF(0, 0), 5],), TypeError, "argument should be PointF, not 'int'"),
    ((None,), RuntimeError, "ArgumentNullException"),
    (([PointF(0, 0)],), RuntimeError, "ArgumentException"),
])
def test_a_path_gradient_of_points_that_fails_inside_the_managed_call(arguments, error, text):
    # The list reaches the first form; its items fail only when the managed side reads them, and
    # no other form is tried.
    with pytest.raises(error, match=text) as info:
        PathGradientBrush(*arguments)
    assert not isinstance(info.value.args[0], list)


# ---- Transforms ----------------------------------------------------------------------------------

START = (2, 1, -1, 3, 5, -4)
# (method, arguments, the matrix it combines with)
OPERATIONS = [
    ("translate_transform", (3, -7), (1, 0, 0, 1, 3, -7)),
    ("scale_transform", (2, 0.5), (2, 0, 0, 0.5, 0, 0)),
    ("rotate_transform", (30,), rotation(30)),
    ("multiply_transform", (Matrix(1, 2, 3, 4, 5, 6),), (1, 2, 3, 4, 5, 6)),
]


@pytest.mark.parametrize("make", BRUSHES)
@pytest.mark.parametrize("order", [None, MatrixOrder.PREPEND, MatrixOrder.APPEND])
@pytest.mark.parametrize("method, arguments, other", OPERATIONS)
def test_transforms_combine_in_order(make, method, arguments, other, order):
    brush = make()
    assert tuple(brush.transform.elements) == (1, 0, 0, 1, 0, 0)
    brush.transform = Matrix(*START)
    extra = () if order is None else (order,)
    assert getattr(brush, method)(*arguments, *extra) is None
    prepend = order in (None, MatrixOrder.PREPEND)
    assert tuple(brush.transform.elements) == close(product(other, START) if prepend else product(START, other))


@pytest.mark.parametrize("make", BRUSHES)
def test_the_transform_is_a_copy_both_ways(make):
    brush, given = make(), Matrix(*START)
    brush.transform = given
    given.translate(10, 10)
    read = brush.transform
    read.scale(3, 3)
    assert type(read) is Matrix and tuple(brush.transform.elements) == close(START)
    brush.reset_transform()
    assert tuple(brush.transform.elements) == (1, 0, 0, 1, 0, 0)
    with pytest.raises(RuntimeError, match="ArgumentNullException"):
        brush.transform = None
    with pytest.raises(RuntimeError, match="ArgumentNullException"):
        brush.multiply_transform(None)


# ---- Blends ------------------------------------------------------------------------------------

# (method, arguments, factors, positions)
SHAPES = [
    ("set_blend_triangular_shape", (0.5,), [0, 1, 0], [0, 0.5, 1]),
    ("set_blend_triangular_shape", (0.25, 0.5), [0, 0.5, 0], [0, 0.25, 1]),
    ("set_blend_triangular_shape", (0.0,), [1, 0], [0, 1]),
    ("set_blend_triangular_shape", (1, 0.5), [0, 0.5], [0, 1]),
    ("set_sigma_bell_shape", (0.5,), [0, 0.5, 1, 0.5, 0], [0, 0.25, 0.5, 0.75, 1]),
    ("set_sigma_bell_shape", (0, 0.8), [0.8, 0.4, 0], [0, 0.5, 1]),
]


@pytest.mark.parametrize("make", BRUSHES)
@pytest.mark.parametrize("method, arguments, factors, positions", SHAPES)
def test_a_shape_makes_the_blend(make, method, arguments, factors, positions):
    brush = make()
    assert brush.blend is None
    getattr(brush, method)(*arguments)
    blend = brush.blend
    assert type(blend) is d2d.Blend
    assert list(blend.factors) == pytest.approx(factors) and list(blend.positions) == pytest.approx(positions)


@pytest.mark.parametrize("make", BRUSHES)
@pytest.mark.parametrize("arguments", [(1.5,), (0.5, -1)])
def test_a_focus_or_scale_out_of_range_fails_in_the_managed_call(make, arguments):
    brush = make()
    with pytest.raises(RuntimeError, match="ArgumentException"):
        brush.set_blend_triangular_shape(*arguments)
    assert brush.blend is None


@pytest.mark.parametrize("make", BRUSHES)
def test_blends_and_interpolation_colours_round_trip(make):
    brush, blend, colors = make(), d2d.Blend(), d2d.ColorBlend()
    blend.factors = [0.0, 1.0]
    colors.colors = [Color.red, Color.green]
    brush.blend, brush.interpolation_colors = blend, colors
    assert list(brush.blend.factors) == [0.0, 1.0]
    assert [argb(c) for c in brush.interpolation_colors.colors] == [argb(Color.red), argb(Color.green)]
    brush.blend = None
    assert brush.blend is None
    with pytest.raises(TypeError, match="can't build Blend value from 'brevon.limnar.drawing2d.ColorBlend'"):
        brush.blend = colors
    with pytest.raises(TypeError, match="can't build ColorBlend value from 'int'"):
        brush.interpolation_colors = 1


# ---- Properties ----------------------------------------------------------------------------------

@pytest.mark.parametrize("make, name", [(linear, "linear_colors"), (path_gradient, "surround_colors")])
def test_colour_arrays_take_lists_sequences_and_none(make, name):
    brush = make()
    for given in ([Color.green, Color.blue], (Color.green, Color.blue)):
        setattr(brush, name, given)
        assert [argb(c) for c in getattr(brush, name)] == [argb(Color.green), argb(Color.blue)]
    setattr(brush, name, None)
    assert getattr(brush, name) is None
    with pytest.raises(TypeError, match="argument should be Color, not 'int'"):
        setattr(brush, name, [Color.red, 5])  # refused by the managed call's item read
    with pytest.raises(TypeError, match="can't build Array value from 'int'"):
        setattr(brush, name, 5)
    assert getattr(brush, name) is None


def plain(value):
    """A value object as a tuple; other values as they are."""
    if hasattr(value, "a"):
        return argb(value)
    return (value.x, value.y) if hasattr(value, "x") else value


@pytest.mark.parametrize("make, name, value, read", [
    (linear, "wrap_mode", 2.9, 2),
    (linear, "wrap_mode", d2d.WrapMode.CLAMP, 4),
    (linear, "gamma_correction", True, True),
    (path_gradient, "wrap_mode", 1.9, 1),
    (path_gradient, "focus_scales", PointF(0.5, 0.25), (0.5, 0.25)),
    (path_gradient, "center_point", PointF(3, 1), (3, 1)),
    (path_gradient, "center_color", Color.green, argb(Color.green)),
])
def test_settable_properties(make, name, value, read):
    brush = make()
    setattr(brush, name, value)
    got = getattr(brush, name)
    assert plain(got) == read and type(plain(got)) is type(read)
    if isinstance(read, tuple):  # every read of a value property makes a new object
        assert getattr(brush, name) is not got


@pytest.mark.parametrize("make, name, value, error, text", [
    (linear, "gamma_correction", 1, TypeError, "can't build bool from 'int'"),
    (linear, "wrap_mode", True, TypeError, "can't build 'Int32' from 'bool'"),
    (linear, "wrap_mode", 2**40, OverflowError, None),
    (linear, "transform", 5, TypeError, "can't build Matrix value from 'int'"),
    (path_gradient, "center_point", Point(1, 1), TypeError, "argument should be PointF, not 'brevon.limnar.Point'"),
    (path_gradient, "focus_scales", None, TypeError, "argument should be PointF, not 'NoneType'"),
    (path_gradient, "center_color", (1, 2, 3), TypeError, "argument should be Color, not 'tuple'"),
])
def test_values_a_setter_refuses(make, name, value, error, text):
    brush = make()
    before = getattr(brush, name)
    with pytest.raises(error, match=text):
        setattr(brush, name, value)
    assert type(getattr(brush, name)) is type(before)


@pytest.mark.parametrize("make", BRUSHES)
def test_read_only_and_undeletable_properties(make):
    brush = make()
    with pytest.raises(AttributeError):
        brush.rectangle = RectangleF(0, 0, 1, 1)
    for name in ("wrap_mode", "blend", "transform", "interpolation_colors"):
        with pytest.raises(TypeError):
            delattr(brush, name)


# ---- As brushes ----------------------------------------------------------------------------------

@pytest.mark.parametrize("make", BRUSHES)
def test_a_brush_of_the_root_namespace_and_a_context_manager(make):
    brush = make()
    assert isinstance(brush, Brush) and type(brush).__bases__ == (Brush,)
    Graphics.from_image(Bitmap(4, 4)).fill_rectangle(brush, 0, 0, 2, 2)
    with pytest.raises(KeyError):
        with brush as same:
            assert same is brush
            raise KeyError("propagates")


@pytest.mark.parametrize("make", [*BRUSHES, lambda: d2d.HatchBrush(3, Color.red, Color.blue)])
def test_a_clone_is_a_new_brush_of_its_own_class_with_its_values(make):
    brush = make()
    copy = brush.clone()
    assert type(copy) is type(brush) and copy is not brush and copy != brush
    if isinstance(brush, d2d.HatchBrush):
        assert (copy.hatch_style, argb(copy.background_color)) == (3, argb(Color.blue))
    else:
        assert rect(copy.rectangle) == rect(brush.rectangle)
        assert [argb(c) for c in (copy.linear_colors if isinstance(copy, LinearGradientBrush)
                                  else copy.surround_colors)] != []
