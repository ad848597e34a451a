"""brevon.limnar.design: its set-up and CategoryNameCollection, a read-only collection base of str
made from another collection or from a string array (a Python list or sequence), with the
collection protocol's members, its own indexing and slicing that count from the end, search and
copying out, and the validity it builds on the protocol hosts."""
import types

import pytest

import brevon.limnar as limnar
from convert.live_handles import handles_return_to_baseline  # noqa: F401  (checks the module's handles)
from test_drawing_palettes import run_steps

design = limnar.design
CategoryNameCollection = design.CategoryNameCollection
interop = limnar._tamblo._interop
ASSEMBLY = "WrpInterop.Brevon.Limnar"
WRAPPER = "WrpNs_System.WrpNs_Drawing.WrpNs_Design.WrpCs_Category_1D6B641E"
METHOD = type(object.__dir__)
NAMES = ["Layout", "Appearance", "Data"]


def new_names():
    # A helper, not a fixture: a fixture's value outlives the module's handle check when its test
    # is the last one a worker runs.
    return CategoryNameCollection(list(NAMES))


class TestSetUp:
    def test_the_module_holds_the_class_and_its_capsule(self):
        assert isinstance(design, types.ModuleType) and design.__name__ == "brevon.limnar.design"
        assert [name for name in vars(design) if not name.startswith("__")] == \
            ["CategoryNameCollection", "_C_APIT_CategoryNameCollection"]

    def test_a_read_only_collection_base_with_its_marks_and_tables(self):
        assert CategoryNameCollection.__bases__ == (interop._RoColBaseWrapper,)
        assert interop._RoColBaseWrapper.__module__ == "brevon.limnar._tamblo._interop"
        own = vars(CategoryNameCollection)
        assert own["_additional_interfaces"] == own["_implicit_interfaces"] == \
            {interop._IColWrapper, interop._IterableWrapper}
        assert own["_brevon_clr_host"] is None and own["_brevon_clr_castable_obj"] is None
        assert [key for key, value in own.items() if type(value) in (METHOD, staticmethod)] == [
            "contains", "count", "copy", "copy_to", "index_of", "get_type", "_type_of", "_cast_to",
            "_cast_from", "_reinterpret_obj", "_cast_as", "_is_assignable"]
        assert [key for key, value in own.items() if type(value).__name__ == "getset_descriptor"] == \
            ["length"]


class TestConstruction:
    @pytest.mark.parametrize("value", [list(NAMES), tuple(NAMES), NAMES[:1] * 0])
    def test_from_a_list_or_another_sequence_of_str(self, value):
        collection = CategoryNameCollection(value=value)
        assert list(collection) == list(value) and isinstance(collection, interop._RoColBaseWrapper)

    def test_from_another_collection_it_copies_the_names(self):
        names = new_names()
        copy = CategoryNameCollection(names)
        assert list(copy) == NAMES and copy is not names and copy == copy

    def test_none_takes_the_first_overload_with_a_null_handle(self):
        # The managed constructor refuses the null collection.
        with pytest.raises(RuntimeError, match=r"Value cannot be null. \(Parameter 'value'\)"):
            CategoryNameCollection(None)

    def test_an_item_that_is_no_str_fails_the_call_with_its_converter_error(self):
        # The list converts (overload 2); the managed side reading its second item gets the
        # element converter's error, which the call then raises.
        with pytest.raises(TypeError, match="can't build String from 'int'"):
            CategoryNameCollection(["a", 1])

    @pytest.mark.parametrize("arguments, keywords, name", [
        (lambda: (5,), {}, "int"), (lambda: (), {"names": ["a"]}, None),
        (lambda: (limnar.Pen(limnar.Color.red),), {}, "brevon.limnar.Pen")])
    def test_arguments_that_fit_neither_overload(self, arguments, keywords, name):
        with pytest.raises(TypeError) as info:
            CategoryNameCollection(*arguments(), **keywords)
        texts = info.value.args[0]
        assert len(texts) == 2
        if name is not None:
            assert texts == [f"can't build CategoryNameCollection value from '{name}'",
                             f"can't build Array value from '{name}'"]


class TestReading:
    @pytest.mark.parametrize("key, expected", [
        (0, "Layout"), (-1, "Data"), (True, "Appearance"), (slice(1, None), NAMES[1:]),
        (slice(None, None, -1), NAMES[::-1]), (slice(5, 9), []), (slice(2, 1), []),
        (slice(None, None, 2), NAMES[::2])])
    def test_items_and_slices(self, key, expected):
        names = new_names()
        assert names[key] == expected
        if isinstance(key, slice):
            assert type(names[key]) is list

    @pytest.mark.parametrize("key, error, text", [
        (3, IndexError, "list index out of range"), (-4, IndexError, "list index out of range"),
        (2**32, IndexError, "list index out of range"), (-2**70, IndexError, ""),
        ("a", TypeError, "list indices must be integers or slices, not str"),
        (1.0, TypeError, "list indices must be integers or slices, not float"),
        (slice(None, None, 0), ValueError, "slice step cannot be zero")])
    def test_keys_refused(self, key, error, text):
        names = new_names()
        with pytest.raises(error, match=text):
            names[key]

    def test_no_assignment_or_deletion(self):
        names = new_names()
        with pytest.raises(TypeError):
            names[0] = "x"
        with pytest.raises(TypeError):
            del names[0]
        with pytest.raises(AttributeError):
            names.length = 1

    def test_the_collection_protocol(self):
        names = new_names()
        assert len(names) == names.length == 3
        assert "Data" in names and names.contains("Layout") and not names.contains(3)
        assert names.count("Data") == 1 and names.count(None) == 0
        assert names.copy() == NAMES and names + ["x"] == NAMES + ["x"] and names * 2 == NAMES * 2
        assert list(reversed(names)) == NAMES[::-1] and [name for name in names] == NAMES

    @pytest.mark.parametrize("value, expected", [("Data", 2), ("data", -1), (None, -1)])
    def test_index_of(self, value, expected):
        assert new_names().index_of(value=value) == expected

    def test_index_of_finds_a_null_name_from_none(self):
        assert CategoryNameCollection(["a", None]).index_of(None) == 1

    def test_index_of_takes_only_str(self):
        names = new_names()
        with pytest.raises(TypeError, match="can't build String from 'int'"):
            names.index_of(3)

    def test_copy_to_checks_the_room_in_the_target(self):
        names = new_names()
        assert names.copy_to(["", "", "", ""], 1) is None
        assert names.copy_to(array=("", "", ""), index=0) is None
        with pytest.raises(RuntimeError, match="Destination array was not long enough"):
            names.copy_to([""] * 3, 1)
        with pytest.raises(TypeError, match="can't build Array value from 'int'"):
            names.copy_to(3, 0)


# (the entry that does not bind, the class's error text, the binding error chained onto it)
FAILURES = {
    "own entry": (f"{WRAPPER}::call_000_IndexOf", "'call_000_IndexOf' not found", None),
    "base": ("Brevon.Tamblo.Interop.SiApiReadOnlyCollectionBase::btp_CastAs",
             "one or more refereced type is not initialized", "'btp_CastAs' not found"),
    "collection protocol": ("Brevon.Tamblo.Interop.SiApiCntCollection::CountOf",
                            "one or more refereced type is not initialized", "'CountOf' not found"),
}


@pytest.mark.parametrize("failure", FAILURES)
def test_a_host_that_does_not_bind_makes_the_class_invalid(run_python, failure):
    entry, text, cause = FAILURES[failure]
    outcomes = run_steps(run_python, {
        "make": "limnar.design.CategoryNameCollection(['a'])",
        "type-of": "limnar.design.CategoryNameCollection._type_of()",
        "module": "[name for name in vars(limnar.design) if not name.startswith('__')]",
    }, f"{ASSEMBLY}|{entry}")
    for step in ("make", "type-of"):
        error, message, chained = outcomes[step]
        assert error == "TypeError" and text in message
        assert chained is None if cause is None else cause in chained
    # The import itself succeeds.
    assert outcomes["module"] == ["value", repr(["CategoryNameCollection", "_C_APIT_CategoryNameCollection"])]
