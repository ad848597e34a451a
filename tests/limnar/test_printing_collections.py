"""The four collections of PrinterSettings as read-only sequences: length, indexing from the end,
slices as new lists, membership, counting, concatenation and repetition, iteration, their own add
and copy_to, and the errors of bad keys and arguments; made from lists, sequences and other
collections, and read from a printer's settings."""
import sys
from pathlib import Path

import pytest

import brevon.limnar as limnar

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "convert"))
from live_handles import handles_return_to_baseline  # noqa: E402,F401  (fails the module on leaks)
from values_support import run_steps  # noqa: E402
from printing_support import paper_size, paper_source, resolution  # noqa: E402

printing = limnar.printing
Settings = printing.PrinterSettings


# (collection class, how to make an item from a name, how to name an item, add keyword,
# copy_to's array keyword)
KINDS = {
    "sizes": (Settings.PaperSizeCollection, paper_size, lambda item: item.paper_name,
              "paper_size", "paper_sizes"),
    "sources": (Settings.PaperSourceCollection, paper_source, lambda item: item.source_name,
                "paper_source", "paper_sources"),
    "resolutions": (Settings.PrinterResolutionCollection, resolution, lambda item: "abc"[:item.x],
                    "printer_resolution", "printer_resolutions"),
    "strings": (Settings.StringCollection, str, str, "value", "strings"),
}
NAMES = ["a", "ab", "abc"]


@pytest.fixture(params=KINDS)
def kind(request):
    return KINDS[request.param]


# Made inside each test: a fixture's value outlives the test's teardown, where the module's
# handle count is checked.
def make_three(kind):
    cls, make, name_of, *_ = kind
    collection = cls([make(name) for name in NAMES])
    return collection, lambda items: [name_of(item) for item in items]


def test_length_and_the_length_property(kind):
    collection, _ = make_three(kind)
    assert len(collection) == collection.length == 3


@pytest.mark.parametrize("key, position", [(0, 0), (2, 2), (-1, 2), (-3, 0), (True, 1)])
def test_an_index_counts_from_the_end_once(kind, key, position):
    collection, names = make_three(kind)
    assert names([collection[key]]) == [NAMES[position]]


@pytest.mark.parametrize("key", [3, -4, 2**31, 2**32, -2**32])
def test_an_index_out_of_range(kind, key):
    collection, _ = make_three(kind)
    with pytest.raises(IndexError, match="^list index out of range$"):
        collection[key]
    with pytest.raises(IndexError):  # beyond the machine's index size
        collection[2**70]


@pytest.mark.parametrize("key, positions", [
    (slice(1, None), [1, 2]), (slice(None, None, -1), [2, 1, 0]), (slice(None, None, 2), [0, 2]),
    (slice(5, 9), []), (slice(2, 1), []), (slice(-2, None), [1, 2]), (slice(-100, 100), [0, 1, 2]),
])
def test_a_slice_is_a_new_list(kind, key, positions):
    collection, names = make_three(kind)
    items = collection[key]
    assert type(items) is list and names(items) == [NAMES[p] for p in positions]


def test_a_zero_slice_step_is_refused(kind):
    collection, _ = make_three(kind)
    with pytest.raises(ValueError, match="slice step cannot be zero"):
        collection[::0]


@pytest.mark.parametrize("key, type_name", [("a", "str"), (1.0, "float"), (None, "NoneType")])
def test_other_keys_are_refused(kind, key, type_name):
    collection, _ = make_three(kind)
    with pytest.raises(TypeError, match=f"^list indices must be integers or slices, not {type_name}$"):
        collection[key]


def test_items_cannot_be_assigned_or_deleted(kind):
    collection, _ = make_three(kind)
    with pytest.raises(TypeError):
        collection[0] = collection[1]
    with pytest.raises(TypeError):
        del collection[0]


def test_iteration_reversal_and_the_list_forms(kind):
    collection, names = make_three(kind)
    assert names(collection) == NAMES
    assert names(reversed(collection)) == NAMES[::-1]
    assert names(collection.copy()) == NAMES
    assert names(collection * 2) == NAMES * 2 and collection * 0 == []
    joined = collection + ["tail"]
    assert type(joined) is list and len(joined) == 4 and joined[3] == "tail"


def test_membership_and_counting_follow_the_managed_objects(kind):
    collection, _ = make_three(kind)
    first = collection[0]
    assert first in collection and collection.contains(first) and collection.count(first) == 1
    assert "zzz" not in collection and collection.count("zzz") == 0


def test_two_reads_are_two_wrappers_of_one_managed_item(kind):
    cls, make, *_ = kind
    if cls is Settings.StringCollection:
        pytest.skip("strings come back as str")
    collection = cls([make("a")])
    assert collection[0] is not collection[0] and collection[0] == collection[0]
    assert collection[0:1][0] == collection[-1]


def test_add_appends_and_answers_the_position(kind):
    cls, make, name_of, keyword, _ = kind
    collection = cls([])
    assert collection.add(make("a")) == 0
    assert collection.add(**{keyword: make("ab")}) == 1
    assert [name_of(item) for item in collection] == ["a", "ab"]


@pytest.mark.parametrize("source", [
    lambda items: items, lambda items: tuple(items), lambda items: None])
def test_made_from_a_list_a_sequence_or_none(kind, source):
    cls, make, name_of, *_ = kind
    items = [make(name) for name in NAMES]
    collection = cls(source(items))
    expected = [] if source(items) is None else NAMES
    assert [name_of(item) for item in collection] == expected
    # A managed collection is no managed array: the array host refuses it.
    with pytest.raises(TypeError, match=f"^can't build Array value from '{cls.__module__}.{cls.__name__}'$"):
        cls(array=collection)


def test_copy_to_takes_its_keywords_and_writes_into_a_python_list(kind):
    collection, names = make_three(kind)
    *_, array_keyword = kind
    target = [None] * 3
    assert collection.copy_to(**{array_keyword: target, "index": 0}) is None
    assert names(target) == NAMES


@pytest.mark.parametrize("call, text", [
    (lambda: Settings.StringCollection(5), "can't build Array value from 'int'"),
    (lambda: Settings.StringCollection([]).add(5), "can't build String from 'int'"),
    (lambda: Settings.PaperSizeCollection([1]), "can't build PaperSize value from 'int'"),
    (lambda: Settings.PaperSizeCollection([]).add(printing.PaperSource()),
     "can't build PaperSize value from 'brevon.limnar.printing.PaperSource'"),
])
def test_arguments_of_another_type_are_refused(call, text):
    with pytest.raises(TypeError, match=f"^{text}$"):
        call()


def test_a_null_string_is_added_as_none():
    strings = Settings.StringCollection(["a"])
    strings.add(None)
    assert list(strings) == ["a", None] and strings[1:] == [None]


def test_a_printer_offers_its_collections():
    settings = Settings()
    assert type(settings.paper_sizes) is Settings.PaperSizeCollection
    assert settings.paper_sizes is not settings.paper_sizes
    assert settings.paper_sizes == settings.paper_sizes  # one managed collection
    assert [size.paper_name for size in settings.paper_sizes] == ["Letter", "A4"]
    assert [type(item) for item in settings.paper_sources] == [printing.PaperSource] * 2
    assert [type(item) for item in settings.printer_resolutions] == [printing.PrinterResolution] * 2
    for names in (Settings.installed_printers, settings.installed_printers):
        assert type(names) is Settings.StringCollection and all(type(n) is str for n in names)


def test_an_index_beyond_32_bits_makes_no_managed_call():
    outcome = run_steps({"read": "names[2**32]"},
                        "names = values.printing.PrinterSettings.StringCollection(['a'])")["read"]
    assert outcome["error"] == "IndexError"
    assert not [line for line in outcome["journal"] if "StringCo" in line]
