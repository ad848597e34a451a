"""The profile classes' members: the constructor form each call reaches (read from the stand-in's
journal in a fresh interpreter) and the per-form error lists, keyword names, None where it passes
or is refused; every float dimension kept and refused as a Double; members reached through a base;
the mirrored profile coming back as exactly Profile; comparison across classes."""
import math

import pytest

import case_paths  # noqa: F401
from entity_steps import run_steps
import brevon.quorvel as q
from live_handles import handles_return_to_baseline  # noqa: F401  (fails the module on leaks)

p = q.profiles
PROFILES = "call WrpInterop.Brevon.Quorvel WrpNs_Brevon.WrpNs_Quorvel.WrpNs_Profiles."

# expression: the one constructor entry it reaches
CHOSEN = {
    "p.CircleShape()": "ctor_000_CircleShape",
    "p.CircleShape(2.5)": "ctor_001_CircleShape",
    "p.CircleShape(radius=2.5)": "ctor_001_CircleShape",
    "p.CircleShape(3)": "ctor_001_CircleShape",
    "p.ArbitraryProfile()": "ctor_000_ArbitraryProfile",
    "p.ArbitraryProfile(None)": "ctor_001_ArbitraryProfile",
    "p.ArbitraryProfile(curve=None)": "ctor_001_ArbitraryProfile",
    "p.MirroredProfile(p.CircleShape())": "ctor_000_MirroredProfile",
    "p.MirroredProfile(base_profile=p.CircleShape())": "ctor_000_MirroredProfile",
    "p.MirroredProfile(None)": "ctor_000_MirroredProfile",
    "p.HollowRectangleShape()": "ctor_000_HollowRectangleShape",
}

# expression: the texts of the TypeError's one argument (a list for two forms)
REFUSED = {
    "p.CircleShape(True)": [["function takes at most 0 arguments (1 given)",
                             "can't build 'Double' from 'bool'"]],
    "p.CircleShape(1.0, 2.0)": [["function takes at most 0 arguments (2 given)",
                                 "function takes at most 1 argument (2 given)"]],
    "p.CircleShape(diameter=1.0)": [["function takes at most 0 keyword arguments (1 given)",
                                     "function missing required argument 'radius' (pos 1)"]],
    # The curve waits for its class: only None passes meanwhile.
    "p.ArbitraryProfile(1)": [["function takes at most 0 arguments (1 given)",
                               "can't build Curve value from 'int'"]],
    "p.MirroredProfile()": ["function missing required argument 'base_profile' (pos 1)"],
    "p.MirroredProfile(1)": ["can't build Profile value from 'int'"],
    "p.MirroredProfile(e.Mesh())": ["can't build Profile value from 'brevon.quorvel.entities.Mesh'"],
    "p.HollowCircleShape(1.0)": ["function takes at most 0 arguments (1 given)"],
    "p.RectangleShape(x_dim=1.0)": ["function takes at most 0 keyword arguments (1 given)"],
}


@pytest.fixture(scope="module")
def outcomes():
    return run_steps({expression: expression for expression in [*CHOSEN, *REFUSED]}, "p = quorvel.profiles")


@pytest.mark.parametrize("expression", CHOSEN)
def test_the_call_reaches_its_constructor(outcomes, expression):
    outcome = outcomes[expression]
    reached = [line.split("::")[1] for line in outcome["journal"]
               if line.startswith(PROFILES) and "::ctor_" in line]
    assert "error" not in outcome and reached[-1:] == [CHOSEN[expression]], outcome


@pytest.mark.parametrize("expression", REFUSED)
def test_refused_arguments_give_the_forms_errors(outcomes, expression):
    outcome = outcomes[expression]
    assert outcome["error"] == "TypeError" and outcome["args"] == REFUSED[expression]
    assert not [line for line in outcome["journal"] if line.startswith(PROFILES) and "::ctor_" in line]


# class: its float dimensions, in the order of its property table
DIMENSIONS = {
    "CShape": ["depth", "width", "girth", "wall_thickness", "internal_fillet_radius"],
    "CircleShape": ["radius"],
    "EllipseShape": ["semi_axis1", "semi_axis2"],
    "HShape": ["overall_depth", "bottom_flange_width", "top_flange_width", "top_flange_thickness",
               "top_flange_edge_radius", "top_flange_fillet_radius", "bottom_flange_thickness",
               "web_thickness", "bottom_flange_fillet_radius", "bottom_flange_edge_radius"],
    "HollowCircleShape": ["wall_thickness"],
    "HollowRectangleShape": ["wall_thickness", "inner_fillet_radius"],
    "LShape": ["depth", "width", "thickness", "fillet_radius", "edge_radius"],
    "RectangleShape": ["rounding_radius", "x_dim", "y_dim"],
    "TShape": ["depth", "flange_width", "web_thickness", "flange_thickness", "fillet_radius",
               "flange_edge_radius", "web_edge_radius"],
    "TrapeziumShape": ["bottom_x_dim", "top_x_dim", "y_dim", "top_x_offset"],
    "UShape": ["depth", "flange_width", "web_thickness", "flange_thickness", "fillet_radius", "edge_radius"],
    "ZShape": ["depth", "flange_width", "web_thickness", "flange_thickness", "fillet_radius", "edge_radius"],
}


@pytest.mark.parametrize("name", DIMENSIONS)
def test_each_dimension_is_a_float_property_kept_apart_from_the_others(name):
    kind = getattr(p, name)
    own = [attribute for attribute, value in vars(kind).items()
           if type(value).__name__ == "getset_descriptor" and not attribute.startswith("__")]
    assert own == DIMENSIONS[name]
    shape = kind()
    for k, attribute in enumerate(DIMENSIONS[name], 1):
        setattr(shape, attribute, k + 0.25)
    setattr(shape, DIMENSIONS[name][0], 3)  # an int converts
    values = [getattr(shape, attribute) for attribute in DIMENSIONS[name]]
    assert values == [3.0, *(k + 0.25 for k in range(2, len(values) + 1))]
    assert all(type(value) is float for value in values)


@pytest.mark.parametrize("value, error, text", [
    ("3", TypeError, "can't build 'Double' from 'str'"),
    (True, TypeError, "can't build 'Double' from 'bool'"),
    (None, TypeError, "can't build 'Double' from 'NoneType'"),
    (q.utilities.Vector2(1, 2), TypeError, "can't build 'Double' from 'brevon.quorvel.utilities.Vector2'"),
    (1 << 70, OverflowError, None),
])
def test_a_dimension_refuses_what_is_no_double_and_stays_unchanged(value, error, text):
    shape = p.CShape()
    shape.depth = 1.5
    with pytest.raises(error) as raised:
        shape.depth = value
    assert text is None or raised.value.args == (text,)
    assert shape.depth == 1.5


def test_special_floats_pass_unchanged():
    circle = p.CircleShape(-0.0)
    assert math.copysign(1, circle.radius) == -1
    circle.radius = math.inf
    assert circle.radius == math.inf
    circle.radius = math.nan
    assert math.isnan(circle.radius)


def test_hollow_shapes_reach_their_bases_members():
    ring, frame = p.HollowCircleShape(), p.HollowRectangleShape()
    ring.radius, ring.wall_thickness = 2.0, 0.5
    frame.x_dim, frame.y_dim, frame.rounding_radius = 4.0, 3.0, 0.25
    assert (ring.radius, ring.wall_thickness) == (2.0, 0.5)
    assert (frame.x_dim, frame.y_dim, frame.rounding_radius) == (4.0, 3.0, 0.25)
    assert ring.get_extent() is None and frame.get_extent() is None  # the stand-in computes none
    with pytest.raises(AttributeError):
        p.CircleShape().wall_thickness


def test_a_circle_keeps_the_radius_it_was_made_with():
    assert p.CircleShape(2.5).radius == 2.5 and p.CircleShape(radius=3).radius == 3.0
    assert p.CircleShape().radius == 0.0


def test_the_mirrored_profile_comes_back_as_exactly_profile():
    circle = p.CircleShape(2.0)
    mirrored = p.MirroredProfile(circle)
    base = mirrored.base_profile
    assert type(base) is p.Profile and not hasattr(base, "radius")
    # Profile and CircleShape each leave the comparison to the other: identity decides.
    assert base != circle and base == mirrored.base_profile
    assert p.CircleShape._cast_as(base).item.radius == 2.0
    with pytest.raises(AttributeError):
        mirrored.base_profile = circle
    assert p.MirroredProfile(None).base_profile is None


def test_an_arbitrary_profile_keeps_its_curve():
    assert type(p.ArbitraryProfile()) is p.ArbitraryProfile
    assert p.ArbitraryProfile(None).curve is None
    line = q.entities.Line("edge")
    profile = p.ArbitraryProfile(line)
    assert type(profile.curve) is q.entities.Curve and profile.curve.name == "edge"
    with pytest.raises(TypeError, match="can't build Curve value from 'int'"):
        p.ArbitraryProfile(1)


def test_shapes_of_different_classes_compare_by_identity():
    circle, ring = p.CircleShape(), p.HollowCircleShape()
    assert circle != ring and not (circle == ring) and circle == circle
    with pytest.raises(TypeError):
        circle < ring  # noqa: B015
    assert p.Profile.__eq__(circle, circle) is NotImplemented
