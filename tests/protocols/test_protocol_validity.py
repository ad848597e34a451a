"""Validity of the protocol wrappers when an entry of a managed adapter class does not bind, and
managed exceptions inside the adapters' entries. Binding outcomes last for the process, so each
scenario runs in a fresh interpreter."""
import json
from pathlib import Path

import pytest

HERE = Path(__file__).resolve().parent
ASSEMBLY = "WrpInterop.Brevon.Speculo"
REFERENCED = "one or more refereced type is not initialized"
TYPES = ["_IDisposableWrapper", "_IterWrapper", "_IterableWrapper"]

# In the child: each use of each protocol type, answered as "ok" or [error text, cause text].
USES = f"""
import json, sys
sys.path[:0] = [{str(HERE.parent)!r}, {str(HERE)!r}]
from managed_lists import ManagedList, interop, live_handles

def outcome(use):
    try:
        use()
    except TypeError as error:
        cause = error.__cause__
        return [str(error), str(cause) if cause is not None else None]
    return "ok"

baseline = live_handles()
managed = ManagedList(2)
uses = {{}}
for name in {TYPES!r}:
    wrapper = getattr(interop, name)
    uses[name] = {{
        "create": outcome(wrapper),
        "type_of": outcome(wrapper._type_of),
        "cast_to": outcome(lambda: wrapper._cast_to(managed.obj)),
        "cast_as": outcome(lambda: wrapper._cast_as(None)),
        "is_assignable": outcome(lambda: wrapper._is_assignable(managed.obj)),
    }}
uses["iterate"] = outcome(lambda: interop._IterableWrapper._cast_to(managed.obj).item.__iter__())
del managed
uses["leaked"] = live_handles() - baseline
print(json.dumps(uses))
"""


def binding_message(adapter, method):
    return (f"While initializing the host for the 'Brevon.Tamblo.Interop.{adapter} "
            f"(Assembly={ASSEMBLY})' type, an error occurred - Method '{method}' not found "
            f"(error=-2146233069)")


def run_uses(run_python, **controls):
    run = run_python(USES, **controls)
    assert run.returncode == 0, run.stderr
    return json.loads(run.stdout)


# (adapter, hidden entry, the types it makes unusable with whether the failure is inherited).
HIDDEN = [
    ("SiApiDisposable", "btp_IsAssignable", {"_IDisposableWrapper": False}),
    ("SiApiDisposable", "btp_AreSameProtoType", {"_IDisposableWrapper": False}),
    ("SiApiEnumerator", "MoveNext", {"_IterWrapper": False}),
    ("SiApiEnumerator", "btp_CastAs", {"_IterWrapper": False}),
    ("SiApiEnumerable", "GetEnumerator", {"_IterableWrapper": False}),
    ("SiApiEnumerable", "CreateInstanceFromPyIterable", {"_IterableWrapper": False}),
]


@pytest.mark.parametrize("adapter, method, unusable", HIDDEN,
                         ids=[f"{a}::{m}" for a, m, _ in HIDDEN])
def test_a_missing_entry_makes_its_types_unusable_and_no_other(run_python, adapter, method,
                                                               unusable):
    uses = run_uses(run_python, BREVON_STANDIN_UNBOUND=f"Brevon.Tamblo.Interop.{adapter}::{method}")
    message = binding_message(adapter, method)
    for name in TYPES:
        if name in unusable:
            expected = [REFERENCED, message] if unusable[name] else [message, None]
            assert uses[name] == {use: expected for use in uses[name]}, name
        else:
            assert uses[name]["create"] == ["type has no available constructor", None]
            assert {use: uses[name][use] for use in uses[name] if use != "create"} == {
                "type_of": "ok", "cast_to": "ok", "cast_as": "ok", "is_assignable": "ok"}, name
    assert uses["leaked"] == 0


def test_an_unusable_enumerator_type_fails_iteration_without_leaking(run_python):
    uses = run_uses(run_python,
                    BREVON_STANDIN_UNBOUND="Brevon.Tamblo.Interop.SiApiEnumerator::MoveNext")
    assert uses["iterate"] == [binding_message("SiApiEnumerator", "MoveNext"), None]
    assert uses["leaked"] == 0


ERRORS = f"""
import sys
sys.path[:0] = [{str(HERE.parent)!r}, {str(HERE)!r}]
from managed_lists import ManagedList, interop, live_handles

baseline = live_handles()
managed = ManagedList(2)
iterable = managed.iterable()
for use in (lambda: list(iterable),
            lambda: interop._IDisposableWrapper._cast_to(iter(iterable)).item.__exit__(None, None, None),
            lambda: interop._IterableWrapper._type_of(),
            lambda: iterable == managed.iterable()):
    try:
        use()
        print("ok")
    except RuntimeError as error:
        print(error)
del managed, iterable
print(live_handles() - baseline)
"""


@pytest.mark.parametrize("entry, failing", [
    ("SiApiEnumerator::MoveNext", {0}),
    ("SiApiEnumerable::GetEnumerator", {0, 1}),
    ("ObjectHost::Dispose", {1}),
    ("SiApiEnumerable::btp_TypeOf", {2, 3}),
    ("SiApiEnumerable::btp_AreSameProtoType", {3}),
])
def test_managed_exceptions_in_entries_reach_python(run_python, entry, failing):
    run = run_python(ERRORS, BREVON_STANDIN_THROW=f"Brevon.Tamblo.Interop.{entry}="
                                                  "System.InvalidOperationException:stand-in failure")
    assert run.returncode == 0, run.stderr
    failure = "Proxy error(System.InvalidOperationException): stand-in failure"
    expected = [failure if line in failing else "ok" for line in range(4)]
    assert run.stdout.splitlines() == expected + ["0"]
