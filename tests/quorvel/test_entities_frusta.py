"""Frusta, cameras, lights and skeletons against what the stand-in keeps: constructor values and
property values read back (enumerations as plain ints, vectors as copies), the converters' refusals
leaving a value unchanged, the interface view of IOrientable, and a camera or light as the entity
of a node."""
import pytest

import brevon.quorvel as quorvel

import case_paths  # noqa: F401  (before the shared helpers)
from kept_values import assert_refused_and_unchanged
from live_handles import handles_return_to_baseline  # noqa: F401  (leak check)

e, u = quorvel.entities, quorvel.utilities


def xyz(vector):
    return (vector.x, vector.y, vector.z)


@pytest.mark.parametrize("make, name, enum_property, value", [
    (lambda: e.Camera("cam", e.ProjectionType.ORTHOGRAPHIC), "cam", "projection_type", 1),
    (lambda: e.Camera(projection_type=1), None, "projection_type", 1),
    (lambda: e.Light("sun", e.LightType.SPOT), "sun", "light_type", 2),
    (lambda: e.Light(name="lamp"), "lamp", "light_type", 0),
])
def test_constructor_values_come_back(make, name, enum_property, value):
    made = make()
    assert made.name == name
    read = getattr(made, enum_property)
    assert read == value and type(read) is int


@pytest.mark.parametrize("kind", [e.Camera, e.Light])
@pytest.mark.parametrize("prop, value, expected", [
    ("rotation_mode", e.RotationMode.FIXED_DIRECTION, 1),
    ("rotation_mode", 77, 77),  # not checked against the members
    ("near_plane", 1, 1.0),
    ("far_plane", 1000.5, 1000.5),
    ("aspect", 1.5, 1.5),
    ("ortho_height", 2, 2.0),
])
def test_frustum_scalars_are_kept(kind, prop, value, expected):
    frustum = kind()
    setattr(frustum, prop, value)
    read = getattr(frustum, prop)
    assert read == expected and type(read) is type(expected)


@pytest.mark.parametrize("make, prop", [
    (e.Camera, "up"), (e.Camera, "look_at"), (e.Light, "direction"), (e.Light, "color"),
    (e.Light, "shadow_color"),
])
def test_vector_properties_read_back_as_copies(make, prop):
    owner = make()
    given = u.Vector3(1, 2, 3)
    setattr(owner, prop, given)
    given.x = 50
    first, second = getattr(owner, prop), getattr(owner, prop)
    assert first is not second and xyz(first) == (1, 2, 3)
    first.y = 99
    assert xyz(getattr(owner, prop)) == (1, 2, 3)


@pytest.mark.parametrize("make, prop, value, message", [
    (e.Camera, "up", None, "can't build Vector3 value from 'NoneType'"),
    (e.Camera, "magnification", None, "can't build Vector2 value from 'NoneType'"),
    (e.Camera, "magnification", u.Vector3(), "can't build Vector2 value from"),
    (e.Camera, "near_plane", "1", "can't build 'Double' from 'str'"),
    (e.Camera, "rotation_mode", True, "can't build 'Int32' from 'bool'"),
    (e.Camera, "target", 1, "can't build Node value from 'int'"),
    (e.Light, "cast_light", 1, "can't build bool from 'int'"),
    (e.Light, "cast_shadows", 0, "can't build bool from 'int'"),
    (e.Light, "intensity", True, "can't build 'Double' from 'bool'"),
    (e.Skeleton, "type", True, "can't build 'Int32' from 'bool'"),
])
def test_refused_values_leave_the_property_unchanged(make, prop, value, message):
    assert_refused_and_unchanged(make(), prop, value, message)


def test_camera_and_light_members_of_their_own():
    camera = e.Camera()
    camera.magnification = u.Vector2(2, 3)
    camera.aspect_ratio, camera.aspect = 1.25, 2.5
    camera.field_of_view_x = 45
    camera.aperture_mode = e.ApertureMode.FOCAL_LENGTH
    assert (camera.magnification.x, camera.magnification.y) == (2, 3)
    assert (camera.aspect_ratio, camera.aspect, camera.field_of_view_x) == (1.25, 2.5, 45.0)
    assert type(camera.aperture_mode) is int and camera.aperture_mode == 3
    assert camera.move_forward(2) is None and camera.move_forward(distance=1.5) is None
    light = e.Light()
    light.cast_light, light.cast_shadows, light.hot_spot = True, False, 0.5
    assert (light.cast_light, light.cast_shadows, light.hot_spot) == (True, False, 0.5)
    skeleton = e.Skeleton()
    skeleton.size, skeleton.type = 3, e.SkeletonType.BONE
    assert (skeleton.size, skeleton.type) == (3.0, 1)
    assert type(skeleton.type) is int


def test_target_node_and_none():
    scene = quorvel.Scene()
    node = scene.root_node.create_child_node("aim")
    camera = e.Camera()
    assert camera.target is None
    camera.target = node
    target = camera.target
    assert type(target) is quorvel.Node and target.name == "aim"
    camera.target = None
    assert camera.target is None


@pytest.mark.parametrize("kind", [e.Frustum, e.IOrientable, e.Primitive, e.Curve])
def test_abstract_types_have_no_constructor(kind):
    with pytest.raises(TypeError, match="type has no available constructor"):
        kind()


def test_the_orientation_interface_is_a_view_not_a_base():
    camera = e.Camera()
    camera.direction = u.Vector3(0, 0, -1)
    assert not isinstance(camera, e.IOrientable)
    with pytest.raises(TypeError):
        e.IOrientable.direction.__get__(camera)
    view = e.IOrientable._cast_as(camera).item
    assert type(view) is e.IOrientable and xyz(view.direction) == (0, 0, -1)
    view.direction = u.Vector3(1, 0, 0)
    assert xyz(camera.direction) == (1, 0, 0)
    with pytest.raises(TypeError, match="cannot convert from  'brevon.quorvel.entities.Camera' to "
                                        "'brevon.quorvel.entities.IOrientable'"):
        e.IOrientable._reinterpret_obj(camera)


def test_a_frustum_view_and_its_camera_compare_by_type():
    camera = e.Camera("cam")
    frustum = e.Frustum._cast_to(camera).item
    assert type(frustum) is e.Frustum and frustum.name == "cam"
    assert frustum != camera and e.Camera._cast_to(frustum).item == camera


@pytest.mark.parametrize("make", [lambda: e.Camera("eye"), lambda: e.Light("lamp")])
def test_attached_to_a_node_it_is_the_nodes_entity(make):
    scene = quorvel.Scene()
    entity = make()
    node = scene.root_node.create_child_node("holder", entity)
    found = node.entity
    assert found.name == entity.name
    assert type(entity)._cast_to(found).item == entity
    assert [type(x) for x in node.entities] and len(node.entities) == 1
