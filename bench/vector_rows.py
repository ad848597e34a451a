"""The 3D module's Vector3, a struct wrapper whose every component lives on the managed side:
adding two vectors (Vector3 has no operators, so the sum is built from the six component reads and
the three-number constructor, as a user writes it) and reading one component, against (a) the
hand-written CPython type over the same managed entries and (c) a plain Python class."""
import reference_plain
from table import format_ratio, format_time
from timing import best_of

OPERATIONS = [
    ("Vector3 addition (6 reads + constructor)", "V(a.x + b.x, a.y + b.y, a.z + b.z)"),
    ("Vector3 property read", "a.x"),
]

HEADERS = ["operation", "brevon", "(a) C-API", "(c) Python", "vs (a)", "vs (c)"]


def implementations():
    """{column: Vector3 class}, in table order."""
    import _brevon_bench_fast
    import brevon.quorvel as quorvel  # its submodules are reached as attributes only
    return {"brevon": quorvel.utilities.Vector3, "limit": _brevon_bench_fast.Vector3,
            "python": reference_plain.Vector3}


def measure(repeat, min_time):
    classes = implementations()
    rows = []
    for label, statement in OPERATIONS:
        statements = {name: (statement, {"V": cls, "a": cls(1.5, -2, 3), "b": cls(4, 5.25, -6)})
                      for name, cls in classes.items()}
        measured = best_of(statements, repeat, min_time)
        own = measured["brevon"]
        rows.append([label] + [format_time(measured[name]) for name in classes] +
                    [format_ratio(own, measured[name]) for name in ("limit", "python")])
    return rows
