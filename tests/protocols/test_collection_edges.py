"""The edges of the collection wrappers: integers beyond the managed side's 32-bit range, sizes
that cannot be lists, Python code that changes a source list while it is read, the collection as
its own source, wrapped sources that the managed side declines, and the handles left behind."""
import pathlib
import sys

import pytest

from conftest import OUT_OF_MEMORY, REPEAT_UNDER_MEMORY_LIMIT, limits_address_space, reallocations
from managed_collections import (OBJECT_LIST, array, array_list, capacity, contents, icol, ilist,
                                 int32_list, managed_object)
from managed_lists import handles_at_baseline, interop, live_handles  # noqa: F401

pytestmark = pytest.mark.usefixtures("handles_at_baseline")

LIST_MAKERS = {"ilist": ilist, "array_list": array_list, "array": array}
GROWABLE = {"ilist": ilist, "array_list": array_list}
ITEMS = [1, "b", 3]


# ---- 32-bit positions, counts and sizes ---------------------------------------------------------

@pytest.mark.parametrize("make", LIST_MAKERS.values(), ids=LIST_MAKERS.keys())
@pytest.mark.parametrize("operation", [
    lambda x: x[2**31],
    lambda x: x[-2**31 - 10],
    lambda x: x[2**32],
    lambda x: x.__setitem__(2**32, 0),
    lambda x: x.__setitem__(-2**32, 0),
], ids=["read 2**31", "read below -2**31", "read 2**32", "write 2**32", "write -2**32"])
def test_positions_beyond_32_bits_are_out_of_range(make, operation):
    managed = make(ITEMS)
    with pytest.raises(IndexError, match="^list index out of range$"):
        operation(managed)
    assert contents(managed) == ITEMS


@pytest.mark.parametrize("make", GROWABLE.values(), ids=GROWABLE.keys())
def test_growable_lists_at_32_bit_edges(make):
    managed = make(ITEMS)
    with pytest.raises(IndexError, match="^list index out of range$"):
        del managed[2**32]
    with pytest.raises(IndexError, match="^pop index out of range$"):
        managed.pop(2**31)
    with pytest.raises(OverflowError):
        managed.pop(2**70)
    with pytest.raises(OverflowError, match="^count too big to convert to 'Int32'$"):
        managed *= 2**31
    assert contents(managed) == ITEMS


@pytest.mark.parametrize("make", LIST_MAKERS.values(), ids=LIST_MAKERS.keys())
def test_a_repetition_beyond_any_list_size_is_a_memory_error(make):
    with pytest.raises(MemoryError):
        make(ITEMS) * 2**62
    with pytest.raises(MemoryError):
        icol(ITEMS) * 2**62


# Two strings of a million characters repeated 600 times need more than 2 GiB, the room for the
# repeated items themselves only a few KiB.
@limits_address_space
@pytest.mark.parametrize("make", GROWABLE)
def test_a_repetition_that_runs_out_of_memory_leaves_the_list_as_it_was(run_python, make):
    here = pathlib.Path(__file__).parent
    setup = f"from managed_collections import {make}\nmanaged = {make}(['x' * 2**20, 'y' * 2**20])"
    run = run_python(REPEAT_UNDER_MEMORY_LIMIT.format(paths=[str(here), str(here.parent)],
                                                      make=setup, count=600))
    assert run.returncode == 0, run.stdout + run.stderr
    assert run.stdout.splitlines() == [OUT_OF_MEMORY, "2 True"]


# The list's own items are copied first (a third of the room left), then the list grows to twice its
# size, which needs more than the rest.
CONCAT_UNDER_MEMORY_LIMIT = """
import resource, sys
sys.path[:0] = {paths!r}
from managed_collections import ilist
managed = ilist([1, 2])
managed *= 2**22
items = iter(managed)
next(items)
pages = int(open("/proc/self/statm").read().split()[0])
_, most = resource.getrlimit(resource.RLIMIT_AS)
resource.setrlimit(resource.RLIMIT_AS, (pages * resource.getpagesize() + 600 * 2**20, most))
try:
    managed += managed
except RuntimeError as error:
    print(error)
resource.setrlimit(resource.RLIMIT_AS, (most, most))
print(len(managed), next(items))
"""


@limits_address_space
def test_a_concatenation_that_runs_out_of_memory_leaves_the_list_and_its_enumerators_as_they_were(run_python):
    here = pathlib.Path(__file__).parent
    run = run_python(CONCAT_UNDER_MEMORY_LIMIT.format(paths=[str(here), str(here.parent)]))
    assert run.returncode == 0, run.stdout + run.stderr
    assert run.stdout.splitlines() == [OUT_OF_MEMORY, f"{2**23} 2"]


def test_a_list_concatenated_a_value_at_a_time_is_reallocated_logarithmically():
    managed, one = ilist(), ilist([1])
    # taken whole: the collection's own concatenation
    changes = reallocations(lambda: managed.extend(one), lambda: capacity(managed), 3000)
    assert len(managed) == 3000 and changes <= 40  # growth by the values added: 3000


def test_a_sized_run_beyond_32_bits_is_refused_before_any_item_is_added():
    managed = array_list(ITEMS)
    with pytest.raises(OverflowError, match="^count too big to convert to 'Int32'$"):
        managed.extend(range(2**40))
    assert contents(managed) == ITEMS


# ---- sources changed while they are read --------------------------------------------------------

class Meddling(str):
    """A str whose conversion runs Python code: the converter's type tests read __class__, which
    here empties the list that holds it (dropping the list's reference to it)."""

    holder = None

    @property
    def __class__(self):
        Meddling.holder.clear()
        return str


def meddling_source():
    source = [Meddling("m"), "y", "z"]
    Meddling.holder = source
    return source


@pytest.mark.parametrize("make", GROWABLE.values(), ids=GROWABLE.keys())
def test_a_list_emptied_while_it_extends_the_collection_is_not_read_past_its_end(make):
    managed = make(ITEMS)
    source = meddling_source()
    with pytest.raises(RuntimeError, match="^list changed size during iteration$"):
        managed.extend(source)
    assert source == []
    assert contents(managed) == ITEMS + ["m"]  # the item in hand was held while it was lent


@pytest.mark.parametrize("make", LIST_MAKERS.values(), ids=LIST_MAKERS.keys())
def test_a_list_emptied_while_it_is_assigned_to_a_slice_is_not_read_past_its_end(make):
    managed = make(ITEMS)
    with pytest.raises(RuntimeError, match="^list changed size during iteration$"):
        managed[:] = meddling_source()
    assert contents(managed) == ["m"] + ITEMS[1:]


class Shrinking:
    """A sequence whose length says 3 and whose items end after the first."""

    def __len__(self):
        return 3

    def __getitem__(self, index):
        if index > 0:
            raise IndexError("shrunk")
        return "s"


@pytest.mark.parametrize("operation, left", [
    (lambda x: x.extend(Shrinking()), ITEMS + ["s"]),
    (lambda x: x.__setitem__(slice(None), Shrinking()), ["s"] + ITEMS[1:]),
    (lambda x: x + Shrinking(), ITEMS),
], ids=["extend", "assign", "concat"])
def test_a_sequence_that_ends_early_stops_the_operation_with_its_error(operation, left):
    managed = ilist(ITEMS)
    with pytest.raises(IndexError, match="^shrunk$"):
        operation(managed)
    assert contents(managed) == left


class CountingItems:
    """A sequence that makes each item anew and notes its reference count when the next one is
    asked for: the fetched items are released once stored."""

    def __init__(self, count):
        self.count = count
        self.made = []
        self.counts = []

    def __len__(self):
        return self.count

    def __getitem__(self, index):
        if index >= self.count:
            raise IndexError(index)
        if self.made:
            self.counts.append(sys.getrefcount(self.made[-1]))
        self.made.append("".join(["item", str(index)]))
        return self.made[-1]


@pytest.mark.parametrize("operation", [
    lambda x, s: x.extend(s), lambda x, s: x.__setitem__(slice(None), s),
], ids=["extend", "assign"])
def test_items_fetched_from_a_sequence_are_released_once_stored(operation):
    managed = ilist(ITEMS)
    source = CountingItems(3)
    operation(managed, source)
    baseline = sys.getrefcount("".join(["a", "b"]))  # a fresh str held by nothing else
    assert source.counts == [baseline + 1] * 2  # only source.made (and getrefcount's argument)


# ---- the collection as its own source, and wrapped sources --------------------------------------

@pytest.mark.parametrize("make", LIST_MAKERS.values(), ids=LIST_MAKERS.keys())
@pytest.mark.parametrize("operation, python", [
    (lambda x: x.__setitem__(slice(None, None, -1), x),
     lambda p: p.__setitem__(slice(None, None, -1), list(p))),
    (lambda x: x.__setitem__(slice(None), x), lambda p: p.__setitem__(slice(None), list(p))),
    (lambda x: x + x, lambda p: p + p),
    (lambda x: x + x * 2, lambda p: p + p * 2),
], ids=["reversed slice", "full slice", "concat", "concat and repeat"])
def test_a_collection_as_its_own_source(make, operation, python):
    managed = make(ITEMS)
    expected = list(ITEMS)
    assert operation(managed) == python(expected)
    assert contents(managed) == expected


@pytest.mark.parametrize("make", GROWABLE.values(), ids=GROWABLE.keys())
def test_a_growable_collection_extended_by_itself_holds_its_items_twice(make):
    managed = make(ITEMS)
    managed.extend(managed)
    managed += managed
    assert contents(managed) == ITEMS * 4


@pytest.mark.parametrize("make", LIST_MAKERS.values(), ids=LIST_MAKERS.keys())
def test_a_wrapped_source_that_the_managed_side_declines_is_read_item_by_item(make):
    # Object collections take no List<Int32> whole: its items are read one by one.
    managed = make(["a", "b", "c"])
    managed[::2] = int32_list([7, 8])
    assert contents(managed) == [7, "b", 8]
    if hasattr(managed, "extend"):
        managed.extend(int32_list([9]))
        managed.extend(icol([10]))
        assert contents(managed) == [7, "b", 8, 9, 10]


def test_a_typed_list_refuses_what_it_cannot_hold_with_a_managed_exception():
    managed = int32_list([1])
    with pytest.raises(RuntimeError, match=r"^Proxy error\(System.ArgumentException\): "):
        managed.append("text")
    with pytest.raises(RuntimeError, match=r"^Proxy error\(System.ArgumentException\): "):
        managed.extend(ilist(["text"]))  # declined whole, refused item by item
    with pytest.raises(RuntimeError, match=r"^Proxy error\(System.ArgumentException\): "):
        managed.append(2**40)
    managed.extend(int32_list([2, 3]))
    assert contents(managed) == [1, 2, 3]


def test_values_the_managed_collections_do_not_hold_raise_a_managed_exception():
    managed = ilist([])
    with pytest.raises(RuntimeError, match=r"^Proxy error\(System.NotSupportedException\): "):
        managed.append(b"bytes")
    assert contents(managed) == []


def test_wrapped_objects_travel_as_themselves():
    element = interop._ArrayWrapper._type_of()  # a managed System.Type, a registered type
    managed = ilist([1])
    managed.append(element)
    item = managed[1]
    assert type(item) is type(element) and item == element and item is not element
    assert managed.count(element) == 1 and element in managed
    managed.remove(element)
    assert contents(managed) == [1]


def test_an_item_of_a_type_without_wrapper_fails_to_read_and_leaks_nothing():
    managed = ilist([])
    managed.append(managed_object(OBJECT_LIST))  # a managed list: no Python type is registered
    for read in (lambda: managed[0], lambda: managed[:], lambda: managed * 2,
                 lambda: list(managed)):
        with pytest.raises(TypeError, match="^unknown wrapper type$"):
            read()


def test_handles_made_for_items_are_released_with_their_wrappers():
    managed = ilist([])
    managed.append(interop._IListWrapper._type_of())
    before = live_handles()
    items = managed * 3 + managed[:] + [managed.copy()]
    # One new wrapper (and handle) per read: the repetition shares its one item three times.
    assert live_handles() == before + 3
    del items
    assert live_handles() == before
