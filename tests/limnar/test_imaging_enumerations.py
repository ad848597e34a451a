"""The 16 enumerations of brevon.limnar.imaging: IntEnum classes whose member names are fixed (the
managed spellings kept, a few digit runs set apart), whose values come from the managed side at
import, and whose markers repeat earlier values as aliases."""
import enum
import sys
from pathlib import Path

import pytest

from imaging_support import imaging

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "codegen"))
from brevon_codegen.names import constant_name  # noqa: E402
from brevon_codegen.parse import parse  # noqa: E402

# What the stand-in's getsa_ entries answer: the values of the namespace's description.
DECLARED = {t.name: t for t in parse(
    (ROOT / "modules/limnar/imaging/imaging.api").read_text(), resolve=False).types if t.kind == "enum"}

# The Python names that depart from the constant rule.
GIVEN = {"FORMAT_16BPP_RGB_555", "FORMAT_16BPP_RGB_565", "FORMAT_16BPP_ARGB_1555"}

MEMBER_COUNTS = {
    "ColorAdjustType": 7, "ColorChannelFlag": 5, "ColorMapType": 2, "ColorMatrixFlag": 3, "ColorMode": 2,
    "EmfPlusRecordType": 253, "EmfType": 3, "EncoderParameterValueType": 9, "EncoderValue": 24,
    "ImageCodecFlags": 9, "ImageFlags": 14, "ImageLockMode": 4, "MetafileType": 6, "PaletteFlags": 3,
    "PixelFormat": 23, "MetafileFrameUnit": 6}


def python_names(name):
    declared = DECLARED[name]
    return [declared.enum_python_names.get(m) or constant_name(m) for m, _ in declared.enum_members]


@pytest.mark.parametrize("name", MEMBER_COUNTS)
def test_members_carry_the_managed_values_in_their_order(name):
    enumeration = getattr(imaging, name)
    assert issubclass(enumeration, enum.IntEnum) and enumeration.__name__ == name
    names = python_names(name)
    assert len(names) == MEMBER_COUNTS[name]
    assert list(enumeration.__members__) == names
    for python, (_, value) in zip(names, DECLARED[name].enum_members):
        assert enumeration[python] == value
    # Aliases (a value already taken by an earlier member) drop out of iteration and len().
    assert len(enumeration) == len({value for _, value in DECLARED[name].enum_members})


@pytest.mark.parametrize("name, present, absent", [
    ("PixelFormat", ["FORMAT_16BPP_RGB_555", "FORMAT_16BPP_RGB_565", "FORMAT_16BPP_ARGB_1555",
                     "FORMAT_24BPP_RGB", "FORMAT_1BPP_INDEXED", "FORMAT_32BPP_P_ARGB", "P_ALPHA"],
     ["FORMAT_16BPP_RGB555", "FORMAT_16BPP_RGB565", "FORMAT_16BPP_ARGB1555"]),
    ("EncoderValue", ["VERSION_GIF87", "VERSION_GIF89", "TRANSFORM_ROTATE90", "TRANSFORM_ROTATE270",
                      "COLOR_TYPE_CMYK", "COLOR_TYPE_YCCK", "COMPRESSION_LZW", "COMPRESSION_CCITT3"],
     ["VERSION_GIF_87", "TRANSFORM_ROTATE_90"]),
    ("ColorMode", ["ARGB_32_MODE", "ARGB_64_MODE"], ["ARGB32_MODE"]),
    ("EmfPlusRecordType", ["WMF_OFFSET_CILP_RGN", "EMF_NAMED_ESCPAE", "EMF_SET_DI_BITS_TO_DEVICE",
                           "EMF_STRETCH_DI_BITS", "WMF_SET_ROP2", "EMF_SET_ROP2", "EMF_POLY_BEZIER16",
                           "EMF_RESERVED069", "EMF_RESERVED117", "GET_DC", "EMF_SAVE_DC", "EMF_RESTORE_DC",
                           "EMF_EXT_TEXT_OUT_W", "EMF_POLYLINE_TO16"],
     ["WMF_OFFSET_CLIP_RGN", "EMF_NAMED_ESCAPE", "EMF_SET_DIBITS_TO_DEVICE", "GET_D_C"]),
    ("ImageFlags", ["NONE", "READ_ONLY", "HAS_ALPHA"], []),
])
def test_names_keep_the_managed_spellings(name, present, absent):
    members = getattr(imaging, name).__members__
    assert set(present) <= set(members)
    assert not set(absent) & set(members)


def test_the_rule_gives_every_name_but_the_three_sixteen_bit_formats():
    departing = {python for t in DECLARED.values() for python in t.enum_python_names.values()}
    assert departing == GIVEN


@pytest.mark.parametrize("name, alias, canonical", [
    ("EmfPlusRecordType", "INVALID", "EMF_PLUS_RECORD_BASE"),
    ("EmfPlusRecordType", "EMF_MIN", "EMF_HEADER"),
    ("EmfPlusRecordType", "EMF_MAX", "EMF_CREATE_COLOR_SPACE_W"),
    ("EmfPlusRecordType", "MAX", "DRAW_DRIVER_STRING"),
    ("EmfPlusRecordType", "MIN", "HEADER"),
    ("PixelFormat", "DONT_CARE", "UNDEFINED"),
])
def test_a_marker_of_an_earlier_value_is_an_alias_of_the_earlier_member(name, alias, canonical):
    enumeration = getattr(imaging, name)
    assert enumeration[alias] is enumeration[canonical]
    assert enumeration(enumeration[alias].value).name == canonical
    assert alias not in [member.name for member in enumeration]


def test_the_record_kinds_of_the_three_formats_are_distinct_members():
    kinds = imaging.EmfPlusRecordType
    assert len(kinds) == 253 - 5  # INVALID, EMF_MAX, EMF_MIN, MAX and MIN are aliases
    assert kinds.WMF_SET_BK_MODE is not kinds.EMF_SET_BK_MODE
    assert kinds.WMF_ELLIPSE != kinds.EMF_ELLIPSE
    assert kinds.TOTAL == kinds.DRAW_DRIVER_STRING + 1


def test_names_shared_between_classes_belong_to_each_class():
    assert imaging.ImageLockMode.READ_ONLY is not imaging.ImageFlags.READ_ONLY
    assert (imaging.EmfType.EMF_PLUS_ONLY == imaging.MetafileType.EMF_PLUS_ONLY) == (
        imaging.EmfType.EMF_PLUS_ONLY.value == imaging.MetafileType.EMF_PLUS_ONLY.value)


def test_flags_combine_into_plain_ints():
    flags = imaging.ImageFlags
    combined = flags.HAS_ALPHA | flags.READ_ONLY
    assert type(combined) is int and combined == flags.HAS_ALPHA.value + flags.READ_ONLY.value
    with pytest.raises(ValueError):
        flags(combined)


@pytest.mark.parametrize("name", ["PixelFormat", "EmfPlusRecordType"])
def test_the_built_ins_of_the_family(name):
    enumeration = getattr(imaging, name)
    for builtin in ("_type_of", "_cast_to", "_cast_from", "_reinterpret_obj", "_as_uni_enum",
                    "_cast_as", "_is_assignable", "get_type"):
        assert builtin in vars(enumeration)
    assert enumeration._type_of().full_name == f"System.Drawing.Imaging.{name}"
