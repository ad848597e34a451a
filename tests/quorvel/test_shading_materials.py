"""Materials: constructor choice and the per-form error lists, colours kept as Vector3 copies and
factors through the double converter, textures by slot name and the iteration over texture slots,
the static slot names, results in exactly the declared type (a material read from a node is a
Material, a texture a TextureBase), PbrMaterial from a drawing colour or another material, shader
techniques in a live list, and a node's materials as a list of the IList kind."""
import json

import pytest

import brevon.quorvel as q
from brevon.limnar import Color
import case_paths  # noqa: F401  (before the shared helpers)
from conftest import CORECLR
from live_handles import handles_return_to_baseline  # noqa: F401  (fails the module on leaks)

s = q.shading
Vector3 = q.utilities.Vector3
generic = q._tamblo._generic

NAMED = [s.LambertMaterial, s.PhongMaterial, s.ShaderMaterial]
CONSTRUCTIBLE = NAMED + [s.PbrMaterial, s.PbrSpecularMaterial]


def components(vector):
    return (vector.x, vector.y, vector.z)


# ---- Construction ---------------------------------------------------------------------------------

@pytest.mark.parametrize("cls", NAMED)
@pytest.mark.parametrize("args, kwargs, name", [((), {}, None), (("m1",), {}, "m1"),
                                                ((), {"name": "m1"}, "m1"), ((None,), {}, None)])
def test_named_materials_take_no_name_or_one(cls, args, kwargs, name):
    material = cls(*args, **kwargs)
    assert type(material) is cls and material.name == name


def test_a_phong_material_is_a_lambert_material_with_its_members():
    phong = s.PhongMaterial()
    assert isinstance(phong, (s.LambertMaterial, s.Material, q.OrvoObject))
    assert hasattr(phong, "diffuse_color") and hasattr(phong, "transparency")
    assert not hasattr(s.LambertMaterial(), "shininess")


@pytest.mark.parametrize("call, texts", [
    (lambda: s.LambertMaterial(1),
     ["function takes at most 0 arguments (1 given)", "can't build String from 'int'"]),
    (lambda: s.PhongMaterial("a", "b"),
     ["function takes at most 0 arguments (2 given)",
      "function takes at most 1 argument (2 given)"]),
    (lambda: s.ShaderMaterial(name=1),
     ["function takes at most 0 keyword arguments (1 given)",
      "can't build String from 'int'"]),
    (lambda: s.PbrMaterial(None),
     ["function takes at most 0 arguments (1 given)", "argument should be Color, not 'NoneType'"]),
    (lambda: s.PbrMaterial(Vector3()),
     ["function takes at most 0 arguments (1 given)",
      "argument should be Color, not 'brevon.quorvel.utilities.Vector3'"]),
    # A single form raises its own error, not a list.
    (lambda: s.PbrSpecularMaterial(1), "function takes at most 0 arguments (1 given)"),
    (lambda: s.Material(), "type has no available constructor"),
])
def test_refused_constructions(call, texts):
    with pytest.raises(TypeError) as caught:
        call()
    assert caught.value.args[0] == texts


@pytest.mark.parametrize("color, albedo", [
    (Color.from_argb(255, 51, 102, 255), (0.2, 0.4, 1.0)),
    (Color(), (0.0, 0.0, 0.0)),
])
def test_a_pbr_material_from_a_drawing_colour_takes_it_as_albedo(color, albedo):
    for material in (s.PbrMaterial(color), s.PbrMaterial(albedo=color)):
        assert components(material.albedo) == pytest.approx(albedo)


COLOUR_RECORD = """
import ctypes, json
import brevon.quorvel as q
from brevon.limnar import Color
runtime = ctypes.CDLL({coreclr!r})
runtime.standin_journal_text.restype = ctypes.c_char_p
q.shading.PbrMaterial(Color())
q.shading.PbrMaterial(Color.from_argb(1, 2, 3, 4))
print(json.dumps([line for line in runtime.standin_journal_text().decode().splitlines()
                  if line.startswith("args ")]))
"""


def test_the_colour_record_crosses_whole_with_its_tag(run_python):
    run = run_python(COLOUR_RECORD.format(coreclr=str(CORECLR)), BREVON_STANDIN_JOURNAL="1")
    assert run.returncode == 0, run.stderr
    lines = json.loads(run.stdout.splitlines()[-1])
    entry = "WrpNs_Brevon.WrpNs_Quorvel.WrpNs_Shading.WrpCs_PbrMater_97F2CC10::ctor_001_PbrMaterial"
    assert [line.split(" ", 2)[2] for line in lines if entry in line] == ["argb=0,0,0,0 state=1",
                                                                          "argb=1,2,3,4 state=0"]


# ---- Colours and factors --------------------------------------------------------------------------

COLOURS = [(s.LambertMaterial, name) for name in ("emissive_color", "ambient_color", "diffuse_color",
                                                  "transparent_color")] + [
    (s.PhongMaterial, "specular_color"), (s.PhongMaterial, "reflection_color"),
    (s.PbrMaterial, "albedo"), (s.PbrMaterial, "emissive_color"),
    (s.PbrSpecularMaterial, "specular"), (s.PbrSpecularMaterial, "diffuse"),
    (s.PbrSpecularMaterial, "emissive_color")]
FACTORS = [(s.LambertMaterial, "transparency"), (s.PhongMaterial, "specular_factor"),
           (s.PhongMaterial, "shininess"), (s.PhongMaterial, "reflection_factor"),
           (s.PbrMaterial, "transparency"), (s.PbrMaterial, "occlusion_factor"),
           (s.PbrMaterial, "metallic_factor"), (s.PbrMaterial, "roughness_factor"),
           (s.PbrSpecularMaterial, "transparency"), (s.PbrSpecularMaterial, "glossiness_factor")]


@pytest.mark.parametrize("cls, name", COLOURS)
def test_a_colour_is_kept_as_a_copy(cls, name):
    material = cls()
    assert getattr(material, name) is None
    given = Vector3(0.25, 0.5, 0.75)
    setattr(material, name, given)
    given.x = 9
    read = getattr(material, name)
    assert type(read) is Vector3 and components(read) == (0.25, 0.5, 0.75)
    read.y = 9
    assert components(getattr(material, name)) == (0.25, 0.5, 0.75)


@pytest.mark.parametrize("cls, name", FACTORS)
@pytest.mark.parametrize("value, stored", [(0.5, 0.5), (1, 1.0), (-3, -3.0)])
def test_a_factor_takes_floats_and_ints(cls, name, value, stored):
    material = cls()
    setattr(material, name, value)
    assert getattr(material, name) == stored and type(getattr(material, name)) is float


@pytest.mark.parametrize("name, value, error, text", [
    ("diffuse_color", None, TypeError, "can't build Vector3 value from 'NoneType'"),
    ("diffuse_color", (1, 2, 3), TypeError, "can't build Vector3 value from 'tuple'"),
    ("transparency", True, TypeError, "can't build 'Double' from 'bool'"),
    ("transparency", "0.5", TypeError, "can't build 'Double' from 'str'"),
    ("transparency", 2 ** 64, OverflowError, None),
    ("transparency", -2 ** 64, OverflowError, None),
])
def test_a_value_that_does_not_convert_leaves_the_material_unchanged(name, value, error, text):
    material = s.PhongMaterial()
    material.diffuse_color = Vector3(1, 2, 3)
    material.transparency = 0.5
    before = getattr(material, name)
    with pytest.raises(error) as caught:
        setattr(material, name, value)
    if text is not None:
        assert str(caught.value) == text
    after = getattr(material, name)
    assert (components(after) == components(before)) if name == "diffuse_color" else after == before


def test_a_property_cannot_be_deleted():
    with pytest.raises(AttributeError):
        del s.LambertMaterial().transparency


# ---- Textures by slot name and the iteration over slots -------------------------------------------

def texture(file_name):
    made = s.Texture(file_name)
    made.file_name = file_name
    return made


def slots(material):
    return [(slot.slot_name, None if slot.texture is None else slot.texture.name) for slot in material]


@pytest.mark.parametrize("cls", CONSTRUCTIBLE)
def test_a_new_material_has_no_slots(cls):
    material = cls()
    iterator = iter(material)
    assert type(iterator) is generic._IterWrapper_1FFB0A0F
    with pytest.raises(StopIteration):
        next(iterator)
    assert material.get_texture(material.MAP_DIFFUSE) is None


@pytest.mark.parametrize("cls", CONSTRUCTIBLE)
def test_textures_by_slot_name_and_the_slots_in_their_order(cls):
    material = cls()
    material.set_texture(material.MAP_DIFFUSE, texture("d.png"))
    material.set_texture(slot_name="Bump", texture=texture("b.png"))
    material.set_texture(s.Material.MAP_NORMAL, None)
    material.set_texture(material.MAP_DIFFUSE, texture("d2.png"))
    assert slots(material) == [("Diffuse", "d2.png"), ("Bump", "b.png"), ("Normal", None)]
    assert all(type(slot) is s.TextureSlot for slot in material)
    found = material.get_texture("Bump")
    assert type(found) is s.TextureBase and found.name == "b.png"
    assert s.Texture._cast_as(found).item.file_name == "b.png"
    assert material.get_texture("Normal") is None and material.get_texture("Missing") is None
    assert material.get_texture(None) is None


@pytest.mark.parametrize("call, error, text", [
    (lambda m: m.get_texture(), TypeError, "function missing required argument 'slot_name' (pos 1)"),
    (lambda m: m.set_texture("Diffuse"), TypeError, "function missing required argument 'texture' (pos 2)"),
    (lambda m: m.get_texture(1), TypeError, "can't build String from 'int'"),
    (lambda m: m.set_texture("Diffuse", 5), TypeError, "can't build TextureBase value from 'int'"),
    (lambda m: m.set_texture("Diffuse", m), TypeError,
     "can't build TextureBase value from 'brevon.quorvel.shading.LambertMaterial'"),
    (lambda m: m.set_texture(None, texture("t")), RuntimeError,
     "Proxy error(System.ArgumentNullException): Value cannot be null. (Parameter 'slotName')"),
])
def test_refused_texture_calls_change_no_slot(call, error, text):
    material = s.LambertMaterial()
    with pytest.raises(error) as caught:
        call(material)
    assert str(caught.value) == text and slots(material) == []


def test_a_slot_is_read_only_and_live():
    material = s.LambertMaterial()
    material.set_texture("Diffuse", texture("a.png"))
    slot = next(iter(material))
    for name in ("slot_name", "texture"):
        with pytest.raises(AttributeError):
            setattr(slot, name, None)
    with pytest.raises(TypeError, match="type has no available constructor"):
        s.TextureSlot()
    material.set_texture("Diffuse", None)
    assert slot.texture is None


def test_an_iteration_fails_once_a_slot_was_added():
    material = s.LambertMaterial()
    material.set_texture("A", None)
    iterator = iter(material)
    material.set_texture("B", None)
    with pytest.raises(RuntimeError, match="InvalidOperationException"):
        next(iterator)


# ---- Static slot names ----------------------------------------------------------------------------

@pytest.mark.parametrize("owner, name, value", [
    (s.Material, "MAP_SPECULAR", "Specular"), (s.Material, "MAP_DIFFUSE", "Diffuse"),
    (s.Material, "MAP_EMISSIVE", "Emissive"), (s.Material, "MAP_AMBIENT", "Ambient"),
    (s.Material, "MAP_NORMAL", "Normal"),
    (s.PbrSpecularMaterial, "MAP_SPECULAR_GLOSSINESS", "SpecularGlossiness"),
])
def test_a_slot_name_reads_alike_everywhere_and_cannot_be_assigned(owner, name, value):
    readers = [owner, s.PbrSpecularMaterial, s.PbrSpecularMaterial()]
    if owner is s.Material:
        readers += [s.PhongMaterial, s.PhongMaterial()]
    assert {getattr(reader, name) for reader in readers} == {value}
    with pytest.raises(TypeError):
        setattr(owner, name, "x")
    with pytest.raises(AttributeError):
        setattr(readers[-1], name, "x")
    assert getattr(owner, name) == value


# ---- Results in the declared type -----------------------------------------------------------------

def test_a_node_gives_its_material_back_as_a_material():
    node, phong = q.Node("n"), s.PhongMaterial("p")
    node.material = phong
    read = node.material
    assert type(read) is s.Material and read.name == "p"
    assert hasattr(read, "get_texture") and not hasattr(read, "shininess")
    assert (read == phong) is False and read != phong
    assert read == node.material
    cast = s.PhongMaterial._cast_as(read)
    assert cast.success and type(cast.item) is s.PhongMaterial and cast.item == phong
    assert [type(slot) for slot in read] == []


@pytest.mark.parametrize("name", ["normal_texture", "specular_texture", "albedo_texture",
                                  "occlusion_texture", "metallic_roughness", "emissive_texture"])
def test_a_pbr_texture_member_gives_a_texture_base(name):
    material, given = s.PbrMaterial(), texture("t.png")
    assert getattr(material, name) is None
    setattr(material, name, given)
    read = getattr(material, name)
    assert type(read) is s.TextureBase and read != given
    assert s.Texture._cast_to(read).item == given
    setattr(material, name, None)
    assert getattr(material, name) is None
    with pytest.raises(TypeError, match=r"can't build TextureBase value from 'int'"):
        setattr(material, name, 1)


@pytest.mark.parametrize("name", ["normal_texture", "specular_glossiness_texture", "diffuse_texture",
                                  "emissive_texture"])
def test_a_pbr_specular_texture_member_gives_a_texture_base(name):
    material = s.PbrSpecularMaterial()
    setattr(material, name, s.TextureBase("base"))
    assert type(getattr(material, name)) is s.TextureBase and getattr(material, name).name == "base"


def test_from_material_on_the_class_and_on_an_instance():
    lambert = s.LambertMaterial("l")
    lambert.diffuse_color = Vector3(0.5, 0.25, 1)
    for maker in (s.PbrMaterial, s.PbrMaterial()):
        made = maker.from_material(lambert)
        assert type(made) is s.PbrMaterial and made.name == "l"
        assert components(made.albedo) == (0.5, 0.25, 1)
    made = s.PbrMaterial.from_material(material=q.Node("n").create_child_node("c", None, lambert).material)
    assert made.name == "l"


@pytest.mark.parametrize("argument, error, text", [
    (None, RuntimeError, "Proxy error(System.ArgumentNullException): Value cannot be null. (Parameter 'material')"),
    (s.Texture(), TypeError, "can't build Material value from 'brevon.quorvel.shading.Texture'"),
])
def test_from_material_refusals(argument, error, text):
    with pytest.raises(error) as caught:
        s.PbrMaterial.from_material(argument)
    assert str(caught.value) == text


# ---- A node's materials -------------------------------------------------------------------------

def test_a_node_keeps_its_materials_in_a_list():
    node = q.Node()
    materials = node.materials
    assert type(materials) is generic._IListWrapper_C7CA00E0 and len(materials) == 0
    assert node.material is None
    first, second, third = s.LambertMaterial("a"), s.PhongMaterial("b"), s.PbrMaterial()
    materials.append(first)
    materials.extend([second, third])
    assert [m.name for m in node.materials] == ["a", "b", None]
    assert all(type(m) is s.Material for m in materials)
    assert node.material.name == "a" and first in materials and materials.index(second) == 1
    materials.remove(first)
    materials.insert(0, third)
    assert [m.name for m in materials[:2]] == [None, "b"] and node.material == materials[0]
    node.material = second
    assert len(materials) == 1 and materials[0].name == "b"
    node.material = None
    assert len(node.materials) == 0
    with pytest.raises(TypeError, match="can't build Material value from 'int'"):
        materials.append(1)
    with pytest.raises(TypeError, match="can't build Material value from 'brevon.quorvel.shading.Texture'"):
        node.material = s.Texture()
    assert len(materials) == 0


@pytest.mark.parametrize("call", [
    lambda node, e, m: node.create_child_node("c", e, m),
    lambda node, e, m: node.create_child_node(node_name="c", entity=e, material=m),
])
def test_the_fifth_create_child_node_form_gives_the_child_its_material(call):
    parent, material = q.Node("p"), s.PhongMaterial("m")
    child = call(parent, None, material)
    assert type(child) is q.Node and child.name == "c" and child.parent_node == parent
    assert [m.name for m in child.materials] == ["m"] and len(child.entities) == 0
    assert call(parent, None, None).material is None


# ---- Shader materials and techniques --------------------------------------------------------------

def test_a_shader_material_keeps_its_techniques():
    material, technique = s.ShaderMaterial("s"), s.ShaderTechnique()
    technique.description = "first"
    techniques = material.techniques
    assert type(techniques) is generic._IListWrapper_3199558B and list(techniques) == []
    techniques.append(technique)
    again = material.techniques
    assert again is not techniques and len(again) == 1
    assert type(again[0]) is s.ShaderTechnique and again[0] is not technique
    assert again[0] == technique and again[0].description == "first"
    with pytest.raises(TypeError, match="can't build ShaderTechnique value from 'int'"):
        techniques.append(1)
    for change in (lambda: setattr(material, "techniques", []), lambda: delattr(material, "techniques")):
        with pytest.raises(AttributeError):
            change()
    material.set_texture("Diffuse", None)
    assert [type(item) for item in material] == [s.TextureSlot]


def test_a_technique_is_no_named_object():
    technique = s.ShaderTechnique()
    assert not isinstance(technique, (q.OrvoObject, s.Material)) and not hasattr(technique, "name")
    with pytest.raises(TypeError):
        iter(technique)


TEXTS = ["description", "shader_language", "shader_version", "shader_file", "shader_entry",
         "render_api", "render_api_version"]


@pytest.mark.parametrize("name", TEXTS)
def test_a_technique_text_takes_str_or_none(name):
    technique = s.ShaderTechnique()
    assert getattr(technique, name) is None
    setattr(technique, name, "GLSL 4")
    assert getattr(technique, name) == "GLSL 4"
    with pytest.raises(TypeError, match=r"can't build String from 'ShadingLanguage'"):
        setattr(technique, name, s.ShadingLanguage.GLSL)
    assert getattr(technique, name) == "GLSL 4"
    setattr(technique, name, None)
    assert getattr(technique, name) is None


@pytest.mark.parametrize("call, text", [
    (lambda t: t.add_binding("p"), "function missing required argument 'shader_parameter' (pos 2)"),
    (lambda t: t.add_binding(1, "x"), "can't build String from 'int'"),
    (lambda t: s.ShaderTechnique("x"), "function takes at most 0 arguments (1 given)"),
])
def test_technique_argument_errors(call, text):
    with pytest.raises(TypeError) as caught:
        call(s.ShaderTechnique())
    assert caught.value.args[0] == text


def test_add_binding_takes_both_names():
    technique = s.ShaderTechnique()
    assert technique.add_binding("diffuse", "u_diffuse") is None
    assert technique.add_binding(property=None, shader_parameter="u") is None
