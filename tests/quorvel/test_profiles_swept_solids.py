"""The swept solids of the entities namespace: the constructor form each call reaches and the
per-form error lists, every setting kept (vectors as copies) and refused as its converter says,
the profile coming back as exactly Profile, and to_mesh giving a Mesh built from the profile's
outline: an extruded rectangle a box, its polygons naming only its own points, and a mesh larger
than the stand-in builds refused before its counts are multiplied."""
import pytest

import case_paths  # noqa: F401
from entity_steps import entity_calls, run_steps
import brevon.quorvel as q
from live_handles import handles_return_to_baseline  # noqa: F401  (fails the module on leaks)

e, p, u = q.entities, q.profiles, q.utilities
EXTRUSION = "WrpCs_LinearEx_D7B4A41B"

CHOSEN = {
    "e.LinearExtrusion()": "ctor_000_LinearExtrusion",
    "e.LinearExtrusion(rect, 2.0)": "ctor_001_LinearExtrusion",
    "e.LinearExtrusion(shape=rect, height=2)": "ctor_001_LinearExtrusion",
    "e.LinearExtrusion(None, 2)": "ctor_001_LinearExtrusion",
}
REFUSED = {
    "e.LinearExtrusion(rect)": [["function takes at most 0 arguments (1 given)",
                                 "function missing required argument 'height' (pos 2)"]],
    "e.LinearExtrusion(1, 2.0)": [["function takes at most 0 arguments (2 given)",
                                   "can't build Profile value from 'int'"]],
    "e.LinearExtrusion(rect, True)": [["function takes at most 0 arguments (2 given)",
                                       "can't build 'Double' from 'bool'"]],
    "e.RevolvedAreaSolid(rect)": ["function takes at most 0 arguments (1 given)"],
    "e.SweptAreaSolid(1)": ["function takes at most 0 arguments (1 given)"],
}


@pytest.fixture(scope="module")
def outcomes():
    setup = "p = quorvel.profiles\nrect = p.RectangleShape()"
    return run_steps({expression: expression for expression in [*CHOSEN, *REFUSED]}, setup)


@pytest.mark.parametrize("expression", CHOSEN)
def test_the_call_reaches_its_constructor(outcomes, expression):
    outcome = outcomes[expression]
    reached = [call for call in entity_calls(outcome, EXTRUSION) if call.startswith("ctor_")]
    assert "error" not in outcome and reached == [CHOSEN[expression]], outcome


@pytest.mark.parametrize("expression", REFUSED)
def test_refused_arguments_give_the_forms_errors(outcomes, expression):
    outcome = outcomes[expression]
    assert outcome["error"] == "TypeError" and outcome["args"] == REFUSED[expression]
    assert not [line for line in outcome["journal"] if line.startswith("call ") and "::ctor_" in line]


def test_an_extrusion_keeps_what_it_was_made_with():
    rect = p.RectangleShape()
    solid = e.LinearExtrusion(rect, 2)
    assert solid.height == 2.0 and type(solid.shape) is p.Profile
    assert p.RectangleShape._cast_as(solid.shape).item == rect
    assert e.LinearExtrusion(None, 1.5).shape is None and e.LinearExtrusion().height == 0.0


# class, property, value set, value read back (a Vector3 as its components)
SETTINGS = [
    ("LinearExtrusion", "direction", u.Vector3(1, 2, 3), (1, 2, 3)),
    ("LinearExtrusion", "height", 2, 2.0),
    ("LinearExtrusion", "slices", 4, 4),
    ("LinearExtrusion", "slices", 2.7, 2),
    ("LinearExtrusion", "center", True, True),
    ("LinearExtrusion", "twist_offset", u.Vector3(0, 1, 0), (0, 1, 0)),
    ("LinearExtrusion", "twist", -45.5, -45.5),
    ("RevolvedAreaSolid", "angle_start", 0.5, 0.5),
    ("RevolvedAreaSolid", "angle_end", 3, 3.0),
    ("RevolvedAreaSolid", "axis", u.Vector3(0, 0, 1), (0, 0, 1)),
    ("RevolvedAreaSolid", "origin", u.Vector3(4, 5, 6), (4, 5, 6)),
]


def components(value):
    return (value.x, value.y, value.z) if isinstance(value, u.Vector3) else value


@pytest.mark.parametrize("name, attribute, value, expected", SETTINGS)
def test_each_setting_is_kept(name, attribute, value, expected):
    solid = getattr(e, name)()
    setattr(solid, attribute, value)
    read = getattr(solid, attribute)
    assert components(read) == expected
    assert type(read) is (u.Vector3 if isinstance(value, u.Vector3) else type(expected))


@pytest.mark.parametrize("name", ["LinearExtrusion", "RevolvedAreaSolid", "SweptAreaSolid"])
def test_the_shape_is_kept_and_comes_back_as_exactly_profile(name):
    solid, circle = getattr(e, name)(), p.CircleShape(1.5)
    assert solid.shape is None
    solid.shape = circle
    assert type(solid.shape) is p.Profile and p.CircleShape._cast_as(solid.shape).item.radius == 1.5
    solid.shape = None
    assert solid.shape is None
    with pytest.raises(TypeError) as raised:
        solid.shape = e.Mesh()
    assert raised.value.args == ("can't build Profile value from 'brevon.quorvel.entities.Mesh'",)


def test_a_vector_setting_is_a_copy():
    solid, direction = e.LinearExtrusion(), u.Vector3(0, 0, 2)
    solid.direction = direction
    direction.z = 5
    read = solid.direction
    read.x = 7
    assert components(solid.direction) == (0, 0, 2)


# property, value, error, text
REFUSED_SETTINGS = [
    ("slices", True, TypeError, "can't build 'Int32' from 'bool'"),
    ("slices", "2", TypeError, "can't build 'Int32' from 'str'"),
    ("height", None, TypeError, "can't build 'Double' from 'NoneType'"),
    ("height", 1 << 70, OverflowError, None),
    ("center", 1, TypeError, "can't build bool from 'int'"),
    ("center", None, TypeError, "can't build bool from 'NoneType'"),
    ("direction", (1, 2, 3), TypeError, "can't build Vector3 value from 'tuple'"),
    ("direction", None, TypeError, "can't build Vector3 value from 'NoneType'"),
    ("twist_offset", u.Vector2(1, 2), TypeError,
     "can't build Vector3 value from 'brevon.quorvel.utilities.Vector2'"),
]


@pytest.mark.parametrize("attribute, value, error, text", REFUSED_SETTINGS)
def test_a_refused_setting_leaves_the_value(attribute, value, error, text):
    solid = e.LinearExtrusion(p.RectangleShape(), 1.0)
    solid.slices, solid.center, solid.direction, solid.twist_offset = 3, False, u.Vector3(1, 0, 0), u.Vector3()
    before = components(getattr(solid, attribute))
    with pytest.raises(error) as raised:
        setattr(solid, attribute, value)
    assert text is None or raised.value.args == (text,)
    assert components(getattr(solid, attribute)) == before


def points_of(mesh):
    return sorted((v.x, v.y, v.z) for v in mesh.control_points)


def box(x_dim=2.0, y_dim=4.0):
    rect = p.RectangleShape()
    rect.x_dim, rect.y_dim = x_dim, y_dim
    return rect


def test_an_extruded_rectangle_is_a_box():
    mesh = e.LinearExtrusion(box(), 3.0).to_mesh()
    assert type(mesh) is e.Mesh
    assert points_of(mesh) == sorted((x, y, z) for x in (-1, 1) for y in (-2, 2) for z in (0, 3))
    assert mesh.polygon_count == 6 and all(len(polygon) == 4 for polygon in mesh.polygons)
    # Every side of the box is shared by exactly two faces.
    assert len(mesh.edges) == 2 * 12


@pytest.mark.parametrize("settings, points, faces", [
    ({"slices": 3}, 16, 2 + 3 * 4),
    ({"center": True}, 8, 6),
    ({"direction": u.Vector3(1, 0, 0)}, 8, 6),
])
def test_the_extrusions_settings_shape_its_mesh(settings, points, faces):
    solid = e.LinearExtrusion(box(), 2.0)
    for attribute, value in settings.items():
        setattr(solid, attribute, value)
    mesh = solid.to_mesh()
    assert len(mesh.control_points) == points and mesh.polygon_count == faces
    heights = {z for _, _, z in points_of(mesh)}
    if "center" in settings:
        assert heights == {-1.0, 1.0}
    if "direction" in settings:
        assert heights == {0.0} and {x for x, _, _ in points_of(mesh)} == {-1.0, 1.0, 3.0}


def test_the_other_solids_give_coarse_meshes_and_no_profile_an_empty_one():
    revolved = e.RevolvedAreaSolid()
    revolved.shape, revolved.angle_end = p.MirroredProfile(box()), 1.5
    swept = e.SweptAreaSolid()
    swept.shape = p.TrapeziumShape()
    for solid in (revolved, swept, e.LinearExtrusion(), e.RevolvedAreaSolid()):
        assert type(solid.to_mesh()) is e.Mesh
    assert revolved.to_mesh().polygon_count == 2 + 8 * 4 and swept.to_mesh().polygon_count == 1
    assert e.LinearExtrusion(p.ArbitraryProfile(), 1.0).to_mesh().polygon_count == 0


@pytest.mark.parametrize("slices", [2**31 - 1, 2**18], ids=["layers past Int32", "points past the limit"])
def test_a_mesh_past_what_the_stand_in_builds_is_refused(slices):
    solid = e.LinearExtrusion(box(), 1.0)
    solid.slices = slices
    with pytest.raises(RuntimeError, match=r"System.NotSupportedException"):
        solid.to_mesh()
    with pytest.raises(RuntimeError, match=r"System.NotSupportedException"):
        e.IMeshConvertible._cast_as(solid).item.to_mesh()


@pytest.mark.parametrize("profile, slices, points", [(p.ArbitraryProfile, 2**31 - 1, 0), (box, 5, 24)],
                         ids=["no outline", "five slices"])
def test_an_extrusions_polygons_name_only_its_own_points(profile, slices, points):
    solid = e.LinearExtrusion(profile(), 1.0)
    solid.slices = slices
    mesh = solid.to_mesh()
    assert len(mesh.control_points) == points
    assert all(0 <= index < points for polygon in mesh.polygons for index in polygon)


def test_the_solids_are_mesh_convertible():
    solid = e.LinearExtrusion(box(), 1.0)
    convertible = e.IMeshConvertible._cast_as(solid).item
    assert len(convertible.to_mesh().control_points) == 8


# (managed wrapper class, failing entry, the statement that reaches it)
THROWN = [
    ("WrpCs_LinearEx_D7B4A41B", "call_000_ToMesh", "e.LinearExtrusion(rect, 1.0).to_mesh()"),
    ("WrpCs_Revolved_50A5B884", "set_Axis", "e.RevolvedAreaSolid().axis = u.Vector3(0, 0, 1)"),
    ("WrpCs_LinearEx_D7B4A41B", "ctor_001_LinearExtrusion", "e.LinearExtrusion(rect, 1.0)"),
]


@pytest.mark.parametrize("wrapper, entry, statement", THROWN)
def test_a_managed_exception_arrives_as_runtime_error(run_python, wrapper, entry, statement):
    run = run_python(f"""
        import brevon.quorvel as quorvel
        e, u = quorvel.entities, quorvel.utilities
        rect = quorvel.profiles.RectangleShape()
        try:
            {statement}
            print("no error")
        except RuntimeError as error:
            print("RuntimeError", error)
    """, BREVON_STANDIN_THROW=f"WrpInterop.Brevon.Quorvel|WrpNs_Brevon.WrpNs_Quorvel.WrpNs_Entities.{wrapper}::{entry}")
    assert run.returncode == 0, run.stderr
    assert run.stdout.splitlines()[-1].startswith("RuntimeError") and "stand-in failure" in run.stdout


def test_a_swept_solid_keeps_its_directrix():
    solid = e.SweptAreaSolid()
    assert solid.directrix is None
    solid.directrix = e.Line("path")
    assert type(solid.directrix) is e.Curve and solid.directrix.name == "path"
    with pytest.raises(TypeError, match="can't build Curve value from 'int'"):
        solid.directrix = 1
