"""The deformer classes' members: a bone's weights through its methods and its item slots (no
length: iteration ends at the first index out of range), its matrices kept as copies and its node;
skin and morph-target deformers keeping their bones and channels as the 3D list kinds; a morph
channel's weights per target and its class-wide default weight; and the collection type of
deformers."""
import pytest

import case_paths  # noqa: F401
import brevon.quorvel as q
from conftest import OUT_OF_MEMORY, limits_address_space
from live_handles import handles_return_to_baseline  # noqa: F401  (fails the module on leaks)
from managed_3d_lists import ManagedList

d = q.deformers
u = q.utilities
generic = q._tamblo._generic


def bone_with(*weights):
    bone = d.Bone("b")
    for index, weight in enumerate(weights):
        bone.set_weight(index=index, weight=weight)
    return bone


def test_a_bone_keeps_its_weights_by_index():
    bone = bone_with(0.25, 0.5)
    assert bone.weight_count == 2 and bone.get_weight(1) == 0.5
    bone.set_weight(3, 1)
    assert bone.weight_count == 4 and bone.get_weight(index=2) == 0.0 and type(bone.get_weight(3)) is float
    with pytest.raises(RuntimeError, match=r"Proxy error\(System.ArgumentOutOfRangeException\)"):
        bone.get_weight(4)
    with pytest.raises(OverflowError):
        bone.get_weight(2 ** 31)
    with pytest.raises(TypeError):
        bone.set_weight(0, "heavy")


# Each case runs in a child process whose address space is limited to 2 GiB, so that a regression
# fails its case (memory that grew, or a list past the managed limit) instead of taking the memory.
@limits_address_space
@pytest.mark.parametrize("index, refusal", [
    (2 ** 31 - 1, "Proxy error(System.OutOfMemoryException): Array dimensions exceeded supported range."),
    (2 ** 31 - 57, "Proxy error(System.OutOfMemoryException): Array dimensions exceeded supported range."),
    (2 ** 31 - 58, OUT_OF_MEMORY),  # the longest list there is, 16 GiB of weights
    (2 ** 28, OUT_OF_MEMORY),
    (-1, "Proxy error(System.ArgumentOutOfRangeException): Index was out of range. Must be non-negative "
         "and less than the size of the collection. (Parameter 'index')"),
])
def test_a_weight_index_past_the_list_limit_or_the_memory_is_refused_before_allocating(run_python, index, refusal):
    result = run_python(f"""
        import resource
        import brevon.quorvel as q
        bone = q.deformers.Bone("b")
        bone.set_weight(1, 0.5)
        limit = 2 << 30
        resource.setrlimit(resource.RLIMIT_AS, (limit, limit))
        before = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
        try:
            bone.set_weight({index}, 1.0)
        except RuntimeError as error:
            print(error)
        print(resource.getrusage(resource.RUSAGE_SELF).ru_maxrss - before > 100_000, bone.weight_count,
              list(bone))
    """)
    assert result.returncode == 0, result.stderr
    assert result.stdout.splitlines() == [refusal, "False 2 [0.0, 0.5]"]


def test_bone_items_read_and_assign_the_same_weights():
    bone = bone_with(0.25, 0.5)
    assert bone[0] == 0.25 and type(bone[1]) is float
    bone[0] = 0.75
    assert bone.get_weight(0) == 0.75
    bone[1] = 2
    assert bone[1] == 2.0
    assert list(bone) == [0.75, 2.0]  # the interpreter's iteration by index, to the first miss


@pytest.mark.parametrize("change, error, text", [
    (lambda b: b[2], IndexError, "list index out of range"),
    (lambda b: b[-1], IndexError, "list index out of range"),
    (lambda b: b.__setitem__(5, 1.0), IndexError, "list index out of range"),
    (lambda b: b.__setitem__(0, "x"), TypeError, "can't build 'Double' from 'str'"),
    (lambda b: b.__delitem__(0), ValueError, "elements removing not supported"),
    (lambda b: len(b), TypeError, None),
    (lambda b: b[2 ** 40], IndexError, None),
])
def test_bone_item_errors_leave_the_weights_unchanged(change, error, text):
    bone = bone_with(0.25, 0.5)
    with pytest.raises(error) as caught:
        change(bone)
    if text is not None:
        assert str(caught.value) == text
    assert list(bone) == [0.25, 0.5]


def test_bone_matrices_are_kept_as_copies_and_none_is_refused():
    bone = d.Bone()
    assert type(bone.transform) is u.Matrix4 and bone.transform == u.Matrix4.identity
    matrix = u.Matrix4.translate(1.0, 2.0, 3.0)
    bone.bone_transform = matrix
    matrix.m30 = 9.0
    assert bone.bone_transform == u.Matrix4.translate(1.0, 2.0, 3.0)
    assert bone.bone_transform is not bone.bone_transform
    with pytest.raises(TypeError, match="can't build Matrix4 value from 'NoneType'"):
        bone.transform = None
    assert bone.transform == u.Matrix4.identity


def test_a_bone_names_its_node():
    bone = d.Bone()
    assert bone.node is None
    node = q.Node("joint")
    bone.node = node
    assert type(bone.node) is q.Node and bone.node == node
    bone.node = None
    assert bone.node is None
    with pytest.raises(TypeError, match="can't build Node value from 'brevon.quorvel.deformers.Bone'"):
        bone.node = bone
    with pytest.raises(AttributeError):
        del bone.node


def test_a_skin_keeps_its_bones():
    skin = d.SkinDeformer(name="skin")
    assert isinstance(skin, d.Deformer) and skin.name == "skin"
    bones = skin.bones
    assert type(bones) is generic._IListWrapper_07637985
    bones.extend([d.Bone("hip"), d.Bone("knee")])
    assert [b.name for b in skin.bones] == ["hip", "knee"]
    assert all(type(b) is d.Bone for b in skin.bones)
    with pytest.raises(TypeError, match="can't build Bone value from 'int'"):
        bones.append(1)
    assert len(skin.bones) == 2


def test_a_morph_deformer_keeps_its_channels_and_a_channel_its_weights():
    morph = d.MorphTargetDeformer("morph")
    channels = morph.channels
    assert type(channels) is generic._IListWrapper_3BD44F18
    channel = d.MorphTargetChannel("smile")
    channels.append(channel)
    assert morph.channels[0] == channel and type(morph.channels[0]) is d.MorphTargetChannel
    assert channel.channel_weight == d.MorphTargetChannel.DEFAULT_WEIGHT
    channel.channel_weight = 50
    assert channel.channel_weight == 50.0
    weights = channel.weights
    assert type(weights) is generic._IListWrapper_1BA766B5
    weights.append(0.5)
    assert list(channel.weights) == [0.5] and type(channel.weights[0]) is float


@pytest.mark.parametrize("call", [
    lambda c: c.get_weight(None),
    lambda c: c.get_weight(target=None),
    lambda c: c.set_weight(None, 1),
    lambda c: c.set_weight(target=None, weight=1.0),
])
def test_a_channel_refuses_a_null_target_on_the_managed_side(call):
    channel = d.MorphTargetChannel()
    with pytest.raises(RuntimeError, match=r"Proxy error\(System.ArgumentNullException\)"):
        call(channel)
    assert len(channel.weights) == 0


def test_a_deformer_collection_is_an_icol_of_deformers():
    skin, morph = d.SkinDeformer("skin"), d.MorphTargetDeformer("morph")
    collection = ManagedList(generic._IColWrapper_8927AD99, "8927AD99", [skin, morph]).array
    assert len(collection) == 2 == collection.length
    assert [type(item) for item in collection] == [d.Deformer, d.Deformer]
    assert skin in collection and collection.count(morph) == 1
    collection.remove(skin)
    joined, repeated = collection + [1], collection * 2
    assert [type(joined[0]), joined[0].name, joined[1]] == [d.Deformer, "morph", 1]
    assert [item.name for item in repeated] == ["morph", "morph"]
    with pytest.raises(TypeError):
        collection[0]
    with pytest.raises(TypeError, match="can't build Deformer value from 'brevon.quorvel.deformers.Bone'"):
        collection.append(d.Bone())
    assert len(collection) == 1
    with pytest.raises(TypeError, match="type has no available constructor"):
        generic._IColWrapper_8927AD99()
