"""ImageRenderOptions, the two exception classes, Pose and BonePose: constructor forms, converters
that refuse other types (bools refuse ints), and the wrapper types of their results."""
import pytest

import case_paths  # noqa: F401
import brevon.limnar as limnar
import brevon.quorvel as q
from live_handles import handles_return_to_baseline  # noqa: F401  (fails the module on leaks)


def test_image_render_options():
    options = q.ImageRenderOptions()
    with pytest.raises(TypeError):
        q.ImageRenderOptions(1)
    assert type(options.background_color) is limnar.Color
    with pytest.raises(TypeError, match="argument should be Color, not 'NoneType'"):
        options.background_color = None
    for folders, expected in [(["a", "b"], ["a", "b"]), (("c",), ["c"]), ("de", ["d", "e"])]:
        options.asset_directories = folders
        assert type(options.asset_directories) is q._tamblo._generic._ListWrapper_CBE911FC
        assert list(options.asset_directories) == expected
    options.asset_directories = None
    assert options.asset_directories is None
    with pytest.raises(TypeError, match="can't build List value from 'int'"):
        options.asset_directories = 1
    with pytest.raises(TypeError, match="can't build bool from 'int'"):
        options.enable_shadows = 1
    options.enable_shadows = True
    assert options.enable_shadows is True


def test_asset_directories_take_another_objects_managed_list():
    source, target = q.ImageRenderOptions(), q.ImageRenderOptions()
    source.asset_directories = ["textures", "models"]
    target.asset_directories = source.asset_directories
    assert list(target.asset_directories) == ["textures", "models"]
    source.asset_directories.append("later")  # one managed list, as a managed setter keeps it
    assert list(target.asset_directories) == ["textures", "models", "later"]


@pytest.mark.parametrize("cls", [q.ExportException, q.ImportException])
def test_exception_classes_are_plain_wrappers(cls):
    for made in (cls("boom"), cls(msg="boom"), cls(None)):
        assert type(made) is cls and not isinstance(made, BaseException)
    with pytest.raises(TypeError):
        cls()
    with pytest.raises(TypeError, match="derive from BaseException"):
        raise cls("boom")


def test_pose_and_bone_pose():
    assert all(type(pose) is q.Pose for pose in (q.Pose(), q.Pose("p"), q.Pose(name=None)))
    with pytest.raises(TypeError) as caught:
        q.Pose(1)
    assert len(caught.value.args[0]) == 2
    pose = q.Pose()
    pose.pose_type = q.PoseType.SNAPSHOT
    assert type(pose.pose_type) is int and pose.pose_type == q.PoseType.SNAPSHOT
    pose.pose_type = 1.9
    assert pose.pose_type == 1
    with pytest.raises(TypeError):
        pose.pose_type = True
    bone = q.BonePose()
    with pytest.raises(TypeError):
        q.BonePose(1)
    node = q.Node("n")
    bone.node = node
    assert type(bone.node) is q.Node and bone.node == node
    bone.node = None
    assert bone.node is None
    with pytest.raises(TypeError, match="can't build bool from 'int'"):
        bone.is_local = 1
    with pytest.raises(TypeError, match="can't build Node value from 'int'"):
        bone.node = 1
