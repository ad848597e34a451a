"""The eleven root enumerations of brevon.limnar: IntEnum classes whose member values come from the
managed side at import, and their eight built-ins."""
import enum
import gc
import sys
from pathlib import Path

import pytest

import brevon.limnar as limnar
import brevon.speculo as speculo
from conftest import standin_runtime

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "codegen"))
from brevon_codegen.parse import parse  # noqa: E402

# What the stand-in's getsa_ entries answer: the values of the module's description.
DESCRIPTION = {t.name: t.enum_members for t in
               parse((ROOT / "modules/limnar/limnar.api").read_text(), resolve=False).types
               if t.kind == "enum"}

# The Python member names in declaration order, as the namespace tables give them.
MEMBERS = {
    "ContentAlignment": ["TOP_LEFT", "TOP_CENTER", "TOP_RIGHT", "MIDDLE_LEFT", "MIDDLE_CENTER",
                         "MIDDLE_RIGHT", "BOTTOM_LEFT", "BOTTOM_CENTER", "BOTTOM_RIGHT"],
    "GraphicsUnit": ["WORLD", "DISPLAY", "PIXEL", "POINT", "INCH", "DOCUMENT", "MILLIMETER"],
    "RotateFlipType": [f"ROTATE_{r}_FLIP_{f}" for f in ("NONE", "X", "Y", "XY")
                       for r in ("NONE", "90", "180", "270")],
    "CopyPixelOperation": ["BLACKNESS", "CAPTURE_BLT", "DESTINATION_INVERT", "MERGE_COPY",
                           "MERGE_PAINT", "NO_MIRROR_BITMAP", "NOT_SOURCE_COPY",
                           "NOT_SOURCE_ERASE", "PAT_COPY", "PAT_INVERT", "PAT_PAINT",
                           "SOURCE_AND", "SOURCE_COPY", "SOURCE_ERASE", "SOURCE_INVERT",
                           "SOURCE_PAINT", "WHITENESS"],
    "FontStyle": ["REGULAR", "BOLD", "ITALIC", "UNDERLINE", "STRIKEOUT"],
    "StringAlignment": ["NEAR", "CENTER", "FAR"],
    "StringDigitSubstitute": ["USER", "NONE", "NATIONAL", "TRADITIONAL"],
    "StringFormatFlags": ["DIRECTION_RIGHT_TO_LEFT", "DIRECTION_VERTICAL", "FIT_BLACK_BOX",
                          "DISPLAY_FORMAT_CONTROL", "NO_FONT_FALLBACK", "MEASURE_TRAILING_SPACES",
                          "NO_WRAP", "LINE_LIMIT", "NO_CLIP"],
    "StringTrimming": ["NONE", "CHARACTER", "WORD", "ELLIPSIS_CHARACTER", "ELLIPSIS_WORD",
                       "ELLIPSIS_PATH"],
    "StringUnit": ["WORLD", "DISPLAY", "PIXEL", "POINT", "INCH", "DOCUMENT", "MILLIMETER", "EM"],
}
# KnownColor: positions (from 1) and names at the edges of its four blocks, and names whose words
# the name rule splits or keeps whole.
KNOWN_COLOR_POSITIONS = {1: "ACTIVE_BORDER", 3: "ACTIVE_CAPTION_TEXT", 26: "WINDOW_TEXT",
                         27: "TRANSPARENT", 28: "ALICE_BLUE", 70: "FIREBRICK", 74: "GAINSBORO",
                         81: "HONEYDEW", 94: "LIGHT_GOLDENROD_YELLOW", 148: "SEA_SHELL",
                         167: "YELLOW_GREEN", 168: "BUTTON_FACE", 172: "GRADIENT_INACTIVE_CAPTION",
                         174: "MENU_HIGHLIGHT"}
ENUMERATIONS = list(DESCRIPTION)


def cls(name):
    return getattr(limnar, name)


def live_handles():
    gc.collect()
    return standin_runtime().standin_live_handles()


def test_the_description_holds_the_eleven_enumerations_in_module_order():
    assert ENUMERATIONS == list(MEMBERS) + ["KnownColor"]


@pytest.mark.parametrize("name", ENUMERATIONS)
def test_an_int_enum_with_its_marker_and_no_registration(name):
    enumeration = cls(name)
    assert issubclass(enumeration, enum.IntEnum) and not issubclass(enumeration, enum.Flag)
    assert enumeration.__name__ == name
    own = vars(enumeration)
    assert own["_brevon_clr_castable_obj"] is Ellipsis
    assert "_brevon_clr_host" not in own
    assert all(isinstance(member, int) and type(member) is enumeration for member in enumeration)


@pytest.mark.parametrize("name", MEMBERS)
def test_member_names_in_declaration_order(name):
    assert list(cls(name).__members__) == MEMBERS[name]


def test_known_color_names_by_position():
    names = list(limnar.KnownColor.__members__)
    assert len(names) == 174 == len(limnar.KnownColor)
    assert {position: names[position - 1] for position in KNOWN_COLOR_POSITIONS} == \
        KNOWN_COLOR_POSITIONS


@pytest.mark.parametrize("name", ENUMERATIONS)
def test_values_are_those_the_managed_side_answered(name):
    values = [value for _, value in DESCRIPTION[name]]
    members = cls(name).__members__
    assert [int(member) for member in members.values()] == values
    for (python_name, member), value in zip(members.items(), values):
        assert member == value and getattr(cls(name), python_name) == value


@pytest.mark.parametrize("value", [-2**31, 2**30])
def test_values_use_the_whole_signed_32_bit_range(value):
    assert value in {int(member) for member in limnar.CopyPixelOperation}
    assert limnar.CopyPixelOperation(value)._as_uni_enum() is not None


def test_shared_values_make_the_later_names_aliases():
    rotate = limnar.RotateFlipType
    assert len(rotate) == 8 and len(rotate.__members__) == 16
    assert rotate.ROTATE_180_FLIP_XY is rotate.ROTATE_NONE_FLIP_NONE
    assert rotate.ROTATE_NONE_FLIP_Y is rotate.ROTATE_180_FLIP_X
    assert [member.name for member in rotate][:4] == MEMBERS["RotateFlipType"][:4]


def test_same_names_in_different_enumerations_are_distinct_members():
    assert limnar.GraphicsUnit.PIXEL == limnar.StringUnit.PIXEL
    assert limnar.GraphicsUnit.PIXEL is not limnar.StringUnit.PIXEL
    assert not hasattr(limnar.GraphicsUnit, "EM")
    assert limnar.StringDigitSubstitute.NONE.name == limnar.StringTrimming.NONE.name == "NONE"


def test_combined_flags_are_plain_ints():
    style = limnar.FontStyle
    combined = style.BOLD | style.ITALIC
    assert type(combined) is int and combined == int(style.BOLD) + int(style.ITALIC)
    with pytest.raises(ValueError):
        style(combined)


# ---- Built-ins ----------------------------------------------------------------------------------

BUILTINS = ["_type_of", "_cast_to", "_cast_from", "_reinterpret_obj", "_as_uni_enum", "_cast_as",
            "_is_assignable", "get_type"]


@pytest.mark.parametrize("name", ENUMERATIONS)
def test_builtins_in_the_class_dictionary_in_their_order(name):
    own = list(vars(cls(name)))
    assert [entry for entry in own if entry in BUILTINS] == BUILTINS


@pytest.mark.parametrize("name", ENUMERATIONS)
def test_type_of_and_get_type_name_the_managed_enumeration(name):
    enumeration = cls(name)
    managed = f"System.Drawing.{name}"
    assert type(enumeration._type_of()) is speculo.Type
    assert enumeration._type_of().full_name == managed
    assert enumeration(next(iter(enumeration))).get_type().full_name == managed


def test_as_uni_enum_boxes_the_value_as_a_reflection_enum():
    boxed = limnar.ContentAlignment.MIDDLE_LEFT._as_uni_enum()
    assert type(boxed) is speculo.Enum
    assert boxed.get_type().full_name == "System.Drawing.ContentAlignment"


def boxed(member):
    return member._as_uni_enum()


def as_object(member):
    """The boxed value seen as a reflection Object."""
    return speculo.Object._cast_to(member._as_uni_enum()).item


# (built-in, argument maker, expected): the cast built-ins of ContentAlignment; a member stands for
# a successful cast giving that member, False for the failed cast result without an error.
ALIGN = limnar.ContentAlignment
CAST_CASES = [
    ("_cast_to", lambda: boxed(ALIGN.MIDDLE_LEFT), ALIGN.MIDDLE_LEFT),
    ("_cast_to", lambda: boxed(limnar.FontStyle.BOLD), False),  # a box of another enumeration
    ("_cast_to", lambda: 5, False),
    ("_cast_to", lambda: "TOP_LEFT", False),
    ("_cast_to", lambda: None, False),
    ("_cast_to", lambda: ALIGN.TOP_LEFT, False),  # a member is no wrapper
    ("_cast_as", lambda: boxed(ALIGN.BOTTOM_RIGHT), ALIGN.BOTTOM_RIGHT),
    ("_cast_as", lambda: as_object(ALIGN.TOP_RIGHT), ALIGN.TOP_RIGHT),
    ("_cast_as", lambda: None, False),
    ("_cast_as", lambda: 5, False),
    ("_cast_as", lambda: speculo.Object(), False),
]


@pytest.mark.parametrize("builtin, argument, expected", CAST_CASES)
def test_cast_to_and_cast_as(builtin, argument, expected):
    result = getattr(ALIGN, builtin)(argument())
    if expected is False:
        assert (result.success, result.item) == (False, None)
    else:
        assert result.success and result.item is expected


@pytest.mark.parametrize("argument", [5, None, ALIGN.TOP_LEFT, speculo.Object])
def test_cast_from_never_casts(argument):
    result = ALIGN.TOP_LEFT._cast_from(argument)
    assert (result.success, result.item) == (False, None)


@pytest.mark.parametrize("argument, expected", [
    (lambda: boxed(ALIGN.MIDDLE_CENTER), True),
    (lambda: as_object(ALIGN.MIDDLE_CENTER), True),
    (lambda: boxed(limnar.FontStyle.BOLD), False),
    (lambda: speculo.Object(), False),
    (lambda: 5, False),
    (lambda: None, False),
])
def test_is_assignable(argument, expected):
    assert ALIGN._is_assignable(argument()) is expected


def test_reinterpret_obj_takes_a_reflection_object():
    assert ALIGN._reinterpret_obj(as_object(ALIGN.BOTTOM_LEFT)) is ALIGN.BOTTOM_LEFT
    # A plain managed object reads as 0: a member of GraphicsUnit, none of ContentAlignment.
    assert limnar.GraphicsUnit._reinterpret_obj(speculo.Object()) is limnar.GraphicsUnit.WORLD
    with pytest.raises(ValueError):
        ALIGN._reinterpret_obj(speculo.Object())


@pytest.mark.parametrize("argument, type_name", [
    (5, "int"), (ALIGN.TOP_LEFT, "ContentAlignment"), (speculo.Type._type_of(), "brevon.speculo.Type")])
def test_reinterpret_obj_refuses_anything_but_an_object(argument, type_name):
    with pytest.raises(TypeError) as info:
        ALIGN._reinterpret_obj(argument)
    assert str(info.value) == \
        f"_reinterpret_obj() expects a .Net Object argument, got a {type_name} object"


def pseudo_member(enumeration, value):
    """An object of the enumeration class that is none of its members, as the managed side may hand
    back a value that no member has."""
    return int.__new__(enumeration, value)


def test_a_value_that_is_no_member_raises_value_error_from_every_cast():
    style = limnar.FontStyle
    combined_box = pseudo_member(style, style.BOLD | style.ITALIC)._as_uni_enum()
    combined_object = speculo.Object._cast_to(combined_box).item
    for call in (lambda: style._cast_to(combined_box), lambda: style._cast_as(combined_box),
                 lambda: style._reinterpret_obj(combined_object)):
        with pytest.raises(ValueError):
            call()


@pytest.mark.parametrize("builtin", ["_as_uni_enum", "get_type"])
def test_instance_builtins_take_a_member_within_32_bits(builtin):
    style = limnar.FontStyle
    with pytest.raises(TypeError):
        getattr(style, builtin)(1)
    with pytest.raises(OverflowError):
        getattr(pseudo_member(style, 2**40), builtin)()
    assert getattr(pseudo_member(style, -2**31), builtin)() is not None


def test_builtins_release_every_handle_they_take():
    before = live_handles()
    for _ in range(20):
        ALIGN._type_of()
        ALIGN.TOP_LEFT.get_type()
        ALIGN._cast_to(boxed(ALIGN.TOP_CENTER))
        ALIGN._cast_as(as_object(ALIGN.TOP_CENTER))
        ALIGN._reinterpret_obj(as_object(ALIGN.TOP_RIGHT))
        ALIGN._is_assignable(boxed(ALIGN.TOP_LEFT))
        try:
            ALIGN._reinterpret_obj(speculo.Object())
        except ValueError:
            pass
    assert live_handles() == before
