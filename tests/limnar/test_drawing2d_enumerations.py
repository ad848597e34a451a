"""The 22 enumerations of brevon.limnar.drawing2d: IntEnum classes in the set-up's order whose
member names are fixed, whose values come from the managed side at import, with the eight
built-ins of every drawing enumeration."""
import enum
import sys
from pathlib import Path

import pytest

import brevon.limnar as limnar
import brevon.speculo as speculo

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "codegen"))
from brevon_codegen.parse import parse  # noqa: E402

d2d = limnar.drawing2d

# What the stand-in's getsa_ entries answer: the values of the namespace's description.
DESCRIPTION = {t.name: t.enum_members for t in parse(
    (ROOT / "modules/limnar/drawing2d/drawing2d.api").read_text(), resolve=False).types
    if t.kind == "enum"}

HATCH_STYLES = (
    "HORIZONTAL VERTICAL FORWARD_DIAGONAL BACKWARD_DIAGONAL CROSS DIAGONAL_CROSS PERCENT05 "
    "PERCENT10 PERCENT20 PERCENT25 PERCENT30 PERCENT40 PERCENT50 PERCENT60 PERCENT70 PERCENT75 "
    "PERCENT80 PERCENT90 LIGHT_DOWNWARD_DIAGONAL LIGHT_UPWARD_DIAGONAL DARK_DOWNWARD_DIAGONAL "
    "DARK_UPWARD_DIAGONAL WIDE_DOWNWARD_DIAGONAL WIDE_UPWARD_DIAGONAL LIGHT_VERTICAL "
    "LIGHT_HORIZONTAL NARROW_VERTICAL NARROW_HORIZONTAL DARK_VERTICAL DARK_HORIZONTAL "
    "DASHED_DOWNWARD_DIAGONAL DASHED_UPWARD_DIAGONAL DASHED_HORIZONTAL DASHED_VERTICAL "
    "SMALL_CONFETTI LARGE_CONFETTI ZIG_ZAG WAVE DIAGONAL_BRICK HORIZONTAL_BRICK WEAVE PLAID DIVOT "
    "DOTTED_GRID DOTTED_DIAMOND SHINGLE TRELLIS SPHERE SMALL_GRID SMALL_CHECKER_BOARD "
    "LARGE_CHECKER_BOARD OUTLINED_DIAMOND SOLID_DIAMOND LARGE_GRID MIN MAX").split()

# The Python member names in declaration order, in the set-up's order of the enumerations.
MEMBERS = {
    "CombineMode": "REPLACE INTERSECT UNION XOR EXCLUDE COMPLEMENT".split(),
    "CompositingMode": ["SOURCE_OVER", "SOURCE_COPY"],
    "CompositingQuality": "INVALID DEFAULT HIGH_SPEED HIGH_QUALITY GAMMA_CORRECTED ASSUME_LINEAR".split(),
    "CoordinateSpace": ["WORLD", "PAGE", "DEVICE"],
    "DashStyle": "SOLID DASH DOT DASH_DOT DASH_DOT_DOT CUSTOM".split(),
    "FillMode": ["ALTERNATE", "WINDING"],
    "FlushIntention": ["FLUSH", "SYNC"],
    "HatchStyle": HATCH_STYLES,
    "InterpolationMode": ("INVALID DEFAULT LOW HIGH BILINEAR BICUBIC NEAREST_NEIGHBOR "
                          "HIGH_QUALITY_BILINEAR HIGH_QUALITY_BICUBIC").split(),
    "LinearGradientMode": "HORIZONTAL VERTICAL FORWARD_DIAGONAL BACKWARD_DIAGONAL".split(),
    "LineCap": ("FLAT SQUARE ROUND TRIANGLE NO_ANCHOR SQUARE_ANCHOR ROUND_ANCHOR DIAMOND_ANCHOR "
                "ARROW_ANCHOR CUSTOM ANCHOR_MASK").split(),
    "LineJoin": ["MITER", "BEVEL", "ROUND", "MITER_CLIPPED"],
    "MatrixOrder": ["PREPEND", "APPEND"],
    "PathPointType": ("START LINE BEZIER PATH_TYPE_MASK DASH_MODE PATH_MARKER CLOSE_SUBPATH "
                      "BEZIER3").split(),
    "PenAlignment": ["CENTER", "INSET", "OUTSET", "LEFT", "RIGHT"],
    "PenType": "SOLID_COLOR HATCH_FILL TEXTURE_FILL PATH_GRADIENT LINEAR_GRADIENT".split(),
    "PixelOffsetMode": "INVALID DEFAULT HIGH_SPEED HIGH_QUALITY NONE HALF".split(),
    "QualityMode": ["INVALID", "DEFAULT", "LOW", "HIGH"],
    "SmoothingMode": "INVALID DEFAULT HIGH_SPEED HIGH_QUALITY NONE ANTI_ALIAS".split(),
    "WrapMode": ["TILE", "TILE_FLIP_X", "TILE_FLIP_Y", "TILE_FLIP_XY", "CLAMP"],
    "WarpMode": ["PERSPECTIVE", "BILINEAR"],
    "DashCap": ["FLAT", "ROUND", "TRIANGLE"],
}
BUILTINS = ["_type_of", "_cast_to", "_cast_from", "_reinterpret_obj", "_as_uni_enum", "_cast_as",
            "_is_assignable", "get_type"]


def test_the_module_adds_the_enumerations_in_the_set_up_order():
    enumerations = [name for name, value in vars(d2d).items()
                    if isinstance(value, type) and issubclass(value, enum.IntEnum)]
    assert enumerations == list(MEMBERS) == list(DESCRIPTION)
    assert sum(map(len, MEMBERS.values())) == 157


@pytest.mark.parametrize("name", MEMBERS)
def test_an_int_enum_of_its_short_name_with_the_marker_and_no_registration(name):
    enumeration = getattr(d2d, name)
    assert issubclass(enumeration, enum.IntEnum) and enumeration.__name__ == name
    own = vars(enumeration)
    assert own["_brevon_clr_castable_obj"] is Ellipsis and "_brevon_clr_host" not in own
    assert [entry for entry in own if entry in BUILTINS] == BUILTINS


@pytest.mark.parametrize("name", MEMBERS)
def test_names_in_declaration_order_with_the_values_the_managed_side_answered(name):
    members = getattr(d2d, name).__members__
    assert list(members) == MEMBERS[name]
    assert [int(member) for member in members.values()] == [v for _, v in DESCRIPTION[name]]


# (enumeration, alias, the member it names): a later name whose value an earlier member has.
ALIASES = [("HatchStyle", "MIN", "HORIZONTAL"), ("HatchStyle", "MAX", "LARGE_GRID"),
           ("PathPointType", "BEZIER3", "BEZIER")]


@pytest.mark.parametrize("name, alias, member", ALIASES)
def test_a_repeated_value_makes_an_alias_that_iteration_skips(name, alias, member):
    enumeration = getattr(d2d, name)
    assert getattr(enumeration, alias) is getattr(enumeration, member)
    assert alias not in [m.name for m in enumeration]
    assert len(enumeration) == len({v for _, v in DESCRIPTION[name]})


@pytest.mark.parametrize("name", MEMBERS)
def test_type_queries_name_the_managed_enumeration(name):
    enumeration = getattr(d2d, name)
    managed = f"System.Drawing.Drawing2D.{name}"
    assert type(enumeration._type_of()) is speculo.Type
    assert enumeration._type_of().full_name == managed
    first = next(iter(enumeration))
    assert first.get_type().full_name == managed
    boxed = first._as_uni_enum()
    assert type(boxed) is speculo.Enum and enumeration._cast_to(boxed).item is first


def test_casts_of_non_wrappers_fail_without_an_error():
    mode = d2d.CombineMode
    for argument in (3, mode.UNION):
        result = mode._cast_to(argument)
        assert (result.success, result.item) == (False, None)
    result = mode.UNION._cast_from(5)
    assert (result.success, result.item) == (False, None)
    assert mode._is_assignable(5) is False and mode._is_assignable(None) is False
    with pytest.raises(TypeError, match="got a int object"):
        mode._reinterpret_obj(5)
    # The same name in two enumerations gives distinct members.
    assert d2d.LineCap.FLAT is not d2d.DashCap.FLAT
