"""Members of the 3D root namespace that take or give utilities values: the bounds of entities
and nodes, and the matrices of poses and bone poses (by value: a read is a copy)."""
import pytest

import brevon.quorvel as quorvel

import case_paths  # noqa: F401  (before the shared helpers)
from live_handles import handles_return_to_baseline  # noqa: F401  (fails the module on leaks)
from managed_3d_objects import managed

u = quorvel.utilities


@pytest.mark.parametrize("make", [lambda: managed(quorvel.Entity), lambda: quorvel.Node("bounded")])
def test_entity_and_node_bounds_are_new_null_boxes(make):
    holder = make()
    bounds = holder.get_bounding_box()
    assert type(bounds) is u.BoundingBox and bounds == u.BoundingBox.NULL
    assert bounds is not holder.get_bounding_box()


@pytest.mark.parametrize("args, local", [((True,), True), ((False,), False), ((), False)])
def test_add_bone_pose_appends_a_copy_of_the_matrix(args, local):
    pose, node = quorvel.Pose("bind"), quorvel.Node("arm")
    matrix = u.Matrix4.translate(1, 2, 3)
    assert pose.add_bone_pose(node, matrix, *args) is None
    matrix.m30 = 9
    (bone,) = list(pose.bone_poses)
    assert bone.node.name == "arm" and bone.is_local is local
    assert bone.matrix.m30 == 1 and bone.matrix == u.Matrix4.translate(1, 2, 3)


def test_add_bone_pose_errors():
    pose = quorvel.Pose()
    with pytest.raises(TypeError) as raised:
        pose.add_bone_pose(quorvel.Node(), None)
    assert "can't build Matrix4 value from 'NoneType'" in str(raised.value)
    with pytest.raises(RuntimeError, match="ArgumentNullException"):
        pose.add_bone_pose(None, u.Matrix4())
    assert list(pose.bone_poses) == []


def test_bone_pose_matrix_is_kept_by_value():
    bone = quorvel.BonePose()
    matrix = u.Matrix4.scale(2.0)
    bone.matrix = matrix
    matrix.m00 = 5
    assert bone.matrix.m00 == 2 and bone.matrix is not bone.matrix
    with pytest.raises(TypeError):
        bone.matrix = u.Vector3()
