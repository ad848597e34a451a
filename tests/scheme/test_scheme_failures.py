"""Scenarios that need a fresh process, since binding results and the stand-in's controls last for
the process: managed exceptions raised by entries, entries that do not bind, and the journal of
which managed calls a Python operation makes."""
import json
import subprocess
import sys
import textwrap

import pytest

from conftest import CORECLR, base_environment

ASSEMBLY = "WrpInterop.Brevon.Scheme"
WRAPPERS = {
    "Node": "WrpNs_Brevon.WrpNs_Scheme.WrpCs_Node_9A1B2C01",
    "SpecialNode": "WrpNs_Brevon.WrpNs_Scheme.WrpCs_SpecialN_9A1B2C02",
    "Vector3": "WrpNs_Brevon.WrpNs_Scheme.WrpCs_Vector3_9A1B2C03",
    "Scene": "WrpNs_Brevon.WrpNs_Scheme.WrpCs_Scene_9A1B2C04",
    "INamed": "WrpNs_Brevon.WrpNs_Scheme.WrpCs_INamed_9A1B2C05",
    "Registry": "WrpNs_Brevon.WrpNs_Scheme.WrpCs_Registry_9A1B2C06",
    "Kinds": "WrpNs_Brevon.WrpNs_Scheme.WrpCs_Kinds_9A1B2C07",
}
NOT_FOUND = -2146233069  # 0x80131513, the stand-in's answer for an entry that does not bind
REFERENCED = "one or more refereced type is not initialized"

# The child: runs the set-up, then each step on its own, and reports per step the outcome, the
# change of the live-handle count and the journal lines the step produced (memory journal).
CHILD = """
import ctypes, gc, json, sys
runtime = ctypes.CDLL({coreclr!r})
runtime.standin_journal_text.restype = ctypes.c_char_p
runtime.standin_live_handles.restype = ctypes.c_int64
import brevon.speculo as speculo
from _brevon_scheme import INamed, Kinds, Node, Registry, Scene, SpecialNode, Vector3
{setup}
results = {{}}
for name, expression in {steps!r}.items():
    gc.collect()
    before = runtime.standin_live_handles()
    runtime.standin_journal_clear()
    outcome = {{}}
    try:
        value = eval(expression)
        outcome["value"] = repr(value)
        del value
    except Exception as error:
        outcome["error"] = type(error).__name__
        outcome["text"] = str(error)
        outcome["cause"] = None if error.__cause__ is None else str(error.__cause__)
        del error
    gc.collect()
    outcome["handles"] = runtime.standin_live_handles() - before
    outcome["journal"] = (runtime.standin_journal_text() or b"").decode().splitlines()
    results[name] = outcome
print(json.dumps(results))
"""


def run_steps(setup, steps, **env):
    """Runs the steps (name to expression) after the set-up in a fresh interpreter."""
    code = CHILD.format(coreclr=str(CORECLR), setup=textwrap.dedent(setup), steps=steps)
    env.setdefault("BREVON_STANDIN_JOURNAL", "1")
    completed = subprocess.run([sys.executable, "-c", code], env=base_environment(**env),
                               capture_output=True, timeout=120)
    assert completed.returncode == 0, completed.stderr.decode()
    return json.loads(completed.stdout.decode().splitlines()[-1])


def binding_message(cls, entry):
    return (f"While initializing the host for the '{WRAPPERS[cls]} (Assembly={ASSEMBLY})' type, an "
            f"error occurred - Method '{entry}' not found (error={NOT_FOUND})")


def calls(outcome, cls=None):
    """The managed calls of a step (of one class's entries when given), as 'Type::Method'."""
    lines = [line.split(" ", 2)[2] for line in outcome["journal"]
             if line.startswith(f"call {ASSEMBLY} ")]
    return [line for line in lines if cls is None or line.startswith(WRAPPERS[cls] + "::")]


def binds(outcome, cls):
    prefix = f"bind {ASSEMBLY} {WRAPPERS[cls]}::"
    return [line[len(prefix):] for line in outcome["journal"] if line.startswith(prefix)]


# ---- Managed exceptions -------------------------------------------------------------------------

THROWN = {  # entry: (exception, message, the Python step that reaches it)
    "Node::ctor_001_Node": ("System.IO.IOException", "disk gone", "Node('a')"),
    "Node::get_Name": ("System.InvalidOperationException", "no name", "node.name"),
    "Node::set_Count": ("System.ArgumentOutOfRangeException", "count", "setattr(node, 'count', 1)"),
    "Node::call_001_CreateChildNode": ("System.ArgumentException", "bad child",
                                       "node.create_child_node('x')"),
    "Node::call_001_Join": ("System.FormatException", "ünïcode fäil", "Node.join('a', 'b')"),
    "Node::getsa_MaxDepth": ("System.TypeInitializationException", "static", "Node.MAX_DEPTH"),
    "Node::call_000_AsNamed": ("System.InvalidCastException", "no view", "node.as_named()"),
    "Node::btp_TypeOf": ("System.Exception", "type of", "Node._type_of()"),
    "Node::btp_CastTo": ("System.Exception", "cast to", "Node._cast_to(node)"),
    "Node::btp_IsAssignable": ("System.Exception", "assignable", "Node._is_assignable(node)"),
    "Node::btp_ReInterpretObj": ("System.Exception", "reinterpret", "Node._reinterpret_obj(obj)"),
    "Vector3::ctor_001_Vector3": ("System.OverflowException", "too far", "Vector3(1, 2, 3)"),
    "Vector3::btp_CastFrom": ("System.Exception", "cast from", "vector._cast_from(Vector3._type_of())"),
    "Vector3::btp_CastAs": ("System.Exception", "cast as", "Vector3._cast_as(vector)"),
    "Registry::getsa_Version": ("System.Exception", "version", "Registry.VERSION"),
}


# A constructor that raises on a live wrapper keeps what the wrapper held.
REINIT_STEPS = {"reinit": "named.__init__('other')", "after-reinit": "named.visible"}


@pytest.fixture(scope="module")
def thrown():
    control = ";".join(f"{WRAPPERS[entry.split('::')[0]]}::{entry.split('::')[1]}={exc}:{message}"
                       for entry, (exc, message, _) in THROWN.items())
    setup = """
        node = Node()
        vector = Vector3()
        obj = speculo.Object._cast_to(node).item
        named = Node()
        named.visible = True
    """
    steps = dict({entry: step for entry, (_, _, step) in THROWN.items()}, **REINIT_STEPS)
    return run_steps(setup, steps, BREVON_STANDIN_THROW=control)


@pytest.mark.parametrize("entry", THROWN)
def test_managed_exception_becomes_runtime_error(thrown, entry):
    exception, message, _ = THROWN[entry]
    outcome = thrown[entry]
    assert (outcome.get("error"), outcome.get("text")) == \
        ("RuntimeError", f"Proxy error({exception}): {message}")
    assert outcome["handles"] == 0
    cls, method = entry.split("::")
    assert f"{WRAPPERS[cls]}::{method}" in calls(outcome)


def test_failed_reinit_keeps_the_previous_object(thrown):
    assert thrown["reinit"]["error"] == "RuntimeError"
    assert thrown["reinit"]["handles"] == 0
    assert thrown["after-reinit"].get("value") == "True", thrown["after-reinit"]


# ---- Entries that do not bind ---------------------------------------------------------------------

# With one of Node's method entries missing: the class and everything that builds on it is unusable,
# the rest of the module is not.
NODE_UNBOUND_STEPS = {
    "construct": "Node()",
    "construct-overload": "Node(5)",
    "static-member": "Node.MAX_DEPTH",
    "static-member-through-derived": "SpecialNode.DEFAULT_NAME",
    "static-method": "Node.join('a')",
    "static-method-null": "Node.find_root(None)",
    "type-of": "Node._type_of()",
    "cast-to": "Node._cast_to(None)",
    "cast-as": "Node._cast_as(obj)",
    "is-assignable": "Node._is_assignable(obj)",
    "reinterpret": "Node._reinterpret_obj(obj)",
    "new": "Node.__new__(Node)",
    "converter-wrapper-branch": "Registry.depth_of(obj)",
    "result-wrapper": "Registry.lookup('x')",
    "derived-construct": "SpecialNode('s')",
    "derived-type-of": "SpecialNode._type_of()",
    "derived-cast-to": "SpecialNode._cast_to(None)",
}
STILL_USABLE = {
    "null-for-the-class": ("Registry.depth_of(None)", "-1"),
    "other-class": ("Vector3(3, 4, 0).length()", "5.0"),
    "static-class": ("Registry.VERSION", "'1.0'"),
    "reflection": ("speculo.Object().get_type().full_name", "'System.Object'"),
}


@pytest.fixture(scope="module")
def node_unbound():
    steps = dict(NODE_UNBOUND_STEPS, **{name: step for name, (step, _) in STILL_USABLE.items()})
    return run_steps("obj = speculo.Object()", steps,
                     BREVON_STANDIN_UNBOUND=f"{WRAPPERS['Node']}::call_001_CreateChildNode")


@pytest.mark.parametrize("step", NODE_UNBOUND_STEPS)
def test_unbound_entry_makes_the_class_and_its_users_fail(node_unbound, step):
    outcome = node_unbound[step]
    message = binding_message("Node", "call_001_CreateChildNode")
    assert outcome.get("error") == "TypeError", outcome
    if step.startswith("derived-"):
        assert (outcome["text"], outcome["cause"]) == (REFERENCED, message)
    else:
        assert (outcome["text"], outcome["cause"]) == (message, None)
    assert outcome["handles"] == 0  # the result of Registry.lookup is released at once
    assert calls(outcome, "Node") == [] and calls(outcome, "SpecialNode") == []


@pytest.mark.parametrize("step", STILL_USABLE)
def test_unbound_entry_leaves_the_rest_usable(node_unbound, step):
    assert node_unbound[step].get("value") == STILL_USABLE[step][1], node_unbound[step]


def test_binding_stops_at_the_first_missing_entry(node_unbound):
    assert binds(node_unbound["construct"], "Node") == [
        "ctor_000_Node 0", "ctor_001_Node 0", "ctor_002_Node 0", "call_000_CreateChildNode 0",
        f"call_001_CreateChildNode {NOT_FOUND}"]


@pytest.mark.parametrize("cls, entry, step", [
    ("Node", "btp_IsAssignable", "Node('a')"),
    ("Node", "btp_TypeOf", "Registry.depth_of(speculo.Object())"),
    ("Vector3", "btp_CastFrom", "Vector3()"),
    ("INamed", "btp_CastAs", "SpecialNode('a').as_named()"),
    ("Registry", "btp_TypeOf", "Registry.lookup('x')"),
    ("SpecialNode", "set_Weight", "SpecialNode._is_assignable(None)"),
])
def test_a_missing_builtin_or_accessor_invalidates_the_whole_class(cls, entry, step):
    outcome = run_steps("", {"step": step}, BREVON_STANDIN_UNBOUND=f"{WRAPPERS[cls]}::{entry}")["step"]
    assert (outcome.get("error"), outcome.get("text")) == ("TypeError", binding_message(cls, entry))
    assert outcome["handles"] == 0


# ---- Which managed calls an operation makes ---------------------------------------------------------

JOURNAL_STEPS = {
    "delete-property": "delattr(node, 'visible')",
    "set-property": "setattr(node, 'visible', False)",
    "same-wrapper": "node == node",
    "same-object": "child.parent == child.parent",
    "other-type": "node == vector",
    "class-is-assignable-struct": "Node._is_assignable(vector)",
    "struct-is-assignable-class": "Vector3._is_assignable(node)",
    "cast-to-none": "Node._cast_to(None)",
    "cast-to-non-wrapper": "Node._cast_to(5)",
    "cast-as-none": "Node._cast_as(None)",
    "class-cast-from": "node._cast_from(Node._type_of())",
    "dealloc-without-handle": "Node.__new__(Node) is None",
    "failed-parse": "Node('a', 5)",
    # (Node, int32) asks the managed side about the wrapper before it refuses "x"; (object, object)
    # takes both. Passing over forms leaves such a call as it is.
    "adopt-positional": "kinds.adopt(obj, 'x')",
    "adopt-keyword": "kinds.adopt(node=obj, count='x')",
    "read-only-property": "setattr(node, 'depth', 2)",
}


@pytest.fixture(scope="module")
def journal():
    setup = """
        node = Node("n")
        node.visible = True
        child = node.create_child_node()
        vector = Vector3()
        kinds = Kinds()
        obj = speculo.Object._cast_to(node).item
    """
    return run_steps(setup, JOURNAL_STEPS)


@pytest.mark.parametrize("step, expected", [
    ("delete-property", []),
    ("set-property", [f"{WRAPPERS['Node']}::set_Visible"]),
    ("same-wrapper", []),
    ("same-object", [f"{WRAPPERS['Node']}::get_Parent"] * 2
     + ["Brevon.Tamblo.Interop.ObjectHost::IsEqualsOfObj"]
     + ["Brevon.Tamblo.Interop.ExchangeHost::FreeInstance"] * 2),
    ("other-type", []),
    ("class-is-assignable-struct", []),
    ("struct-is-assignable-class", [f"{WRAPPERS['Vector3']}::btp_IsAssignable"]),
    ("cast-to-none", [f"{WRAPPERS['Node']}::btp_CastTo"]),
    ("cast-to-non-wrapper", []),
    ("cast-as-none", []),
    ("dealloc-without-handle", []),
    ("failed-parse", []),
    ("adopt-positional", [f"{WRAPPERS['Node']}::btp_IsAssignable", f"{WRAPPERS['Kinds']}::call_001_Adopt"]),
    ("adopt-keyword", [f"{WRAPPERS['Node']}::btp_IsAssignable", f"{WRAPPERS['Kinds']}::call_001_Adopt"]),
    ("read-only-property", []),
])
def test_managed_calls_of_an_operation(journal, step, expected):
    assert calls(journal[step]) == expected, journal[step]


def test_deleting_a_property_keeps_its_value(journal):
    assert journal["delete-property"]["error"] == "AttributeError"
    assert journal["set-property"]["value"] == "None"


def test_class_cast_from_asks_nothing_of_its_own_entries(journal):
    assert calls(journal["class-cast-from"], "Node") == [f"{WRAPPERS['Node']}::btp_TypeOf"]


@pytest.mark.parametrize("cls, entries", [
    ("Node", ["ctor_000_Node", "ctor_001_Node", "ctor_002_Node", "call_000_CreateChildNode",
              "call_001_CreateChildNode", "call_002_CreateChildNode", "call_000_MoveTo",
              "call_000_AsNamed", "call_000_MakeSpecial", "call_000_GetScene", "call_000_FindRoot",
              "call_000_Join", "call_001_Join", "get_Name", "set_Name", "get_Visible", "set_Visible",
              "get_Count", "set_Count", "get_Parent", "set_Parent", "get_Position", "set_Position",
              "get_Alias", "set_Alias", "get_Depth", "getsa_DefaultName", "getsa_MaxDepth",
              "btp_TypeOf", "btp_CastTo", "btp_ReInterpretObj", "btp_CastAs", "btp_IsAssignable"]),
    ("SpecialNode", ["ctor_000_SpecialNode", "call_000_CreateChildNode", "call_000_Boost",
                     "get_Weight", "set_Weight", "btp_TypeOf", "btp_CastTo", "btp_ReInterpretObj",
                     "btp_CastAs", "btp_IsAssignable"]),
    ("Vector3", ["ctor_000_Vector3", "ctor_001_Vector3", "call_000_Length", "get_X", "set_X",
                 "get_Y", "set_Y", "get_Z", "set_Z", "btp_TypeOf", "btp_CastTo", "btp_CastFrom",
                 "btp_ReInterpretObj", "btp_CastAs", "btp_IsAssignable"]),
    ("Scene", ["get_Title", "set_Title", "btp_TypeOf", "btp_CastTo", "btp_ReInterpretObj",
               "btp_CastAs", "btp_IsAssignable"]),
    ("INamed", ["call_000_Rename", "get_Name", "btp_TypeOf", "btp_CastTo", "btp_CastAs",
                "btp_IsAssignable"]),
    ("Registry", ["call_000_Lookup", "call_000_DepthOf", "call_000_NameOf", "getsa_Version",
                  "btp_TypeOf"]),
])
def test_binding_order_per_kind(cls, entries):
    outcome = run_steps("", {"bind": f"{cls}._type_of()"})["bind"]
    assert binds(outcome, cls) == [f"{entry} 0" for entry in entries]
