"""The table of list cases that every list-like wrapper runs against Python's list: the operations
where a wrapper does what a Python list does (results, errors and the items left must agree), and
those where it deliberately differs, each with what the wrapper does instead. The items are of
every variant kind, for wrappers whose element is any Python value (managed type Object)."""

ITEMS = [5, "a", 7, None, "b", 7, 2.5, "a", 9]  # no bools: the managed side tells True from 1
NUMBERS = [5, 3, 9, 1, 3, 7, -2]  # what the managed comparer can sort


def gen():
    yield from (1, "g")


# (name, the items, the operation on a list-like x). The operation's result is compared; a result
# that is x itself is compared by identity.
SAME_AS_LIST = [
    # reading: indexes and slices with every step sign
    ("len", ITEMS, lambda x: len(x)),
    ("item first", ITEMS, lambda x: x[0]),
    ("item last", ITEMS, lambda x: x[-1]),
    ("item negative", ITEMS, lambda x: x[-4]),
    ("item bool key", ITEMS, lambda x: x[True]),
    ("slice", ITEMS, lambda x: x[1:4]),
    ("slice open", ITEMS, lambda x: x[-3:]),
    ("slice clipped", ITEMS, lambda x: x[-100:100]),
    ("slice empty", ITEMS, lambda x: x[5:2]),
    ("slice step 2", ITEMS, lambda x: x[::2]),
    ("slice step 3 offset", ITEMS, lambda x: x[1::3]),
    ("slice step -1", ITEMS, lambda x: x[::-1]),
    ("slice step -2", ITEMS, lambda x: x[::-2]),
    ("slice step -1 bounded", ITEMS, lambda x: x[6:1:-1]),
    ("slice step -3 bounded", ITEMS, lambda x: x[7:0:-3]),
    ("slice huge step", ITEMS, lambda x: x[2::2**40]),
    ("slice of empty", [], lambda x: x[::-1]),
    ("reversed", ITEMS, lambda x: list(reversed(x))),
    ("iterate", ITEMS, lambda x: list(x)),
    # membership, count, search
    ("in", ITEMS, lambda x: "b" in x),
    ("not in", ITEMS, lambda x: "zz" in x),
    ("None in", ITEMS, lambda x: None in x),
    ("count", ITEMS, lambda x: x.count(7)),
    ("count none", ITEMS, lambda x: x.count("zz")),
    ("index", ITEMS, lambda x: x.index("a")),
    ("index start", ITEMS, lambda x: x.index("a", 2)),
    ("index negative start", ITEMS, lambda x: x.index(7, -4)),
    ("index start stop", ITEMS, lambda x: x.index(7, 1, 3)),
    ("index huge stop", ITEMS, lambda x: x.index(9, 0, 2**40)),
    # new lists
    ("copy", ITEMS, lambda x: x.copy()),
    ("concat list", ITEMS, lambda x: x + [1, "z"]),
    ("concat empty", [], lambda x: x + []),
    ("concat itself", ITEMS, lambda x: x + x),
    ("repeat", ITEMS, lambda x: x * 2),
    ("repeat reflected", ITEMS, lambda x: 3 * x),
    ("repeat once", ITEMS, lambda x: x * 1),
    ("repeat zero", ITEMS, lambda x: x * 0),
    ("repeat negative", ITEMS, lambda x: x * -3),
    ("repeat empty", [], lambda x: x * 4),
    # item assignment and deletion
    ("set item", ITEMS, lambda x: x.__setitem__(1, "z")),
    ("set last", ITEMS, lambda x: x.__setitem__(-1, None)),
    ("del first", ITEMS, lambda x: x.__delitem__(0)),
    ("del last", ITEMS, lambda x: x.__delitem__(-1)),
    # slice assignment of the same size, every step sign
    ("assign slice", ITEMS, lambda x: x.__setitem__(slice(1, 3), ["p", "q"])),
    ("assign step 2", ITEMS, lambda x: x.__setitem__(slice(None, None, 2), list(range(5)))),
    ("assign step -1", ITEMS, lambda x: x.__setitem__(slice(None, None, -1), list(range(9)))),
    ("assign step -3", ITEMS, lambda x: x.__setitem__(slice(8, 0, -3), ("p", "q", "r"))),
    ("assign empty", ITEMS, lambda x: x.__setitem__(slice(2, 2), [])),
    ("assign range", ITEMS, lambda x: x.__setitem__(slice(0, 3), range(3))),
    ("assign str", ITEMS, lambda x: x.__setitem__(slice(0, 2), "xy")),
    ("assign itself", ITEMS, lambda x: x.__setitem__(slice(None), x)),
    ("assign itself reversed", ITEMS, lambda x: x.__setitem__(slice(None, None, -1), x)),
    # slice deletion, every step sign
    ("del slice", ITEMS, lambda x: x.__delitem__(slice(1, 3))),
    ("del step 2", ITEMS, lambda x: x.__delitem__(slice(None, None, 2))),
    ("del step 3 offset", ITEMS, lambda x: x.__delitem__(slice(1, None, 3))),
    ("del step -1", ITEMS, lambda x: x.__delitem__(slice(6, 1, -1))),
    ("del step -2", ITEMS, lambda x: x.__delitem__(slice(None, None, -2))),
    ("del all reversed", ITEMS, lambda x: x.__delitem__(slice(None, None, -1))),
    ("del all", ITEMS, lambda x: x.__delitem__(slice(None))),
    ("del empty", ITEMS, lambda x: x.__delitem__(slice(2, 2))),
    ("del past end", ITEMS, lambda x: x.__delitem__(slice(20, None))),
    ("del huge step", ITEMS, lambda x: x.__delitem__(slice(3, None, 2**40))),
    ("del of empty", [], lambda x: x.__delitem__(slice(None))),
    # growing and shrinking
    ("append", ITEMS, lambda x: x.append(1.5)),
    ("extend list", ITEMS, lambda x: x.extend([1, "e"])),
    ("extend tuple", ITEMS, lambda x: x.extend((None,))),
    ("extend empty", ITEMS, lambda x: x.extend([])),
    ("extend range", ITEMS, lambda x: x.extend(range(3))),
    ("extend str", ITEMS, lambda x: x.extend("ab")),
    ("extend dict", ITEMS, lambda x: x.extend({"k": 1, "l": 2})),
    ("extend generator", ITEMS, lambda x: x.extend(gen())),
    ("extend iterator", ITEMS, lambda x: x.extend(iter([3, 4]))),
    ("extend itself", ITEMS, lambda x: x.extend(x)),
    ("insert front", ITEMS, lambda x: x.insert(0, "i")),
    ("insert negative", ITEMS, lambda x: x.insert(-2, "i")),
    ("insert past end", ITEMS, lambda x: x.insert(100, "i")),
    ("insert before start", ITEMS, lambda x: x.insert(-100, "i")),
    ("insert huge", ITEMS, lambda x: x.insert(2**40, "i")),
    ("insert huge negative", ITEMS, lambda x: x.insert(-2**40, "i")),
    ("pop", ITEMS, lambda x: x.pop()),
    ("pop first", ITEMS, lambda x: x.pop(0)),
    ("pop negative", ITEMS, lambda x: x.pop(-3)),
    ("remove", ITEMS, lambda x: x.remove(7)),
    ("clear", ITEMS, lambda x: x.clear()),
    ("in-place concat list", ITEMS, lambda x: x.__iadd__([1, 2])),
    ("in-place concat tuple", ITEMS, lambda x: x.__iadd__(("t",))),
    ("in-place concat itself", ITEMS, lambda x: x.__iadd__(x)),
    ("in-place repeat", ITEMS, lambda x: x.__imul__(2)),
    ("in-place repeat zero", ITEMS, lambda x: x.__imul__(0)),
    ("in-place repeat negative", ITEMS, lambda x: x.__imul__(-4)),
    ("in-place repeat huge negative", ITEMS, lambda x: x.__imul__(-2**40)),
    # reordering
    ("reverse", ITEMS, lambda x: x.reverse()),
    ("sort", NUMBERS, lambda x: x.sort()),
    ("sort reverse", NUMBERS, lambda x: x.sort(reverse=True)),
    ("sort strings", ["b", "c", "a"], lambda x: x.sort()),
    ("sort none key", NUMBERS, lambda x: x.sort(key=None)),
]

# Errors whose type and text the wrappers share with Python's list.
SAME_ERROR_AS_LIST = [
    ("item past end", ITEMS, lambda x: x[9]),
    ("item before start", ITEMS, lambda x: x[-10]),
    ("item of empty", [], lambda x: x[0]),
    ("float key", ITEMS, lambda x: x[1.0]),
    ("str key", ITEMS, lambda x: x["0"]),
    ("none key", ITEMS, lambda x: x[None]),
    ("set float key", ITEMS, lambda x: x.__setitem__(1.0, 1)),
    ("del str key", ITEMS, lambda x: x.__delitem__("a")),
    ("zero step", ITEMS, lambda x: x[::0]),
    ("assign zero step", ITEMS, lambda x: x.__setitem__(slice(None, None, 0), [])),
    ("huge index", ITEMS, lambda x: x[2**70]),
    ("pop empty", [], lambda x: x.pop()),
    ("pop past end", ITEMS, lambda x: x.pop(9)),
    ("remove missing", ITEMS, lambda x: x.remove("zz")),
    ("index keyword", ITEMS, lambda x: x.index(7, start=1)),
    ("insert str index", ITEMS, lambda x: x.insert("0", 1)),
    ("extend generator raising", ITEMS, lambda x: x.extend(int(v) for v in ["1", "x"])),
]


def run(operation, target):
    """(result, None) or (None, (error type, text)); a result that is the target reads "self". A
    method's error names its owner as Python's list names itself."""
    try:
        result = operation(target)
    except Exception as error:  # noqa: BLE001 - the error is the outcome compared
        return None, (type(error), str(error).replace(type(target).__name__, "list"))
    return ("self" if result is target else result), None


# (name, items, operation, the wrapper's error or result, the items it leaves).
DIFFERENT_FROM_LIST = [
    # A slice assignment never changes the length: the sizes must agree whatever the step.
    ("assign shorter", ITEMS[:4], lambda x: x.__setitem__(slice(0, 2), [1]),
     (ValueError, "attempt to assign sequence of size 1 to extended slice of size 2"), ITEMS[:4]),
    ("assign into empty slice", ITEMS[:4], lambda x: x.__setitem__(slice(1, 1), [1]),
     (ValueError, "attempt to assign sequence of size 1 to extended slice of size 0"), ITEMS[:4]),
    ("assign longer", ITEMS[:4], lambda x: x.__setitem__(slice(None), ITEMS),
     (ValueError, "attempt to assign sequence of size 9 to extended slice of size 4"), ITEMS[:4]),
    # Only lists, tuples and sequences with a length can be assigned.
    ("assign iterator", ITEMS[:4], lambda x: x.__setitem__(slice(0, 2), iter([1, 2])),
     (TypeError, "must assign iterable to extended slice"), ITEMS[:4]),
    ("assign generator", ITEMS[:4], lambda x: x.__setitem__(slice(0, 2), gen()),
     (TypeError, "must assign iterable to extended slice"), ITEMS[:4]),
    ("assign set", ITEMS[:4], lambda x: x.__setitem__(slice(0, 1), {1}),
     (TypeError, "must assign iterable to extended slice"), ITEMS[:4]),
    # A non-iterable operand is a ValueError, not a TypeError.
    ("extend int", ITEMS[:4], lambda x: x.extend(5),
     (ValueError, "argument must be iterable or sequence"), ITEMS[:4]),
    ("concat int", ITEMS[:4], lambda x: x + 5,
     (ValueError, "argument must be iterable or sequence"), ITEMS[:4]),
    ("concat none", ITEMS[:4], lambda x: x + None,
     (ValueError, "argument must be iterable or sequence"), ITEMS[:4]),
    ("in-place concat int", ITEMS[:4], lambda x: x.__iadd__(5),
     (ValueError, "argument must be iterable or sequence"), ITEMS[:4]),
    ("sort key", NUMBERS, lambda x: x.sort(key=abs),
     (ValueError, "custom sorting key is not supported"), NUMBERS),
    ("index missing", ITEMS, lambda x: x.index("zz"),
     (ValueError, "value is not in list"), ITEMS),
    # Concatenation takes any sequence or iterable on the right.
    ("concat tuple", ITEMS, lambda x: x + (None,), ITEMS + [None], ITEMS),
    ("concat range", ITEMS, lambda x: x + range(2), ITEMS + [0, 1], ITEMS),
    ("concat str", ITEMS, lambda x: x + "ab", ITEMS + ["a", "b"], ITEMS),
    ("concat dict", ITEMS, lambda x: x + {"k": 1}, ITEMS + ["k"], ITEMS),
    ("concat generator", ITEMS, lambda x: x + gen(), ITEMS + [1, "g"], ITEMS),
    # The texts of index errors and of the argument checks.
    ("set past end", ITEMS, lambda x: x.__setitem__(9, 1),
     (IndexError, "list index out of range"), ITEMS),
    ("del past end", ITEMS, lambda x: x.__delitem__(-10),
     (IndexError, "list index out of range"), ITEMS),
    ("pop two arguments", ITEMS, lambda x: x.pop(1, 2),
     (TypeError, "pop() takes at most 1 argument (2 given)"), ITEMS),
    ("pop str", ITEMS, lambda x: x.pop("a"),
     (TypeError, "argument should be integer or None, not 'str'"), ITEMS),
    ("index none bound", ITEMS, lambda x: x.index(7, None),
     (TypeError, "'NoneType' object cannot be interpreted as an integer"), ITEMS),
    # The argument formats name no function, so the parser's texts say "function".
    ("insert one argument", ITEMS, lambda x: x.insert(1),
     (TypeError, "function takes exactly 2 arguments (1 given)"), ITEMS),
    ("index no argument", ITEMS, lambda x: x.index(),
     (TypeError, "function takes at least 1 argument (0 given)"), ITEMS),
    ("sort keyword", NUMBERS, lambda x: x.sort(order=1),
     (TypeError, "'order' is an invalid keyword argument for this function"), NUMBERS),
    # sort takes its two arguments by position too.
    ("sort positional", NUMBERS, lambda x: x.sort(None, True), None, sorted(NUMBERS, reverse=True)),
    # pop(None) counts as an index given, and the index stays 0.
    ("pop none", ITEMS[:4], lambda x: x.pop(None), 5, ITEMS[1:4]),
    # A value that cannot cross to the managed side raises instead of answering.
    ("in unconvertible", ITEMS[:4], lambda x: object() in x,
     (TypeError, "unknown variant type"), ITEMS[:4]),
    ("count unconvertible", ITEMS[:4], lambda x: x.count(object()),
     (TypeError, "unknown variant type"), ITEMS[:4]),
    # Elements added before a failing one stay added; nothing is rolled back.
    ("extend stops at a failure", ITEMS[:2], lambda x: x.extend([1, object(), 2]),
     (TypeError, "unknown variant type"), ITEMS[:2] + [1]),
    ("assign stops at a failure", ITEMS[:4], lambda x: x.__setitem__(slice(0, 3), [1, object(), 3]),
     (TypeError, "unknown variant type"), [1] + ITEMS[1:4]),
]
