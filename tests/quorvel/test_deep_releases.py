"""Dropping the last reference to a chain of managed objects as deep as Python code makes it: the
objects go one after another rather than each destructor deleting the next from within, so the
depth uses no stack, and all of them are gone when the drop returns."""
import pytest

import case_paths  # noqa: F401
from deep_chains import NODE_STEP, chain_code, run_on_small_stack

# kind: the first object of the chain, the step that puts a new object above `top`, the depth.
CHAINS = {
    "mirrored profiles": ("q.profiles.RectangleShape()", "top = q.profiles.MirroredProfile(top)", 20_000),
    "child nodes": ("q.Node()", NODE_STEP, 10_000),
    "sub-animations": ("q.animation.AnimationNode()",
                       "top, below = q.animation.AnimationNode(), top\ntop.sub_animations.append(below)", 10_000),
}


@pytest.mark.parametrize("kind", CHAINS)
def test_dropping_a_deep_chain_deletes_it_without_recursion(run_python, kind):
    run_on_small_stack(run_python, chain_code(*CHAINS[kind]) + "top = chain()\ndel top\n")


def test_the_nodes_of_a_dropped_deep_tree_are_gone_when_the_drop_returns(run_python):
    _, step, depth = CHAINS["child nodes"]
    lines = run_on_small_stack(run_python, chain_code("q.Node('bottom', entity)", step, depth) + """
entity = q.entities.Mesh()
top = chain()
print(entity.parent_node.name)
del top
print(entity.parent_node)
""")
    assert lines == ["bottom", "None"]
