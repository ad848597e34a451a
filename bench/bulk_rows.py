"""Bulk operations: iterating a managed array of 100,000 integers and list() of it against a Python
list, the same for the 3D module's IList of Int32 and List of String, and reading 64 MiB through a
managed stream wrapper in 64 KiB chunks against io.BytesIO; and growth one call at a time: 100,000
vertices begun and ended on a 3D triangle mesh against a bytearray grown by the same 12 bytes a
vertex, 10,000 deformers appended to a geometry's deformers against a Python list of objects, and
10,000 properties of new names set on a 3D node against a dict.
A row whose managed side is missing says why instead of a time."""
import io

from managed_sources import (NotAvailable, deformers_and_geometry_factory, managed_3d_list, managed_int_array,
                             managed_stream_factory, node_factory, tri_mesh_factory)
from table import format_ratio, format_time
from timing import best_of

ARRAY_LENGTH = 100_000
STREAM_SIZE = 64 * 1024 * 1024
CHUNK = 64 * 1024

ITERATE = "for _ in a:\n    pass"
LIST = "list(a)"
# Both streams are opened once, outside the timing, and rewound for each run: the row measures
# reading, not making 64 MiB of contents.
READ = "s.seek(0)\nwhile s.read(chunk):\n    pass"
# Growth one call at a time, from empty at each run: each vertex begun adds 12 bytes of zeros; the
# deformers join a new geometry at each run (leaving the one of the run before, which is gone).
VERTICES = 100_000
VERTEX_BYTES = 12
BEGIN_END = "t = new()\nfor _ in steps:\n    t.begin_vertex()\n    t.end_vertex()"
GROW_BYTES = "t = new()\nfor _ in steps:\n    t += zeros"
DEFORMERS = 10_000
APPEND = "g = new()\na = g.deformers.append\nfor x in items:\n    a(x)"
APPEND_PYTHON = "g = new()\na = g.append\nfor x in items:\n    a(x)"
# A new name at each call, on a node made at each run (its properties start empty).
PROPERTIES = 10_000
SET_PROPERTY = "n = new()\ns = n.set_property\nfor k, name in enumerate(names):\n    s(name, k)"
SET_ITEM = "n = new()\nfor k, name in enumerate(names):\n    n[name] = k"

HEADERS = ["operation", "brevon", "Python", "vs Python"]


def _row(label, managed, reference, statement, repeat, min_time):
    """One row: the statement over the managed object and over the Python reference."""
    return _row_of_two(label, managed, statement, reference, statement, repeat, min_time)


def _row_of_two(label, managed, statement, reference, reference_statement, repeat, min_time):
    """One row whose managed and Python sides run statements of their own."""
    if isinstance(managed, NotAvailable):
        best = best_of({"python": (reference_statement, reference)}, repeat, min_time)
        return [label, f"not available yet: {managed}", format_time(best["python"]), "—"]
    best = best_of({"brevon": (statement, managed), "python": (reference_statement, reference)},
                   repeat, min_time)
    return [label, format_time(best["brevon"]), format_time(best["python"]),
            format_ratio(best["brevon"], best["python"])]


def _attempt(make, *args):
    try:
        return make(*args)
    except NotAvailable as missing:
        return missing


def measure(repeat, min_time):
    rows = []
    array = _attempt(managed_int_array, ARRAY_LENGTH)
    managed = array if isinstance(array, NotAvailable) else {"a": array}
    python_list = {"a": list(range(ARRAY_LENGTH))}
    rows.append(_row("iterate managed array of 100,000 ints", managed, python_list, ITERATE,
                     repeat, min_time))
    rows.append(_row("list() of managed array of 100,000 ints", managed, python_list, LIST,
                     repeat, min_time))

    numbers = list(range(ARRAY_LENGTH))
    texts = [str(k) for k in range(ARRAY_LENGTH)]
    for label, type_name, element_id, values in (
            ("3D IList of 100,000 ints", "_IListWrapper_A4A29720", "A4A29720", numbers),
            ("3D List of 100,000 strs", "_ListWrapper_CBE911FC", "CBE911FC", texts)):
        made = _attempt(managed_3d_list, type_name, element_id, values)
        managed = made if isinstance(made, NotAvailable) else {"a": made}
        rows.append(_row(f"iterate {label}", managed, {"a": values}, ITERATE, repeat, min_time))
        rows.append(_row(f"list() of {label}", managed, {"a": values}, LIST, repeat, min_time))

    data = bytes(range(256)) * (STREAM_SIZE // 256)
    opener = _attempt(managed_stream_factory, STREAM_SIZE, CHUNK)
    managed = opener if isinstance(opener, NotAvailable) else {"s": opener(), "chunk": CHUNK}
    reference = {"s": io.BytesIO(data), "chunk": CHUNK}
    rows.append(_row("read 64 MiB in 64 KiB chunks (stream)", managed, reference, READ,
                     repeat, min_time))
    rows.extend(growth_rows(repeat, min_time))
    return rows


def growth_rows(repeat, min_time):
    """The rows of growth one call at a time."""
    steps = range(VERTICES)
    new_mesh = _attempt(tri_mesh_factory)
    managed = new_mesh if isinstance(new_mesh, NotAvailable) else {"new": new_mesh, "steps": steps}
    reference = {"new": bytearray, "steps": steps, "zeros": bytes(VERTEX_BYTES)}
    rows = [_row_of_two(f"begin/end {VERTICES:,} TriMesh vertices (bytearray += 12 bytes)", managed,
                        BEGIN_END, reference, GROW_BYTES, repeat, min_time)]
    made = _attempt(deformers_and_geometry_factory, DEFORMERS)
    if isinstance(made, NotAvailable):
        managed = made
    else:
        deformers, new_geometry = made
        managed = {"new": new_geometry, "items": deformers}
    reference = {"new": list, "items": [object() for _ in range(DEFORMERS)]}
    rows.append(_row_of_two(f"append {DEFORMERS:,} deformers to a geometry (list.append)", managed,
                            APPEND, reference, APPEND_PYTHON, repeat, min_time))
    names = [f"p{k}" for k in range(PROPERTIES)]
    new_node = _attempt(node_factory)
    managed = new_node if isinstance(new_node, NotAvailable) else {"new": new_node, "names": names}
    rows.append(_row_of_two(f"set {PROPERTIES:,} new property names on a node (dict item)", managed,
                            SET_PROPERTY, {"new": dict, "names": names}, SET_ITEM, repeat, min_time))
    return rows
