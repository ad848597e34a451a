"""A node's placement read and written through Node.transform: the parts as vectors and a
quaternion, the chaining setters, the transform matrix built from and decomposed into its parts,
and the global placement combined with the node's ancestors."""
import math

import pytest

import case_paths  # noqa: F401  (before the shared helpers)
import brevon.quorvel as quorvel
from live_handles import handles_return_to_baseline  # noqa: F401  (fails the module on leaks)

u = quorvel.utilities
V3, Q, M4 = u.Vector3, u.Quaternion, u.Matrix4


def xyz(v):
    return (v.x, v.y, v.z)


def wxyz(q):
    return (q.w, q.x, q.y, q.z)


def close(values, expected, tolerance=1e-12):
    return all(math.isclose(a, b, abs_tol=tolerance) for a, b in zip(values, expected, strict=True))


def rows(m):
    return [tuple(getattr(m, f"m{i}{j}") for j in range(4)) for i in range(4)]


def test_a_new_node_is_placed_at_the_origin_unturned_at_unit_scale():
    t = quorvel.Node("n").transform
    assert type(t) is quorvel.Transform
    assert xyz(t.translation) == (0, 0, 0) and xyz(t.scale) == (1, 1, 1) and xyz(t.geometric_scaling) == (1, 1, 1)
    assert t.rotation == Q.IDENTITY and xyz(t.euler_angles) == (0, 0, 0)
    assert t.transform_matrix == M4.identity


def test_each_read_is_a_new_object_for_the_same_placement():
    node = quorvel.Node("n")
    first, second = node.transform, node.transform
    assert first is not second and first == second
    assert node.transform != quorvel.Node("other").transform


@pytest.mark.parametrize("prop, value", [
    ("translation", V3(1, -2, 3.5)), ("scale", V3(2, 2, 0.5)), ("geometric_translation", V3(0, 0, 9)),
    ("geometric_scaling", V3(3, 1, 1)), ("geometric_rotation", V3(0.1, 0, 0)), ("pre_rotation", V3(0, 0.2, 0)),
    ("post_rotation", V3(0, 0, 0.3)), ("rotation", Q(0, 0, 1, 0)),
    ("translation", V3(math.inf, -math.inf, 0)),
])
def test_a_part_written_through_the_node_is_kept_by_value(prop, value):
    node = quorvel.Node("n")
    setattr(node.transform, prop, value)
    read = getattr(node.transform, prop)
    assert read == value and read is not value
    if type(value) is V3:
        value.x = 42  # the node keeps its own copy, and a read is a copy too
        read.y = 42
        assert getattr(node.transform, prop) != value and getattr(node.transform, prop).y != 42


@pytest.mark.parametrize("method, args, prop, expected", [
    ("set_translation", (1, 2, 3), "translation", (1, 2, 3)),
    ("set_scale", (2, 3, 4), "scale", (2, 3, 4)),
    ("set_geometric_translation", (4, 5, 6), "geometric_translation", (4, 5, 6)),
    ("set_geometric_scaling", (0.5, 1, 2), "geometric_scaling", (0.5, 1, 2)),
    ("set_geometric_rotation", (0.1, 0.2, 0.3), "geometric_rotation", (0.1, 0.2, 0.3)),
    ("set_pre_rotation", (0.4, 0, 0), "pre_rotation", (0.4, 0, 0)),
    ("set_post_rotation", (0, 0, -0.4), "post_rotation", (0, 0, -0.4)),
    ("set_euler_angles", (0.1, 0.2, 0.3), "euler_angles", (0.1, 0.2, 0.3)),
])
def test_chaining_setters_change_the_node_and_return_its_transform(method, args, prop, expected):
    node = quorvel.Node("n")
    transform = node.transform
    chained = getattr(transform, method)(*args)
    assert type(chained) is quorvel.Transform and chained is not transform and chained == transform
    assert close(xyz(getattr(node.transform, prop)), expected)


def test_set_rotation_passes_its_keywords_as_w_x_y_z_in_any_order():
    node = quorvel.Node("n")
    node.transform.set_rotation(rz=0.5, ry=0.25, rw=0.75, rx=-0.5)
    assert wxyz(node.transform.rotation) == (0.75, -0.5, 0.25, 0.5)


def test_euler_angles_and_rotation_are_one_placement():
    t = quorvel.Node("n").transform
    t.euler_angles = V3(0, 0, math.pi / 2)
    assert close(wxyz(t.rotation), wxyz(Q.from_angle_axis(math.pi / 2, V3.Z_AXIS)))
    t.rotation = Q.from_euler_angle(0.3, -0.2, 0.1)
    assert close(xyz(t.euler_angles), (0.3, -0.2, 0.1))


def test_the_matrix_applies_scale_then_rotation_then_translation():
    t = quorvel.Node("n").transform
    t.set_scale(2, 2, 2).set_euler_angles(0, 0, math.pi / 2).set_translation(1, 2, 3)
    m = rows(t.transform_matrix)
    # The X axis (a row vector) is scaled to (2, 0, 0), turned to (0, 2, 0) and moved to (1, 4, 3).
    assert close(m[0], (0, 2, 0, 0)) and close(m[1], (-2, 0, 0, 0)) and m[3] == (1, 2, 3, 1)
    expected = M4.scale(2).concatenate(M4.rotate_from_euler(0, 0, math.pi / 2)).concatenate(M4.translate(1, 2, 3))
    assert all(close(a, b) for a, b in zip(m, rows(expected)))


def test_setting_the_matrix_sets_the_parts_it_is_made_of():
    t = quorvel.Node("n").transform
    turn = Q.from_angle_axis(0.7, V3(1, 2, 3))
    t.transform_matrix = M4.scale(1, 2, 3).concatenate(M4.rotate(turn)).concatenate(M4.translate(-4, 5, 6))
    assert close(xyz(t.translation), (-4, 5, 6)) and close(xyz(t.scale), (1, 2, 3))
    assert close(wxyz(t.rotation), wxyz(turn))
    t.transform_matrix = M4()  # singular: no scale, no turn
    assert xyz(t.scale) == (0, 0, 0) and t.rotation == Q.IDENTITY


def test_the_global_placement_follows_the_ancestors():
    scene = quorvel.Scene()
    parent = scene.root_node.create_child_node("parent")
    child = parent.create_child_node("child")
    parent.transform.set_translation(10, 0, 0).set_euler_angles(0, 0, math.pi / 2)
    child.transform.set_translation(1, 0, 0).set_scale(3, 3, 3)
    g = child.global_transform
    assert type(g) is quorvel.GlobalTransform
    assert close(xyz(g.translation), (10, 1, 0)) and close(xyz(g.scale), (3, 3, 3))
    assert close(xyz(g.euler_angles), (0, 0, math.pi / 2))
    assert close(wxyz(g.rotation), wxyz(Q.from_angle_axis(math.pi / 2, V3.Z_AXIS)))
    evaluated = child.evaluate_global_transform(False)
    assert type(evaluated) is M4 and all(close(a, b) for a, b in zip(rows(evaluated), rows(g.transform_matrix)))
    # The geometric offset applies to the node alone, before everything else, and only when asked.
    child.transform.set_geometric_translation(0, 0, 5)
    assert close(rows(child.evaluate_global_transform(True))[3], (10, 1, 15, 1))
    assert close(rows(child.evaluate_global_transform(False))[3], (10, 1, 0, 1))
    assert close(xyz(parent.create_child_node("sibling").global_transform.translation), (10, 0, 0))


def test_a_global_placement_is_read_only():
    g = quorvel.Node("n").global_transform
    for name in ("translation", "scale", "euler_angles", "rotation", "transform_matrix"):
        with pytest.raises(AttributeError):
            setattr(g, name, getattr(g, name))


@pytest.mark.parametrize("prop, value, text", [
    ("translation", None, "can't build Vector3 value from 'NoneType'"),
    ("rotation", V3(1, 2, 3), "can't build Quaternion value from 'brevon.quorvel.utilities.Vector3'"),
    ("transform_matrix", (1, 0, 0), "can't build Matrix4 value from 'tuple'"),
])
def test_a_part_of_the_wrong_type_is_refused_and_nothing_changes(prop, value, text):
    node = quorvel.Node("n")
    before = getattr(node.transform, prop)
    with pytest.raises(TypeError, match=text):
        setattr(node.transform, prop, value)
    assert getattr(node.transform, prop) == before


def test_deleting_a_part_is_refused():
    with pytest.raises(AttributeError):
        del quorvel.Node("n").transform.translation
