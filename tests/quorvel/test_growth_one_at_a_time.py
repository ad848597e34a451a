"""Items added one call at a time: a buffer or list grows geometrically (its storage is reallocated
a number of times that grows with the logarithm of the items, counted through the storage's
capacity), and the one-owner checks of deformers and nodes do not scan a whole list per item
(counted as the steps of the owned lists' membership checks). Both counts come from the 3D
assembly's test controls. Releasing many nodes one after another, growing a tree at its bottom
and adding vertex fields one at a time cost time in proportion to the calls, which the CPU time of
n and of 8n calls shows with a wide margin."""
import ctypes

import pytest

import brevon.quorvel as q

import case_paths  # noqa: F401  (before the shared helpers)
from conftest import costs_in_proportion, lent_handle, reallocations, standin_control
from live_handles import handles_return_to_baseline  # noqa: F401  (leak check)
from managed_3d_lists import ManagedList

e, u, d = q.entities, q.utilities, q.deformers
generic = q._tamblo._generic
ITEMS = 3000
# Geometric growth from one item reallocates about log2(ITEMS) times; growth by the items added
# reallocates at every call.
MOST_REALLOCATIONS = 40
# A check that scans the list per item takes about ITEMS**2 / 2 steps.
MOST_STEPS = 8 * ITEMS

_capacity = standin_control("WrpInterop.Brevon.Quorvel", b"Capacity",
                            ctypes.CFUNCTYPE(ctypes.c_int64, ctypes.c_void_p, ctypes.c_char_p))
_steps = standin_control("WrpInterop.Brevon.Quorvel", b"OwnedListSteps", ctypes.CFUNCTYPE(ctypes.c_int64))


def vertices_begun():
    declaration = u.VertexDeclaration()
    declaration.add_field(u.VertexFieldDataType.F_VECTOR3, u.VertexFieldSemantic.POSITION, 0, None)
    tri = e.TriMesh("t", declaration)

    def add():
        tri.begin_vertex()
        tri.end_vertex()
    handle = lent_handle(tri)
    return add, lambda: _capacity(handle, b"Vertices"), lambda: tri.vertices_count


def list_grown(grow):
    managed = ManagedList(generic._ListWrapper_CBE911FC, "CBE911FC")
    one = ManagedList(generic._ListWrapper_CBE911FC, "CBE911FC", ["x"]).array
    target = managed.array

    def add():
        nonlocal target
        if grow == "concatenated":
            target += one  # taken whole: the managed list's own concatenation
        else:
            target.extend(["x"])  # room for the run first, then the item
    return add, lambda: _capacity(managed._handle, None), lambda: len(target)


@pytest.mark.parametrize("make", [
    vertices_begun,
    lambda: list_grown("concatenated"),
    lambda: list_grown("extended"),
], ids=["tri mesh vertices", "list +=", "list extend"])
def test_storage_grown_one_call_at_a_time_is_reallocated_logarithmically(make):
    add, capacity, count = make()
    assert reallocations(add, capacity, ITEMS) <= MOST_REALLOCATIONS
    assert count() == ITEMS


def skin_deformers():
    return [d.SkinDeformer(f"s{k}") for k in range(ITEMS)]


def deformers_appended():
    geometry, deformers = e.Geometry("g"), skin_deformers()

    def run():
        for deformer in deformers:
            geometry.deformers.append(deformer)
        assert len(geometry.deformers) == ITEMS and deformers[-1].owner.name == "g"
    return run


def owners_read():
    geometry, deformers = e.Geometry("g"), skin_deformers()
    geometry.deformers.extend(deformers)

    def run():
        assert all(deformer.owner.name == geometry.name for deformer in deformers)
    return run


def grandchildren_added():
    root = q.Node("root")
    children = [root.create_child_node(f"c{k}") for k in range(ITEMS)]

    def run():
        for child in children:
            child.create_child_node("grandchild")  # its ancestors checked: its parent, the root
        assert len(root.child_nodes) == ITEMS  # each child still the root's
        assert children[-1].child_nodes[0].parent_node.name == children[-1].name
    return run


def children_changed_and_parents_read(change):
    """`change(parent, node)` for a node at a time, each node's parent read right after."""
    parent = q.Node("p")
    nodes = [q.Node(f"n{k}") for k in range(ITEMS)]
    first = parent.create_child_node("first")

    def run():
        for node in nodes:
            change(parent, node)
            assert node.parent_node.name == "p" and first.parent_node.name == "p"
    return run


def children_stored_over_and_parents_read():
    parent = q.Node("p")
    replaced = [parent.create_child_node(f"o{k}") for k in range(ITEMS)]
    nodes = [q.Node(f"n{k}") for k in range(ITEMS)]

    def run():
        for at, node in enumerate(nodes):
            parent.child_nodes[at] = node
            assert node.parent_node.name == "p" and replaced[at].parent_node is None
    return run


def children_reversed(shift):
    """A slice assignment reverses the children, a store at a time: each finds the child it stores
    where the list noted it (after `shift` moved them all, by one walk)."""
    parent = q.Node("p")
    nodes = [parent.create_child_node(f"n{k}") for k in range(ITEMS)]

    def run():
        shift(parent)
        order = list(parent.child_nodes)
        parent.child_nodes[:] = order[::-1]
        assert len(parent.child_nodes) == ITEMS + 1 and nodes[0].parent_node.name == "p"
    return run


def children_taken_out_and_parents_read():
    parent = q.Node("p")
    nodes = [parent.create_child_node(f"n{k}") for k in range(ITEMS)]

    def run():
        for node in reversed(nodes[1:]):
            parent.child_nodes.pop()
            assert node.parent_node is None and nodes[0].parent_node.name == "p"
    return run


@pytest.mark.parametrize("prepare", [
    deformers_appended, owners_read, grandchildren_added,
    lambda: children_changed_and_parents_read(lambda parent, node: parent.add_child_node(node)),
    lambda: children_changed_and_parents_read(lambda parent, node: parent.child_nodes.insert(0, node)),
    children_stored_over_and_parents_read, children_taken_out_and_parents_read,
    lambda: children_reversed(lambda parent: parent.create_child_node("last")),
    lambda: children_reversed(lambda parent: parent.child_nodes.insert(0, q.Node("first"))),
], ids=["deformers appended", "deformer owners read", "grandchildren added", "child added and its parent read",
        "child inserted first and its parent read", "child stored over another and both parents read",
        "child taken out and its parent read", "children reversed by a slice assignment",
        "children reversed after an insertion"])
def test_owner_checks_do_not_scan_a_list_per_item(prepare):
    run = prepare()
    before = _steps()
    run()
    assert _steps() - before <= MOST_STEPS


def test_a_vertex_begun_after_a_declaration_grew_is_all_zeros():
    declaration = u.VertexDeclaration()
    position = declaration.add_field(u.VertexFieldDataType.F_VECTOR3, u.VertexFieldSemantic.POSITION, 0, None)
    tri = e.TriMesh.from_raw_data(declaration, bytes(range(1, 25)), [], False)  # two vertices of 12 bytes
    wider = declaration.add_field(u.VertexFieldDataType.FLOAT, u.VertexFieldSemantic.NORMAL, 0, None)
    assert tri.vertices_count == 1  # 24 bytes: one vertex of 16, and 8 left over
    tri.begin_vertex()
    assert tri.vertices_count == 2
    assert tri.read_double(1, wider) == 0 and tri.read_f_vector3(1, position).x == 0
    assert tri.vertices_to_array()[16:] == bytes(16)



def nodes_released(count):
    """Drops `count` nodes in the order they were made (the first made goes first)."""
    nodes = [q.Node() for _ in range(count)]
    nodes.reverse()  # a list drops its items from the last
    return nodes.clear


def render_textures_released(count):
    """Drops `count` render textures in the order they were made (the first made goes first)."""
    renderer = q.render.Renderer.create_renderer()
    parameters = q.render.RenderParameters(True, 32, 24, 8)
    textures = [renderer.render_factory.create_render_texture(parameters, 1, 1) for _ in range(count)]
    textures.reverse()  # a list drops its items from the last
    return textures.clear


def tree_grown_at_its_bottom(depth):
    """Grows a tree `depth` nodes deep, a new child at a time below the last."""
    top = q.Node("top")  # kept by the step: a parent owns its children, nothing owns the top

    def run():
        node = top
        for _ in range(depth):
            node = node.create_child_node("below")
    return run


def fields_added(count):
    """Adds `count` fields to a vertex declaration, one at a time."""
    declaration = u.VertexDeclaration()

    def run():
        for _ in range(count):
            declaration.add_field(u.VertexFieldDataType.F_VECTOR3, u.VertexFieldSemantic.POSITION, 0, None)
    return run


def last_children_detached(count):
    """Detaches the last of `count` children through its parent_node, one at a time."""
    parent = q.Node("p")
    children = [parent.create_child_node(f"c{k}") for k in range(count)]

    def run():
        for child in reversed(children):
            child.parent_node = None
        assert len(parent.child_nodes) == 0
    return run


# A step that walks what the calls before it made (a release looking its node or render target up
# among the live ones, a new node's ancestor check walking the whole tree above it, a field's
# offset summing the fields before it) takes about sixty-four times as long for eight times the
# calls; a step of constant cost takes about eight times as long.
@pytest.mark.parametrize("prepare, count", [(nodes_released, 8000), (render_textures_released, 8000),
                                            (tree_grown_at_its_bottom, 1000), (fields_added, 1000),
                                            (last_children_detached, 4000)],
                         ids=["nodes released", "render textures released", "tree grown at its bottom",
                              "vertex fields added", "last child detached"])
def test_calls_one_at_a_time_cost_time_in_proportion_to_the_calls(prepare, count):
    assert costs_in_proportion(prepare, count)
