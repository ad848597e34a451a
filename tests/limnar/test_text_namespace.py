"""brevon.limnar.text: its set-up (three enumerations, then the three font collections with their
marks and capsules), the collections' constructors, families and disposal, the family constructor
of the drawing root that takes a collection, and a collection class whose managed wrapper lacks an
entry."""
import enum
import types

import pytest

import brevon.limnar as limnar
from brevon.limnar import FontFamily
from convert.live_handles import handles_return_to_baseline  # noqa: F401  (checks the module's handles)
from test_drawing_palettes import run_steps

text = limnar.text
FontCollection, InstalledFontCollection = text.FontCollection, text.InstalledFontCollection
PrivateFontCollection = text.PrivateFontCollection
DISPOSABLE = limnar._tamblo._interop._IDisposableWrapper
ASSEMBLY = "WrpInterop.Brevon.Limnar"
COLLECTION = "WrpNs_System.WrpNs_Drawing.WrpNs_Text.WrpCs_FontColl_CEEB5CC6"
METHOD = type(object.__dir__)
OWN_ATTRIBUTES = {"__name__", "__doc__", "__package__", "__loader__", "__spec__"}

MEMBERS = {
    "GenericFontFamilies": ["SERIF", "SANS_SERIF", "MONOSPACE"],
    "HotkeyPrefix": ["NONE", "SHOW", "HIDE"],
    "TextRenderingHint": ["SYSTEM_DEFAULT", "SINGLE_BIT_PER_PIXEL_GRID_FIT", "SINGLE_BIT_PER_PIXEL",
                          "ANTI_ALIAS_GRID_FIT", "ANTI_ALIAS", "CLEAR_TYPE_GRID_FIT"],
}
# In the order the set-up registers them: (base, own methods between __exit__ and get_type).
CLASSES = {
    "PrivateFontCollection": (FontCollection, ["add_font_file"]),
    "FontCollection": (object, []),
    "InstalledFontCollection": (FontCollection, []),
}
CAST_BUILTINS = ["get_type", "_type_of", "_cast_to", "_cast_from", "_reinterpret_obj", "_cast_as",
                 "_is_assignable"]


def family_names(collection):
    return [family.name for family in collection.families]


class TestSetUp:
    def test_enumerations_then_classes_each_with_its_capsule(self):
        assert isinstance(text, types.ModuleType) and text.__name__ == "brevon.limnar.text"
        names = [name for name in vars(text) if name not in OWN_ATTRIBUTES]
        assert names == [*MEMBERS, *(item for name in CLASSES for item in (name, f"_C_APIT_{name}"))]

    @pytest.mark.parametrize("name", MEMBERS)
    def test_an_int_enum_of_managed_values_without_registration(self, name):
        enumeration = getattr(text, name)
        assert issubclass(enumeration, enum.IntEnum)
        assert [member.name for member in enumeration] == MEMBERS[name]
        assert [member.value for member in enumeration] == list(range(len(MEMBERS[name])))
        assert vars(enumeration)["_brevon_clr_castable_obj"] is Ellipsis
        assert "_brevon_clr_host" not in vars(enumeration)

    def test_a_member_passes_as_a_plain_int(self):
        assert isinstance(text.TextRenderingHint.ANTI_ALIAS, text.TextRenderingHint)
        family = FontFamily(text.GenericFontFamilies.MONOSPACE)
        assert family.name == "Monospace"

    @pytest.mark.parametrize("name", CLASSES)
    def test_a_disposable_class_with_its_marks_and_method_table(self, name):
        base, own_methods = CLASSES[name]
        cls = getattr(text, name)
        assert cls.__bases__ == (base,) and cls.__module__ == "brevon.limnar.text"
        own = vars(cls)
        assert own["_additional_interfaces"] == own["_implicit_interfaces"] == {DISPOSABLE}
        assert own["_brevon_clr_host"] is None and own["_brevon_clr_castable_obj"] is None
        methods = [key for key, value in own.items() if type(value) in (METHOD, staticmethod)]
        assert methods == ["__enter__", "__exit__", *own_methods, *CAST_BUILTINS]
        assert ("families" in own) == (name == "FontCollection")
        with pytest.raises(TypeError):
            type("Derived", (cls,), {})


class TestCollections:
    def test_the_base_has_no_constructor(self):
        with pytest.raises(TypeError, match="type has no available constructor"):
            FontCollection()

    @pytest.mark.parametrize("make", [lambda: InstalledFontCollection(1),
                                      lambda: InstalledFontCollection(name="x"),
                                      lambda: PrivateFontCollection(families=[])])
    def test_the_constructors_take_no_argument(self, make):
        with pytest.raises(TypeError, match="takes no arguments|argument"):
            make()

    def test_the_installed_families_come_as_a_new_array_at_each_read(self):
        collection = InstalledFontCollection()
        first, second = collection.families, collection.families
        assert type(first) is limnar._tamblo._generic._ArrayWrapper_3D48B6B2
        assert first is not second and len(first) == len(second) == 3
        assert all(type(family) is FontFamily for family in first)
        assert [family.name for family in first] == ["Serif", "Sans Serif", "Monospace"]

    def test_a_private_collection_lists_a_family_per_font_file(self):
        collection = PrivateFontCollection()
        assert family_names(collection) == []
        collection.add_font_file("/fonts/Deco Sans.ttf")
        collection.add_font_file(filename="Mono.otf")
        collection.add_font_file("other/Mono.ttf")   # the same family again
        assert family_names(collection) == ["Deco Sans", "Mono"]

    @pytest.mark.parametrize("value, error, text", [
        (None, RuntimeError, "Value cannot be null. (Parameter 'filename')"),   # a null string
        (3, TypeError, "can't build String from 'int'"),
        (b"a.ttf", TypeError, "can't build String from 'bytes'"),
    ])
    def test_add_font_file_refuses(self, value, error, text):
        with pytest.raises(error) as info:
            PrivateFontCollection().add_font_file(filename=value)
        assert text in str(info.value)

    def test_a_with_block_disposes_and_keeps_the_wrapper(self):
        with PrivateFontCollection() as collection:
            assert type(collection) is PrivateFontCollection
            collection.add_font_file("Deco.ttf")
        assert family_names(collection) == ["Deco"]
        with pytest.raises(ZeroDivisionError):
            with InstalledFontCollection():
                1 / 0

    def test_the_family_constructor_takes_a_collection_of_either_kind(self):
        collection = PrivateFontCollection()
        collection.add_font_file("Deco.ttf")
        assert FontFamily("Deco", collection).name == "Deco"
        assert FontFamily(name="Serif", font_collection=InstalledFontCollection()).name == "Serif"
        assert FontFamily("Serif", None).name == "Serif"
        with pytest.raises(RuntimeError, match="Font 'Mono' cannot be found"):
            FontFamily("Mono", collection)
        with pytest.raises(TypeError) as info:
            FontFamily("Deco", limnar.Pen(limnar.Color.red))
        assert "can't build FontCollection value from 'brevon.limnar.Pen'" in info.value.args[0]

    def test_cast_built_ins_see_the_class_chain(self):
        private = PrivateFontCollection()
        assert FontCollection._is_assignable(private) and not InstalledFontCollection._is_assignable(private)
        assert not FontCollection._is_assignable(3)
        cast = FontCollection._cast_as(private)
        assert cast.success and type(cast.item) is FontCollection
        assert str(FontCollection._type_of()) == "System.Drawing.Text.FontCollection"


def test_a_base_without_an_entry_makes_its_subclasses_invalid(run_python):
    outcomes = run_steps(run_python, {
        "installed": "limnar.text.InstalledFontCollection()",
        "private": "limnar.text.PrivateFontCollection()._type_of()",
        "base": "limnar.text.FontCollection._type_of()",
        "family": "limnar.FontFamily('Serif').name",
    }, f"{ASSEMBLY}|{COLLECTION}::get_Families")
    for step in ("installed", "private"):
        error, message, cause = outcomes[step]
        assert (error, message) == ("TypeError", "one or more refereced type is not initialized")
        assert "'get_Families' not found" in cause and COLLECTION in cause
    error, message, _ = outcomes["base"]
    assert error == "TypeError" and "'get_Families' not found" in message
    assert outcomes["family"] == ["value", "'Serif'"]
