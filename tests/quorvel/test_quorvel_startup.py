"""The start-up of brevon.quorvel, each scenario in a fresh interpreter: the drawing, reflection and
collector modules it depends on and their capsules, and its host start. A failed import is tried
twice: a retried import fails the same way."""
import pytest

import module_startup
from module_startup import DEPENDENCY

ASSEMBLY = "WrpInterop.Brevon.Quorvel"

# A stand-in for a dependency: the real module's version attributes and capsules, then a change.
FAKE = """
import brevon.{name} as real
fake = types.ModuleType("brevon.{name}")
for attribute in {attributes}:
    setattr(fake, attribute, getattr(real, attribute))
{change}
sys.modules["brevon.{name}"] = sys.modules["brevon"].{name} = fake
"""
ATTRIBUTES = {
    "limnar": ("VERSION", "_BACKWARD_COMPATIBILITY_THRESHOLD", "_C_APITV1_Rectangle",
               "_C_APIT_Bitmap", "_C_APITV1_Color", "_C_APITV1_Size", "imaging"),
    "speculo": ("VERSION", "_BACKWARD_COMPATIBILITY_THRESHOLD", "_C_APIT_Type", "_C_APIT_Object",
                "_C_APIT_Enum"),
    "vacuon": ("VERSION", "_BACKWARD_COMPATIBILITY_THRESHOLD", "_C_APIF"),
}
OLDER = ('import _brevon_probe as probe\n'
         'fake.VERSION = probe.make_version(22, 10, 0, 0, "22.10.0.0")')


def fake(name, change):
    return FAKE.format(name=name, attributes=ATTRIBUTES[name], change=change)


def older_text(name):
    return (DEPENDENCY.format(f"brevon.{name}") + f"The brevon.{name} module found has a version "
            "('22.10.0.0') that is lower than the referenced version of that module ('22.11.0.0').")


def start_failure(code):
    return module_startup.start_failure("brevon.quorvel", code)


def import_twice(run_python, setup="", **env):
    return module_startup.import_twice(run_python, "brevon.quorvel", setup, **env)


def quorvel_journal(run):
    return module_startup.assembly_journal(run, ASSEMBLY)


def test_a_clean_start_builds_the_module_in_order(run_python):
    first, second, imported, run = import_twice(run_python)
    assert first == second
    assert [name for name in first if not name.startswith("__")] == [
        "_FieldDescrType", "_MixMethodDescrType", "animation", "deformers", "entities", "formats",
        "profiles", "render", "shading", "utilities", "Axis", "CoordinatedSystem", "FileContentType",
        "PoseType", "PropertyFlags", "OrvoObject", "AssetInfo", "BonePose", "CustomObject", "Entity",
        "ExportException", "FileFormat", "FileFormatType", "GlobalTransform", "INamedObject",
        "ImageRenderOptions", "ImportException", "Node", "Pose", "Property", "PropertyCollection", "Scene",
        "SceneObject", "Transform", "_tamblo", "_ModuleVersionType", "VERSION",
        "_BACKWARD_COMPATIBILITY_THRESHOLD"]
    assert f"assembly {ASSEMBLY}" in " ".join(quorvel_journal(run))
    # The submodules are attributes only, never entered into sys.modules.
    assert "brevon.quorvel.utilities" not in imported


# scenario: (set-up, the error under the start-up error, the code)
FAILURES = {
    "drawing-absent": ('sys.modules["brevon.limnar"] = None',
                       ["ImportError", DEPENDENCY.format("brevon.limnar")
                        + "The module not found or errors occurred while initializing it."], -1009),
    "drawing-older": (fake("limnar", OLDER), ["ImportError", older_text("limnar")], -1009),
    "drawing-without-a-capsule": (fake("limnar", "del fake._C_APITV1_Size"),
                                  ["ImportError", "can't import capsule 'brevon.limnar._C_APITV1_Size'"],
                                  -1009),
    # The drawing module is imported first: it imports the real reflection module itself.
    "reflection-older": ("import brevon.limnar\n" + fake("speculo", OLDER), ["ImportError", older_text("speculo")], -1009),
    "reflection-without-a-capsule": ("import brevon.limnar\n" +
                                     fake("speculo", "del fake._C_APIT_Object"),
                                     ["ImportError",
                                      "can't import capsule 'brevon.speculo._C_APIT_Object'"], -1009),
    "collector-older": ("import brevon.limnar\n" + fake("vacuon", OLDER),
                        ["ImportError", older_text("vacuon")], -1008),
    "collector-without-its-capsule": ("import brevon.limnar\n" + fake("vacuon", "del fake._C_APIF"),
                                      ["ImportError", "can't import capsule 'brevon.vacuon._C_APIF'"],
                                      -1008),
}


@pytest.mark.parametrize("scenario", FAILURES)
def test_dependency_failures_stop_the_start_before_the_host(run_python, scenario):
    setup, cause, code = FAILURES[scenario]
    first, second, _, run = import_twice(run_python, setup)
    assert first[:2] == [start_failure(code), cause], first
    assert second == first
    assert quorvel_journal(run) == []  # the runtime was not asked for the 3D assembly


def test_a_drawing_module_without_a_capsule_leaves_the_reflection_module_unimported(run_python):
    # The drawing module itself imports the reflection module; it is blocked only afterwards.
    setup = fake("limnar", "del fake._C_APITV1_Size") + 'sys.modules["brevon.speculo"] = None\n'
    first, _, _, _ = import_twice(run_python, setup)
    # The failing capsule is reported, not the blocked reflection module.
    assert first[1] == ["ImportError", "can't import capsule 'brevon.limnar._C_APITV1_Size'"]


def test_an_unbound_exchange_host_entry_fails_the_host_start(run_python):
    first, second, _, _ = import_twice(
        run_python, BREVON_STANDIN_UNBOUND=f"{ASSEMBLY}|Brevon.Tamblo.Interop.ExchangeHost::"
                                           "SetPyGenericCallbacks")
    assert first[0] == start_failure(-1007)
    assert first[1][0] == "TypeError" and "SetPyGenericCallbacks" in first[1][1]
    assert second == first
