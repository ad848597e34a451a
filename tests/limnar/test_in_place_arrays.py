"""Calls that change the items of an array argument in place (the matrix point transforms, the
CopyTo of the collections): a Python list given to them holds the results afterwards, a tuple or
another sequence is read and left as it is, and a call that fails leaves the list as it was."""
import sys
from pathlib import Path

import pytest

import brevon.limnar as limnar
from brevon.limnar import Point, PointF

from conftest import allocation_failures, each_allocation_failing

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "convert"))
from live_handles import handles_return_to_baseline  # noqa: E402,F401  (fails the module on leaks)
from printing_support import paper_size, paper_source, resolution  # noqa: E402

d2d, printing, design = limnar.drawing2d, limnar.printing, limnar.design
Settings = printing.PrinterSettings
fail = allocation_failures("WrpInterop.Brevon.Limnar")


def xy(points):
    return [(p.x, p.y) for p in points]


def matrix():
    return d2d.Matrix(2, 0, 0, 2, 1, 1)


class PointList(list):
    pass


# (the call on the list, the list before (made for each run), what it holds afterwards)
POINT_CALLS = {
    "transform_points": (lambda pts: matrix().transform_points(pts), lambda: [PointF(1, 2), PointF(3, 4)],
                         [(3, 5), (7, 9)]),
    "transform_vectors": (lambda pts: matrix().transform_vectors(pts), lambda: [PointF(1, 2), PointF(3, 4)],
                          [(2, 4), (6, 8)]),
    "vector_transform_points": (lambda pts: matrix().vector_transform_points(pts), lambda: [Point(1, 2)],
                                [(2, 4)]),
    "keyword": (lambda pts: matrix().transform_points(pts=pts), lambda: [PointF(0.5, 0)], [(2, 1)]),
    "empty": (lambda pts: matrix().transform_points(pts), list, []),
}


@pytest.mark.parametrize("call, make, expected", POINT_CALLS.values(), ids=POINT_CALLS.keys())
def test_a_matrix_writes_the_transformed_points_into_a_list(call, make, expected):
    points = make()
    kept, before = list(points), xy(points)
    assert call(points) is None
    assert xy(points) == expected
    assert all(type(p) is type(q) for p, q in zip(points, kept))
    assert xy(kept) == before  # new values in the list; the old objects keep theirs


def test_a_list_subclass_is_written_as_a_list():
    points = PointList([PointF(1, 2)])
    matrix().transform_points(points)
    assert type(points) is PointList and xy(points) == [(3, 5)]


# (the collection with the names a, ab, ["abc"], how to name an item in the list afterwards)
COLLECTIONS = {
    "category names": (lambda names: design.CategoryNameCollection(names), lambda item: item),
    "strings": (lambda names: Settings.StringCollection(names), lambda item: item),
    "paper sizes": (lambda names: Settings.PaperSizeCollection([paper_size(n) for n in names]),
                    lambda item: item.paper_name),
    "paper sources": (lambda names: Settings.PaperSourceCollection([paper_source(n) for n in names]),
                      lambda item: item.source_name),
    "resolutions": (lambda names: Settings.PrinterResolutionCollection([resolution(n) for n in names]),
                    lambda item: "abc"[:item.x]),
}
NAMES = ["a", "ab"]


def named(name_of, items):
    return [None if item is None else name_of(item) for item in items]


@pytest.mark.parametrize("make, name_of", COLLECTIONS.values(), ids=COLLECTIONS.keys())
def test_copy_to_writes_into_a_list_from_the_index_on(make, name_of):
    collection = make(NAMES)
    target = [None] * 4
    assert collection.copy_to(target, 1) is None
    assert named(name_of, target) == [None, "a", "ab", None]
    collection.copy_to(target, 2)  # the values only: the items around them stay
    assert named(name_of, target) == [None, "a", "a", "ab"]


@pytest.mark.parametrize("make, name_of", COLLECTIONS.values(), ids=COLLECTIONS.keys())
@pytest.mark.parametrize("index", [1, -1, 3], ids=["too short", "negative index", "index past the end"])
def test_copy_to_a_list_without_room_changes_nothing(make, name_of, index):
    target = [None, None]
    with pytest.raises(RuntimeError, match=r"^Proxy error\(System.ArgumentException\): Destination array was not "):
        make(NAMES).copy_to(target, index)
    assert target == [None, None]


@pytest.mark.parametrize("make, name_of", COLLECTIONS.values(), ids=COLLECTIONS.keys())
def test_copy_to_a_list_with_an_item_of_another_type_changes_nothing(make, name_of):
    target = [None, None, 5]
    with pytest.raises(TypeError, match=r"can't build \w+ (value )?from 'int'"):
        make(NAMES).copy_to(target, 0)
    assert target == [None, None, 5]


# A tuple, a range or another read-only sequence is read like a list (its items converted, the
# room checked) and left as it is: there is nothing to write into.
@pytest.mark.parametrize("call, points", [
    (lambda pts: matrix().transform_points(pts), (PointF(1, 2), PointF(3, 4))),
    (lambda pts: matrix().vector_transform_points(pts), (Point(1, 2),)),
], ids=["transform_points", "vector_transform_points"])
def test_a_tuple_of_points_is_read_and_left_as_it_was(call, points):
    before = xy(points)
    assert call(points) is None
    assert xy(points) == before


@pytest.mark.parametrize("make, name_of", COLLECTIONS.values(), ids=COLLECTIONS.keys())
def test_copy_to_a_tuple_checks_it_and_writes_nothing(make, name_of):
    collection = make(NAMES)
    target = (None, None, None)
    assert collection.copy_to(target, 1) is None and target == (None, None, None)
    with pytest.raises(RuntimeError, match="Destination array was not long enough"):
        collection.copy_to((None,), 0)


# ---- Running out of memory: every value is made before the first is stored ----------------------

def out_of_memory_cases():
    def points():
        target = [PointF(1, 2), PointF(3, 4)]
        return lambda: matrix().transform_points(target), lambda: xy(target)

    def sizes():
        collection, target = COLLECTIONS["paper sizes"][0](NAMES), [None, None, None]
        return lambda: collection.copy_to(target, 1), lambda: named(lambda item: item.paper_name, target)

    def strings():
        collection, target = COLLECTIONS["strings"][0](NAMES), ["", "", ""]
        return lambda: collection.copy_to(target, 0), lambda: list(target)

    return {"transform_points": points, "paper sizes": sizes, "strings": strings}


@pytest.mark.parametrize("make", out_of_memory_cases().values(), ids=out_of_memory_cases().keys())
def test_a_write_back_that_runs_out_of_memory_leaves_the_list_as_it_was(make):
    assert each_allocation_failing(fail, make) > 0
