"""Results wrapped while the managed side runs out of memory: an interface or generic list result
asks the managed side for its object's type name the first time a type key is seen, and that query
can fail too. A
failure anywhere gives the managed error and no wrapper (never a wrapper returned with an error set,
which the interpreter turns into SystemError), and a failed query is not remembered as an unknown
type: once memory is there again the result has the type it has in a process where nothing failed.
Each case runs in a fresh interpreter, as the type cache lives as long as the process."""
import pytest

from conftest import ROOT

CHILD = """
import gc, sys
sys.path.insert(0, {tests!r})
from conftest import allocation_failures, each_allocation_failing
import brevon.quorvel as q
factory = q.render.Renderer.create_renderer().render_factory
scene, node = q.Scene(), q.Node("n")
gc.collect()
made = []
each_allocation_failing(allocation_failures("WrpInterop.Brevon.Quorvel"),
                        lambda: (lambda: made.append(type({call})), lambda: None))
print(made[-1].__name__)
"""


@pytest.mark.parametrize("call, wrapper", [
    ("factory.create_uniform_buffer(4)", "IBuffer"),
    ("factory.create_index_buffer()", "IIndexBuffer"),
    ("factory.create_render_texture(q.render.RenderParameters(True, 32, 24, 8), 4, 2)", "IRenderTexture"),
    ("scene.root_node.child_nodes", "_IListWrapper_F44BC945"),  # a class, then a generic list
    ("node.entities", "_IListWrapper_4F4F4155"),
], ids=["uniform-buffer", "index-buffer", "render-texture", "child-nodes", "entities"])
def test_a_result_fails_with_the_managed_error_at_each_allocation(run_python, call, wrapper):
    # Without the journal, whose lines are allocations of the assembly too.
    run = run_python(CHILD.format(tests=str(ROOT / "tests"), call=call), BREVON_STANDIN_JOURNAL=None)
    assert (run.returncode, run.stderr) == (0, "")
    assert run.stdout.split() == [wrapper]
