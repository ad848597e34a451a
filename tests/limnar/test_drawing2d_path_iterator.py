"""GraphicsPathIterator of brevon.limnar.drawing2d: the stand-in walks a copy of a path's subpaths,
marker sections and point-type runs, whose indices and flags come back through one-item lists
(filled after the call, their other items kept, untouched when the managed call fails), and whose
points and types come back as a new point array and a new bytearray."""
import pytest

import brevon.limnar as limnar
from brevon.limnar import Point, PointF, Rectangle
from convert.live_handles import handles_return_to_baseline  # noqa: F401 (a module fixture)

d2d = limnar.drawing2d
GraphicsPath, GraphicsPathIterator = d2d.GraphicsPath, d2d.GraphicsPathIterator
POINTS = limnar._tamblo._generic._ArrayWrapper_2A1D6ECF
LINE, BEZIER = int(d2d.PathPointType.LINE), int(d2d.PathPointType.BEZIER)


def xy(points):
    return [(p.x, p.y) for p in points]


def line_then_curve(path):
    path.add_line(0, 0, 1, 0)
    path.add_bezier(1, 0, 2, 1, 3, 1, 4, 0)


def three_figures(path):
    """An open line, a closed rectangle carrying a marker on its last point, an open curve."""
    path.add_line(0, 0, 4, 0)
    path.add_rectangle(Rectangle(1, 2, 3, 4))
    path.set_markers()
    path.add_bezier(0, 0, 1, 1, 2, 1, 3, 0)


# (what is added, subpaths as (count, start, end, closed), marker sections as (start, end),
# the type runs of the first subpath as (type, start, end), whether it has a curve)
WALKS = [
    (lambda p: None, [], [], [], False),
    (three_figures, [(2, 0, 1, False), (4, 2, 5, True), (4, 6, 9, False)], [(0, 5), (6, 9)],
     [(LINE, 0, 1)], True),
    (lambda p: (line_then_curve(p), p.set_markers(), p.add_line(9, 9, 8, 8)), [(8, 0, 7, False)],
     [(0, 5), (6, 7)], [(LINE, 0, 1), (BEZIER, 1, 5), (LINE, 5, 7)], True),
    (lambda p: p.add_polygon([Point(0, 0), Point(2, 0), Point(1, 2)]), [(3, 0, 2, True)], [(0, 2)],
     [(LINE, 0, 2)], False),
]


def walk(step, *lists_of):
    """Calls `step` with fresh empty lists until it answers 0: its answers with the lists' items."""
    found = []
    while True:
        lists = [[] for _ in range(lists_of[0])]
        count = step(*lists)
        if not count:
            return found
        found.append((count, *(items[0] for items in lists)))


@pytest.mark.parametrize("add, subpaths, markers, runs, curve", WALKS)
def test_walking_subpaths_markers_and_type_runs(add, subpaths, markers, runs, curve):
    path = GraphicsPath()
    add(path)
    iterator = GraphicsPathIterator(path)
    path.add_line(50, 50, 60, 60)  # the iterator walks the points it was made with
    assert iterator.count == path.point_count - 2
    assert iterator.subpath_count == len(subpaths) and iterator.has_curve() is curve
    assert walk(iterator.next_subpath, 3) == subpaths
    assert [(start, end) for _, start, end in walk(iterator.next_marker, 2)] == markers
    iterator.rewind()
    if subpaths:
        iterator.next_subpath([], [], [])
    assert [(kind, start, end) for _, kind, start, end in walk(iterator.next_path_type, 3)] == runs
    iterator.rewind()
    assert walk(iterator.next_subpath, 3) == subpaths


def test_the_path_forms_copy_each_stretch_into_the_given_path():
    path = GraphicsPath()
    three_figures(path)
    iterator, target = GraphicsPathIterator(path), GraphicsPath()
    closed = [None, "kept"]
    assert iterator.next_subpath(target, closed) == 2 and closed == [False, "kept"]
    assert xy(target.path_points) == [(0, 0), (4, 0)]
    assert iterator.next_subpath(path=target, is_closed=closed) == 4 and closed[0] is True
    assert xy(target.path_points) == [(1, 2), (4, 2), (4, 6), (1, 6)]
    assert iterator.next_marker(target) == 6 and target.point_count == 6
    with pytest.raises(RuntimeError, match="ArgumentNullException"):
        iterator.next_marker(None)


# ---- By-reference lists ---------------------------------------------------------------------------

@pytest.mark.parametrize("start, end, closed", [
    ([], [], []),
    ([None], [None], [None]),
    ([7, "str"], [8], [True, 1, 2]),
])
def test_new_values_replace_item_0_or_are_appended(start, end, closed):
    path = GraphicsPath()
    path.add_rectangle(Rectangle(0, 0, 2, 2))
    tails = [items[1:] for items in (start, end, closed)]
    assert GraphicsPathIterator(path).next_subpath(start, end, closed) == 4
    assert (start[0], end[0], closed[0]) == (0, 3, True)
    assert type(start[0]) is int and type(closed[0]) is bool
    assert [items[1:] for items in (start, end, closed)] == tails


def test_a_path_type_comes_back_as_an_int_and_300_overflows_the_byte():
    path = GraphicsPath()
    line_then_curve(path)
    iterator = GraphicsPathIterator(path)
    iterator.next_subpath([], [], [])
    kind, start, end = [255], [], []
    assert iterator.next_path_type(kind, start, end) == 2 and (kind, start, end) == ([LINE], [0], [1])
    with pytest.raises(OverflowError):
        iterator.next_path_type([300], [], [])


def test_a_managed_exception_leaves_every_list_alone():
    broken = GraphicsPathIterator.__new__(GraphicsPathIterator)  # no managed object
    lists = [[], [None], [False, "x"]]
    with pytest.raises(RuntimeError):
        broken.next_subpath(*lists)
    points, types = [None], []
    with pytest.raises(RuntimeError):
        broken.copy_data(points, types, 0, -1)
    with pytest.raises(RuntimeError):
        broken.enumerate(points, types)
    assert lists == [[], [None], [False, "x"]] and (points, types) == ([None], [])


# ---- Points and types ---------------------------------------------------------------------------

def make_path():
    path = GraphicsPath()
    three_figures(path)
    return path


# (call, its count, the points' indices it copies)
COPIES = [
    (lambda it, p, t: it.enumerate(p, t), 10, range(10)),
    (lambda it, p, t: it.enumerate(points=p, types=t), 10, range(10)),
    (lambda it, p, t: it.copy_data(p, t, 2, 5), 4, range(2, 6)),
    (lambda it, p, t: it.copy_data(p, t, start_index=9, end_index=9), 1, range(9, 10)),
    (lambda it, p, t: it.copy_data(p, t, 0, -1), 0, range(0)),
    (lambda it, p, t: it.copy_data(p, t, 3, 10), 0, range(0)),
]


@pytest.mark.parametrize("call, count, indices", COPIES)
@pytest.mark.parametrize("points, types", [([], []), ([None, 1], [b"abc", 2]), ([[PointF(1, 1)]], [bytearray(2)])])
def test_points_and_types_come_back_as_new_arrays(call, count, indices, points, types):
    path, points, types = make_path(), list(points), list(types)  # the table's lists stay as they are
    tails = (points[1:], types[1:])
    assert call(GraphicsPathIterator(path), points, types) == count
    assert type(points[0]) is POINTS and type(types[0]) is bytearray
    assert xy(points[0]) == [xy(path.path_points)[i] for i in indices]
    assert types[0] == bytearray(path.path_types[i] for i in indices)
    assert (points[1:], types[1:]) == tails


def test_the_arrays_are_new_on_every_call():
    iterator = GraphicsPathIterator(make_path())
    first, second = ([], []), ([], [])
    iterator.enumerate(*first)
    iterator.enumerate(*second)
    assert first[0][0] is not second[0][0] and first[1][0] is not second[1][0]
    first[1][0][0] = 99
    assert second[1][0][0] == 0


# ---- The class ----------------------------------------------------------------------------------

def test_an_iterator_without_a_path_is_empty():
    iterator = GraphicsPathIterator(None)
    assert (iterator.count, iterator.subpath_count, iterator.has_curve()) == (0, 0, False)
    assert iterator.next_subpath([], [], []) == 0


@pytest.mark.parametrize("argument, text", [
    (5, "can't build GraphicsPath value from 'int'"),
    (Point(0, 0), "can't build GraphicsPath value from 'brevon.limnar.Point'"),
])
def test_the_constructor_takes_a_path(argument, text):
    with pytest.raises(TypeError, match=text):
        GraphicsPathIterator(argument)


def test_read_only_counts_equality_and_the_context_manager():
    iterator = GraphicsPathIterator(make_path())
    for name in ("count", "subpath_count"):
        with pytest.raises(AttributeError):
            setattr(iterator, name, 1)
        with pytest.raises(AttributeError):
            delattr(iterator, name)
    assert iterator == iterator and iterator != GraphicsPathIterator(None)
    assert iterator.__eq__(make_path()) is NotImplemented
    with iterator as same:
        assert same is iterator
