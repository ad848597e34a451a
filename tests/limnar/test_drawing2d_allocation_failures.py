"""Calls of the drawing module that run out of memory part-way change nothing: each call of the
table runs with its first, second, ... allocation in the drawing assembly failing (through the
assembly's allocation-failure control) until it succeeds, and every failed run must raise
OutOfMemoryException and leave the paths as they were, one type per point."""
import pytest

import brevon.limnar as limnar
from brevon.limnar import Point, Rectangle

from conftest import allocation_failures, each_allocation_failing

d2d = limnar.drawing2d
fail = allocation_failures("WrpInterop.Brevon.Limnar")
FIGURE = ([Point(0, 0), Point(4, 4), Point(8, 0)], bytes([0, 1, 1]))
ADDED = d2d.GraphicsPath(*FIGURE)


def path_state(path):
    return path.point_count, [(p.x, p.y) for p in path.path_points], bytes(path.path_types)


def added(add):
    """A path holding a line already (so its arrays grow), and `add` applied to it."""
    def make():
        path = d2d.GraphicsPath()
        path.add_line(0, 0, 1, 1)
        return lambda: add(path), lambda: path_state(path)
    return make


CASES = {
    "GraphicsPath.add_lines": added(lambda p: p.add_lines([Point(2, 3), Point(5, 8), Point(13, 21)])),
    "GraphicsPath.add_polygon": added(lambda p: p.add_polygon([Point(0, 0), Point(2, 0), Point(1, 2)])),
    "GraphicsPath.add_rectangles": added(lambda p: p.add_rectangles([Rectangle(0, 0, 1, 1), Rectangle(2, 2, 1, 1)])),
    "GraphicsPath.add_path": added(lambda p: p.add_path(ADDED, True)),
    # A new path leaves no handle behind.
    "GraphicsPath(points, types)": lambda: (lambda: d2d.GraphicsPath(*FIGURE), lambda: None),
}


@pytest.mark.parametrize("make", CASES.values(), ids=CASES.keys())
def test_a_call_that_runs_out_of_memory_changes_nothing(make):
    call, state = make()
    assert each_allocation_failing(fail, call, state) > 0


def test_a_subpath_copy_that_runs_out_of_memory_leaves_the_iterator_where_it_was():
    source = d2d.GraphicsPath()
    source.add_lines([Point(0, 0), Point(1, 0), Point(1, 1)])
    source.add_polygon([Point(5, 5), Point(6, 5), Point(6, 6)])
    iterator, target = d2d.GraphicsPathIterator(source), d2d.GraphicsPath()
    target.add_line(9, 9, 8, 8)
    closed = [None]
    assert each_allocation_failing(fail, lambda: iterator.next_subpath(path=target, is_closed=closed),
                                   lambda: path_state(target)) > 0
    # The copy that succeeded is the first subpath: no failed run moved the iterator on.
    assert path_state(target) == (3, [(0, 0), (1, 0), (1, 1)], bytes([0, 1, 1])) and closed == [False]
