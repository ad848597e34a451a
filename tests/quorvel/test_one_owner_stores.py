"""Stores into a list whose objects have one owner at a time (a node's children): an object stored
over an item of the list it is in already changes places with that item, so a store never changes
the list's length. The module's slice assignment stores item by item, so a slice assignment that
rearranges the list's own items gives the order a Python list gives and detaches nothing, and one
that fails part-way has detached only the items it replaced."""
import itertools
import random

import pytest

import case_paths  # noqa: F401
import brevon.quorvel as q
from array_cases import Seq  # a sized sequence that is neither a list nor a tuple: stored item by item
from live_handles import handles_return_to_baseline  # noqa: F401  (fails the module on leaks)


def family():
    parent = q.Node("p")
    return parent, {name: parent.create_child_node(name) for name in "abcd"}


def names(node):
    return [child.name for child in node.child_nodes]


def parents(children):
    return {name: child.parent_node.name if child.parent_node else None for name, child in children.items()}


SLICES = [slice(None), slice(0, 2), slice(1, 4), slice(None, None, -1), slice(0, None, 2), slice(3, 0, -2)]


@pytest.mark.parametrize("where", SLICES, ids=["[:]", "[0:2]", "[1:4]", "[::-1]", "[::2]", "[3:0:-2]"])
@pytest.mark.parametrize("source", [list, tuple, Seq], ids=["list", "tuple", "sequence"])
def test_a_slice_assignment_of_the_lists_own_children_rearranges_as_a_python_list(source, where):
    for order in itertools.permutations(list("abcd")[where]):
        parent, children = family()
        model = list("abcd")
        model[where] = order
        parent.child_nodes[where] = source(children[name] for name in order)
        assert names(parent) == model, order
        assert parents(children) == dict.fromkeys("abcd", "p"), order


def from_a_managed_list(parent, children):
    mesh = q.entities.Mesh("m")
    for name in "cd":
        children[name].add_entity(mesh)
    holders = mesh.parent_nodes  # a managed List of nodes, taken whole by the slice assignment
    parent.child_nodes[0:2] = holders
    return [node.name for node in holders]


@pytest.mark.parametrize("store, stored", [
    (lambda parent, children: parent.child_nodes.__setitem__(1, children["d"]), {1: "d"}),
    (lambda parent, children: parent.child_nodes.__setitem__(-1, parent.child_nodes[0]), {3: "a"}),
    (lambda parent, children: dict(enumerate(from_a_managed_list(parent, children))), None),
], ids=["item", "item from the list itself", "slice from a managed list"])
def test_a_store_of_a_child_already_in_the_list_keeps_the_lists_length(store, stored):
    parent, children = family()
    stored = store(parent, children) or stored
    after = names(parent)
    assert len(after) == 4 and sorted(after) == list("abcd")
    assert all(after[at] == name for at, name in stored.items())
    assert parents(children) == dict.fromkeys("abcd", "p")


@pytest.mark.parametrize("bad, error", [
    (lambda parent: parent, "InvalidOperationException.*cannot be a child of itself"),
    (lambda parent: "x", None),
], ids=["its own parent", "no node"])
@pytest.mark.parametrize("first, expected, detached", [
    (lambda children, other: children["d"], ["d", "c", "b", "a"], set()),
    (lambda children, other: other, ["x", "c", "b", "d"], {"a"}),
], ids=["rearranging", "replacing"])
def test_a_slice_assignment_that_fails_part_way_detaches_only_what_it_replaced(bad, error, first, expected,
                                                                                 detached):
    parent, children = family()
    elsewhere = q.Node("elsewhere")
    other = elsewhere.create_child_node("x")
    items = [first(children, other), children["c"], bad(parent), children["a"]]
    with pytest.raises(RuntimeError if error else TypeError, match=error):
        parent.child_nodes[:] = items
    assert names(parent) == expected
    assert parents(children) == {name: None if name in detached else "p" for name in "abcd"}
    assert other.parent_node.name == ("p" if "x" in expected else "elsewhere")


def test_mixed_changes_keep_the_children_and_their_parents_as_the_model_says():
    """Stores, insertions, appends, slice stores, removals and reversals in a seeded random order,
    against a Python list whose stores of an item it holds swap (and whose insertions and appends
    of one move it): every child's parent stays in step with the list."""
    chooser = random.Random(46)
    for _ in range(40):
        parent, children = family()
        strangers = [q.Node(f"o{k}") for k in range(3)]
        model, nodes = list(children.values()), list(children.values()) + strangers
        for _ in range(30):
            change = chooser.choice(["store", "insert", "append", "slice", "pop", "del", "reverse"])
            live, node = parent.child_nodes, chooser.choice(nodes)
            if change == "store" and model:
                at = chooser.randrange(len(model))
                live[at] = node
                if node in model:
                    was = model.index(node)
                    model[at], model[was] = model[was], model[at]
                else:
                    model[at] = node
            elif change in ("insert", "append"):
                at = chooser.randrange(len(model) + 1) if change == "insert" else len(model)
                live.insert(at, node) if change == "insert" else live.append(node)
                was = model.index(node) if node in model else None
                model.insert(at, node)
                if was is not None:
                    del model[was if was < at else was + 1]
            elif change == "slice" and model:
                start = chooser.randrange(len(model))
                stop = chooser.randrange(start, len(model)) + 1
                order = model[start:stop]
                chooser.shuffle(order)
                live[start:stop] = model[start:stop] = order
            elif change == "pop" and model:
                live.pop()
                model.pop()
            elif change == "del" and model:
                at = chooser.randrange(len(model))
                del live[at:at + 2], model[at:at + 2]
            elif change == "reverse":
                live.reverse()
                model.reverse()
            assert [child.name for child in parent.child_nodes] == [node.name for node in model]
            assert all((node.parent_node is not None) == (node in model) for node in nodes)


def orphaned_children():
    """The child list of a node that went, holding a and b, and the nodes."""
    import gc
    parent, children = family()
    orphan = parent.child_nodes
    del orphan[2:]
    del parent
    gc.collect()
    return orphan, children["a"], children["b"]


def adopted(a):
    """A new parent takes a; answers it."""
    adopter = q.Node("new parent")
    adopter.add_child_node(a)
    return adopter


# A child list that outlives its node keeps no rule of one owner, all or none: each change does
# what a Python list's does, and a node in it that joins a parent does not leave it.
@pytest.mark.parametrize("change, expected", [
    (lambda orphan, a, b: orphan.extend([a, a]), "abaa"),
    (lambda orphan, a, b: orphan.__imul__(2), "abab"),
    (lambda orphan, a, b: orphan.append(a), "aba"),
    (lambda orphan, a, b: orphan.insert(0, b), "bab"),
    (lambda orphan, a, b: orphan.__setitem__(0, b), "bb"),
    (lambda orphan, a, b: orphan.__setitem__(slice(None), [b, b]), "bb"),
    (lambda orphan, a, b: adopted(a), "ab"),
], ids=["extend", "*=", "append", "insert", "store", "slice store", "joins a parent"])
def test_a_child_list_whose_node_is_gone_is_a_plain_list(change, expected):
    orphan, a, b = orphaned_children()
    adopter = change(orphan, a, b)
    assert "".join(node.name for node in orphan) == expected
    if isinstance(adopter, q.Node):
        assert a.parent_node == adopter and list(adopter.child_nodes) == [a]
    assert b.parent_node is None
