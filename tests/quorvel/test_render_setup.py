"""The set-up of brevon.quorvel.render: its sixteen enumerations with the managed values, then its
thirty-eight classes and interfaces in the byte-wise order of their names, their marks, and the
import failing when an enumeration cannot be built."""
import enum
import sys
from pathlib import Path

import pytest

from module_startup import enumeration_failure, missing_entry_message
from render_support import ASSEMBLY, render
from test_quorvel_startup import import_twice, start_failure

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "codegen"))
from brevon_codegen.parse import parse  # noqa: E402

DESCRIPTION = parse((ROOT / "modules/quorvel/render/render.api").read_text()).types
ENUMERATIONS = {t.name: t.enum_members for t in DESCRIPTION if t.kind == "enum"}
TYPES = [t.name for t in DESCRIPTION if t.kind != "enum"]
OWN_ATTRIBUTES = {"__name__", "__doc__", "__package__", "__loader__", "__spec__"}


def test_the_enumerations_then_the_types_in_byte_wise_order():
    names = [name for name in vars(render) if name not in OWN_ATTRIBUTES]
    assert len(names) == 54 and len(TYPES) == 38
    assert names[:16] == sorted(ENUMERATIONS) and names[16:] == sorted(TYPES)
    positions = {name: names.index(name) for name in names}
    for before, after in (("IVertexBuffer", "InitializationException"), ("RenderState", "Renderer"),
                          ("SPIRVSource", "ShaderException")):
        assert positions[before] < positions[after]


@pytest.mark.parametrize("name, members", [
    ("PixelFormat", {"UNKNOWN": 0, "BYTE_LA": 5, "A8R8G8B8": 13, "FLOAT16_RGBA": 28,
                     "R32G32B32A32_UINT": 40, "R8": 41}),
    ("TextureType", {"TEXTURE_1D": 0, "ARRAY_2D": 4}),
    ("CompareFunction", {"L_EQUAL": 3, "G_EQUAL": 6}),
    ("IndexDataType", {"INT32": 0, "INT16": 1}),
    ("EntityRendererFeatures", {"SHADOWMAP": 4}),
    ("RenderStage", {"SHADOW_MAP": 1}),
])
def test_members_named_by_the_rule_with_the_managed_values(name, members):
    enumeration = getattr(render, name)
    assert issubclass(enumeration, enum.IntEnum)
    assert [int(m) for m in enumeration] == [value for _, value in ENUMERATIONS[name]]
    assert {member: int(enumeration[member]) for member in members} == members
    assert vars(enumeration)["_brevon_clr_castable_obj"] is Ellipsis
    assert "_brevon_clr_host" not in vars(enumeration)


def test_byte_based_members_pass_their_value_unchanged():
    shadowmap = render.EntityRendererFeatures.SHADOWMAP
    assert shadowmap._as_uni_enum() is not None
    assert shadowmap.get_type().full_name == "Brevon.Quorvel.Render.EntityRendererFeatures"
    assert render.CubeFace._type_of().full_name == "Brevon.Quorvel.Render.CubeFace"


@pytest.mark.parametrize("name, interfaces", [
    ("IIndexBuffer", {"IBuffer", "_IDisposableWrapper"}),
    ("IRenderWindow", {"IRenderTarget", "_IDisposableWrapper"}),
    ("ITexture1D", {"ITextureUnit", "_IDisposableWrapper"}),
    ("PostProcessing", {"INamedObject"}),
    ("Renderer", {"_IDisposableWrapper"}),
    ("ICommandList", None), ("IRenderQueue", None), ("StencilState", None), ("WindowHandle", None),
])
def test_interface_marks(name, interfaces):
    own = vars(getattr(render, name))
    if interfaces is None:
        assert "_additional_interfaces" not in own and "_implicit_interfaces" not in own
    else:
        assert {t.__name__ for t in own["_additional_interfaces"]} == interfaces
        assert own["_implicit_interfaces"] == own["_additional_interfaces"]


@pytest.mark.parametrize("name", TYPES)
def test_every_type_is_a_marked_final_wrapper(name):
    wrapper = getattr(render, name)
    assert vars(wrapper)["_brevon_clr_host"] is None and vars(wrapper)["_brevon_clr_castable_obj"] is None
    assert wrapper.__bases__ == (object,) or name in ("GLSLSource", "SPIRVSource", "PostProcessing")
    assert wrapper._type_of().full_name == f"Brevon.Quorvel.Render.{name}"
    with pytest.raises(TypeError, match="is not an acceptable base type"):
        type("Derived", (wrapper,), {})


@pytest.mark.parametrize("name", [
    "Renderer", "RenderFactory", "RenderResource", "Viewport", "WindowHandle", "ShaderSource",
    "ShaderProgram", "StencilState", "DescriptorSetUpdater", "PostProcessing",
    "RendererVariableManager", "IBuffer", "IRenderTarget", "ITextureUnit", "ICommandList",
])
def test_types_without_a_public_constructor(name):
    with pytest.raises(TypeError, match="^type has no available constructor$"):
        getattr(render, name)()


def test_an_enumeration_without_an_entry_fails_the_import(run_python):
    wrapper = "WrpNs_Brevon.WrpNs_Quorvel.WrpNs_Render.WrpCs_TextureT_CF65CCC2"
    first, second, _, _ = import_twice(run_python, BREVON_STANDIN_UNBOUND=f"{ASSEMBLY}|{wrapper}::getsa_Array2D")
    assert first == [start_failure(-1006), *enumeration_failure(
        "brevon.quorvel.render.TextureType",
        ["TypeError", missing_entry_message(wrapper, ASSEMBLY, "getsa_Array2D")])]
    assert second == first
