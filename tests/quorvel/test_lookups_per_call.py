"""Calls that Python code repeats find what they look for by name or identity through an index
kept in step with its list, never by walking the list: n and 8n such calls cost CPU time in
proportion (a walk per call would cost about sixty-four times as much for eight times the calls).
The indexes keep what the walks found: the first item in list order, and what a change through
the list protocol, a removal or a rename leaves. Nothing is logged per call unless a test asks:
a file system's stream keeps no call log, however many calls it serves."""
import ctypes

import pytest

import brevon.quorvel as q

import case_paths  # noqa: F401  (before the shared helpers)
from conftest import costs_in_proportion, lent_handle, standin_control
from live_handles import handles_return_to_baseline  # noqa: F401  (leak check)

a, d, e, u, shading = q.animation, q.deformers, q.entities, q.utilities, q.shading


def new_names(make_owner):
    """set_property with a new name each call."""
    def prepare(count):
        owner = make_owner()

        def run():
            for k in range(count):
                owner.set_property(f"p{k}", k)
            assert owner.get_property(f"p{count - 1}") == count - 1
        return run
    return prepare


def on_animation_node(call):
    """call(animation node, target, k) for each k, on a new animation node and target node."""
    def prepare(count):
        node, target = a.AnimationNode("a"), q.Node("target")

        def run():
            for k in range(count):
                call(node, target, k)
        return run
    return prepare


def slots_set(count):
    """set_texture with a new slot name each call."""
    material = shading.LambertMaterial()

    def run():
        for k in range(count):
            material.set_texture(f"s{k}", None)
        assert len(list(material)) == count
    return run


def channels_added(count):
    bind_point = a.AnimationNode("a").get_bind_point(q.Node("target"), "p", True)

    def run():
        for k in range(count):
            assert bind_point.add_channel(f"c{k}", 0.0)
    return run


def weights_set(count):
    """set_weight of a new target each call, then get_weight of each (the shapes made untimed)."""
    channel, shapes = d.MorphTargetChannel("c"), [e.Shape() for _ in range(count)]

    def run():
        for k, shape in enumerate(shapes):
            channel.set_weight(shape, k)
        assert [channel.get_weight(shape) for shape in shapes] == list(range(count))
    return run


def found_by_name(make_owner, create, find):
    """find(owner, name) for each of `count` names, after create(owner, name) made each (untimed)."""
    def prepare(count):
        owner = make_owner()
        for k in range(count):
            create(owner, f"x{k}")

        def run():
            for k in range(count):
                assert find(owner, f"x{k}") is not None
        return run
    return prepare


TARGET = q.Node("target")
bind_points_found = found_by_name(lambda: a.AnimationNode("a"), lambda node, name: node.create_bind_point(TARGET, name),
                                  lambda node, name: node.find_bind_point(name))
clips_found = found_by_name(q.Scene, lambda scene, name: scene.create_animation_clip(name),
                            lambda scene, name: scene.get_animation_clip(name))


def edges_of_quads(count):
    """Mesh.edges of `count` quads that share no side (made untimed)."""
    mesh = e.Mesh()
    for k in range(count):
        mesh.create_polygon([4 * k, 4 * k + 1, 4 * k + 2, 4 * k + 3])

    def run():
        assert len(mesh.edges) == 8 * count
    return run


def parent_nodes_of_each_entity(count):
    """Entity.parent_nodes for each entity of a scene of `count` nodes (made untimed)."""
    root = q.Node("root")
    entities = [e.Box() for _ in range(count)]
    nodes = [root.create_child_node(f"n{k}", entity) for k, entity in enumerate(entities)]

    def run():
        for node, entity in zip(nodes, entities):
            assert entity.parent_nodes[0].name == node.name
    return run


def scene_of_each_node(count):
    """Node.scene for a node of each of `count` scenes (made untimed)."""
    scenes = [q.Scene() for _ in range(count)]  # a scene owns its root, which owns its children
    nodes = [scene.root_node.create_child_node(f"n{k}") for k, scene in enumerate(scenes)]

    def run():
        for node, scene in zip(nodes, scenes):
            assert node.scene == scene
    return run


def children_by_name(count):
    """Node.get_child(name) for each of `count` children (made untimed)."""
    parent = q.Node("parent")
    for k in range(count):
        parent.create_child_node(f"c{k}")

    def run():
        for k in range(count):
            assert parent.get_child(f"c{k}").name == f"c{k}"
    return run


def children_renamed_and_found(named):
    """Renames each of `count` children (named or not when made), then finds it by its new name."""
    def prepare(count):
        parent = q.Node("parent")
        children = [parent.create_child_node(f"c{k}" if named else None) for k in range(count)]

        def run():
            for k, child in enumerate(children):
                child.name = f"r{k}"
                assert parent.get_child(f"r{k}") == child
        return run
    return prepare


def lookups_after_renames_elsewhere(count):
    """get_property on a node of `count` properties, each after a property of another node is
    renamed: a rename tells only the lists that hold what it renames."""
    node, other = q.Node("n"), q.Node("other")
    for k in range(count):
        node.set_property(f"p{k}", k)
    other.set_property("x", 0)
    renamed = other.find_property("x")

    def run():
        for k in range(count):
            renamed.name = f"x{k}"
            assert node.get_property(f"p{k}") == k
    return run


def found_after_each_addition(make, add, find):
    """find(owner, name) for a name of no item, then add(owner, items, k), `count` times, on what
    make(count) answers (an owner, and items made elsewhere for it, untimed): an index told of each
    addition reads nothing."""
    def prepare(count):
        owner, items = make(count)

        def run():
            for k in range(count):
                assert find(owner, "none") is None
                add(owner, items, k)
        return run
    return prepare


def bind_points_made_elsewhere(count):
    source = a.AnimationNode("source")
    return a.AnimationNode("a"), [source.create_bind_point(TARGET, f"p{k}") for k in range(count)]


def clips_made_elsewhere(count):
    source = q.Scene()
    return q.Scene(), [source.create_animation_clip(f"c{k}") for k in range(count)]


children_found_after_each_new_child = found_after_each_addition(
    lambda count: (q.Node("parent"), None), lambda node, _, k: node.create_child_node(f"c{k}"),
    lambda node, name: node.get_child(name))
bind_points_found_after_each_append = found_after_each_addition(
    bind_points_made_elsewhere, lambda node, items, k: node.bind_points.append(items[k]),
    lambda node, name: node.find_bind_point(name))
clips_found_after_each_append = found_after_each_addition(
    clips_made_elsewhere, lambda scene, items, k: scene.animation_clips.append(items[k]),
    lambda scene, name: scene.get_animation_clip(name))


def render_target_of_each_viewport(count):
    """Viewport.render_target for a viewport of each of `count` render targets (made untimed)."""
    factory = q.render.Renderer.create_renderer().render_factory
    parameters = q.render.RenderParameters(True, 32, 24, 8)
    targets = [factory.create_render_texture(parameters, 1, 1) for _ in range(count)]
    viewports = [target.create_viewport(None) for target in targets]

    def run():
        for viewport in viewports:
            assert viewport.render_target.viewports[0] == viewport
        assert len(targets) == count  # the targets live through the step
    return run


@pytest.mark.parametrize("prepare, count", [
    (new_names(q.Node), 1000),
    (new_names(q.Scene), 1000),
    (new_names(shading.LambertMaterial), 1000),
    (on_animation_node(lambda node, target, k: node.get_bind_point(target, f"p{k}", True)), 500),
    (on_animation_node(lambda node, target, k: node.create_bind_point(target, f"p{k}")), 500),
    (on_animation_node(lambda node, target, k: node.get_keyframe_sequence(target, f"p{k}", True)), 500),
    (channels_added, 500),
    (slots_set, 1000),
    (weights_set, 4000),
    (bind_points_found, 500),
    (clips_found, 500),
    (edges_of_quads, 2000),
    (parent_nodes_of_each_entity, 1000),
    (scene_of_each_node, 500),
    (children_by_name, 1000),
    (children_renamed_and_found(named=True), 500),
    (children_renamed_and_found(named=False), 500),
    (lookups_after_renames_elsewhere, 500),
    (children_found_after_each_new_child, 500),
    (bind_points_found_after_each_append, 500),
    (clips_found_after_each_append, 500),
    (render_target_of_each_viewport, 500),
], ids=["node properties", "scene properties", "material properties", "get_bind_point",
        "create_bind_point", "get_keyframe_sequence", "add_channel", "set_texture", "set_weight", "find_bind_point",
        "get_animation_clip", "mesh edges", "parent_nodes", "node scene", "get_child by name",
        "get_child after each rename", "get_child after each rename of an unnamed child",
        "get_property after each rename elsewhere", "get_child after each new child",
        "find_bind_point after each append", "get_animation_clip after each append", "viewport render_target"])
def test_repeated_lookups_cost_time_in_proportion_to_the_calls(prepare, count):
    assert costs_in_proportion(prepare, count)


def names(items):
    return [item.name for item in items]


def test_child_lookups_by_name_follow_renames_and_list_changes():
    parent = q.Node("parent")
    first, second = parent.create_child_node("x"), parent.create_child_node("x")
    assert parent.get_child("x") == first  # the first in list order
    first.name = "y"
    assert parent.get_child("x") == second and parent.get_child("y") == first
    parent.child_nodes[:] = [second, first]
    second.name = "y"
    assert parent.get_child("y") == second and parent.get_child("x") is None
    del parent.child_nodes[0]
    assert parent.get_child("y") == first


def test_property_lookups_follow_removals_and_renames():
    node = q.Node("n")
    for name in ["a", "b", "a2", "c"]:
        node.set_property(name, name)
    node.find_property("a2").name = "a"  # two properties named "a": the first one answers
    assert node.get_property("a") == "a" and node.get_property("a2") is None
    assert node.properties.remove_property("a")
    assert node.get_property("a") == "a2"
    node.find_property("b").name = None
    assert node.find_property("b") is None and node.get_property("") == "b"  # no name reads as ""
    node.set_property("b", 2)  # a new property, added last
    assert names(node.properties) == [None, "a", "c", "b"] and node.get_property("b") == 2
    assert node.remove_property("c") and node.find_property("c") is None
    assert names(node.properties) == [None, "a", "b"]


def test_bind_point_and_clip_lookups_follow_the_list_protocol_and_renames():
    node, target = a.AnimationNode("a"), q.Node("target")
    first = node.get_bind_point(target, "x", True)
    second = node.create_bind_point(target, "x")  # a second bind point of the same property
    assert node.get_bind_point(target, "x", False) == first
    assert node.find_bind_point("x") == first
    del node.bind_points[0]  # through the list protocol
    assert node.get_bind_point(target, "x", False) == second == node.find_bind_point("x")
    q.OrvoObject.name.__set__(second, "y")
    assert node.find_bind_point("x") is None and node.find_bind_point("y") == second
    node.bind_points.insert(0, first)
    assert node.find_bind_point("x") == first and node.get_bind_point(target, "x", False) == first
    node.bind_points.clear()
    assert node.find_bind_point("y") is None and node.get_bind_point(target, "x", False) is None
    scene = q.Scene()
    clip = scene.create_animation_clip("c")
    assert scene.get_animation_clip("c") == clip
    clip.name = "d"
    assert scene.get_animation_clip("c") is None and scene.get_animation_clip("d") == clip


class Kind:
    """A list that calls find items of by name, with its owner's way to add and find, a way to make
    an item elsewhere (in `source`, which keeps it too where items have no single owner) and one
    to rename an item."""
    def __init__(self, owner, items, find, add, source, make, rename):
        self.owner, self.items, self.find, self.add = owner, items, find, add
        self.source, self.make, self.rename = source, make, rename


def children_kind():
    owner = q.Node("p")
    return Kind(owner, lambda o: o.child_nodes, lambda o, name: o.get_child(name),
                lambda name: owner.create_child_node(name), None, q.Node, lambda item, name: setattr(item, "name", name))


def bind_points_kind():
    owner, source = a.AnimationNode("a"), a.AnimationNode("source")
    return Kind(owner, lambda o: o.bind_points, lambda o, name: o.find_bind_point(name),
                lambda name: owner.create_bind_point(TARGET, name), source,
                lambda name: source.create_bind_point(TARGET, name), q.OrvoObject.name.__set__)


def clips_kind():
    owner, source = q.Scene(), q.Scene()
    return Kind(owner, lambda o: o.animation_clips, lambda o, name: o.get_animation_clip(name),
                owner.create_animation_clip, source, source.create_animation_clip,
                lambda item, name: setattr(item, "name", name))


# Changes through the list protocol, the owner's entries and renames, one after the other.
STEPS = [
    ("append", lambda k, items: items.append(k.make("x"))),
    ("append of a name taken", lambda k, items: items.append(k.make("a"))),
    ("extend", lambda k, items: items.extend([k.make("b"), k.make("y")])),
    ("+=", lambda k, items: items.__iadd__([k.make("c")])),
    ("owner's addition", lambda k, items: k.add("y")),
    ("insert first", lambda k, items: items.insert(0, k.make("b"))),
    ("store", lambda k, items: items.__setitem__(1, k.make("x"))),
    ("store of an item of the list", lambda k, items: items.__setitem__(0, items[-1])),
    ("slice store", lambda k, items: items.__setitem__(slice(1, 3), [k.make("a"), k.make("d")])),
    ("rename of the first", lambda k, items: k.rename(items[0], "x")),
    ("rename to a name taken", lambda k, items: k.rename(items[-1], items[0].name)),
    ("rename of the last", lambda k, items: k.rename(items[-1], "z")),
    ("del in the middle", lambda k, items: items.__delitem__(2)),
    ("del of the last", lambda k, items: items.__delitem__(-1)),
    ("pop of the first", lambda k, items: items.pop(0)),
    ("remove", lambda k, items: items.remove(items[1])),
    ("reverse", lambda k, items: items.reverse()),
    ("rename after a reversal", lambda k, items: k.rename(items[1], "b")),
    ("slice deletion", lambda k, items: items.__delitem__(slice(0, 2))),
    ("clear", lambda k, items: items.clear()),
    ("owner's addition to an empty list", lambda k, items: k.add("a")),
]


def agree(kind, owner, step):
    """Every lookup by name answers the first item of that name in list order."""
    items = list(kind.items(owner))
    for name in {item.name for item in items} | {"x", "y", "z", "none"}:
        first = next((item for item in items if item.name == name), None)
        assert kind.find(owner, name) == first, f"{name!r} after {step}"


@pytest.mark.parametrize("make_kind", [children_kind, bind_points_kind, clips_kind],
                         ids=["children", "bind points", "animation clips"])
def test_lookups_by_name_answer_the_first_in_list_order_after_every_kind_of_change(make_kind):
    kind = make_kind()
    for name in ["a", "b", "a", "c"]:
        kind.add(name)
    agree(kind, kind.owner, "the owner's additions")
    for step, change in STEPS:
        change(kind, kind.items(kind.owner))
        agree(kind, kind.owner, step)
        if kind.source is not None:  # the items it made are its own too, renamed alike
            agree(kind, kind.source, step)


def test_a_channel_of_a_name_is_added_once_until_the_channels_are_reset():
    bind_point = a.AnimationNode("a").get_bind_point(q.Node("target"), "p", True)
    assert bind_point.add_channel("c", 0.0) and not bind_point.add_channel("c", 1.0)
    bind_point.reset_channels()
    assert bind_point.get_channel("c") is None and bind_point.add_channel("c", 2.0)
    assert bind_point.channels_count == 1


def test_parent_nodes_follow_every_way_a_node_gets_or_loses_an_entity():
    box, other = e.Box(), e.Box()
    box.name, other.name = "box", "other"
    nodes = [q.Node(f"n{k}") for k in range(6)]
    for node in reversed(nodes[:4]):
        node.entities.append(box)  # joined in reverse: listed in the order the nodes were made
    assert names(box.parent_nodes) == ["n0", "n1", "n2", "n3"]
    nodes[4].add_entity(box)
    nodes[5].entity = box
    nodes[1].entities.remove(box)
    nodes[2].entities[0] = other  # a store over the entity
    nodes[3].entity = None
    assert names(box.parent_nodes) == ["n0", "n4", "n5"] and names(other.parent_nodes) == ["n2"]
    nodes[0].entities.extend([other, box])  # held twice, listed once
    nodes[4].entities.clear()
    del nodes[5]  # the node goes
    assert names(box.parent_nodes) == ["n0"] and names(other.parent_nodes) == ["n0", "n2"]
    box.parent_node = nodes[3]  # leaves every node, joins this one
    assert names(box.parent_nodes) == ["n3"] and box.parent_node.name == "n3"
    assert names(nodes[0].entities) == ["other"]


def test_a_viewport_finds_its_target_through_the_changes_of_the_viewport_lists():
    factory = q.render.Renderer.create_renderer().render_factory
    parameters = q.render.RenderParameters(True, 32, 24, 8)
    first, second = (factory.create_render_texture(parameters, 1, 1) for _ in range(2))
    second.create_viewport(None)  # the second's list is the longer one

    def target_of(viewport):
        target = viewport.render_target
        return None if target is None else {1: "first", 2: "second"}[len(target.viewports)]
    viewport = first.create_viewport(None)
    assert target_of(viewport) == "first"
    second.viewports.append(viewport)  # held by both: the first made answers
    assert target_of(viewport) == "first"
    first.viewports.clear()
    assert target_of(viewport) == "second" and len(second.viewports) == 2
    second.viewports[1] = second.viewports[0]  # stored over
    assert target_of(viewport) is None
    first.viewports.append(viewport)
    del first
    assert target_of(viewport) is None  # its target went


_log_size = standin_control("WrpInterop.Brevon.Quorvel", b"StreamLogSize",
                            ctypes.CFUNCTYPE(ctypes.c_int64, ctypes.c_void_p))


def test_a_file_system_stream_keeps_no_log_of_its_calls():
    stream = u.MemoryFileSystem().write_file("x", None)
    for _ in range(2000):
        stream.write(b"a")
    stream.seek(0)
    assert stream.read() == b"a" * 2000
    assert _log_size(lent_handle(stream)) == 0
