"""GraphicsPath and PathData of brevon.limnar.drawing2d: a path keeps its points and point types
as figures are added, its arrays come back as new objects on every read, path data keeps the
arrays it is given, and a managed point array that a Matrix transforms keeps the new points."""
import math

import pytest

import brevon.limnar as limnar
from brevon.limnar import Color, Pen, Point, PointF, Rectangle, RectangleF

d2d = limnar.drawing2d
GraphicsPath, Matrix, PathData = d2d.GraphicsPath, d2d.Matrix, d2d.PathData
POINTS = limnar._tamblo._generic._ArrayWrapper_2A1D6ECF
START, LINE, BEZIER, CLOSE = (int(d2d.PathPointType.START), int(d2d.PathPointType.LINE),
                              int(d2d.PathPointType.BEZIER), int(d2d.PathPointType.CLOSE_SUBPATH))


def xy(points):
    return [(p.x, p.y) for p in points]


def rect(r):
    return (r.x, r.y, r.width, r.height)


# (what is added, the points, the types)
FIGURES = [
    (lambda p: p.add_line(0, 0, 4, 0), [(0, 0), (4, 0)], [START, LINE]),
    (lambda p: p.add_line(PointF(0, 0), PointF(4, 0)), [(0, 0), (4, 0)], [START, LINE]),
    (lambda p: p.add_lines([Point(1, 1), Point(2, 3), Point(5, 8)]), [(1, 1), (2, 3), (5, 8)],
     [START, LINE, LINE]),
    (lambda p: p.add_bezier(0, 0, 1, 1, 2, 1, 3, 0), [(0, 0), (1, 1), (2, 1), (3, 0)],
     [START, BEZIER, BEZIER, BEZIER]),
    (lambda p: p.add_rectangle(Rectangle(1, 2, 3, 4)), [(1, 2), (4, 2), (4, 6), (1, 6)],
     [START, LINE, LINE, LINE | CLOSE]),
    (lambda p: p.add_rectangles([Rectangle(0, 0, 1, 1), Rectangle(2, 2, 1, 1)]),
     [(0, 0), (1, 0), (1, 1), (0, 1), (2, 2), (3, 2), (3, 3), (2, 3)],
     [START, LINE, LINE, LINE | CLOSE] * 2),
    (lambda p: p.add_polygon([Point(0, 0), Point(2, 0), Point(1, 2)]), [(0, 0), (2, 0), (1, 2)],
     [START, LINE, LINE | CLOSE]),
    (lambda p: (p.add_line(0, 0, 1, 0), p.add_line(1, 1, 2, 2)), [(0, 0), (1, 0), (1, 1), (2, 2)],
     [START, LINE, LINE, LINE]),
    (lambda p: (p.add_line(0, 0, 1, 0), p.start_figure(), p.add_line(1, 1, 2, 2)),
     [(0, 0), (1, 0), (1, 1), (2, 2)], [START, LINE, START, LINE]),
    (lambda p: (p.add_line(0, 0, 1, 0), p.close_figure(), p.add_line(1, 1, 2, 2), p.close_all_figures()),
     [(0, 0), (1, 0), (1, 1), (2, 2)], [START, LINE | CLOSE, START, LINE | CLOSE]),
]


@pytest.mark.parametrize("add, points, types", FIGURES)
def test_figures_append_points_and_types(add, points, types):
    path = GraphicsPath()
    add(path)
    assert path.point_count == len(points)
    assert xy(path.path_points) == points
    assert path.path_types == bytearray(types)
    assert xy([path.get_last_point()]) == points[-1:]


def test_an_ellipse_is_a_closed_figure_of_four_beziers_in_its_bounds():
    path = GraphicsPath()
    path.add_ellipse(RectangleF(1, 2, 4, 6))
    assert path.point_count == 13 and path.path_types == bytearray([START] + [BEZIER] * 11 + [BEZIER | CLOSE])
    assert rect(path.get_bounds()) == pytest.approx((1, 2, 4, 6))


SQUARE = [Point(0, 0), Point(3, 0), Point(3, 3), Point(0, 3)]


def float_points(*points):
    """A PointF array (the PointF[] forms take no Python list)."""
    path = GraphicsPath()
    path.add_lines([Point(*p) for p in points])
    return path.path_points


# A cardinal spline comes as Bezier points: the start, then three points per segment, whose
# control points lie a third of the tension along the neighbours' chord (the end point standing in
# for a missing neighbour of an open curve; a closed curve wraps around). (the call, types, points)
CURVES = {
    "open, three collinear points": (
        lambda p: p.add_curve([Point(0, 0), Point(3, 3), Point(6, 6)]), [START] + [BEZIER] * 6,
        [(0, 0), (0.5, 0.5), (2, 2), (3, 3), (4, 4), (5.5, 5.5), (6, 6)]),
    "open, tension 1.5, PointF array": (
        lambda p: p.add_curve(float_points((0, 0), (3, 0), (6, 0)), 1.5), [START] + [BEZIER] * 6,
        [(0, 0), (1.5, 0), (0, 0), (3, 0), (6, 0), (4.5, 0), (6, 0)]),
    "open, one segment from an offset": (
        lambda p: p.add_curve(SQUARE, 1, 1, 0.5), [START, BEZIER, BEZIER, BEZIER],
        [(3, 0), (3.5, 0.5), (3.5, 2.5), (3, 3)]),
    "closed, tension 1": (
        lambda p: p.add_closed_curve([Point(0, 0), Point(3, 0), Point(3, 3)], 1.0),
        [START] + [BEZIER] * 8 + [BEZIER | CLOSE],
        [(0, 0), (0, -1), (2, -1), (3, 0), (4, 1), (4, 3), (3, 3), (2, 3), (0, 1), (0, 0)]),
    "closed, default tension, a figure of its own": (
        lambda p: (p.add_line(0, 0, 1, 0), p.add_closed_curve(SQUARE)),
        [START, LINE, START] + [BEZIER] * 11 + [BEZIER | CLOSE], None),
}


@pytest.mark.parametrize("add, types, points", CURVES.values(), ids=CURVES.keys())
def test_curves_add_cardinal_splines_as_beziers(add, types, points):
    path = GraphicsPath()
    add(path)
    assert path.point_count == len(types) and path.path_types == bytearray(types)
    if points is not None:
        assert xy(path.path_points) == pytest.approx(points)


THREE = [Point(0, 0), Point(1, 1), Point(2, 0)]


@pytest.mark.parametrize("call, exception", [
    (lambda p: p.add_curve([Point(0, 0)]), "System.ArgumentException"),
    (lambda p: p.add_curve([]), "System.ArgumentException"),
    (lambda p: p.add_curve(None), "System.ArgumentNullException"),
    (lambda p: p.add_closed_curve([Point(0, 0), Point(1, 1)], 0.5), "System.ArgumentException"),
    (lambda p: p.add_closed_curve(None), "System.ArgumentNullException"),
    (lambda p: p.add_curve(THREE, 2, 1, 0.5), "System.ArgumentException"),      # past the last point
    (lambda p: p.add_curve(THREE, -1, 1, 0.5), "System.ArgumentException"),
    (lambda p: p.add_curve(THREE, 0, 0, 0.5), "System.ArgumentException"),
    (lambda p: p.add_curve(THREE, 1, 2**31 - 1, 0.5), "System.ArgumentException"),  # a sum past 32 bits
], ids=["one point", "no points", "None", "closed, two points", "closed, None", "past the last point",
        "negative offset", "no segment", "a range past 32 bits"])
def test_curves_refuse_too_few_points_and_ranges_that_do_not_fit(call, exception):
    path = GraphicsPath()
    with pytest.raises(RuntimeError, match=rf"^Proxy error\({exception}\)"):
        call(path)
    assert path.point_count == 0


def test_bounds_with_and_without_a_matrix():
    path = GraphicsPath()
    assert rect(path.get_bounds()) == (0, 0, 0, 0)
    path.add_lines([Point(1, 2), Point(5, -1)])
    assert rect(path.get_bounds()) == (1, -1, 4, 3)
    assert rect(path.get_bounds(Matrix(2, 0, 0, 1, 10, 0))) == (12, -1, 8, 3)
    assert rect(path.get_bounds(Matrix(), Pen(Color.red))) == (1, -1, 4, 3)


NAN = math.nan


# A NaN coordinate bounds nothing wherever its point stands; a path of only NaN points has the
# bounds of no points.
@pytest.mark.parametrize("points, bounds", [
    ([(NAN, 0), (1, 1), (-1, -1)], (-1, -1, 2, 2)),
    ([(1, 1), (NAN, 0), (-1, -1)], (-1, -1, 2, 2)),
    ([(1, 1), (-1, -1), (NAN, 0)], (-1, -1, 2, 2)),
    ([(NAN, NAN), (NAN, NAN)], (0, 0, 0, 0)),
])
def test_bounds_leave_out_nan_coordinates(points, bounds):
    path = GraphicsPath()
    for start, end in zip(points, points[1:]):
        path.add_line(PointF(*start), PointF(*end))
    assert rect(path.get_bounds()) == bounds


def test_transform_add_path_reset():
    path = GraphicsPath()
    path.add_line(0, 0, 1, 1)
    path.transform(Matrix(1, 0, 0, 1, 3, 4))
    assert xy(path.path_points) == [(3, 4), (4, 5)]
    other = GraphicsPath()
    other.add_line(9, 9, 8, 8)
    path.add_path(other, True)
    assert path.path_types == bytearray([START, LINE, LINE, LINE])
    path.add_path(other, False)
    assert path.path_types[4:] == bytearray([START, LINE])
    path.reset()
    assert path.point_count == 0 and path.path_types == bytearray()


@pytest.mark.parametrize("call, exception", [
    (lambda p: p.get_last_point(), "System.ArgumentException"),
    (lambda p: p.transform(None), "System.ArgumentNullException"),
    (lambda p: p.add_path(None, False), "System.ArgumentNullException"),
])
def test_managed_failures_come_back_as_proxy_errors(call, exception):
    with pytest.raises(RuntimeError, match=rf"^Proxy error\({exception}\)"):
        call(GraphicsPath())


def test_points_and_types_make_a_path():
    path = GraphicsPath([Point(0, 0), Point(2, 2)], bytes([START, LINE | CLOSE]), d2d.FillMode.WINDING)
    assert xy(path.path_points) == [(0, 0), (2, 2)] and path.fill_mode == 1
    copy = GraphicsPath(path.path_points, memoryview(path.path_types))
    assert xy(copy.path_points) == [(0, 0), (2, 2)] and copy.path_types == path.path_types


@pytest.mark.parametrize("points, types, error", [
    ([Point(0, 0)], None, RuntimeError),            # null types
    ([Point(0, 0)], b"\x00\x01", RuntimeError),     # counts differ
    ([PointF(0, 0)], b"\x00", TypeError),           # the Point[] form reads a PointF
    ([Point(0, 0)], "ab", TypeError),               # no buffer: no form fits
])
def test_bad_points_or_types(points, types, error):
    with pytest.raises(error):
        GraphicsPath(points, types)


def test_arrays_are_new_objects_on_every_read():
    path = GraphicsPath()
    path.add_line(0, 0, 1, 1)
    assert type(path.path_points) is POINTS and path.path_points is not path.path_points
    assert type(path.path_types) is bytearray and path.path_types is not path.path_types
    assert type(path.path_data) is PathData and path.path_data is not path.path_data


def test_a_managed_point_array_keeps_what_a_matrix_did_to_it():
    path = GraphicsPath()
    path.add_line(1, 2, 3, 4)
    points = path.path_points
    Matrix(2, 0, 0, 2, 1, 1).transform_points(points)
    assert xy(points) == [(3, 5), (7, 9)]
    Matrix(2, 0, 0, 2, 1, 1).transform_vectors(points)
    assert xy(points) == [(6, 10), (14, 18)]
    assert xy(path.path_points) == [(1, 2), (3, 4)]  # the path keeps its own points


def test_properties_refuse_deletion_and_read_only_assignment():
    path = GraphicsPath()
    path.fill_mode = d2d.FillMode.WINDING
    assert path.fill_mode == 1 and type(path.fill_mode) is int
    with pytest.raises(TypeError):
        del path.fill_mode
    for name in ("path_points", "path_types", "point_count", "path_data"):
        with pytest.raises(AttributeError):
            setattr(path, name, None)


# ---- PathData -----------------------------------------------------------------------------------

def test_path_data_holds_a_copy_of_the_path():
    path = GraphicsPath()
    path.add_rectangle(Rectangle(0, 0, 1, 1))
    data = path.path_data
    assert xy(data.points) == xy(path.path_points) and data.types == path.path_types
    path.reset()
    assert len(data.points) == 4


@pytest.mark.parametrize("types", [b"\x00\x01", bytearray(b"\x00\x01"), memoryview(b"\x00\x01")])
def test_path_data_keeps_its_arrays(types):
    data = PathData()
    assert data.points is None and data.types is None
    data.points = [PointF(1, 2), PointF(3, 4)]
    data.types = types
    assert xy(data.points) == [(1, 2), (3, 4)] and data.types == bytearray(b"\x00\x01")
    assert data.types is not data.types
    data.points = None
    data.types = None
    assert data.points is None and data.types is None


@pytest.mark.parametrize("name, value, error, text", [
    ("types", "ab", TypeError, "can't build byte[] from 'str'"),
    ("types", memoryview(b"abcd")[::2], BufferError, None),
    ("points", 5, TypeError, None),
])
def test_path_data_refuses_bad_values(name, value, error, text):
    with pytest.raises(error) as info:
        setattr(PathData(), name, value)
    assert text is None or str(info.value) == text


def test_path_data_refuses_deletion_and_arguments():
    data = PathData()
    for name in ("points", "types"):
        with pytest.raises(TypeError):
            delattr(data, name)
    with pytest.raises(TypeError):
        PathData(points=[])
