"""Bounding boxes and relative rectangles of brevon.quorvel.utilities as struct wrappers: their
constructors and overload errors, box arithmetic against a small Python reference (non-finite
corners included), merging in place, the static boxes, comparison with other types and the cast
built-ins."""
import math
import struct

import pytest

import brevon.limnar as limnar
import brevon.quorvel as quorvel

import case_paths  # noqa: F401  (before the shared helpers)
from live_handles import handles_return_to_baseline  # noqa: F401  (fails the module on leaks)

u = quorvel.utilities
Box, Box2, V2, V3, Rel = u.BoundingBox, u.BoundingBox2D, u.Vector2, u.Vector3, u.RelativeRectangle
NULL, FINITE, INFINITE = u.BoundingBoxExtent.NULL, u.BoundingBoxExtent.FINITE, u.BoundingBoxExtent.INFINITE
INF, NAN = math.inf, math.nan


def xyz(v):
    return tuple(getattr(v, name) for name in ("xyz" if type(v) is V3 else "xy"))


def same(a, b):
    return all(p == q or (math.isnan(p) and math.isnan(q)) for p, q in zip(a, b))


def bound(pick, value, kept):
    """`pick` of the numbers among the two, NaN when neither is one."""
    numbers = [v for v in (value, kept) if not math.isnan(v)]
    return pick(numbers) if numbers else NAN


class Reference:
    """What the boxes compute: extent, corners, size, centre, and merging a point or a box."""

    def __init__(self, extent=NULL, low=(0, 0), high=(0, 0)):
        self.extent, self.low, self.high = extent, tuple(low), tuple(high)

    def size(self):
        if self.extent == FINITE:
            return tuple(h - l for l, h in zip(self.low, self.high))
        return tuple((INF if self.extent == INFINITE else 0.0) for _ in self.low)

    def center(self):
        return tuple((l + h) / 2 if self.extent == FINITE else 0.0 for l, h in zip(self.low, self.high))

    def merge_point(self, p):
        # A NaN coordinate takes part in no minimum or maximum; a point of only NaN is absent.
        if all(math.isnan(c) for c in p):
            return
        if self.extent == NULL:
            self.extent, self.low, self.high = FINITE, tuple(p), tuple(p)
        elif self.extent == FINITE:
            self.low = tuple(bound(min, c, l) for c, l in zip(p, self.low))
            self.high = tuple(bound(max, c, h) for c, h in zip(p, self.high))

    def merge_box(self, other):
        if other.extent == NULL or self.extent == INFINITE:
            return
        if other.extent == INFINITE or self.extent == NULL:
            self.extent, self.low, self.high = other.extent, other.low, other.high
        else:
            self.merge_point(other.low)
            self.merge_point(other.high)


CORNERS = [((1, 2, 3), (4, 6, 8)), ((5, 5, 5), (-1, -2, -3)), ((-INF, 0, 1), (INF, 2, NAN)),
           ((1e308, -1e308, 0), (-1e308, 1e308, 0))]


@pytest.mark.parametrize("low, high", CORNERS)
def test_box_corners_size_and_center_against_python(low, high):
    reference = Reference(FINITE, low, high)
    for box in (Box(V3(*low), V3(*high)), Box(*low, *high)):
        assert box.extent == FINITE and type(box.extent) is int
        assert same(xyz(box.minimum), low) and same(xyz(box.maximum), high)
        assert same(xyz(box.size), reference.size()) and same(xyz(box.center), reference.center())
        assert type(box.size) is V3 and box.size is not box.size


@pytest.mark.parametrize("box, extent, size", [(Box(), NULL, (0, 0, 0)), (Box.NULL, NULL, (0, 0, 0)),
                                               (Box.INFINITE, INFINITE, (INF, INF, INF))])
def test_null_and_infinite_boxes(box, extent, size):
    assert box.extent == extent and xyz(box.size) == size and xyz(box.center) == (0, 0, 0)


def test_static_boxes_are_new_equal_values():
    first, second = Box.NULL, Box.NULL
    assert first is not second and first == second and Box.NULL == Box()
    assert Box2.INFINITE == Box2.INFINITE and Box2.INFINITE != Box2.NULL
    assert xyz(Box2.INFINITE.minimum) == (-INF, -INF)


MERGES = [
    [("point", (1, 2)), ("point", (-1, 5)), ("point", (0, 0))],
    [("point", (NAN, 3)), ("point", (2, NAN)), ("point", (INF, -INF))],
    [("point", (NAN, NAN)), ("point", (NAN, 1)), ("point", (NAN, -2)), ("box", (FINITE, (NAN, 0), (NAN, 4)))],
    [("box", (FINITE, (0, 0), (1, 1))), ("point", (3, -3))],
    [("point", (1, 1)), ("box", (NULL, (0, 0), (0, 0))), ("box", (FINITE, (-5, 2), (0, 9)))],
    [("point", (1, 1)), ("box", (INFINITE, (-INF, -INF), (INF, INF))), ("point", (7, 7))],
]


def python_box2(extent, low, high):
    if extent == FINITE:
        return Box2(V2(*low), V2(*high))
    return Box2.INFINITE if extent == INFINITE else Box2()


@pytest.mark.parametrize("steps", MERGES)
def test_merge_widens_the_receiver_in_place(steps):
    box, reference = Box2(), Reference()
    for kind, value in steps:
        if kind == "point":
            assert box.merge(V2(*value)) is None
            reference.merge_point(value)
        else:
            assert box.merge(python_box2(*value)) is None
            reference.merge_box(Reference(*value))
        assert box.extent == reference.extent
        assert same(xyz(box.minimum), reference.low) and same(xyz(box.maximum), reference.high)


# The same points in every order give the same box: a NaN coordinate bounds nothing wherever its
# point stands (first, in the middle, last), in a geometry's bounds and in merges of points or boxes.
NAN_FIRST = [(NAN, 0, 0), (1, 1, 1), (-1, -1, -1)]


@pytest.mark.parametrize("points", [NAN_FIRST, NAN_FIRST[1:2] + NAN_FIRST[:1] + NAN_FIRST[2:],
                                    NAN_FIRST[1:] + NAN_FIRST[:1]])
def test_a_nan_coordinate_bounds_nothing_wherever_its_point_stands(points):
    mesh = quorvel.entities.Mesh()
    mesh.control_points.extend([u.Vector4(*p, 1) for p in points])
    for box in (Box.from_geometry(mesh), mesh.get_bounding_box()):
        assert (xyz(box.minimum), xyz(box.maximum)) == ((-1, -1, -1), (1, 1, 1))
    by_points, by_boxes = Box2(), Box2()
    for x, y, _ in points:
        by_points.merge(V2(x, y))
        by_boxes.merge(Box2(V2(x, y), V2(x, y)))
    for box in (by_points, by_boxes):
        assert (xyz(box.minimum), xyz(box.maximum)) == ((-1, -1), (1, 1))


def test_merge_by_keyword_and_its_errors():
    box = Box2()
    box.merge(pt=V2(1, 1))
    box.merge(bb=Box2(V2(-1, -1), V2(0, 0)))
    assert xyz(box.minimum) == (-1, -1) and xyz(box.maximum) == (1, 1)
    with pytest.raises(TypeError) as raised:
        box.merge(None)
    assert len(raised.value.args[0]) == 2 and "can't build BoundingBox2D value from 'NoneType'" in raised.value.args[0][1]


@pytest.mark.parametrize("call, texts", [(lambda: Box(1, 2, 3), 3), (lambda: Box(V2(0, 0), V2(1, 1)), 3),
                                         (lambda: Box2(V3(0, 0, 0), V3(1, 1, 1)), 2),
                                         (lambda: Box2(1, 2), 2)])
def test_constructors_that_fit_no_overload_list_every_text(call, texts):
    with pytest.raises(TypeError) as raised:
        call()
    assert isinstance(raised.value.args[0], list) and len(raised.value.args[0]) == texts


@pytest.mark.parametrize("box", [Box(), Box2()])
def test_boxes_are_read_only_and_compare_only_with_their_own_type(box):
    for name in ("extent", "minimum", "maximum"):
        with pytest.raises(AttributeError):
            setattr(box, name, None)
    assert box.__eq__(Box() if type(box) is Box2 else Box2()) is NotImplemented
    assert box.__eq__(0) is NotImplemented and box != "box" and not box == None  # noqa: E711
    assert box.__lt__(box) is NotImplemented
    assert type(box).__dict__["NULL"] is not None


def test_box_members_of_one_kind_only():
    assert not hasattr(Box, "merge") and hasattr(Box, "from_geometry")
    assert not any(hasattr(Box2, name) for name in ("size", "center", "from_geometry"))


@pytest.mark.parametrize("kind", [Box, Box2, Rel])
def test_struct_cast_builtins(kind):
    value = kind()
    failed = value._cast_from(value.get_type())
    assert (failed.success, failed.item) == (False, None)
    result = kind._cast_to(value)
    assert result.success and type(result.item) is kind and result.item == value
    assert kind._is_assignable(value) and not kind._is_assignable(V3())
    assert not kind._cast_as(V3()).success
    assert kind._type_of() is not None


# ---- RelativeRectangle ------------------------------------------------------------------------


def single(value):
    return struct.unpack("f", struct.pack("f", value))[0]


def absolute(scales, offsets, outer):
    """Where a relative rectangle lands in an outer (x, y, width, height)."""
    x, y, width, height = outer
    extents = (width, height, width, height)
    origin = (x, y, 0, 0)
    return tuple(int(o + off + single(s) * e) for o, off, s, e in zip(origin, offsets, scales, extents))


RECTANGLES = [((0.5, 0.25, 0.5, 0.75), (0, 0, 0, 0), (0, 0, 200, 100)),
              ((0.1, 0.1, 0.8, 0.8), (5, -5, 10, -10), (10, 20, 300, 400)),
              ((0, 0, 1, 1), (1, 2, 3, 4), (-50, -60, 70, 80))]


@pytest.mark.parametrize("scales, offsets, outer", RECTANGLES)
def test_to_absolute_against_python(scales, offsets, outer):
    rect = Rel.from_scale(*scales)
    for name, value in zip(("offset_x", "offset_y", "offset_width", "offset_height"), offsets):
        setattr(rect, name, value)
    expected = absolute(scales, offsets, outer)
    inside = rect.to_absolute(limnar.Rectangle(*outer))
    assert (inside.x, inside.y, inside.width, inside.height) == expected
    if outer[:2] == (0, 0):
        by_size = rect.to_absolute(rect=limnar.Size(outer[2], outer[3]))
        assert (by_size.x, by_size.y, by_size.width, by_size.height) == expected


@pytest.mark.parametrize("scale", [INF, -INF, NAN, 1e30])
def test_to_absolute_clamps_what_does_not_fit(scale):
    rect = Rel.from_scale(scale, 0, 0, 0)
    x = rect.to_absolute(limnar.Size(10, 10)).x
    assert x == (0 if math.isnan(scale) else 2**31 - 1 if scale > 0 else -2**31)


def test_relative_rectangle_values_and_setters():
    rect = Rel()
    assert (rect.scale_x, rect.offset_height) == (0.0, 0)
    rect.scale_x = 0.1
    assert rect.scale_x == single(0.1) and rect.scale_x != 0.1
    rect.offset_y = 7.9
    assert rect.offset_y == 7
    copy = Rel.from_scale(single(0.1), 0, 0, 0)
    copy.offset_y = 7
    assert rect == copy and rect != Rel() and rect.__eq__(limnar.Size(1, 1)) is NotImplemented
    assert Rel.from_scale(scale_x=1, scale_y=2, scale_width=3, scale_height=4).scale_height == 4.0


@pytest.mark.parametrize("call, error", [
    (lambda: Rel(1), "takes at most 0 arguments"),
    (lambda: Rel.from_scale(True, 0, 0, 0), "can't build 'Single' from 'bool'"),
    (lambda: setattr(Rel(), "scale_y", "1"), "can't build 'Single' from 'str'"),
    (lambda: Rel().to_absolute(None), "argument should be Size, not 'NoneType'"),
])
def test_relative_rectangle_errors(call, error):
    with pytest.raises(TypeError) as raised:
        call()
    assert error in str(raised.value)


def test_to_absolute_with_neither_form_lists_both_texts():
    with pytest.raises(TypeError) as raised:
        Rel().to_absolute(3)
    assert raised.value.args[0] == ["argument should be Size, not 'int'", "argument should be Rectangle, not 'int'"]
