"""Failures of the shading classes, each scenario in a fresh interpreter (binding results last for
the process): a host that failed to bind makes its class and the classes built on it invalid, as a
referenced type where the failure is inherited; managed exceptions arrive as the error bridge's
RuntimeError from getters, setters, methods, static members, constructors and iteration."""
import json
import textwrap

from conftest import CORECLR

ASSEMBLY = "WrpInterop.Brevon.Quorvel"
SHADING = "WrpNs_Brevon.WrpNs_Quorvel.WrpNs_Shading."
REFERENCED = "one or more refereced type is not initialized"

CHILD = """
import ctypes, gc, json
import brevon.quorvel as q
s = q.shading
runtime = ctypes.CDLL({coreclr!r})
def outcome(step):
    try:
        return ["value", repr(step())]
    except Exception as error:
        cause = error.__cause__
        return [type(error).__name__, str(error), None if cause is None else str(cause)]
{setup}
steps = {{{steps}}}
results = {{name: outcome(step) for name, step in steps.items()}}
gc.collect()
results["live"] = runtime.standin_live_handles()
print(json.dumps(results))
"""


def run_steps(run_python, steps, setup="phong = s.PhongMaterial()", **env):
    code = CHILD.format(coreclr=str(CORECLR), setup=setup,
                        steps=", ".join(f"{name!r}: lambda: {expression}" for name, expression in steps.items()))
    run = run_python(textwrap.dedent(code), **env)
    assert run.returncode == 0, run.stderr
    return json.loads(run.stdout.splitlines()[-1])


def binding_text(wrapper, entry):
    return (f"While initializing the host for the '{wrapper} (Assembly={ASSEMBLY})' type, an error "
            f"occurred - Method '{entry}' not found (error=-2146233069)")


def test_a_material_host_that_failed_makes_every_material_invalid(run_python):
    wrapper, entry = SHADING + "WrpCs_Material_C7CA00E0", "getsa_MapNormal"
    results = run_steps(run_python, {
        "material_static": "s.Material.MAP_NORMAL", "lambert": "s.LambertMaterial()",
        "phong": "s.PhongMaterial('p')", "cast": "s.ShaderMaterial._type_of()",
        "texture": "s.Texture('t').name", "node": "q.Node().material",
    }, setup="", BREVON_STANDIN_UNBOUND=f"{ASSEMBLY}|{wrapper}::{entry}")
    # Its own failure: the binding message alone.
    assert results["material_static"] == ["TypeError", binding_text(wrapper, entry), None]
    for step in ("lambert", "phong", "cast"):
        kind, text, cause = results[step]
        assert kind == "TypeError" and {text, cause} == {binding_text(wrapper, entry), REFERENCED}, step
    assert results["texture"] == ["value", "'t'"] and results["node"] == ["value", "None"]


def test_materials_without_the_iterable_of_slots_are_invalid_as_a_referenced_type(run_python):
    enumerable = "Brevon.Tamblo.Generic.SiApiEnumerable_1FFB0A0F"
    steps = {name: f"s.{name}()" for name in ("LambertMaterial", "PbrMaterial", "PbrSpecularMaterial",
                                               "ShaderMaterial")}
    results = run_steps(run_python, dict(steps, technique="type(s.ShaderTechnique()).__name__"),
                        setup="", BREVON_STANDIN_UNBOUND=f"{ASSEMBLY}|{enumerable}::GetEnumerator")
    for step in steps:
        kind, text, cause = results[step]
        assert kind == "TypeError" and enumerable in text + str(cause) and REFERENCED in text + str(cause)
    assert results["technique"] == ["value", "'ShaderTechnique'"]


def test_a_technique_list_that_cannot_be_made_releases_the_managed_list(run_python):
    host = "Brevon.Tamblo.Generic.SiApiCntList_3199558B"
    steps = {"baseline": "gc.collect() or runtime.standin_live_handles()",
             "techniques": "material.techniques", "after": "gc.collect() or runtime.standin_live_handles()"}
    results = run_steps(run_python, steps, setup="material = s.ShaderMaterial()",
                        BREVON_STANDIN_UNBOUND=f"{ASSEMBLY}|{host}::RemoveAt")
    assert results["techniques"][0] == "TypeError" and host in "".join(map(str, results["techniques"][1:]))
    assert results["after"] == results["baseline"]


THROWING = [
    # (entry, the step that reaches it, what stays unchanged afterwards)
    ("WrpCs_LambertM_86F0D76E::get_DiffuseColor", "phong.diffuse_color", None),
    ("WrpCs_LambertM_86F0D76E::set_Transparency", "setattr(phong, 'transparency', 0.5)", "phong.transparency"),
    ("WrpCs_Material_C7CA00E0::call_000_GetTexture", "phong.get_texture('Diffuse')", None),
    ("WrpCs_Material_C7CA00E0::call_000_SetTexture", "phong.set_texture('Diffuse', None)", "len(list(phong))"),
    ("WrpCs_Material_C7CA00E0::getsa_MapNormal", "s.PhongMaterial.MAP_NORMAL", None),
    ("WrpCs_PhongMat_097C3D41::ctor_001_PhongMaterial", "s.PhongMaterial('p')", None),
    ("WrpCs_PbrMater_97F2CC10::call_000_FromMaterial", "s.PbrMaterial.from_material(phong)", None),
    ("WrpCs_ShaderMa_6E97D393::get_Techniques", "s.ShaderMaterial().techniques", None),
    ("WrpCs_TextureB_EEF2E716::call_000_SetScale", "s.Texture().set_scale(1, 2)", None),
    ("WrpCs_Texture_CB172637::set_Content", "setattr(s.Texture(), 'content', b'x')", None),
]


def test_managed_exceptions_arrive_as_runtime_errors(run_python):
    steps, controls = {}, []
    for index, (entry, step, unchanged) in enumerate(THROWING):
        steps[f"step{index}"] = step
        if unchanged:
            steps[f"unchanged{index}"] = unchanged
        controls.append(f"{ASSEMBLY}|{SHADING}{entry}")
    results = run_steps(run_python, steps, BREVON_STANDIN_THROW=";".join(controls))
    for index, (entry, _, unchanged) in enumerate(THROWING):
        assert results[f"step{index}"] == [
            "RuntimeError", "Proxy error(System.InvalidOperationException): stand-in failure", None], entry
        if unchanged:
            assert results[f"unchanged{index}"] in (["value", "0.0"], ["value", "0"]), entry


def test_iteration_ends_with_the_managed_error(run_python):
    enumerator = "Brevon.Tamblo.Generic.SiApiEnumerator_1FFB0A0F"
    results = run_steps(run_python, {
        "fill": "phong.set_texture('Diffuse', None)", "iterate": "list(phong)",
    }, BREVON_STANDIN_THROW=f"{ASSEMBLY}|{enumerator}::MoveNext")
    assert results["fill"] == ["value", "None"]
    assert results["iterate"] == ["RuntimeError", "Proxy error(System.InvalidOperationException): stand-in failure", None]
