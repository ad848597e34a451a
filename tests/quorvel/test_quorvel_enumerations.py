"""The five root enumerations of brevon.quorvel: IntEnum classes whose member values come from the
managed side at import, their built-ins, and the byte-based values of PropertyFlags."""
import enum
import pickle
import sys
from pathlib import Path

import pytest

import brevon.quorvel as quorvel
import brevon.speculo as speculo

import case_paths  # noqa: F401  (before the shared helpers)
from live_handles import handles_return_to_baseline  # noqa: F401  (fails the module on leaks)

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "codegen"))
from brevon_codegen.parse import parse  # noqa: E402

# What the stand-in's getsa_ entries answer: the values of the module's description.
DESCRIPTION = {t.name: t.enum_members for t in
               parse((ROOT / "modules/quorvel/quorvel.api").read_text(), resolve=False).types if t.kind == "enum"}

MEMBERS = {
    "Axis": ["X_AXIS", "Y_AXIS", "Z_AXIS"],
    "CoordinatedSystem": ["RIGHT_HANDED", "LEFT_HANDED"],
    "FileContentType": ["BINARY", "ASCII"],
    "PoseType": ["BIND_POSE", "SNAPSHOT"],
    "PropertyFlags": ["NONE", "NOT_SERIALIZABLE", "USER_DEFINED", "ANIMATABLE", "ANIMATED", "HIDDEN"],
}
BUILTINS = ["_type_of", "_cast_to", "_cast_from", "_reinterpret_obj", "_as_uni_enum", "_cast_as",
            "_is_assignable", "get_type"]


def test_the_module_holds_the_enumerations_in_order_before_the_classes():
    names = [name for name in vars(quorvel) if name in MEMBERS or name == "OrvoObject"]
    assert names == list(MEMBERS) + ["OrvoObject"] and list(DESCRIPTION) == list(MEMBERS)


@pytest.mark.parametrize("name", MEMBERS)
def test_an_int_enum_with_its_members_marker_and_builtins(name):
    enumeration = getattr(quorvel, name)
    assert issubclass(enumeration, enum.IntEnum) and not issubclass(enumeration, enum.Flag)
    assert enumeration.__name__ == name
    assert list(enumeration.__members__) == MEMBERS[name]
    assert [int(m) for m in enumeration.__members__.values()] == [v for _, v in DESCRIPTION[name]]
    own = vars(enumeration)
    assert own["_brevon_clr_castable_obj"] is Ellipsis and "_brevon_clr_host" not in own
    assert [entry for entry in own if entry in BUILTINS] == BUILTINS
    assert enumeration._type_of().full_name == f"Brevon.Quorvel.{name}"


@pytest.mark.parametrize("name", MEMBERS)
def test_a_member_round_trips_through_its_managed_box(name):
    enumeration = getattr(quorvel, name)
    last = list(enumeration)[-1]
    boxed = last._as_uni_enum()
    assert type(boxed) is speculo.Enum
    assert last.get_type().full_name == f"Brevon.Quorvel.{name}"
    cast = enumeration._cast_to(boxed)
    assert cast.success and cast.item is last
    assert enumeration._is_assignable(boxed)


def test_property_flags_cross_as_unsigned_bytes():
    flags = quorvel.PropertyFlags
    assert all(0 <= int(member) <= 255 for member in flags)
    assert flags._cast_as(flags.HIDDEN._as_uni_enum()).item is flags.HIDDEN
    combined = flags.HIDDEN | flags.ANIMATED
    assert type(combined) is int
    with pytest.raises(ValueError):
        flags(combined)


@pytest.mark.parametrize("argument", [5, "X_AXIS", None])
def test_casts_of_plain_objects_fail_without_an_error(argument):
    result = quorvel.Axis._cast_to(argument)
    assert (result.success, result.item) == (False, None)


@pytest.mark.parametrize("argument", [5, quorvel.PoseType.SNAPSHOT])
def test_reinterpret_obj_takes_only_reflection_objects(argument):
    with pytest.raises(TypeError, match="_reinterpret_obj\\(\\) expects a .Net Object argument"):
        quorvel.Axis._reinterpret_obj(argument)



@pytest.mark.parametrize("namespace", [quorvel, quorvel.utilities], ids=["root", "utilities"])
def test_an_enumeration_names_the_module_that_holds_it(namespace):
    enumerations = [value for value in vars(namespace).values()
                    if isinstance(value, type) and issubclass(value, enum.IntEnum)]
    assert enumerations
    for enumeration in enumerations:
        assert enumeration.__module__ == namespace.__name__


@pytest.mark.parametrize("name", MEMBERS)
def test_a_root_member_pickles_to_itself(name):
    for member in getattr(quorvel, name):
        assert pickle.loads(pickle.dumps(member)) is member
