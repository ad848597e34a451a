"""Validity of the collection wrappers when an entry of a managed adapter class does not bind: a
type fails with its own host's message, or with the message of a host it builds on chained under
"one or more refereced type is not initialized"; other types stay usable. Also managed exceptions
inside the adapters' entries. Binding outcomes last for the process, so each scenario runs in a
fresh interpreter."""
import json
from pathlib import Path

import pytest

HERE = Path(__file__).resolve().parent
ASSEMBLY = "WrpInterop.Brevon.Speculo"
REFERENCED = "one or more refereced type is not initialized"
# Each type with the managed kind it wraps.
TYPES = {"_IColWrapper": "OBJECT_LIST", "_IListWrapper": "OBJECT_LIST", "_ArrayWrapper": "ARRAY",
         "_ArrListWrapper": "ARRAY_LIST", "_ColBaseWrapper": "COLLECTION_BASE",
         "_RoColBaseWrapper": "READ_ONLY_COLLECTION_BASE"}

# In the child: each use of each type, answered as "ok" or [error text, cause text].
USES = f"""
import json, sys
sys.path[:0] = [{str(HERE.parent)!r}, {str(HERE)!r}]
import managed_collections as mc
from managed_collections import interop, live_handles

def outcome(use):
    try:
        use()
    except TypeError as error:
        cause = error.__cause__
        return [str(error), str(cause) if cause is not None else None]
    return "ok"

baseline = live_handles()
uses = {{}}
for name, kind in {TYPES!r}.items():
    wrapper = getattr(interop, name)
    obj = mc.managed_object(getattr(mc, kind), [1, 2])
    uses[name] = {{
        "create": outcome(wrapper),
        "type_of": outcome(wrapper._type_of),
        "cast_to": outcome(lambda: wrapper._cast_to(obj)),
        "cast_as": outcome(lambda: wrapper._cast_as(None)),
        "is_assignable": outcome(lambda: wrapper._is_assignable(obj)),
    }}
    del obj
uses["leaked"] = live_handles() - baseline
print(json.dumps(uses))
"""


def binding_message(adapter, method):
    return (f"While initializing the host for the 'Brevon.Tamblo.Interop.{adapter} "
            f"(Assembly={ASSEMBLY})' type, an error occurred - Method '{method}' not found "
            f"(error=-2146233069)")


# (adapter, hidden entry, the types it makes unusable with whether the failure is inherited)
HIDDEN = [
    ("SiApiCntCollection", "SqLength", {"_IColWrapper": False, "_IListWrapper": True,
                                        "_ColBaseWrapper": True, "_RoColBaseWrapper": True}),
    ("SiApiCntList", "SqGetItem", {"_IListWrapper": False, "_ColBaseWrapper": True}),
    ("SiApiCntList", "btp_AreSameProtoType", {"_IListWrapper": False, "_ColBaseWrapper": True}),
    ("SiApiArray", "SqSetItemNoChek", {"_ArrayWrapper": False}),
    ("SiApiArray", "btp_ReInterpretObj", {"_ArrayWrapper": False}),
    ("SiApiArrayList", "EnsureCapacity", {"_ArrListWrapper": False}),
    ("SiApiCollectionBase", "CreateInstanceFromPyList", {"_ColBaseWrapper": False}),
    ("SiApiReadOnlyCollectionBase", "btp_CastAs", {"_RoColBaseWrapper": False}),
    ("SiApiEnumerable", "GetEnumerator", {name: True for name in TYPES}),
]


@pytest.mark.parametrize("adapter, method, unusable", HIDDEN,
                         ids=[f"{a}::{m}" for a, m, _ in HIDDEN])
def test_a_missing_entry_makes_its_types_unusable_and_no_other(run_python, adapter, method,
                                                               unusable):
    run = run_python(USES, BREVON_STANDIN_UNBOUND=f"Brevon.Tamblo.Interop.{adapter}::{method}")
    assert run.returncode == 0, run.stderr
    uses = json.loads(run.stdout)
    message = binding_message(adapter, method)
    for name in TYPES:
        if name in unusable:
            expected = [REFERENCED, message] if unusable[name] else [message, None]
            assert uses[name] == {use: expected for use in uses[name]}, name
        else:
            assert uses[name]["create"] == ["type has no available constructor", None], name
            assert {use: result for use, result in uses[name].items() if use != "create"} == {
                "type_of": "ok", "cast_to": "ok", "cast_as": "ok", "is_assignable": "ok"}, name
    assert uses["leaked"] == 0


ERRORS = f"""
import sys
sys.path[:0] = [{str(HERE.parent)!r}, {str(HERE)!r}]
from managed_collections import array_list, ilist, live_handles

baseline = live_handles()
target = ilist([1, 2, 3])
for use in (lambda: target.append(4), lambda: target[0:3], lambda: target * 2,
            lambda: target.extend([5]), lambda: array_list([1]).extend([2]), lambda: len(target)):
    try:
        use()
        print("ok")
    except RuntimeError as error:
        print(error)
del target
print(live_handles() - baseline)
"""


@pytest.mark.parametrize("entry, failing", [
    ("SiApiCntList::Add", {0, 3}),
    ("SiApiCntList::SqGetItemNoCheck", {1, 2}),
    ("SiApiArrayList::EnsureCapacity", {4}),
    ("SiApiCntCollection::SqLength", {1, 2, 5}),
])
def test_managed_exceptions_in_entries_reach_python_and_release_partial_results(
        run_python, entry, failing):
    throw = f"Brevon.Tamblo.Interop.{entry}=System.InvalidOperationException:stand-in failure"
    run = run_python(ERRORS, BREVON_STANDIN_THROW=throw)
    assert run.returncode == 0, run.stderr
    failure = "Proxy error(System.InvalidOperationException): stand-in failure"
    assert run.stdout.splitlines() == [failure if line in failing else "ok"
                                       for line in range(6)] + ["0"]
