"""Sorts of the managed arrays and lists of both modules follow the element type's default
comparison: values that have one (numbers, strings, the 3D vectors, whose order is their
compare_to's) are put in order; items of a type without one (nodes, entities, materials, font
families, colours, points, arrays) raise InvalidOperationException and stay where they were, unless
the sort has no two items to compare. A sort that fails, or runs out of memory on any of its
allocations, leaves every item in the list."""
import math

import pytest

import brevon.limnar as limnar
import brevon.quorvel as quorvel

from conftest import OUT_OF_MEMORY, allocation_failures

FAILED_COMPARE = "Proxy error(System.InvalidOperationException): Failed to compare two elements in the array."
NAN = math.nan
e, u, imaging = quorvel.entities, quorvel.utilities, limnar.imaging


def same(a, b):
    """Values equal, NaN equal to NaN."""
    if isinstance(a, float) and isinstance(b, float) and math.isnan(a) and math.isnan(b):
        return True
    if isinstance(a, (tuple, list)) and isinstance(b, (tuple, list)):
        return len(a) == len(b) and all(same(x, y) for x, y in zip(a, b))
    return a == b


# ---- What each case sorts: a fresh list (and what keeps it alive), and how its items read -----

def control_points(*points):
    mesh = e.Mesh()
    for x, y in points:
        mesh.control_points.append(u.Vector4(x, y, 0, 1))
    return mesh.control_points, mesh, lambda: [(v.x, v.y) for v in mesh.control_points]


def child_nodes(*names):
    parent = quorvel.Node("parent")
    for name in names:
        parent.create_child_node(name)
    # The children's names, and whether each still names the parent.
    return parent.child_nodes, parent, lambda: [(c.name, c.parent_node.name) for c in parent.child_nodes]


def parent_nodes(*names):
    mesh = e.Mesh("m")
    nodes = [quorvel.Node(name) for name in names]
    for node in nodes:
        node.add_entity(mesh)
    return mesh.parent_nodes, nodes, lambda: [n.name for n in mesh.parent_nodes]


def entities(*names):
    node = quorvel.Node("n")
    for name in names:
        node.add_entity(e.Mesh(name))
    return node.entities, node, lambda: [x.name for x in node.entities]


def materials(*names):
    node = quorvel.Node("n")
    for name in names:
        node.materials.append(quorvel.shading.LambertMaterial(name))
    return node.materials, node, lambda: [m.name for m in node.materials]


def animation_clips(*names):
    scene = quorvel.Scene()
    for name in names:
        scene.create_animation_clip(name)
    return scene.animation_clips, scene, lambda: [c.name for c in scene.animation_clips]


def polygons(*sizes):
    mesh = e.Mesh()
    for size in sizes:
        mesh.create_polygon(list(range(size)))
    return mesh.polygons, mesh, lambda: [list(p) for p in mesh.polygons]


def triangulated_quad():
    mesh = e.Mesh()
    for x, y in ((0, 0), (1, 0), (1, 1), (0, 1)):
        mesh.control_points.append(u.Vector4(x, y, 0, 1))
    triangles = e.PolygonModifier.triangulate(mesh.control_points)
    return triangles, mesh, lambda: [list(t) for t in triangles]


def font_families():
    families = limnar.text.InstalledFontCollection().families
    return families, None, lambda: [f.name for f in families]


def palette_entries():
    entries = limnar.Bitmap(2, 2, imaging.PixelFormat.FORMAT_1BPP_INDEXED).palette.entries
    return entries, None, lambda: [c.to_argb() for c in entries]


def path_points():
    path = limnar.drawing2d.GraphicsPath([limnar.Point(3, 1), limnar.Point(1, 2), limnar.Point(2, 0)],
                                         bytes([0, 1, 1]))
    points = path.path_points
    return points, path, lambda: [(p.x, p.y) for p in points]


def signature_patterns():
    codec = imaging.ImageCodecInfo.get_image_encoders()[0]
    codec.signature_patterns = [b"b", b"a"]
    patterns = codec.signature_patterns
    return patterns, codec, lambda: [bytes(p) for p in patterns]


# ---- Values with a default comparison are put in its order ----------------------------------------

# (case, its list, reverse, the items expected after the sort)
ORDERED = {
    "control points by x": (lambda: control_points((3, 0), (1, 0), (2, 0)), False, [(1, 0), (2, 0), (3, 0)]),
    "control points by x, greatest first":
        (lambda: control_points((3, 0), (1, 0), (2, 0)), True, [(3, 0), (2, 0), (1, 0)]),
    "control points by y where x ties": (lambda: control_points((1, 5), (0, 9), (1, 2)), False,
                                         [(0, 9), (1, 2), (1, 5)]),
    "control points with a NaN x first": (lambda: control_points((3, 0), (NAN, 0), (1, 0)), False,
                                          [(NAN, 0), (1, 0), (3, 0)]),
}


@pytest.mark.parametrize("make, reverse, expected", ORDERED.values(), ids=ORDERED.keys())
def test_values_with_a_default_comparison_sort_by_it(make, reverse, expected):
    items, keep, read = make()
    items.sort(reverse=reverse)
    assert same(read(), expected)


def test_vectors_sort_as_their_compare_to_orders_them():
    items, keep, read = control_points((2, 1), (NAN, 3), (2, -1), (-4, 0))
    items.sort()
    assert all(a.compare_to(b) <= 0 for a, b in zip(items, items[1:]))


# ---- Items of a type without one raise and stay in place ------------------------------------------

# (case, its list, the items it holds)
UNORDERED = {
    "child nodes (IList of Node)": (lambda: child_nodes("c", "a", "b"),
                                    [("c", "parent"), ("a", "parent"), ("b", "parent")]),
    "parent nodes (List of Node)": (lambda: parent_nodes("q", "p"), ["q", "p"]),
    "entities (IList of Entity)": (lambda: entities("m2", "m1"), ["m2", "m1"]),
    "materials (IList of Material)": (lambda: materials("y", "x"), ["y", "x"]),
    "animation clips (IList of AnimationClip)": (lambda: animation_clips("walk", "run"), ["walk", "run"]),
    "polygons (IList of Int32[])": (lambda: polygons(4, 3), [[0, 1, 2, 3], [0, 1, 2]]),
    "triangles (array of Int32[])": (triangulated_quad, [[0, 1, 2], [0, 2, 3]]),
    "font families (array of FontFamily)": (font_families, ["Serif", "Sans Serif", "Monospace"]),
    "palette entries (array of Color)": (palette_entries, [-16777216, -1]),
    "path points (array of PointF)": (path_points, [(3, 1), (1, 2), (2, 0)]),
    "signature patterns (array of byte[])": (signature_patterns, [b"b", b"a"]),
}


@pytest.mark.parametrize("make, held", UNORDERED.values(), ids=UNORDERED.keys())
@pytest.mark.parametrize("reverse", [False, True], ids=["ascending", "descending"])
def test_items_without_a_default_comparison_raise_and_stay(make, held, reverse):
    items, keep, read = make()
    assert read() == held
    with pytest.raises(RuntimeError) as raised:
        items.sort(reverse=reverse)
    assert str(raised.value) == FAILED_COMPARE
    assert read() == held


def _one_polygon_twice():
    items, mesh, read = polygons(3)
    items.append(items[0])  # the same managed array again
    return items, mesh, read


# (case, its list, the items it holds): no two items the sort would have to ask for an order.
NOTHING_TO_COMPARE = {
    "no child nodes": (lambda: child_nodes(), []),
    "one child node": (lambda: child_nodes("a"), [("a", "parent")]),
    "one parent node": (lambda: parent_nodes("p"), ["p"]),
    "one inner array twice (the same object)": (_one_polygon_twice, [[0, 1, 2], [0, 1, 2]]),
}


@pytest.mark.parametrize("make, held", NOTHING_TO_COMPARE.values(), ids=NOTHING_TO_COMPARE.keys())
def test_a_sort_with_nothing_to_compare_succeeds(make, held):
    items, keep, read = make()
    items.sort()
    items.sort(reverse=True)
    assert read() == held


# ---- Running out of memory -------------------------------------------------------------------------

QUORVEL, LIMNAR = "WrpInterop.Brevon.Quorvel", "WrpInterop.Brevon.Limnar"

# (case, the assembly that allocates, its list: a fresh one for every attempt)
SORTED_OUT_OF_MEMORY = {
    "child nodes": (QUORVEL, lambda: child_nodes("c", "a", "b")),
    "parent nodes": (QUORVEL, lambda: parent_nodes("q", "p", "r")),
    "entities": (QUORVEL, lambda: entities("m2", "m1", "m3")),
    "materials": (QUORVEL, lambda: materials("y", "x", "z")),
    "animation clips": (QUORVEL, lambda: animation_clips("walk", "run", "jump")),
    "control points": (QUORVEL, lambda: control_points((3, 0), (1, 0), (2, 0))),
    "font families": (LIMNAR, font_families),
}


@pytest.mark.parametrize("assembly, make", SORTED_OUT_OF_MEMORY.values(), ids=SORTED_OUT_OF_MEMORY.keys())
def test_a_sort_that_runs_out_of_memory_keeps_every_item(assembly, make):
    """Sorts a fresh list with its 1st, 2nd, ... allocation failing, until a sort ends otherwise
    than out of memory (sorted, or refused for items without an order): every sort that ran out of
    memory left the items as they were."""
    fail = allocation_failures(assembly)
    failures = 0
    while True:
        items, keep, read = make()
        before = read()
        fail(failures + 1)
        try:
            items.sort()
            error = None
        except RuntimeError as raised:
            error = str(raised)
        finally:
            fail(0)
        if error != OUT_OF_MEMORY:
            break
        failures += 1
        assert same(read(), before), f"allocation {failures} failed and the sort lost or moved items"
    assert failures > 0
    assert error in (None, FAILED_COMPARE)
    assert same(read(), sorted(before) if error is None else before)
