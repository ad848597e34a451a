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
], ids=["node properties", "scene properties", "material properties", "get_bind_point",
        "create_bind_point", "get_keyframe_sequence", "add_channel", "set_texture", "set_weight", "find_bind_point",
        "get_animation_clip", "mesh edges", "parent_nodes", "node scene", "get_child by name"])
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


_log_size = standin_control("WrpInterop.Brevon.Quorvel", b"StreamLogSize",
                            ctypes.CFUNCTYPE(ctypes.c_int64, ctypes.c_void_p))


def test_a_file_system_stream_keeps_no_log_of_its_calls():
    stream = u.MemoryFileSystem().write_file("x", None)
    for _ in range(2000):
        stream.write(b"a")
    stream.seek(0)
    assert stream.read() == b"a" * 2000
    assert _log_size(lent_handle(stream)) == 0
