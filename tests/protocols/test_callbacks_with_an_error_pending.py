"""Every entry of the callback tables that may enter the interpreter fails at once while a Python
error is pending: it answers its failure and leaves the error as it is, without touching its
arguments (the probe passes nulls and zeros, on which an entry that went on would crash). The
managed side may call on after a failure it cannot see (a GUID read answers nothing); the first
error is then the one that reaches Python, and a debug interpreter never sees a call made with an
error set. A failure must be an answer the managed side reads as one: 0 for a length or a read
would pass for an empty list or a success."""
import ast
import subprocess
import sys

import pytest

from conftest import base_environment

# Table: the answers in entry order (pointers as 1 or 0, entries without a result as None).
EXPECTED = {
    "read": [0, False, 0, 0, 0, 0, 0, 0, 0, 0, None],
    "write": [0] * 13,
    "buffer": [0],
    "typed-object": [-1],
    "iterator": [2],
    "collection": [-1, -1, -1, -1, -1, -1, 0, -1, 0, 0, 0],
    "list": [-1, -1, -1, -1, -1, -1, -2, 0, 0, 0],
    "sequence": [-1, -1, -2],
    "raw-stream": [-1, -1, -1, -2, -1, -1, -1, -1, -1, -1, -1],
    "generic-list": [-1, -1, -1, -1, -1, -1, -2],
    "generic-sequence": [-1, -1, -2],
    "generic-iterator": [2],
}


@pytest.fixture(scope="module")
def answers():
    # In a child: an entry that is not guarded crashes on its null arguments.
    completed = subprocess.run(
        [sys.executable, "-c", "import _brevon_probe as p; print(repr(p.answers_with_error_pending()))"],
        env=base_environment(), capture_output=True, text=True, timeout=60)
    assert completed.returncode == 0, completed.stderr
    return ast.literal_eval(completed.stdout)


@pytest.mark.parametrize("table", EXPECTED)
def test_each_entry_answers_its_failure_and_keeps_the_error(answers, table):
    assert answers[table] == EXPECTED[table]
