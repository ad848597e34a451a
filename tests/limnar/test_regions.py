"""A region keeps the extent of what it was made of: everything for Region() and make_infinite,
nothing for make_empty and for a shape without area, else the bounds of a rectangle or of a path's
points; translate moves them, union grows them, clone and region data carry them, and get_bounds,
is_empty and is_infinite read them."""
import pytest

import brevon.limnar as limnar
from brevon.limnar import Point, Rectangle, RectangleF, Region

d2d = limnar.drawing2d
INFINITE = (-4194304, -4194304, 8388608, 8388608)


def surface():
    return limnar.Graphics.from_image(limnar.Bitmap(1, 1))


def extent(region):
    g = surface()
    b = region.get_bounds(g)
    return (b.x, b.y, b.width, b.height), region.is_empty(g), region.is_infinite(g)


def triangle():
    path = d2d.GraphicsPath()
    path.add_polygon([Point(1, 1), Point(5, 2), Point(3, 7)])
    return path


def line():
    path = d2d.GraphicsPath()
    path.add_line(0, 0, 4, 0)
    return path


def changed(make, change):
    region = make()
    change(region)
    return region


# (how the region is made, its bounds, empty, infinite)
EXTENTS = {
    "Region()": (Region, INFINITE, False, True),
    "RectangleF": (lambda: Region(RectangleF(1.5, 2, 3, 4)), (1.5, 2, 3, 4), False, False),
    "Rectangle": (lambda: Region(Rectangle(-1, 2, 3, 4)), (-1, 2, 3, 4), False, False),
    "rectangle without area": (lambda: Region(Rectangle(1, 2, 0, 4)), (0, 0, 0, 0), True, False),
    "negative width": (lambda: Region(RectangleF(1, 2, -3, 4)), (0, 0, 0, 0), True, False),
    "path": (lambda: Region(triangle()), (1, 1, 4, 6), False, False),
    "empty path": (lambda: Region(d2d.GraphicsPath()), (0, 0, 0, 0), True, False),
    "path without area": (lambda: Region(line()), (0, 0, 0, 0), True, False),
    "make_empty": (lambda: changed(Region, Region.make_empty), (0, 0, 0, 0), True, False),
    "make_infinite": (lambda: changed(lambda: Region(Rectangle(0, 0, 1, 1)), Region.make_infinite),
                      INFINITE, False, True),
    "translate": (lambda: changed(lambda: Region(Rectangle(0, 0, 1, 1)), lambda r: r.translate(2, 3)),
                  (2, 3, 1, 1), False, False),
    "translate by floats": (lambda: changed(lambda: Region(Rectangle(0, 0, 1, 1)), lambda r: r.translate(0.5, -1.5)),
                            (0.5, -1.5, 1, 1), False, False),
    "translate the infinite": (lambda: changed(Region, lambda r: r.translate(5, 5)), INFINITE, False, True),
    "union of rectangles": (lambda: changed(lambda: Region(Rectangle(0, 0, 1, 1)),
                                            lambda r: r.union(RectangleF(3, 4, 1, 1))), (0, 0, 4, 5), False, False),
    "union with a path": (lambda: changed(lambda: Region(Rectangle(0, 0, 1, 1)), lambda r: r.union(triangle())),
                          (0, 0, 5, 7), False, False),
    "union with a region": (lambda: changed(lambda: Region(Rectangle(0, 0, 1, 1)),
                                            lambda r: r.union(Region(Rectangle(-2, 0, 1, 1)))), (-2, 0, 3, 1), False, False),
    "union of the empty": (lambda: changed(lambda: changed(Region, Region.make_empty),
                                           lambda r: r.union(Rectangle(1, 1, 2, 2))), (1, 1, 2, 2), False, False),
    "union with the infinite": (lambda: changed(lambda: Region(Rectangle(0, 0, 1, 1)), lambda r: r.union(Region())),
                                INFINITE, False, True),
    "clone": (lambda: Region(RectangleF(1, 2, 3, 4)).clone(), (1, 2, 3, 4), False, False),
    "region data": (lambda: Region(Region(RectangleF(1, 2, 3, 4)).get_region_data()), (1, 2, 3, 4), False, False),
}


@pytest.mark.parametrize("make, bounds, empty, infinite", EXTENTS.values(), ids=EXTENTS.keys())
def test_a_region_reports_the_extent_it_was_made_of(make, bounds, empty, infinite):
    assert extent(make()) == (bounds, empty, infinite)


def test_a_clone_changes_on_its_own():
    region = Region(Rectangle(0, 0, 1, 1))
    copy = region.clone()
    copy.translate(5, 5)
    assert extent(region)[0] == (0, 0, 1, 1) and extent(copy)[0] == (5, 5, 1, 1)


@pytest.mark.parametrize("query", [Region.get_bounds, Region.is_empty, Region.is_infinite],
                         ids=["get_bounds", "is_empty", "is_infinite"])
def test_the_queries_need_a_surface(query):
    with pytest.raises(RuntimeError, match=r"^Proxy error\(System.ArgumentNullException\)"):
        query(Region(), None)


@pytest.mark.parametrize("call", [lambda: Region(None), lambda: Region().union(None)], ids=["made", "union"])
def test_none_for_a_path_raises(call):
    with pytest.raises(RuntimeError, match=r"^Proxy error\(System.ArgumentNullException\): .*'path'"):
        call()
