"""The animation classes' members: overload choice (read from the stand-in's journal in a fresh
interpreter) and the per-form error lists, keyword names, None where it passes or is refused,
results in exactly their declared types, the collection results as the 3D list kinds, and what the
stand-in keeps: a scene's clips, a clip's nodes, a node's bind points, a bind point's channels, a
channel's sequences and a sequence's key frames in time order."""
import json

import pytest

import case_paths  # noqa: F401
import brevon.quorvel as q
import brevon.speculo as speculo
from live_handles import handles_return_to_baseline  # noqa: F401  (fails the module on leaks)

a = q.animation
generic = q._tamblo._generic

# Each statement runs in one child interpreter after the set-up; the child reports the
# constructor and method entries it reached.
SETUP = """
import brevon.quorvel as q
a, d = q.animation, q.deformers
target = q.CustomObject("target")
node = a.AnimationNode("n")
bp = node.create_bind_point(target, "p")
seq = a.KeyframeSequence("s")
"""
CHILD = """
import json, os
{setup}
journal = os.environ["BREVON_STANDIN_JOURNAL"]
reached = []
for statement in {statements!r}:
    start = os.path.getsize(journal)
    exec(statement)
    with open(journal) as lines:
        lines.seek(start)
        reached.append([line.split("::")[1].strip() for line in lines
                        if line.startswith("call ") and ("::ctor_" in line or "::call_" in line)])
print(json.dumps(reached))
"""
OVERLOADS = [
    ("a.AnimationClip()", "ctor_000_AnimationClip"),
    ("a.AnimationClip('c')", "ctor_001_AnimationClip"),
    ("a.AnimationClip(name='c')", "ctor_001_AnimationClip"),
    ("a.AnimationClip(None)", "ctor_001_AnimationClip"),
    ("a.AnimationNode(None)", "ctor_000_AnimationNode"),
    ("a.AnimationNode(name='n')", "ctor_000_AnimationNode"),
    ("a.AnimationNode()", "ctor_001_AnimationNode"),
    ("a.KeyframeSequence('k')", "ctor_000_KeyframeSequence"),
    ("a.KeyframeSequence()", "ctor_001_KeyframeSequence"),
    ("node.get_keyframe_sequence(target, 'p', 'c', True)", "call_000_GetKeyframeSequence"),
    ("node.get_keyframe_sequence(target=target, prop_name='p', channel_name='c', create=False)",
     "call_000_GetKeyframeSequence"),
    ("node.get_keyframe_sequence(target, 'p', True)", "call_001_GetKeyframeSequence"),
    ("node.get_keyframe_sequence(target, 'p', create=False)", "call_001_GetKeyframeSequence"),
    ("bp.add_channel('x', 1.5)", "call_000_AddChannel"),
    ("bp.add_channel(name='x', value=None)", "call_000_AddChannel"),
    ("bp.add_channel('y', a.KeyFrame._type_of(), 1.5)", "call_001_AddChannel"),
    ("bp.add_channel('z', a.KeyFrame, 1.5)", "call_001_AddChannel"),
    ("bp.add_channel('w', type=None, value=1.0)", "call_001_AddChannel"),
    ("seq.add(1.0, 2.0)", "call_000_Add"),
    ("seq.add(time=1, value=2)", "call_000_Add"),
    ("seq.add(1.0, 2.0, 1)", "call_001_Add"),
    ("seq.add(1.0, 2.0, interpolation=a.Interpolation.BEZIER)", "call_001_Add"),
    ("d.Bone('b')", "ctor_000_Bone"),
    ("d.Bone()", "ctor_001_Bone"),
    ("d.SkinDeformer(name='s')", "ctor_000_SkinDeformer"),
    ("d.SkinDeformer()", "ctor_001_SkinDeformer"),
    ("d.MorphTargetDeformer('m')", "ctor_000_MorphTargetDeformer"),
    ("d.MorphTargetDeformer()", "ctor_001_MorphTargetDeformer"),
    ("d.MorphTargetChannel(None)", "ctor_000_MorphTargetChannel"),
    ("d.MorphTargetChannel()", "ctor_001_MorphTargetChannel"),
]


def test_each_call_reaches_the_overload_its_arguments_fit(run_python):
    run = run_python(CHILD.format(setup=SETUP, statements=[s for s, _ in OVERLOADS]))
    assert run.returncode == 0, run.stdout + run.stderr
    reached = json.loads(run.stdout.splitlines()[-1])
    assert {s: r for (s, _), r in zip(OVERLOADS, reached)} == {s: [entry] for s, entry in OVERLOADS}


def target_and_node():
    target = q.CustomObject("target")
    return target, a.AnimationNode("n")


NEITHER_FORM = [
    ("AnimationClip(1)", lambda: a.AnimationClip(1)),
    ("AnimationNode(1)", lambda: a.AnimationNode(1)),
    ("KeyframeSequence(1)", lambda: a.KeyframeSequence(1)),
    ("get_keyframe_sequence without create", lambda: a.AnimationNode().get_keyframe_sequence(
        q.CustomObject(), "p", "c")),
    ("add_channel with an object", lambda: a.BindPoint(None, None).add_channel("x", object())),
    ("add with a str value", lambda: a.KeyframeSequence().add(1.0, "v")),
    ("Bone(1)", lambda: q.deformers.Bone(1)),
    ("SkinDeformer(1)", lambda: q.deformers.SkinDeformer(1)),
]


@pytest.mark.parametrize("name, call", NEITHER_FORM, ids=[n for n, _ in NEITHER_FORM])
def test_arguments_that_fit_no_form_list_both_errors(name, call):
    with pytest.raises(TypeError) as caught:
        call()
    errors = caught.value.args[0]
    assert isinstance(errors, list) and len(errors) == 2 and all(isinstance(e, str) for e in errors)
    if name == "add_channel with an object":
        assert errors[0] == "unknown variant type"


@pytest.mark.parametrize("call", [lambda: a.BindPoint(), lambda: a.KeyFrame(), lambda: a.KeyFrame(time=1.0)])
def test_a_single_form_raises_the_parsers_own_error(call):
    with pytest.raises(TypeError) as caught:
        call()
    assert isinstance(caught.value.args[0], str) and "missing" in caught.value.args[0]


@pytest.mark.parametrize("cls", [a.AnimationChannel, a.Extrapolation, q.deformers.Deformer])
def test_classes_without_a_constructor(cls):
    with pytest.raises(TypeError, match="type has no available constructor"):
        cls()


@pytest.mark.parametrize("call, text", [
    (lambda t, n: n.get_bind_point(t, "p", 0), "can't build bool from 'int'"),
    (lambda t, n: n.get_keyframe_sequence(t, "p", "c", 1), None),
    (lambda t, n: n.create_bind_point(1, "p"), "can't build OrvoObject value from 'int'"),
    (lambda t, n: n.find_bind_point(1), "can't build String from 'int'"),
    (lambda t, n: a.BindPoint(t, None), "can't build Scene value from 'brevon.quorvel.CustomObject'"),
    (lambda t, n: a.KeyFrame(t, 1.0), "can't build KeyframeSequence value from 'brevon.quorvel.CustomObject'"),
    (lambda t, n: a.KeyframeSequence().reset(1), None),
])
def test_arguments_refused_by_their_converters(call, text):
    target, node = target_and_node()
    with pytest.raises(TypeError) as caught:
        call(target, node)
    if text is not None:
        assert str(caught.value) == text


@pytest.mark.parametrize("call", [
    lambda n: n.create_bind_point(obj=None, prop_name="p"),
    lambda n: n.get_bind_point(None, "p", True),
    lambda n: n.create_bind_point(q.CustomObject(), "p").bind_keyframe_sequence("x", None),
])
def test_none_passes_as_a_null_object_and_the_managed_refusal_arrives(call):
    node = a.AnimationNode()
    try:
        call(node)
    except RuntimeError as error:
        assert str(error) == "Proxy error(System.ArgumentNullException): Value cannot be null."
    else:
        pytest.fail("no managed refusal")


def test_none_passes_where_the_tables_allow_it():
    clip = a.AnimationClip(None)
    clip.description = None
    assert type(a.KeyFrame(None, 1.0)) is a.KeyFrame
    assert type(a.BindPoint(scene=None, prop=None)) is a.BindPoint
    node = a.AnimationNode()
    assert node.find_bind_point(None) is None


# ---- Key frames, sequences and extrapolation: conversions ---------------------------------------

@pytest.mark.parametrize("name, value, expected", [
    ("time", 0.1, 0.1),
    ("value", 0.1, 0.10000000149011612),
    ("tension", 1, 1.0),
    ("out_weight", 2, 2.0),
    ("flat", True, True),
    ("independent_tangent", False, False),
    ("interpolation", a.Interpolation.BEZIER, int(a.Interpolation.BEZIER)),
    ("step_mode", 7, 7),
    ("tangent_weight_mode", a.WeightedMode.BOTH, int(a.WeightedMode.BOTH)),
])
def test_key_frame_properties_round_trip(name, value, expected):
    frame = a.KeyFrame(a.KeyframeSequence(), 0.0)
    setattr(frame, name, value)
    read = getattr(frame, name)
    assert read == expected and type(read) is type(expected)


@pytest.mark.parametrize("name, value, error, text", [
    ("tension", None, TypeError, "can't build 'Single' from 'NoneType'"),
    ("time", "1", TypeError, "can't build 'Double' from 'str'"),
    ("flat", 1, TypeError, "can't build bool from 'int'"),
    ("interpolation", True, TypeError, None),
    ("interpolation", 2 ** 31, OverflowError, None),
    ("out_tangent", None, TypeError, "can't build Vector2 value from 'NoneType'"),
    ("next_in_tangent", q.utilities.Vector3(1, 2, 3), TypeError, None),
])
def test_key_frame_values_refused_leave_the_frame_unchanged(name, value, error, text):
    frame = a.KeyFrame(a.KeyframeSequence(), 0.0)
    before = getattr(frame, name)
    with pytest.raises(error) as caught:
        setattr(frame, name, value)
    if text is not None:
        assert str(caught.value) == text
    assert getattr(frame, name) == before


def test_tangents_are_vectors_kept_by_value():
    frame = a.KeyFrame(a.KeyframeSequence(), 0.0)
    tangent = q.utilities.Vector2(1.0, 2.0)
    frame.out_tangent = tangent
    tangent.x = 9.0
    read = frame.out_tangent
    assert type(read) is q.utilities.Vector2 and (read.x, read.y) == (1.0, 2.0)
    assert read is not frame.out_tangent
    assert (frame.next_in_tangent.x, frame.next_in_tangent.y) == (0.0, 0.0)


def test_deleting_a_settable_property_is_refused():
    frame = a.KeyFrame(a.KeyframeSequence(), 3.0)
    with pytest.raises(AttributeError):
        del frame.time
    assert frame.time == 3.0


def test_extrapolation_types_cross_as_plain_ints_and_persist_on_the_sequence():
    sequence = a.KeyframeSequence()
    before = sequence.pre_behavior
    assert type(before) is a.Extrapolation
    before.type = a.ExtrapolationType.CYCLE
    before.repeat_count = 3
    again = sequence.pre_behavior
    assert again.type == a.ExtrapolationType.CYCLE and type(again.type) is int
    assert again.repeat_count == 3 and sequence.post_behavior.repeat_count == 0
    for bad, error in ((True, TypeError), (2 ** 31, OverflowError)):
        with pytest.raises(error):
            again.type = bad
    with pytest.raises(AttributeError):
        sequence.pre_behavior = again


# ---- What the stand-in keeps ------------------------------------------------------------------------

def test_a_scene_keeps_its_clips():
    scene = q.Scene()
    walk = scene.create_animation_clip("walk")
    assert type(walk) is a.AnimationClip and walk.name == "walk"
    clips = scene.animation_clips
    assert type(clips) is generic._IListWrapper_EC695E95 and len(clips) == 1
    clips.append(a.AnimationClip("run"))
    assert [c.name for c in scene.animation_clips] == ["walk", "run"]
    assert scene.get_animation_clip("run") == scene.animation_clips[1]
    assert scene.get_animation_clip("jump") is None
    del scene.animation_clips[0]
    assert scene.get_animation_clip("walk") is None
    assert scene.current_animation_clip is None
    scene.current_animation_clip = walk
    assert scene.current_animation_clip == walk and type(scene.current_animation_clip) is a.AnimationClip
    with pytest.raises(TypeError, match="can't build AnimationClip value from 'brevon.quorvel.animation.AnimationNode'"):
        scene.current_animation_clip = a.AnimationNode()


def test_a_clip_keeps_its_nodes_and_its_range():
    clip = a.AnimationClip("c")
    node = clip.create_animation_node(node_name="root")
    assert type(node) is a.AnimationNode and node.name == "root"
    assert type(clip.animations) is generic._IListWrapper_FACCC928
    node.sub_animations.append(a.AnimationNode("child"))
    assert [n.name for n in clip.animations[0].sub_animations] == ["child"]
    clip.start, clip.stop, clip.description = 2, 4.5, "d"
    assert (clip.start, clip.stop, clip.description) == (2.0, 4.5, "d") and type(clip.start) is float
    with pytest.raises(TypeError):
        clip.start = True
    assert clip.start == 2.0


def test_a_node_keeps_its_bind_points():
    target, node = target_and_node()
    assert node.get_bind_point(target, "p", False) is None
    made = node.get_bind_point(target=target, prop_name="p", create=True)
    assert type(made) is a.BindPoint and made.name == "p"
    assert type(made.property) is q.Property and made.property.name == "p"
    assert node.get_bind_point(target, "p", False) == made == node.find_bind_point("p")
    other = node.create_bind_point(target, "q")
    bind_points = node.bind_points
    assert type(bind_points) is generic._IListWrapper_E9794787
    assert [b.name for b in bind_points] == ["p", "q"] and other == bind_points[1]
    prop = target.find_property("p")
    assert prop.get_bind_point(node, False) == made


def test_a_bind_point_keeps_its_channels():
    target, node = target_and_node()
    bind_point = node.create_bind_point(target, "Translation")
    assert bind_point.add_channel("X", 0.5) is True
    assert bind_point.add_channel("X", 1.0) is False
    assert bind_point.add_channel("Y", a.KeyFrame, 2.5) is True
    assert bind_point.channels_count == 2
    x, y = bind_point.get_channel("X"), bind_point.get_channel(channel_name="Y")
    assert type(x) is a.AnimationChannel and x.name == "X" and x.default_value == 0.5
    assert x.component_type is None
    assert type(y.component_type) is speculo.Type and y.component_type.full_name == "Brevon.Quorvel.Animation.KeyFrame"
    assert bind_point.get_channel("Z") is None
    x.default_value = None
    assert x.default_value is None
    with pytest.raises(TypeError, match="unknown variant type"):
        x.default_value = object()
    bind_point.reset_channels()
    assert bind_point.channels_count == 0 and bind_point.get_channel("X") is None


def test_channels_keep_and_iterate_their_sequences():
    target, node = target_and_node()
    bind_point = node.create_bind_point(target, "Translation")
    bind_point.add_channel("X", 0.0)
    first = bind_point.create_keyframe_sequence("tx")
    assert type(first) is a.KeyframeSequence and first.name == "tx"
    second = a.KeyframeSequence("tx2")
    bind_point.bind_keyframe_sequence(channel_name="X", sequence=second)
    channel = bind_point.get_channel("X")
    assert [s.name for s in channel] == ["tx", "tx2"]
    assert all(type(s) is a.KeyframeSequence for s in channel)
    assert type(channel.keyframe_sequences) is generic._IListWrapper_29AF0C10
    assert bind_point.get_keyframe_sequence("X") == first
    listed = bind_point.get_keyframe_sequences("X")
    assert type(listed) is generic._IListWrapper_29AF0C10 and len(listed) == 2
    channel.add_keyframe_sequence(a.KeyframeSequence("tx3"))
    assert len(listed) == 3  # the live list
    assert bind_point.get_keyframe_sequences("nothing") is None
    with pytest.raises(RuntimeError, match=r"Proxy error\(System.ArgumentException\)"):
        bind_point.bind_keyframe_sequence("nothing", second)
    with pytest.raises(RuntimeError, match=r"Proxy error\(System.ArgumentNullException\)"):
        channel.add_keyframe_sequence(None)
    assert len(listed) == 3


def test_a_node_finds_or_makes_the_sequence_of_a_property():
    target, node = target_and_node()
    assert node.get_keyframe_sequence(target, "p", False) is None
    made = node.get_keyframe_sequence(target, "p", "c", True)
    assert type(made) is a.KeyframeSequence
    assert node.get_keyframe_sequence(target, "p", "c", False) == made
    assert node.get_keyframe_sequence(target, "p", False) == made  # the first channel's
    assert node.find_bind_point("p").get_channel("c").keyframe_sequences[0] == made
    assert target.find_property("p").get_keyframe_sequence(node, False) == made


def test_a_sequence_keeps_its_key_frames_in_time_order():
    sequence = a.KeyframeSequence("s")
    sequence.add(2.0, 20.0)
    sequence.add(0.0, 0.5, a.Interpolation.CONSTANT)
    sequence.add(1.0, 10.0)
    frames = sequence.key_frames
    assert type(frames) is generic._IListWrapper_5ED1D8D0 and len(frames) == 3
    assert [(f.time, f.value) for f in sequence] == [(0.0, 0.5), (1.0, 10.0), (2.0, 20.0)]
    assert all(type(f) is a.KeyFrame for f in sequence)
    assert [f.interpolation for f in frames] == [a.Interpolation.CONSTANT, a.Interpolation.LINEAR,
                                                 a.Interpolation.LINEAR]
    frames.append(a.KeyFrame(sequence, 9.0))
    del frames[0]
    assert [f.time for f in sequence] == [1.0, 2.0, 9.0]
    with pytest.raises(TypeError):
        len(sequence)
    sequence.reset()
    assert list(sequence) == [] and len(frames) == 0
    assert sequence.bind_point is None
