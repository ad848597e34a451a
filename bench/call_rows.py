"""Call overhead: one operation on the generated wrapper (_brevon_bench.Target) against (a) the
hand-written CPython type over the same entries (the limit of this design), (b) pybind11 over the
same entries and (c) plain Python, each measured in this process as timeit sees it; the entry itself
called from C (the floor under every binding); and the ratio to (a) of what each binding adds on top
of the floor and of timeit's own loop."""
import reference_plain
from table import format_ratio, format_time
from timing import best_of, loop_overhead

TEXT = "hello"

# (label, statement, operation of the C entry loop)
OPERATIONS = [
    ("property get (bool)", "t.flag", "flag_get"),
    ("property set (bool)", "t.flag = True", "flag_set"),
    ("method, one str argument", "t.touch(s)", "touch"),
    ("constructor (+ release)", "Target()", "ctor"),
    ("overload group, 3rd form matches", "t.pick(s)", "pick"),
]

HEADERS = ["operation", "brevon", "(a) limit", "(b) pybind11", "(c) Python",
           "vs (a)", "vs (b)", "vs (c)", "entry from C", "added vs (a)"]


def implementations():
    """{column: Target class}, in table order."""
    import _brevon_bench
    import _brevon_bench_fast
    import _brevon_bench_pyb
    return {"brevon": _brevon_bench.Target, "limit": _brevon_bench_fast.Target,
            "pybind11": _brevon_bench_pyb.Target, "python": reference_plain.Target}


ENTRY_CALLS = 10_000  # entry calls per timed statement of the C loop


def entry_statement(operation):
    """The C loop as one more candidate of the row, so that it alternates with the others."""
    import _brevon_bench_fast
    return f"entry_loop({operation!r}, {ENTRY_CALLS})", {"entry_loop": _brevon_bench_fast.entry_loop}


def measure(repeat, min_time):
    """The rows of the call table, and timeit's loop overhead per iteration."""
    classes = implementations()
    overhead = loop_overhead(repeat, min_time)
    rows = []
    for label, statement, operation in OPERATIONS:
        statements = {name: (statement, {"Target": cls, "t": cls(), "s": TEXT})
                      for name, cls in classes.items()}
        statements["entry"] = entry_statement(operation)
        measured = best_of(statements, repeat, min_time)
        floor = measured.pop("entry") / ENTRY_CALLS
        own = measured["brevon"]
        rows.append([label] + [format_time(measured[name]) for name in classes] +
                    [format_ratio(own, measured[name]) for name in ("limit", "pybind11", "python")] +
                    [format_time(floor),
                     format_ratio(own - overhead - floor, measured["limit"] - overhead - floor)])
    return rows, overhead
