"""Node and Scene as a scene graph: overload choice and per-form errors of the constructors,
create_child_node and get_child, results in exactly the declared types, collection results as the
generic list wrappers, parents, entities and scenes found from any node, bool converters that
refuse ints, and managed exceptions as the error bridge's RuntimeError."""
import pytest

import case_paths  # noqa: F401
import brevon.quorvel as q
from live_handles import handles_return_to_baseline  # noqa: F401  (fails the module on leaks)
from managed_3d_objects import managed

generic = q._tamblo._generic


def tree():
    scene = q.Scene()
    root = scene.root_node
    a = root.create_child_node("a")
    a.create_child_node("b")
    root.create_child_node("c")
    return scene


@pytest.mark.parametrize("call, name", [
    (lambda e: q.Node(), ""),
    (lambda e: q.Node("n"), "n"),
    (lambda e: q.Node(name="n"), "n"),
    (lambda e: q.Node("n", e), "n"),
])
def test_node_constructor_forms(call, name):
    entity = managed(q.Entity)
    node = call(entity)
    assert type(node) is q.Node and node.name == name


def test_node_constructor_without_a_matching_form_lists_the_three_errors():
    with pytest.raises(TypeError) as caught:
        q.Node(entity=managed(q.Entity))
    assert isinstance(caught.value.args[0], list) and len(caught.value.args[0]) == 3


@pytest.mark.parametrize("args, name, entities", [
    ((), "", 0), (("x",), "x", 0), ((None,), "", 0), (("entity",), "", 1), (("x", "entity"), "x", 1),
    (("x", None), "x", 0),
])
def test_create_child_node_forms(args, name, entities):
    entity = managed(q.Entity)
    parent = q.Node("p")
    child = parent.create_child_node(*[entity if a == "entity" else a for a in args])
    assert type(child) is q.Node and child.name == name and len(child.entities) == entities
    assert child.parent_node == parent


def test_create_child_node_errors_list_each_form():
    with pytest.raises(TypeError) as caught:
        q.Node().create_child_node(1)
    texts = caught.value.args[0]
    assert len(texts) == 5 and "can't build String from 'int'" in texts[0] + texts[1]


@pytest.mark.parametrize("key, expected", [(0, "a"), (1, "c"), ("c", "c"), ("missing", None)])
def test_get_child_by_index_and_by_name(key, expected):
    child = tree().root_node.get_child(key)
    assert (child.name if child is not None else None) == expected
    if child is not None:
        assert type(child) is q.Node


@pytest.mark.parametrize("key", [True, 2 ** 31, 1.5j])
def test_get_child_refuses_bools_and_wide_ints_with_both_texts(key):
    with pytest.raises(TypeError) as caught:
        q.Node().get_child(key)
    assert len(caught.value.args[0]) == 2


def test_get_child_out_of_range_is_a_managed_exception():
    with pytest.raises(RuntimeError, match=r"Proxy error\(System.ArgumentOutOfRangeException\)"):
        q.Node().get_child(3)


def test_collections_come_as_the_declared_generic_types():
    scene = tree()
    root = scene.root_node
    assert type(root.child_nodes) is generic._IListWrapper_F44BC945
    assert [n.name for n in root.child_nodes] == ["a", "c"]
    assert type(root.entities) is generic._IListWrapper_4F4F4155
    assert type(root.meta_datas) is generic._IListWrapper_8A107839
    assert type(scene.sub_scenes) is generic._IListWrapper_B2322C55
    assert type(scene.library) is generic._IListWrapper_37375028
    assert type(scene.poses) is generic._IColWrapper_FD7D0633
    assert type(q.Pose().bone_poses) is generic._IListWrapper_8B4B1CEE
    assert type(managed(q.Entity).parent_nodes) is generic._ListWrapper_F44BC945


def test_parents_scenes_and_entities_follow_the_graph():
    scene = tree()
    b = scene.root_node.get_child("a").get_child("b")
    assert b.parent_node.name == "a" and b.scene == scene and type(b.scene) is q.Scene
    c = scene.root_node.get_child("c")
    c.add_child_node(scene.root_node.get_child("a"))
    assert [n.name for n in scene.root_node.child_nodes] == ["c"] and b.parent_node.parent_node.name == "c"
    entity = managed(q.Entity)
    b.entity = entity
    assert type(b.entity) is q.Entity and [n.name for n in entity.parent_nodes] == ["b"]
    assert entity.parent_node.name == "b"
    b.parent_node = None
    assert b.parent_node is None and b.scene is None


def test_a_node_cannot_become_its_own_ancestor():
    scene = tree()
    a = scene.root_node.get_child("a")
    with pytest.raises(RuntimeError, match="InvalidOperationException"):
        a.get_child("b").add_child_node(a)


def test_merge_moves_children_and_entities():
    target, source = q.Node("t"), q.Node("s")
    source.create_child_node("x")
    source.add_entity(managed(q.Entity))
    target.merge(source)
    assert [n.name for n in target.child_nodes] == ["x"] and len(target.entities) == 1
    assert len(source.child_nodes) == 0 and len(source.entities) == 0


@pytest.mark.parametrize("prop", ["visible", "excluded"])
@pytest.mark.parametrize("value", [0, 1, None])
def test_bool_properties_refuse_other_values(prop, value):
    with pytest.raises(TypeError, match="can't build bool from"):
        setattr(q.Node(), prop, value)


def test_new_nodes_are_visible():
    node = q.Node()
    assert node.visible is True
    node.visible = False
    assert node.visible is False


@pytest.mark.parametrize("make, how", [
    (lambda: q.Scene(), "empty"),
    (lambda: q.Scene(managed(q.Entity)), "entity"),
    (lambda: q.Scene(entity=None), "entity"),
    (lambda: q.Scene(None), "entity"),
    (lambda: q.Scene(q.Scene(), "sub"), "sub"),
    (lambda: q.Scene(parent_scene=None, name="sub"), "sub"),
])
def test_scene_constructor_forms(make, how):
    scene = make()
    assert type(scene) is q.Scene and type(scene.root_node) is q.Node
    if how == "sub":
        assert scene.name == "sub"


def test_a_sub_scene_is_listed_by_its_parent():
    parent = q.Scene()
    q.Scene(parent, "child")
    assert [s.name for s in parent.sub_scenes] == ["child"]


def test_scene_constructor_with_an_int_lists_four_errors():
    with pytest.raises(TypeError) as caught:
        q.Scene(1)
    assert isinstance(caught.value.args[0], list) and len(caught.value.args[0]) == 4


def test_each_read_of_root_node_is_a_new_wrapper_of_the_same_node():
    scene = q.Scene()
    first, second = scene.root_node, scene.root_node
    assert first is not second and first == second


def test_clear_removes_the_tree():
    scene = tree()
    scene.clear()
    assert len(scene.root_node.child_nodes) == 0
    with pytest.raises(TypeError):
        scene.clear(1)


def test_scene_and_scene_object_wrappers_never_compare_equal():
    scene = q.Scene()
    as_base = q.SceneObject._cast_to(scene).item
    assert type(as_base) is q.SceneObject and not (scene == as_base)


# ---- The child list keeps the nodes a tree ------------------------------------------------------

def chain():
    """root -> a -> x, and b beside a."""
    scene = q.Scene()
    root = scene.root_node
    a = root.create_child_node("a")
    x = a.create_child_node("x")
    b = root.create_child_node("b")
    return scene, root, a, x, b


def names(node):
    return [child.name for child in node.child_nodes]


@pytest.mark.parametrize("change", [
    lambda children, node: children.append(node),
    lambda children, node: children.insert(0, node),
    lambda children, node: children.extend([node]),
    lambda children, node: children.__iadd__([node]),
    lambda children, node: children.__setitem__(0, node),
    lambda children, node: children.__setitem__(slice(0, 1), [node]),
], ids=["append", "insert", "extend", "iadd", "item", "slice"])
@pytest.mark.parametrize("which", ["self", "parent", "root"])
def test_no_change_of_a_child_list_makes_a_node_its_own_ancestor(change, which):
    scene, root, a, x, _ = chain()
    x.create_child_node("leaf")
    ancestor = {"self": x, "parent": a, "root": root}[which]
    with pytest.raises(RuntimeError, match="InvalidOperationException.*cannot be a child of itself"):
        change(x.child_nodes, ancestor)
    assert names(x) == ["leaf"] and x.parent_node.name == "a" and x.scene == scene


@pytest.mark.parametrize("change", [
    lambda children, node: children.append(node),
    lambda children, node: children.insert(0, node),
    lambda children, node: children.extend([node]),
    lambda children, node: children.__setitem__(0, node),
], ids=["append", "insert", "extend", "item"])
def test_a_node_that_joins_a_child_list_leaves_its_former_parent(change):
    scene, root, a, x, b = chain()
    b.create_child_node("y")
    change(b.child_nodes, x)
    assert names(a) == [] and "x" in names(b) and x.parent_node.name == "b"
    assert x.scene == scene and len(b.child_nodes) == len(set(names(b)))


def test_a_node_joining_its_own_parent_again_moves_within_the_list():
    _, _, _, x, b = chain()
    b.add_child_node(x)
    b.create_child_node("y")
    b.child_nodes.append(x)
    assert names(b) == ["y", "x"]
    b.child_nodes.insert(0, x)
    assert names(b) == ["x", "y"]
    b.child_nodes[1] = x  # stored over y, x changes places with it: the list keeps its length
    assert names(b) == ["y", "x"] and x.parent_node.name == "b"
    with pytest.raises(RuntimeError, match="InvalidOperationException"):
        b.child_nodes *= 2
    assert names(b) == ["y", "x"]


def test_a_removed_child_has_no_parent_and_a_long_chain_keeps_its_scene():
    scene, _, a, x, _ = chain()
    a.child_nodes.remove(x)
    assert x.parent_node is None and x.scene is None
    node = scene.root_node
    for depth in range(1000):
        node = node.create_child_node(str(depth))
    assert node.scene == scene and node.parent_node.name == "998"
