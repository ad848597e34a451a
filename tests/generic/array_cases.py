"""The cases of the generic Array kind, run for every element form: reading, searching, writing
and reordering a managed array of four items against the same operations on a Python list.

A form describes its element: `values` (four items, the first equal to the last, the second
distinct from the others), `sorted_values` (None: the element type has no default comparison, so
a sort raises FAILED_COMPARE and moves nothing), `other` and `absent` (neither among the values),
`wrong` (an object the element refuses) with `wrong_text`, `make(values)` (a managed array with a
generic wrapper in `.array`), `item(value)` (the Python object standing for a value) and
`plain(item)` (the value an item stands for)."""

FAILED_COMPARE = "Proxy error(System.InvalidOperationException): Failed to compare two elements in the array."


class Seq:
    """A sized sequence that is neither list nor tuple."""

    def __init__(self, items):
        self._items = list(items)

    def __len__(self):
        return len(self._items)

    def __getitem__(self, k):
        return self._items[k]


def plain(form, items):
    return [form.plain(x) for x in items]


def v1(form):
    """The second value, the one that appears once."""
    return form.values[1]


READS = [
    ("len", lambda a, f: len(a), lambda v, f: len(v)),
    ("length", lambda a, f: a.length, lambda v, f: len(v)),
    ("list", lambda a, f: plain(f, a), lambda v, f: v),
    ("first", lambda a, f: f.plain(a[0]), lambda v, f: v[0]),
    ("last by -1", lambda a, f: f.plain(a[-1]), lambda v, f: v[-1]),
    ("second item", lambda a, f: f.plain(a[1]), lambda v, f: v[1]),
    ("slice", lambda a, f: plain(f, a[1:3]), lambda v, f: v[1:3]),
    ("stepped slice", lambda a, f: plain(f, a[::-2]), lambda v, f: v[::-2]),
    ("copy", lambda a, f: (type(a.copy()), plain(f, a.copy())), lambda v, f: (list, v)),
    ("concat", lambda a, f: plain(f, a + [f.item(f.other)]), lambda v, f: v + [f.other]),
    ("repeat", lambda a, f: plain(f, a * 2), lambda v, f: v * 2),
    ("repeat by 0", lambda a, f: a * 0, lambda v, f: []),
    ("contains", lambda a, f: f.item(f.values[2]) in a, lambda v, f: True),
    ("contains absent", lambda a, f: f.item(f.absent) in a, lambda v, f: False),
    ("contains the second", lambda a, f: a.contains(f.item(v1(f))), lambda v, f: True),
    ("index", lambda a, f: a.index(f.item(f.values[3])), lambda v, f: 0),
    ("index from", lambda a, f: a.index(f.item(f.values[3]), 1), lambda v, f: 3),
    ("index from -1", lambda a, f: a.index(f.item(f.values[3]), -1), lambda v, f: 3),
    ("count", lambda a, f: a.count(f.item(f.values[0])), lambda v, f: 2),
    ("count the second", lambda a, f: a.count(f.item(v1(f))), lambda v, f: 1),
    ("count absent", lambda a, f: a.count(f.item(f.absent)), lambda v, f: 0),
]


READ_ERRORS = [
    ("index beyond", lambda a, f: a[4], IndexError, "list index out of range"),
    ("index below", lambda a, f: a[-5], IndexError, "list index out of range"),
    ("index beyond 32 bits", lambda a, f: a[2 ** 40], IndexError, "list index out of range"),
    ("key", lambda a, f: a["x"], TypeError, "list indices must be integers or slices, not str"),
    ("index absent", lambda a, f: a.index(f.item(f.absent)), ValueError, "value is not in list"),
    ("index out of window", lambda a, f: a.index(f.item(f.values[2]), 3), ValueError,
     "value is not in list"),
    ("concat non-iterable", lambda a, f: a + 5, ValueError,
     "argument must be iterable or sequence"),
    ("wrong element", lambda a, f: a.count(f.wrong), TypeError, None),
]


# ---- Writing and reordering ---------------------------------------------------------------------

def _set_first(a, f):
    a[0] = f.item(f.other)


def _set_last(a, f):
    a[-1] = f.item(v1(f))


def _set_slice_list(a, f):
    a[1:3] = [f.item(f.other), f.item(v1(f))]


def _set_slice_tuple(a, f):
    a[::3] = (f.item(v1(f)), f.item(f.other))


def _set_slice_sequence(a, f):
    a[0:2] = Seq([f.item(f.other), f.item(f.other)])


def _set_slice_from_managed(a, f):
    a[:] = f.make(list(reversed(f.values))).array


def _set_slice_from_itself(a, f):
    a[::-1] = a


WRITES = [
    ("set first", _set_first, lambda v, f: [f.other] + v[1:]),
    ("set last", _set_last, lambda v, f: v[:-1] + [v[1]]),
    ("slice from list", _set_slice_list, lambda v, f: [v[0], f.other, v[1], v[3]]),
    ("stepped slice from tuple", _set_slice_tuple, lambda v, f: [v[1], v[1], v[2], f.other]),
    ("slice from sequence", _set_slice_sequence, lambda v, f: [f.other, f.other] + v[2:]),
    ("slice from a managed array", _set_slice_from_managed, lambda v, f: list(reversed(v))),
    ("reversed slice from itself", _set_slice_from_itself, lambda v, f: list(reversed(v))),
    ("sort", lambda a, f: a.sort(), lambda v, f: f.sorted_values),
    ("sort reverse", lambda a, f: a.sort(reverse=True), lambda v, f: f.sorted_values[::-1]),
    ("sort reverse positional", lambda a, f: a.sort(None, True),
     lambda v, f: f.sorted_values[::-1]),
    ("reverse", lambda a, f: a.reverse(), lambda v, f: list(reversed(v))),
    ("copy appended", lambda a, f: a.copy().append(f.other), lambda v, f: v),
]


WRITE_ERRORS = [
    ("delete item", lambda a, f: a.__delitem__(0), ValueError, "elements removing not supported"),
    ("delete slice", lambda a, f: a.__delitem__(slice(0, 2)), ValueError,
     "elements removing not supported"),
    ("set beyond", lambda a, f: a.__setitem__(4, f.item(v1(f))), IndexError, "list index out of range"),
    ("set beyond 32 bits", lambda a, f: a.__setitem__(-2 ** 40, f.item(v1(f))), IndexError,
     "list index out of range"),
    ("slice size", lambda a, f: a.__setitem__(slice(0, 2), [f.item(v1(f))]), ValueError,
     "attempt to assign sequence of size 1 to extended slice of size 2"),
    ("slice from a non-sequence", lambda a, f: a.__setitem__(slice(0, 2), 5), TypeError,
     "must assign iterable to extended slice"),
    ("sort key", lambda a, f: a.sort(key=len), ValueError, "custom sorting key is not supported"),
    ("set wrong element", lambda a, f: a.__setitem__(0, f.wrong), TypeError, None),
]
