"""Binding failures and managed exceptions of the cameras, lights, primitives and curves, each in a
fresh interpreter: a class whose host or base did not bind cannot be made (a base's failure chained
under "one or more refereced type is not initialized"), an interface's failure reaches no class,
and a managed constructor's exception is final (no later form is tried)."""
import json

import pytest

from module_startup import missing_entry_message
from test_quorvel_startup import ASSEMBLY

ENTITIES = "WrpNs_Brevon.WrpNs_Quorvel.WrpNs_Entities."
FRUSTUM, PRIMITIVE = ENTITIES + "WrpCs_Frustum_E178B2CF", ENTITIES + "WrpCs_Primitiv_7E5C378B"
CURVE, ORIENTABLE = ENTITIES + "WrpCs_Curve_58C20B31", ENTITIES + "WrpCs_IOrienta_4F23802C"
BOX, CAMERA = ENTITIES + "WrpCs_Box_1A3CEE21", ENTITIES + "WrpCs_Camera_664169EC"

# Each maker makes an object or a cast result of one type.
CHILD = """
    import json
    import brevon.quorvel as quorvel
    e = quorvel.entities
    makers = {
        "camera": e.Camera, "light": lambda: e.Light("l"), "box": e.Box,
        "sphere": lambda: e.Sphere(1), "circle": e.Circle, "composite": e.CompositeCurve,
        "segment": e.CompositeCurve.Segment, "skeleton": e.Skeleton,
        "frustum_cast": lambda: e.Frustum._cast_to(None),
        "orientable_cast": lambda: e.IOrientable._cast_to(quorvel.Scene()),
    }
    found = {}
    for name, make in makers.items():
        try:
            make()
            found[name] = None
        except TypeError as error:
            cause = error.__cause__
            found[name] = [str(error), str(cause) if cause is not None else None]
    print(json.dumps(found))
"""


@pytest.mark.parametrize("wrapper, entry, failing", [
    # A base's failure: its own types fail with their message, the derived ones chained.
    (FRUSTUM, "get_Target", {"camera": True, "light": True, "frustum_cast": False}),
    (PRIMITIVE, "call_000_ToMesh", {"box": True, "sphere": True}),
    (CURVE, "get_Color", {"circle": True, "composite": True}),
    # A class's own failure reaches neither its base nor its siblings.
    (BOX, "get_Height", {"box": False}),
    (CAMERA, "call_000_MoveForward", {"camera": False}),
    # An interface's failure stays with the interface.
    (ORIENTABLE, "set_Target", {"orientable_cast": False}),
])
def test_a_class_cannot_be_made_when_it_or_its_base_did_not_bind(run_python, wrapper, entry,
                                                                  failing):
    run = run_python(CHILD, BREVON_STANDIN_UNBOUND=f"{ASSEMBLY}|{wrapper}::{entry}")
    assert run.returncode == 0, run.stderr
    found = json.loads(run.stdout.splitlines()[-1])
    message = missing_entry_message(wrapper, ASSEMBLY, entry)
    for name, outcome in found.items():
        if name not in failing:
            assert outcome is None, (name, outcome)
        elif failing[name]:
            assert outcome == ["one or more refereced type is not initialized", message], name
        else:
            assert outcome == [message, None], name


CYLINDER = ENTITIES + "WrpCs_Cylinder_45F5AAB9"


@pytest.mark.parametrize("call, wrapper, calls", [
    ("e.Box(1, 2, 3)", BOX, ["ctor_001_Box"]),
    ("e.Camera('cam')", CAMERA, ["ctor_002_Camera"]),
    ("e.Cylinder(1, 2).to_mesh()", CYLINDER, ["ctor_001_Cylinder", "call_000_ToMesh"]),
])
def test_a_managed_exception_is_final(run_python, call, wrapper, calls):
    run = run_python(f"""
        import brevon.quorvel as quorvel
        e = quorvel.entities
        try:
            {call}
        except RuntimeError as error:
            print("RuntimeError", error)
    """, BREVON_STANDIN_THROW=f"{ASSEMBLY}|{wrapper}::{calls[-1]}=System.ArgumentException:bad")
    assert run.returncode == 0, run.stderr
    assert run.stdout.splitlines()[-1].startswith("RuntimeError") and "bad" in run.stdout
    prefix = f"call {ASSEMBLY} {wrapper}::"
    made = [line[len(prefix):].strip() for line in run.journal_lines(prefix)]
    assert [entry for entry in made if not entry.startswith("btp_")] == calls
