"""Which managed entries of the 3D assembly a call reaches: a fresh interpreter with the stand-in's
journal on runs each step (a Python expression over `q` (brevon.quorvel), `f` (its formats), `u`
(its utilities), `io`, `entity` (a plain managed Entity) and `tmp` (a folder)) and reports per
step its outcome (the result's type name, or the error's) and the ctor_ and call_ entries it called,
by their method names."""
import json
import textwrap

from conftest import CORECLR

CHILD = """
import ctypes, io, json, sys
sys.path[:0] = {paths!r}
runtime = ctypes.CDLL({coreclr!r})
runtime.standin_journal_text.restype = ctypes.c_char_p
import brevon.quorvel as q
import case_paths
from managed_3d_objects import managed
f, u = q.formats, q.utilities
entity = managed(q.Entity)
tmp = {tmp!r}
results = {{}}
for name, expression in {steps!r}.items():
    runtime.standin_journal_clear()
    try:
        outcome = type(eval(expression)).__name__
    except Exception as error:
        outcome = type(error).__name__
    journal = (runtime.standin_journal_text() or b"").decode().splitlines()
    called = [line.rsplit("::", 1)[1] for line in journal if line.startswith("call ")]
    results[name] = [outcome, [c for c in called if c.startswith(("ctor_", "call_"))]]
print(json.dumps(results))
"""


def entries_reached(run_python, steps, tmp_path):
    """{step: [outcome, [entry, ...]]} for the steps ({name: expression})."""
    from pathlib import Path

    here = Path(__file__).parent
    code = CHILD.format(paths=[str(here), str(here.parent)], coreclr=str(CORECLR), tmp=str(tmp_path),
                        steps=steps)
    run = run_python(textwrap.dedent(code), BREVON_STANDIN_JOURNAL="1")
    assert run.returncode == 0, run.stdout + run.stderr
    return json.loads(run.stdout.splitlines()[-1])
