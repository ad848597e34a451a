"""The set-up of brevon.quorvel.shading: its five enumerations with the values fetched from the
managed side, its ten classes in their order with their bases, markers, interface sets and static
members, the registry that finds them by managed name, and the import of the 3D module failing
when an enumeration cannot be built (in a fresh interpreter, tried twice)."""
import enum
import sys
import types

import pytest

import brevon.quorvel as quorvel
import case_paths  # noqa: F401  (before the shared helpers)
from conftest import object_wrapper
from live_handles import new_managed_object
from managed_3d_lists import ManagedList, generic
from module_startup import enumeration_failure, missing_entry_message
from namespace_descriptions import described_enumerations
from test_quorvel_startup import ASSEMBLY, import_twice, start_failure

shading = quorvel.shading
OWN_ATTRIBUTES = {"__name__", "__doc__", "__package__", "__loader__", "__spec__"}

# What the stand-in's getsa_ entries answer: the values of the namespace's description.
DESCRIPTION = described_enumerations("shading/shading.api")

MEMBERS = {
    "AlphaSource": ["NONE", "PIXEL_ALPHA", "FIXED_VALUE"],
    "RenderingAPI": ["NONE", "PREVIEW", "DIRECT_X", "OPEN_GL", "OPEN_GLES", "MANTLE", "METAL",
                     "VULKAN", "RENDER_MAN", "RENDER_WARE", "STAGE_3D", "MENTAL_RAY", "ARNOLD",
                     "SHADER_FX", "CUSTOM"],
    "ShadingLanguage": ["RENDER_MAN", "HOUDINI_VEX", "GELATO", "OPEN_SHADING_LANGUAGE",
                        "ARB_ASSEMBLY", "DIRECT_X_SHADER_ASSEMBLY", "HLSL", "GLSL", "AGAL", "PSSL",
                        "METAL", "CGFX", "SFX", "MENTAL_RAY"],
    "TextureFilter": ["NONE", "POINT", "LINEAR", "ANISOTROPIC"],
    "WrapMode": ["WRAP", "CLAMP", "MIRROR", "MIRROR_ONCE", "BORDER"],
}
MATERIALS = ["LambertMaterial", "Material", "PbrMaterial", "PbrSpecularMaterial", "PhongMaterial",
             "ShaderMaterial"]
CLASSES = MATERIALS + ["ShaderTechnique", "Texture", "TextureBase", "TextureSlot"]
BASES = {"LambertMaterial": "Material", "Material": quorvel.OrvoObject, "PbrMaterial": "Material",
         "PbrSpecularMaterial": "Material", "PhongMaterial": "LambertMaterial",
         "ShaderMaterial": "Material", "ShaderTechnique": object, "Texture": "TextureBase",
         "TextureBase": quorvel.OrvoObject, "TextureSlot": object}
INTERFACES = {**{name: {quorvel.INamedObject, quorvel._tamblo._interop._IterableWrapper}
                 for name in MATERIALS},
              "Texture": {quorvel.INamedObject}, "TextureBase": {quorvel.INamedObject},
              "ShaderTechnique": None, "TextureSlot": None}


def test_the_namespace_holds_its_enumerations_then_its_classes():
    assert isinstance(shading, types.ModuleType) and shading.__name__ == "brevon.quorvel.shading"
    assert shading.__doc__ is None and "brevon.quorvel.shading" not in sys.modules
    assert [name for name in vars(shading) if name not in OWN_ATTRIBUTES] == list(MEMBERS) + CLASSES
    assert list(DESCRIPTION) == list(MEMBERS)


@pytest.mark.parametrize("name", MEMBERS)
def test_an_int_enum_with_the_managed_values(name):
    enumeration = getattr(shading, name)
    assert issubclass(enumeration, enum.IntEnum)
    assert list(enumeration.__members__) == MEMBERS[name]
    assert [int(m) for m in enumeration.__members__.values()] == [v for _, v in DESCRIPTION[name]]
    own = vars(enumeration)
    assert own["_brevon_clr_castable_obj"] is Ellipsis and "_brevon_clr_host" not in own
    assert enumeration._type_of().full_name == f"Brevon.Quorvel.Shading.{name}"


def test_members_of_the_same_name_belong_to_their_own_class():
    assert shading.RenderingAPI.METAL is not shading.ShadingLanguage.METAL
    assert type(shading.ShadingLanguage.MENTAL_RAY) is shading.ShadingLanguage
    assert shading.AlphaSource.NONE.name == shading.TextureFilter.NONE.name == "NONE"


@pytest.mark.parametrize("name", CLASSES)
def test_a_class_with_its_base_markers_and_interfaces(name):
    cls = getattr(shading, name)
    base = BASES[name]
    assert cls.__base__ is (getattr(shading, base) if isinstance(base, str) else base)
    assert cls.__module__ == "brevon.quorvel.shading"
    own = vars(cls)
    assert own["_brevon_clr_host"] is None and own["_brevon_clr_castable_obj"] is None
    assert own.get("_additional_interfaces") == INTERFACES[name]
    assert own.get("_implicit_interfaces") == INTERFACES[name]
    with pytest.raises(TypeError):
        type("Derived", (cls,), {})


def test_phong_descends_from_lambert_and_material():
    assert shading.PhongMaterial.__mro__ == (
        shading.PhongMaterial, shading.LambertMaterial, shading.Material, quorvel.OrvoObject, object)


@pytest.mark.parametrize("cls, names", [
    (shading.Material, ["MAP_SPECULAR", "MAP_DIFFUSE", "MAP_EMISSIVE", "MAP_AMBIENT", "MAP_NORMAL"]),
    (shading.PbrSpecularMaterial, ["MAP_SPECULAR_GLOSSINESS"]),
])
def test_static_members_live_in_their_own_class_only(cls, names):
    assert [name for name in vars(cls) if name.startswith("MAP_")] == names
    assert all(type(vars(cls)[name]) is quorvel._FieldDescrType for name in names)
    assert not [name for name in vars(shading.PhongMaterial) if name.startswith("MAP_")]
    assert shading.PhongMaterial.MAP_SPECULAR == shading.Material.MAP_SPECULAR


@pytest.mark.parametrize("name", CLASSES)
def test_the_registry_finds_each_class_by_its_managed_name(name):
    # The managed side hands an object of the type back as an item of a managed Object list: the
    # module wraps it in the type registered under its managed name.
    items = ManagedList(generic._ListWrapper_F372CE9B, "F372CE9B").array
    items.append(object_wrapper()(new_managed_object(f"Brevon.Quorvel.Shading.{name}")))
    assert type(items[0]) is getattr(shading, name)


def test_an_enumeration_name_is_not_registered():
    items = ManagedList(generic._ListWrapper_F372CE9B, "F372CE9B").array
    items.append(object_wrapper()(new_managed_object("Brevon.Quorvel.Shading.WrapMode")))
    with pytest.raises(TypeError, match="unknown wrapper type"):
        items[0]


@pytest.mark.parametrize("enumeration, wrapper, entry", [
    ("RenderingAPI", "WrpCs_Renderin_1EC0C39B", "getsa_Custom"),
    ("WrapMode", "WrpCs_WrapMode_23D0A93F", "btp_GetType"),
])
def test_an_enumeration_without_an_entry_fails_the_import(run_python, enumeration, wrapper, entry):
    wrapper = f"WrpNs_Brevon.WrpNs_Quorvel.WrpNs_Shading.{wrapper}"
    first, second, _, _ = import_twice(run_python, BREVON_STANDIN_UNBOUND=f"{ASSEMBLY}|{wrapper}::{entry}")
    full_name = f"brevon.quorvel.shading.{enumeration}"
    assert first == [
        start_failure(-1006),
        *enumeration_failure(full_name, ["TypeError", missing_entry_message(wrapper, ASSEMBLY, entry)]),
    ]
    assert second == first
