"""Steps of the entities tests that need the stand-in's journal: a fresh interpreter runs each step
(an expression) after a common set-up and reports its outcome and the managed calls it made."""
import json
import subprocess
import sys
import textwrap

from conftest import CORECLR, base_environment

ASSEMBLY = "WrpInterop.Brevon.Quorvel"
ENTITIES = "WrpNs_Brevon.WrpNs_Quorvel.WrpNs_Entities."

CHILD = """
import ctypes, json
runtime = ctypes.CDLL({coreclr!r})
runtime.standin_journal_text.restype = ctypes.c_char_p
import brevon.quorvel as quorvel
e, u = quorvel.entities, quorvel.utilities
{setup}
results = {{}}
for name, expression in {steps!r}.items():
    runtime.standin_journal_clear()
    outcome = {{}}
    try:
        value = eval(expression)
        outcome["type"] = type(value).__name__
    except Exception as error:
        outcome["error"] = type(error).__name__
        outcome["text"] = str(error)
        outcome["args"] = [a if isinstance(a, (str, list)) else repr(a) for a in error.args]
    outcome["journal"] = (runtime.standin_journal_text() or b"").decode().splitlines()
    results[name] = outcome
print(json.dumps(results))
"""


def run_steps(steps, setup=""):
    """The outcome of each step (name to expression) run after the set-up."""
    code = CHILD.format(coreclr=str(CORECLR), setup=textwrap.dedent(setup), steps=steps)
    completed = subprocess.run([sys.executable, "-c", code],
                               env=base_environment(BREVON_STANDIN_JOURNAL="1"),
                               capture_output=True, timeout=120)
    assert completed.returncode == 0, completed.stderr.decode()
    return json.loads(completed.stdout.decode().splitlines()[-1])


def entity_calls(outcome, wrapper):
    """The entries of one managed wrapper class of the namespace ("WrpCs_Mesh_8CFAC268") that the
    step called, in order."""
    prefix = f"call {ASSEMBLY} {ENTITIES}{wrapper}::"
    return [line[len(prefix):] for line in outcome["journal"] if line.startswith(prefix)]


def assert_reaches(outcome, wrapper, entry):
    """The step called exactly that entry among the entries of its method ("ctor_001_Mesh": the
    other Mesh constructors were not called)."""
    method = entry.split("_", 2)[2]
    reached = [call for call in entity_calls(outcome, wrapper) if call.endswith("_" + method)]
    assert reached == [entry], outcome


def assert_every_form_listed(outcome, wrapper, count):
    """The step failed with a TypeError whose one argument lists a text per form, without calling
    any entry of the class but the built-ins."""
    assert outcome["error"] == "TypeError", outcome
    texts = outcome["args"][0]
    assert isinstance(texts, list) and len(texts) == count
    assert all(isinstance(t, str) for t in texts)
    assert [call for call in entity_calls(outcome, wrapper) if not call.startswith("btp_")] == []
