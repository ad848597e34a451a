"""The set-up of brevon.quorvel.formats: a plain submodule holding its five enumerations and 32
classes in order, the enumerations with the values fetched from the managed side, the classes
marked, registered under their managed names and placed on their bases, the types that cannot be
constructed, and the import of the 3D module failing when an enumeration cannot be built (in a
fresh interpreter, tried twice)."""
import enum
import sys
import types
from pathlib import Path

import pytest

import brevon.quorvel as quorvel

import case_paths  # noqa: F401  (before the shared helpers)
from conftest import object_wrapper
from live_handles import handles_return_to_baseline, new_managed_object  # noqa: F401
from module_startup import enumeration_failure, missing_entry_message
from test_quorvel_startup import ASSEMBLY, import_twice, start_failure

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "codegen"))
from brevon_codegen.parse import parse  # noqa: E402

formats = quorvel.formats
OWN_ATTRIBUTES = {"__name__", "__doc__", "__package__", "__loader__", "__spec__"}

# What the stand-in's getsa_ entries answer: the values of the namespace's description.
DESCRIPTION = {t.name: t.enum_members for t in
               parse((ROOT / "modules/quorvel/formats/formats.api").read_text()).types
               if t.kind == "enum"}

MEMBERS = {
    "ColladaTransformStyle": ["COMPONENTS", "MATRIX"],
    "DracoCompressionLevel": ["NO_COMPRESSION", "FAST", "STANDARD", "OPTIMAL"],
    "GltfEmbeddedImageFormat": ["NO_CHANGE", "JPEG", "PNG"],
    "PdfLightingScheme": ["ARTWORK", "NONE", "WHITE", "DAY", "NIGHT", "HARD", "PRIMARY", "BLUE",
                          "RED", "CUBE", "CAD", "HEADLAMP"],
    "PdfRenderMode": ["SOLID", "SOLID_WIREFRAME", "TRANSPARENT", "TRANSPARENT_WIREFRAME",
                      "BOUNDING_BOX", "TRANSPARENT_BOUNDING_BOX", "TRANSPARENT_BOUNDING_BOX_OUTLINE",
                      "WIREFRAME", "SHADED_WIREFRAME", "HIDDEN_WIREFRAME", "VERTICES",
                      "SHADED_VERTICES", "ILLUSTRATION", "SOLID_OUTLINE", "SHADED_ILLUSTRATION"],
}

# The classes in the order of readying and registering, with their bases.
CLASSES = {
    "OrvowSaveOptions": "SaveOptions", "AmfSaveOptions": "SaveOptions",
    "ColladaSaveOptions": "SaveOptions", "Discreet3dsLoadOptions": "LoadOptions",
    "Discreet3dsSaveOptions": "SaveOptions", "DracoFormat": "FileFormat",
    "DracoSaveOptions": "SaveOptions", "FbxLoadOptions": "LoadOptions",
    "FbxSaveOptions": "SaveOptions", "GltfLoadOptions": "LoadOptions",
    "GltfSaveOptions": "SaveOptions", "Html5SaveOptions": "SaveOptions", "IOConfig": "object",
    "LoadOptions": "IOConfig", "ObjLoadOptions": "LoadOptions", "ObjSaveOptions": "SaveOptions",
    "PdfFormat": "FileFormat", "PdfLoadOptions": "LoadOptions", "PdfSaveOptions": "SaveOptions",
    "PlyFormat": "FileFormat", "PlyLoadOptions": "LoadOptions", "PlySaveOptions": "SaveOptions",
    "RvmFormat": "FileFormat", "RvmLoadOptions": "LoadOptions", "RvmSaveOptions": "SaveOptions",
    "SaveOptions": "IOConfig", "StlLoadOptions": "LoadOptions", "StlSaveOptions": "SaveOptions",
    "U3dLoadOptions": "LoadOptions", "U3dSaveOptions": "SaveOptions",
    "UsdSaveOptions": "SaveOptions", "XLoadOptions": "LoadOptions",
}
NOT_CONSTRUCTIBLE = ["IOConfig", "LoadOptions", "SaveOptions", "DracoFormat", "PdfFormat",
                     "PlyFormat", "RvmFormat"]
WRAPPERS = {
    "ColladaTransformStyle": "WrpNs_Brevon.WrpNs_Quorvel.WrpNs_Formats.WrpCs_ColladaT_A99AEA46",
    "PdfRenderMode": "WrpNs_Brevon.WrpNs_Quorvel.WrpNs_Formats.WrpCs_PdfRende_9980AAAA",
}
FORMATS_CLASSES = "WrpNs_Brevon.WrpNs_Quorvel.WrpNs_Formats.WrpCs_"


def test_a_plain_submodule_with_its_types_in_order():
    assert isinstance(formats, types.ModuleType)
    assert formats.__name__ == "brevon.quorvel.formats" and formats.__doc__ is None
    assert "brevon.quorvel.formats" not in sys.modules
    assert [name for name in vars(formats) if name not in OWN_ATTRIBUTES] == [*MEMBERS, *CLASSES]
    assert list(DESCRIPTION) == list(MEMBERS)


@pytest.mark.parametrize("name", MEMBERS)
def test_an_int_enum_with_the_managed_values(name):
    enumeration = getattr(formats, name)
    assert issubclass(enumeration, enum.IntEnum)
    assert list(enumeration.__members__) == MEMBERS[name]
    assert [int(m) for m in enumeration.__members__.values()] == [v for _, v in DESCRIPTION[name]]
    assert vars(enumeration)["_brevon_clr_castable_obj"] is Ellipsis
    assert "_brevon_clr_host" not in vars(enumeration)
    assert enumeration._type_of().full_name == f"Brevon.Quorvel.Formats.{name}"


@pytest.mark.parametrize("name, base", CLASSES.items())
def test_classes_are_marked_on_their_bases(name, base):
    cls = getattr(formats, name)
    assert cls.__module__ == "brevon.quorvel.formats" and cls.__qualname__ == name
    assert cls.__base__.__name__ == base
    if base == "FileFormat":
        assert cls.__base__ is quorvel.FileFormat
    own = vars(cls)
    assert own["_brevon_clr_host"] is None and own["_brevon_clr_castable_obj"] is None
    assert not {"_additional_interfaces", "_implicit_interfaces", "_external_ancestor"} & set(own)
    with pytest.raises(TypeError):
        type("Derived", (cls,), {})


@pytest.mark.parametrize("name", NOT_CONSTRUCTIBLE)
def test_bases_and_formats_have_no_constructor(name):
    with pytest.raises(TypeError, match="type has no available constructor"):
        getattr(formats, name)()


@pytest.mark.parametrize("name", [name for name in CLASSES if name not in NOT_CONSTRUCTIBLE])
def test_a_managed_object_wraps_as_its_registered_class(name):
    # The reflection Object's cast looks the concrete type up by the managed full name.
    obj = object_wrapper()(new_managed_object(f"Brevon.Quorvel.Formats.{name}"))
    assert type(formats.IOConfig._cast_to(obj).item) is formats.IOConfig
    assert type(getattr(formats, name)._cast_to(obj).item) is getattr(formats, name)
    assert obj.get_type().full_name == f"Brevon.Quorvel.Formats.{name}"


@pytest.mark.parametrize("enumeration, entry", [("ColladaTransformStyle", "getsa_Matrix"),
                                                ("PdfRenderMode", "getsa_ShadedIllustration")])
def test_an_enumeration_without_an_entry_fails_the_import(run_python, enumeration, entry):
    first, second, _, run = import_twice(
        run_python, BREVON_STANDIN_UNBOUND=f"{ASSEMBLY}|{WRAPPERS[enumeration]}::{entry}")
    full_name = f"brevon.quorvel.formats.{enumeration}"
    assert first == [
        start_failure(-1006),
        *enumeration_failure(
            full_name, ["TypeError", missing_entry_message(WRAPPERS[enumeration], ASSEMBLY, entry)]),
    ]
    assert second == first
    # Nothing of the formats classes is called before the enumerations are built.
    calls = run.journal_lines(f"call {ASSEMBLY} {FORMATS_CLASSES}")
    assert all("::getsa_" in line for line in calls)
