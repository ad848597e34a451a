"""Bulk operations: iterating a managed array of 100,000 integers and list() of it against a Python
list, the same for the 3D module's IList of Int32 and List of String, and reading 64 MiB through a
managed stream wrapper in 64 KiB chunks against io.BytesIO.
A row whose managed side is missing says why instead of a time."""
import io

from managed_sources import NotAvailable, managed_3d_list, managed_int_array, managed_stream_factory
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

HEADERS = ["operation", "brevon", "Python", "vs Python"]


def _row(label, managed, reference, statement, repeat, min_time):
    """One row: the statement over the managed object and over the Python reference."""
    if isinstance(managed, NotAvailable):
        best = best_of({"python": (statement, reference)}, repeat, min_time)
        return [label, f"not available yet: {managed}", format_time(best["python"]), "—"]
    best = best_of({"brevon": (statement, managed), "python": (statement, reference)}, repeat, min_time)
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
    return rows
