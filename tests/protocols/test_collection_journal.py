"""What the collection wrappers ask of the managed side, read from the stand-in's journal in a
child process: the entries called, in order, with the positions, counts, steps and flags they
pass (slice deletion starts, IndexBy flags and clamped bounds, capacity requests, whole-collection
offers and their item-by-item fallback, and no managed call where the Python side refuses first)."""
import json
from pathlib import Path

import pytest

HERE = Path(__file__).resolve().parent

L, AL, A, C = "SiApiCntList", "SiApiArrayList", "SiApiArray", "SiApiCntCollection"
LENGTH = f"{C}::SqLength"
AL_LENGTH = f"{AL}::SqLength"
TEN = "list(range(10))"

# name: (what x (and a source y) are, what is done with them, the adapter entries journaled)
SCENARIOS = {
    # slice deletion: the list passes the highest index of a step -1 run, the array list the lowest
    "list del 2:5": (f"ilist({TEN})", "del x[2:5]", [LENGTH, f"{L}::MpRemoveItems 4 3 -1"]),
    "list del 4:1:-1": (f"ilist({TEN})", "del x[4:1:-1]", [LENGTH, f"{L}::MpRemoveItems 4 3 -1"]),
    "list del ::2": (f"ilist({TEN})", "del x[::2]", [LENGTH, f"{L}::MpRemoveItems 8 5 -2"]),
    "list del ::2 of 5": ("ilist(range(5))", "del x[::2]", [LENGTH, f"{L}::MpRemoveItems 4 3 -2"]),
    "list del 2:2": (f"ilist({TEN})", "del x[2:2]", [LENGTH, f"{L}::MpRemoveItems 1 0 -1"]),
    "list del ::-1": (f"ilist({TEN})", "del x[::-1]", [LENGTH, f"{L}::MpRemoveItems 9 10 -1"]),
    "list del of empty": ("ilist([])", "del x[:]", [LENGTH, f"{L}::MpRemoveItems 0 0 -1"]),
    "col base del 2:5": (f"col_base({TEN})", "del x[2:5]", [LENGTH, f"{L}::MpRemoveItems 4 3 -1"]),
    "array list del 2:5": (f"array_list({TEN})", "del x[2:5]",
                           [AL_LENGTH, f"{AL}::MpRemoveItems 2 3 -1"]),
    "array list del 4:1:-1": (f"array_list({TEN})", "del x[4:1:-1]",
                              [AL_LENGTH, f"{AL}::MpRemoveItems 2 3 -1"]),
    "array list del ::2": (f"array_list({TEN})", "del x[::2]",
                           [AL_LENGTH, f"{AL}::MpRemoveItems 8 5 -2"]),
    "array list del 2:2": (f"array_list({TEN})", "del x[2:2]",
                           [AL_LENGTH, f"{AL}::MpRemoveItems 2 0 -1"]),
    "array list del ::-1": (f"array_list({TEN})", "del x[::-1]",
                            [AL_LENGTH, f"{AL}::MpRemoveItems 0 10 -1"]),
    "array list del 10:": (f"array_list({TEN})", "del x[10:]",
                           [AL_LENGTH, f"{AL}::MpRemoveItems 10 0 -1"]),
    "array del refused": (f"array({TEN})", "del x[0]", [f"{A}::SqLength"]),
    # IndexBy: the flags say which bounds were given; bounds clamped into 32 bits
    "index": (f"ilist({TEN})", "x.index(3)", [f"{L}::IndexBy 0 0 0 0"]),
    "index start": (f"ilist({TEN})", "x.index(3, 2)", [f"{L}::IndexBy 1 2 0 0"]),
    "index start stop": (f"ilist({TEN})", "x.index(3, 0, 5)", [f"{L}::IndexBy 1 0 1 5"]),
    "index huge bounds": (f"ilist({TEN})", "x.index(3, -2**40, 2**40)",
                          [f"{L}::IndexBy 1 -2147483648 1 2147483647"]),
    "array index": (f"array({TEN})", "x.index(3, 1)", [f"{A}::IndexBy 1 1 0 0"]),
    # Pop: the number of arguments is the index flag
    "pop": (f"ilist({TEN})", "x.pop()", [f"{L}::Pop 0 0"]),
    "pop -1": (f"ilist({TEN})", "x.pop(-1)", [f"{L}::Pop 1 -1"]),
    "pop None": (f"ilist({TEN})", "x.pop(None)", [f"{L}::Pop 1 0"]),
    "pop beyond 32 bits": (f"ilist({TEN})", "x.pop(2**31)", []),
    "sort reverse": (f"ilist({TEN})", "x.sort(reverse=True)", [f"{L}::Sort 1"]),
    "sort key": (f"ilist({TEN})", "x.sort(key=abs)", []),
    "insert huge": (f"ilist({TEN})", "x.insert(2**40, 1)", [f"{L}::Insert 2147483647"]),
    "insert negative": (f"ilist({TEN})", "x.insert(-1, 1)", [f"{L}::Insert -1"]),
    "in-place repeat": (f"ilist({TEN})", "x *= 3", [f"{L}::SqInplaceRepeat 3"]),
    "in-place repeat huge negative": (f"ilist({TEN})", "x *= -2**40",
                                      [f"{L}::SqInplaceRepeat -2147483648"]),
    # extend: capacity first for sized runs of the array list only; wrappers offered whole
    "array list extend list": ("array_list([])", "x.extend([1, 2, 3])",
                               [f"{AL}::EnsureCapacity 3"] + [f"{AL}::Add"] * 3),
    "array list extend range": ("array_list([])", "x.extend(range(2))",
                                [f"{AL}::EnsureCapacity 2"] + [f"{AL}::Add"] * 2),
    "array list extend empty": ("array_list([])", "x.extend([])", [f"{AL}::EnsureCapacity 0"]),
    "array list extend iterator": ("array_list([])", "x.extend(iter([1, 2]))", [f"{AL}::Add"] * 2),
    "array list in-place tuple": ("array_list([])", "x += (1,)",
                                  [f"{AL}::EnsureCapacity 1", f"{AL}::Add"]),
    "array list extend wrapper": ("array_list([]); y = array_list([1])", "x.extend(y)",
                                  [f"{AL}::SqInplaceConcat"]),
    "list extend list": ("ilist([])", "x.extend([1, 2])", [f"{L}::Add"] * 2),
    "list extend empty": ("ilist([])", "x.extend(())", []),
    "list extend wrapper": ("ilist([]); y = ilist([1, 2])", "x.extend(y)",
                            [f"{L}::SqInplaceConcat"]),
    "list extend declined wrapper": ("ilist([]); y = int32_list([7, 8])", "x.extend(y)", [
        f"{L}::SqInplaceConcat", LENGTH,
        f"{L}::SqGetItem 0", f"{L}::Add", f"{L}::SqGetItem 1", f"{L}::Add"]),
    # slice assignment: lists and tuples item by item, wrappers offered whole first
    "assign list step 2": ("ilist(range(5))", "x[::2] = ['a', 'b', 'c']", [
        LENGTH, f"{L}::SqSetItemNoCheck 0", f"{L}::SqSetItemNoCheck 2",
        f"{L}::SqSetItemNoCheck 4"]),
    "assign tuple step -1": ("ilist(range(3))", "x[::-1] = ('a', 'b', 'c')", [
        LENGTH, f"{L}::SqSetItemNoCheck 2", f"{L}::SqSetItemNoCheck 1",
        f"{L}::SqSetItemNoCheck 0"]),
    "assign wrapper": ("ilist(range(5)); y = ilist(['a', 'b'])", "x[0:2] = y",
                       [LENGTH, LENGTH, f"{L}::MpSetItems 0 2 1"]),
    "assign itself reversed": ("ilist(range(5))", "x[::-1] = x",
                               [LENGTH, LENGTH, f"{L}::MpSetItems 4 5 -1"]),
    "assign declined wrapper": ("ilist(range(5)); y = int32_list([7, 8])", "x[1:5:2] = y", [
        LENGTH, LENGTH, f"{L}::MpSetItems 1 2 2",
        f"{L}::SqGetItem 0", f"{L}::SqSetItemNoCheck 1",
        f"{L}::SqGetItem 1", f"{L}::SqSetItemNoCheck 3"]),
    "assign size mismatch": ("ilist(range(5)); y = ilist(['a'])", "x[0:2] = y", [LENGTH, LENGTH]),
    "array assign wrapper": ("array(range(5)); y = array(['a', 'b'])", "x[0:2] = y",
                             [f"{A}::SqLength", f"{A}::SqLength", f"{A}::MpSetItems 0 2 1"]),
    "array list assign wrapper": ("array_list(range(5)); y = array_list(['a', 'b'])", "x[0:2] = y",
                                  [AL_LENGTH, AL_LENGTH, f"{AL}::MpSetItems 0 2 1"]),
    # reading: slices by the unchecked getter, nothing beyond 32 bits, nothing for a zero count
    "read slice": ("ilist(range(5))", "x[1:4]", [LENGTH] + [
        f"{L}::SqGetItemNoCheck {i}" for i in (1, 2, 3)]),
    "read slice step -2": ("ilist(range(5))", "x[::-2]", [LENGTH] + [
        f"{L}::SqGetItemNoCheck {i}" for i in (4, 2, 0)]),
    "read item": ("ilist(range(5))", "x[-1]", [LENGTH, f"{L}::SqGetItem 4"]),
    "read beyond 32 bits": ("ilist(range(5))", "x[2**32]", [LENGTH]),
    "repeat zero": ("ilist(range(5))", "x * 0", [LENGTH]),
    "repeat": ("ilist(range(2))", "x * 3", [LENGTH, f"{L}::SqGetItemNoCheck 0",
                                            f"{L}::SqGetItemNoCheck 1"]),
    "array list copy": ("array_list(range(2))", "x.copy()", [
        AL_LENGTH, f"{AL}::SqGetItemNoCheck 0", f"{AL}::SqGetItemNoCheck 1"]),
    "count": ("ilist(range(5))", "x.count(3)", [f"{L}::CountOf"]),
    "in": ("ilist(range(5))", "3 in x", [f"{L}::SqContains"]),
    "collection in": ("icol(range(5))", "3 in x", [f"{C}::SqContains"]),
    "collection copy": ("icol(range(2))", "x.copy()", [
        LENGTH, "SiApiEnumerable::GetEnumerator"] + ["SiApiEnumerator::MoveNext"] * 3),
    "read only base count": ("ro_col_base(range(2))", "x.count(1)", [f"{C}::CountOf"]),
    "col base append": ("col_base([])", "x.append(1)", [f"{L}::Add"]),
}

CHILD = f"""
import json, sys
sys.path[:0] = [{str(HERE.parent)!r}, {str(HERE)!r}]
from managed_collections import *

def short(lines):
    entries = []
    for line in lines:
        kind, _, rest = line.partition(" ")
        if kind == "call":
            entry = rest.split(" ")[-1]
            if entry.startswith("Brevon.Tamblo.Interop.SiApi"):
                entries.append(entry[len("Brevon.Tamblo.Interop."):])
        elif kind == "args":
            name, _, values = rest.partition(" ")
            name = name[len("Brevon.Tamblo.Interop."):]
            if entries and entries[-1] == name:
                entries[-1] = name + " " + values
    return entries

results = {{}}
for name, (make, operation) in json.loads(sys.argv[1]).items():
    exec("x = " + make)
    journal_clear()
    try:
        exec(operation)
    except Exception:
        pass
    results[name] = short(journal())
print(json.dumps(results))
"""


@pytest.fixture(scope="module")
def journaled(tmp_path_factory):
    import subprocess
    import sys

    from conftest import base_environment

    scenarios = {name: (make, operation) for name, (make, operation, _) in SCENARIOS.items()}
    completed = subprocess.run(
        [sys.executable, "-c", CHILD, json.dumps(scenarios)],
        env=base_environment(BREVON_STANDIN_JOURNAL=tmp_path_factory.mktemp("j") / "journal.txt"),
        capture_output=True, timeout=120)
    assert completed.returncode == 0, completed.stderr.decode()
    return json.loads(completed.stdout)


@pytest.mark.parametrize("name", SCENARIOS)
def test_the_managed_side_is_asked_exactly_this(journaled, name):
    assert journaled[name] == SCENARIOS[name][2]
