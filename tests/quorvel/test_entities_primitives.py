"""The primitives and NURBS surfaces against what the stand-in keeps: constructor values read back,
vectors as copies, the converters' refusals, and to_mesh giving a new object of exactly the type
Mesh with control points and polygons, through the class, its Primitive view and the
mesh-convertible interface."""
import pytest

import brevon.quorvel as quorvel

import case_paths  # noqa: F401  (before the shared helpers)
from kept_values import assert_refused_and_unchanged
from live_handles import handles_return_to_baseline  # noqa: F401  (leak check)

e, u = quorvel.entities, quorvel.utilities


def corners(mesh):
    return sorted((p.x, p.y, p.z) for p in mesh.control_points)


@pytest.mark.parametrize("make, expected", [
    (lambda: e.Box(1, 2, 3), {"length": 1.0, "width": 2.0, "height": 3.0}),
    (lambda: e.Box("b", 1, 2, 3, 4, 5, 6), {"name": "b", "length_segments": 4, "width_segments": 5,
                                            "height_segments": 6}),
    (lambda: e.Dish("d", 1, 2, 3, 4), {"radius": 1.0, "height": 2.0, "width_segments": 3}),
    (lambda: e.Plane(4, 5), {"length": 4.0, "width": 5.0}),
    (lambda: e.Cylinder(1, 2), {"radius_top": 1.0, "radius_bottom": 1.0, "height": 2.0}),
    (lambda: e.Cylinder(None, 1, 2, 3, 4.9, 5, True, 0.5, 6.0),
     {"radius_top": 1.0, "radial_segments": 4, "open_ended": True, "theta_length": 6.0}),
    (lambda: e.Sphere(1.0, 16.9, 8), {"radius": 1.0, "width_segments": 16, "height_segments": 8}),
    (lambda: e.Torus("t", 1.0, 0.25, 24, 12, 6.28), {"tube": 0.25, "tubular_segments": 12,
                                                     "arc": 6.28}),
    (lambda: e.RectangularTorus("r"), {"name": "r"}),
])
def test_constructor_values_come_back(make, expected):
    shape = make()
    for prop, value in expected.items():
        read = getattr(shape, prop)
        assert read == value and type(read) is type(value), prop


# The forms parse with one "O&" per parameter and nothing else, so the parser's own texts name no
# function; a form whose parameter count the call matches converts the arguments directly, with
# the same converters and texts.
@pytest.mark.parametrize("make, texts", [
    (lambda: e.Box("box"), ["function takes at most 0 arguments (1 given)", "can't build 'Double' from 'str'",
                            "function missing required argument 'length' (pos 2)"]),
    (lambda: e.Box(1.0, 2.0, "x"), ["function takes at most 0 arguments (3 given)",
                                    "can't build 'Double' from 'str'", "can't build String from 'float'"]),
    (lambda: e.Box(height=1.0), ["function takes at most 0 keyword arguments (1 given)",
                                 "function missing required argument 'length' (pos 1)",
                                 "function missing required argument 'name' (pos 1)"]),
])
def test_parser_texts_name_no_function(make, texts):
    with pytest.raises(TypeError) as caught:
        make()
    assert caught.value.args == (texts,)


def test_vector_dimensions_read_back_as_copies():
    pyramid = e.Pyramid(1, 2, 3, 4, 5)
    bottom = pyramid.bottom_area
    assert (bottom.x, bottom.y, pyramid.top_area.x, pyramid.height) == (1, 2, 3, 5.0)
    bottom.x = 100
    assert pyramid.bottom_area.x == 1
    plane = e.Plane()
    plane.up = u.Vector3(0, 1, 0)
    up = plane.up
    up.y = 7
    assert plane.up.y == 1 and plane.up is not plane.up


@pytest.mark.parametrize("make, prop, value, message", [
    (e.Plane, "up", None, "can't build Vector3 value from 'NoneType'"),
    (e.Cylinder, "shear_top", u.Vector3(), "can't build Vector2 value from"),
    (e.Cylinder, "offset_top", None, "can't build Vector3 value from 'NoneType'"),
    (e.Cylinder, "open_ended", 1, "can't build bool from 'int'"),
    (e.Box, "cast_shadows", 1, "can't build bool from 'int'"),
    (e.Sphere, "radius", True, "can't build 'Double' from 'bool'"),
    (e.Torus, "radial_segments", True, "can't build 'Int32' from 'bool'"),
])
def test_refused_values_leave_the_property_unchanged(make, prop, value, message):
    assert_refused_and_unchanged(make(), prop, value, message)


def test_segment_counts_truncate_and_shadow_flags_come_from_primitive():
    sphere = e.Sphere()
    sphere.height_segments = 2.9
    sphere.cast_shadows, sphere.receive_shadows = True, False
    assert (sphere.height_segments, sphere.cast_shadows, sphere.receive_shadows) == (2, True, False)
    assert "cast_shadows" not in vars(e.Sphere) and "to_mesh" in vars(e.Sphere)


def test_a_box_gives_its_eight_corners_and_six_faces():
    box = e.Box(2, 4, 6)
    box.name = "crate"
    mesh = box.to_mesh()
    assert type(mesh) is e.Mesh and mesh.name == "crate"
    assert corners(mesh) == sorted((x, y, z) for x in (-1, 1) for y in (0, 6) for z in (-2, 2))
    assert mesh.polygon_count == 6 and all(len(p) == 4 for p in mesh.polygons)
    # Every corner lies on three faces.
    used = [i for p in mesh.polygons for i in p]
    assert sorted(used) == sorted(list(range(8)) * 3)


SHAPES = [
    lambda: e.Box(1, 1, 1), lambda: e.Dish(1, 0.5), lambda: e.Plane(1, 1),
    lambda: e.Pyramid(1, 1, 1), lambda: e.Cylinder(1, 2), lambda: e.Cylinder(1, 1, 2, 5, 1, True),
    lambda: e.Sphere(1), lambda: e.Torus(1, 0.25), lambda: e.RectangularTorus(),
]


@pytest.mark.parametrize("make", SHAPES)
def test_every_shape_converts_to_a_new_mesh_with_polygons(make):
    shape = make()
    first, second = shape.to_mesh(), shape.to_mesh()
    assert type(first) is e.Mesh and first is not second
    points = len(first.control_points)
    assert points >= 4 and first.polygon_count >= 1
    assert all(0 <= i < points for p in first.polygons for i in p)


@pytest.mark.parametrize("make", SHAPES)
def test_its_primitive_and_interface_views_convert_as_it_does(make):
    shape = make()
    own = shape.to_mesh()
    for view in (e.Primitive._cast_to(shape).item, e.IMeshConvertible._cast_as(shape).item):
        mesh = view.to_mesh()
        assert type(mesh) is e.Mesh
        assert (len(mesh.control_points), mesh.polygon_count) == (len(own.control_points),
                                                                 own.polygon_count)


def test_an_open_cylinder_has_no_caps():
    closed, opened = e.Cylinder(1, 1, 2, 6, 1, False), e.Cylinder(1, 1, 2, 6, 1, True)
    assert closed.to_mesh().polygon_count > opened.to_mesh().polygon_count == 6


def test_a_nurbs_surface_converts_its_control_points():
    surface = e.NurbsSurface()
    surface.name = "skin"
    surface.control_points.extend([u.Vector4(x, y, 0, 1) for x, y in [(0, 0), (1, 0), (1, 1)]])
    mesh = surface.to_mesh()
    assert type(mesh) is e.Mesh and mesh.name == "skin"
    assert corners(mesh) == [(0, 0, 0), (1, 0, 0), (1, 1, 0)]
    assert [list(p) for p in mesh] == [[0, 1, 2]]
    assert isinstance(surface, e.Geometry) and not hasattr(e.Patch(), "to_mesh")


@pytest.mark.parametrize("owner", [e.NurbsSurface, e.Patch])
def test_surface_directions_are_read_only(owner):
    with pytest.raises(AttributeError):
        owner().u = None


@pytest.mark.parametrize("direction, prop, value, expected", [
    (e.NurbsDirection, "order", 3, 3), (e.NurbsDirection, "type", e.NurbsType.CLOSED, 1),
    (e.PatchDirection, "divisions", 2.5, 2),
    (e.PatchDirection, "type", e.PatchDirectionType.LINEAR, 4),
    (e.PatchDirection, "closed", True, True),
])
def test_direction_settings_are_kept(direction, prop, value, expected):
    made = direction()
    setattr(made, prop, value)
    assert getattr(made, prop) == expected and type(getattr(made, prop)) is type(expected)


def test_distinct_shapes_compare_by_type():
    box = e.Box()
    view = e.Primitive._cast_to(box).item
    assert box != view and box == e.Box._cast_to(view).item and box != e.Sphere()
