"""GraphicsPath.reverse and flatten change the path as a whole: reverse turns each figure round
and the figures' order with it (a segment keeps its kind, a closed figure stays closed, markers stay
on their points); flatten replaces Bezier curves by lines that stay within the flatness and moves
the points by a matrix. A call that runs out of memory leaves the path as it was."""
import math

import pytest

import brevon.limnar as limnar
from brevon.limnar import Point, PointF

from conftest import allocation_failures, each_allocation_failing

d2d = limnar.drawing2d
fail = allocation_failures("WrpInterop.Brevon.Limnar")
START, LINE, BEZIER, MARKER, CLOSE = 0, 1, 3, 0x20, 0x80


def state(path):
    return [(p.x, p.y) for p in path.path_points], list(path.path_types)


def path_of(points, types):
    data = d2d.PathData()
    data.points = [PointF(*p) for p in points]  # a managed PointF array reaches the PointF form
    return d2d.GraphicsPath(data.points, bytes(types))


# (points and types before, after reverse)
REVERSALS = {
    "open lines": (([(0, 0), (1, 0), (2, 1)], [START, LINE, LINE]),
                   ([(2, 1), (1, 0), (0, 0)], [START, LINE, LINE])),
    "two figures, the second closed": (
        ([(0, 0), (1, 0), (5, 5), (6, 5), (6, 6)], [START, LINE, START, LINE, LINE | CLOSE]),
        ([(6, 6), (6, 5), (5, 5), (1, 0), (0, 0)], [START, LINE, LINE | CLOSE, START, LINE])),
    "a curve after a line": (
        ([(0, 0), (1, 0), (1, 1), (2, 1), (2, 0)], [START, LINE, BEZIER, BEZIER, BEZIER]),
        ([(2, 0), (2, 1), (1, 1), (1, 0), (0, 0)], [START, BEZIER, BEZIER, BEZIER, LINE])),
    "a marker": (([(0, 0), (1, 0), (2, 0)], [START, LINE | MARKER, LINE]),
                 ([(2, 0), (1, 0), (0, 0)], [START, LINE | MARKER, LINE])),
    "one point": (([(3, 4)], [START]), ([(3, 4)], [START])),
    "empty": (([], []), ([], [])),
}


@pytest.mark.parametrize("before, after", REVERSALS.values(), ids=REVERSALS.keys())
def test_reverse_turns_the_figures_round(before, after):
    path = path_of(*before)
    assert path.reverse() is None
    assert state(path) == (after[0], after[1])
    path.reverse()
    assert state(path) == (before[0], before[1])  # twice gives the path back


def test_a_reversed_closed_path_starts_a_new_figure_on_the_next_add():
    path = path_of([(0, 0), (1, 0), (1, 1)], [START, LINE, LINE | CLOSE])
    path.reverse()
    path.add_line(7, 7, 8, 8)
    assert state(path) == ([(1, 1), (1, 0), (0, 0), (7, 7), (8, 8)], [START, LINE, LINE | CLOSE, START, LINE])


def bezier_path():
    path = d2d.GraphicsPath()
    path.add_bezier(0, 0, 0, 10, 10, 10, 10, 0)
    return path


def on_the_curve(t):
    # The cubic of bezier_path() at t.
    x = 3 * (1 - t) * t * t * 10 + t ** 3 * 10
    y = 3 * (1 - t) ** 2 * t * 10 + 3 * (1 - t) * t * t * 10
    return x, y


@pytest.mark.parametrize("flatness", [0.25, 0.01], ids=["default", "fine"])
def test_flatten_follows_a_curve_with_lines_within_the_flatness(flatness):
    path = bezier_path()
    path.flatten(None, flatness) if flatness != 0.25 else path.flatten()
    points, types = state(path)
    assert types == [START] + [LINE] * (len(points) - 1) and len(points) > 4
    assert points[0] == (0, 0) and points[-1] == (10, 0)
    samples = [on_the_curve(k / 200) for k in range(201)]
    for x, y in samples:  # every point of the curve lies within the flatness of the lines
        near = min(distance_to_segment((x, y), a, b) for a, b in zip(points, points[1:]))
        assert near <= flatness * 1.01


def distance_to_segment(p, a, b):
    (px, py), (ax, ay), (bx, by) = p, a, b
    dx, dy = bx - ax, by - ay
    t = 0 if dx == dy == 0 else max(0, min(1, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def test_a_finer_flatness_gives_more_lines():
    coarse, fine = bezier_path(), bezier_path()
    coarse.flatten(None, 1.0)
    fine.flatten(None, 0.01)
    assert coarse.point_count < fine.point_count <= 1 + 1024


def test_flatten_keeps_lines_and_closes_and_moves_by_the_matrix():
    path = d2d.GraphicsPath()
    path.add_polygon([Point(0, 0), Point(4, 0), Point(4, 4)])
    path.add_ellipse(10, 10, 4, 2)
    path.flatten(d2d.Matrix(1, 0, 0, 1, 100, 0))
    points, types = state(path)
    assert points[:3] == [(100, 0), (104, 0), (104, 4)] and types[:3] == [START, LINE, LINE | CLOSE]
    assert set(types[3:]) == {START, LINE, LINE | CLOSE} and types[-1] == LINE | CLOSE
    bounds = path.get_bounds()
    assert (bounds.x, bounds.y, bounds.width, bounds.height) == pytest.approx((100, 0, 14, 12))


def test_flatten_of_a_curve_through_infinity_stays_bounded():
    path = path_of([(0, 0), (math.inf, 0), (1, math.nan), (2, 2)], [START, BEZIER, BEZIER, BEZIER])
    path.flatten(None, 0.0)
    assert state(path)[1] == [START, LINE]


@pytest.mark.parametrize("call", [lambda p: p.reverse(), lambda p: p.flatten()], ids=["reverse", "flatten"])
def test_a_reshaping_that_runs_out_of_memory_leaves_the_path(call):
    def make():
        path = d2d.GraphicsPath()
        path.add_line(0, 0, 1, 1)
        path.add_bezier(1, 1, 2, 3, 4, 3, 5, 1)
        return lambda: call(path), lambda: state(path)
    assert each_allocation_failing(fail, make) > 0
