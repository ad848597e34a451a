"""Dropping the last reference to a chain of managed objects as deep as Python code makes it: the
objects go one after another rather than each destructor deleting the next from within, so the
depth uses no stack, and all of them are gone when the drop returns."""
import pytest

import case_paths  # noqa: F401
from deep_chains import run_on_small_stack

# kind: the first object of the chain, the step that puts a new object above `top`, the depth.
CHAINS = {
    "mirrored profiles": ("q.profiles.RectangleShape()", "top = q.profiles.MirroredProfile(top)", 50_000),
    "child nodes": ("q.Node()", "top, below = q.Node(), top\ntop.add_child_node(below)", 25_000),
    "sub-animations": ("q.animation.AnimationNode()",
                       "top, below = q.animation.AnimationNode(), top\ntop.sub_animations.append(below)", 25_000),
}


def chain_code(first, step, depth):
    """Child code defining chain(), which builds the chain in a loop and hands back its top."""
    loop_body = "\n".join("        " + line for line in step.splitlines())
    return f"def chain():\n    top = {first}\n    for _ in range({depth}):\n{loop_body}\n    return top\n"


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
