"""Walks over structures that Python code makes as deep as it likes, run on a small stack (see
deep_chains.py): each walks in a loop, so the depth costs no stack, and answers as it does for a
shallow structure or, where a depth has a limit (a scene file's tree), refuses a deeper one with a
managed exception."""
import pytest

import case_paths  # noqa: F401
from deep_chains import NODE_STEP, chain_code, chain_file, run_on_small_stack

MIRRORED_EXTRUSION = """
def outline(mirrors):
    profile = q.profiles.RectangleShape()
    profile.x_dim, profile.y_dim = 2.0, 1.0
    for _ in range(mirrors):
        profile = q.profiles.MirroredProfile(profile)
    mesh = q.entities.LinearExtrusion(profile, 1.0).to_mesh()
    return [(point.x, point.y, point.z) for point in mesh.control_points]

print(outline({depth}) == outline({depth} % 2))
"""


@pytest.mark.parametrize("depth", [5_000, 5_001])
def test_a_deeply_mirrored_profile_extrudes_as_its_base_mirrored_by_the_parity(run_python, depth):
    assert run_on_small_stack(run_python, MIRRORED_EXTRUSION.format(depth=depth)) == ["True"]


# Child code: the depth of the chain of first children below a scene's root node.
DEPTH_OF = """
def depth_of(scene):
    node, depth = scene.root_node, 0
    while len(node.child_nodes):
        node, depth = node.child_nodes[0], depth + 1
    return depth
"""


def exception_or(expression):
    """Child code printing the expression, or the managed exception's name when it raises one."""
    return f"""
try:
    print({expression})
except RuntimeError as error:
    print(str(error).split("(")[1].split(")")[0])
"""


# A scene file keeps trees up to 1024 levels below the root: one that deep saves and opens again,
# a deeper one is refused before anything is written or kept.
@pytest.mark.parametrize("depth, printed", [(1024, "1024"), (5_000, "Brevon.Quorvel.ExportException")])
def test_a_deep_tree_saves_and_opens_again_or_is_refused(run_python, depth, printed):
    body = chain_code("q.Node()", NODE_STEP, depth - 1) + DEPTH_OF + """
import io
scene = q.Scene()
scene.root_node.add_child_node(chain())
stream = io.BytesIO()
def saved_and_opened():
    scene.save(stream, None)
    stream.seek(0)
    opened = q.Scene()
    opened.open(stream)
    return depth_of(opened)
""" + exception_or("saved_and_opened()")
    assert run_on_small_stack(run_python, body) == [printed]


@pytest.mark.parametrize("depth, printed", [(1024, "1024"), (100_000, "Brevon.Quorvel.ImportException")])
def test_a_deeply_nested_file_opens_or_is_refused(run_python, tmp_path, depth, printed):
    path = tmp_path / "chain.fbx"
    path.write_bytes(chain_file(depth))
    body = DEPTH_OF + exception_or(f"depth_of(q.Scene({str(path)!r}))")
    assert run_on_small_stack(run_python, body) == [printed]


# Child code: a chain of {depth} nodes below a scene's root, then the memory that one walk up from
# its bottom leaves taken, in bytes a level: the process's anonymous resident memory (pages of
# files, which other processes' demands may evict and the walk fault in again, do not count).
WALK_UP = """
import brevon.quorvel as q
scene = q.Scene()
bottom = scene.root_node
for _ in range({depth}):
    bottom = bottom.create_child_node()
def anonymous():
    return next(int(line.split()[1]) * 1024 for line in open("/proc/self/status") if line.startswith("RssAnon:"))
before = anonymous()
{walk}
print((anonymous() - before) // {depth})
"""

# Each walk that combines the placements of a node's ancestors, from the bottom of the chain (none
# makes a transform for an ancestor that has none).
WALKS_UP = {
    "evaluate_global_transform": "bottom.evaluate_global_transform(False)",
    "evaluate_global_transform with the geometric transform": "bottom.evaluate_global_transform(True)",
    "global_transform": "bottom.global_transform.transform_matrix",
}


@pytest.mark.parametrize("walk", WALKS_UP.values(), ids=WALKS_UP.keys())
def test_a_walk_up_a_deep_chain_keeps_little_per_level(run_python, walk):
    run = run_python(WALK_UP.format(depth=20_000, walk=walk), timeout=240)
    assert run.returncode == 0, run.stderr[-4000:]
    assert int(run.stdout) < 256, f"{run.stdout.strip()} bytes a level"
