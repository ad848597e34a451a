"""The set-up of brevon.quorvel.utilities: a plain submodule of the 3D module, its five enumerations
with the values fetched from the managed side, and the import of the 3D module failing when one of
them cannot be built (each failure in a fresh interpreter, tried twice)."""
import enum
import sys
import types

import pytest

import brevon.quorvel as quorvel
from module_startup import enumeration_failure, missing_entry_message
from namespace_descriptions import described_enumerations
from test_quorvel_startup import ASSEMBLY, import_twice, start_failure

utilities = quorvel.utilities
OWN_ATTRIBUTES = {"__name__", "__doc__", "__package__", "__loader__", "__spec__"}

# What the stand-in's getsa_ entries answer: the values of the namespace's description.
DESCRIPTION = described_enumerations("utilities/utilities.api")

MEMBERS = {
    "BoundingBoxExtent": ["NULL", "FINITE", "INFINITE"],
    "ComposeOrder": ["APPEND", "PREPEND"],
    "RotationOrder": ["XYZ", "XZY", "YZX", "YXZ", "ZXY", "ZYX"],
    "VertexFieldDataType": ["FLOAT", "F_VECTOR2", "F_VECTOR3", "F_VECTOR4", "DOUBLE", "VECTOR2",
                            "VECTOR3", "VECTOR4", "BYTE_VECTOR4", "INT8", "INT16", "INT32", "INT64"],
    "VertexFieldSemantic": ["POSITION", "BINORMAL", "NORMAL", "TANGENT", "UV", "VERTEX_COLOR",
                            "VERTEX_CREASE", "EDGE_CREASE", "USER_DATA", "VISIBILITY", "SPECULAR",
                            "WEIGHT"],
}
UTILITIES_CLASSES = "WrpNs_Brevon.WrpNs_Quorvel.WrpNs_Utilities.WrpCs_Vector"
WRAPPERS = {
    "RotationOrder": "WrpNs_Brevon.WrpNs_Quorvel.WrpNs_Utilities.WrpCs_Rotation_FE1559BD",
    "VertexFieldSemantic": "WrpNs_Brevon.WrpNs_Quorvel.WrpNs_Utilities.WrpCs_VertexFi_ECBF444A",
}


def test_a_plain_submodule_reachable_only_as_an_attribute():
    assert isinstance(utilities, types.ModuleType)
    assert utilities.__name__ == "brevon.quorvel.utilities" and utilities.__doc__ is None
    assert "brevon.quorvel.utilities" not in sys.modules
    assert not [name for name, value in vars(utilities).items()
                if name not in OWN_ATTRIBUTES and callable(value) and not isinstance(value, type)]


def test_the_enumerations_come_first_in_their_order():
    names = [name for name in vars(utilities) if name not in OWN_ATTRIBUTES]
    assert names[:5] == list(MEMBERS) and list(DESCRIPTION) == list(MEMBERS)


@pytest.mark.parametrize("name", MEMBERS)
def test_an_int_enum_with_the_managed_values(name):
    enumeration = getattr(utilities, name)
    assert issubclass(enumeration, enum.IntEnum)
    assert list(enumeration.__members__) == MEMBERS[name]
    assert [int(m) for m in enumeration.__members__.values()] == [v for _, v in DESCRIPTION[name]]
    assert vars(enumeration)["_brevon_clr_castable_obj"] is Ellipsis
    assert enumeration._type_of().full_name == f"Brevon.Quorvel.Utilities.{name}"


def test_null_is_an_ordinary_member():
    assert utilities.BoundingBoxExtent.NULL is not None
    assert utilities.BoundingBoxExtent["NULL"].name == "NULL"


@pytest.mark.parametrize("enumeration, entry", [("RotationOrder", "getsa_ZYX"),
                                                ("VertexFieldSemantic", "getsa_Weight")])
def test_an_enumeration_without_an_entry_fails_the_import(run_python, enumeration, entry):
    first, second, _, run = import_twice(
        run_python, BREVON_STANDIN_UNBOUND=f"{ASSEMBLY}|{WRAPPERS[enumeration]}::{entry}")
    full_name = f"brevon.quorvel.utilities.{enumeration}"
    assert first == [
        start_failure(-1006),
        *enumeration_failure(
            full_name, ["TypeError", missing_entry_message(WRAPPERS[enumeration], ASSEMBLY, entry)]),
    ]
    assert second == first
    # No utilities class is registered before the enumerations are built.
    assert run.journal_lines(f"call {ASSEMBLY} {UTILITIES_CLASSES}") == []
