"""The interpreter's fault reports fail the test whose child wrote them (tests/interpreter_faults_plugin.py),
whether the test read the child's output or let the child write to its own streams, and although
the planted tests themselves accept the child's failure; a run's log with such a report fails the
scan of scripts/test.sh's debug interpreter leg."""
import subprocess
import sys
import textwrap

import pytest

from conftest import ROOT, base_environment

PLUGIN = ROOT / "tests" / "interpreter_faults_plugin.py"

PLANTED = """
    import subprocess, sys

    def child(code, **options):
        return subprocess.run([sys.executable, "-c", code], **options)

    def test_a_fatal_error_read_by_the_test():
        run = child("import ctypes; ctypes.pythonapi.Py_FatalError(b'planted')", capture_output=True)
        assert run.returncode != 0  # the test expects the child to fail, and looks no further

    def test_a_fatal_error_on_the_tests_own_stream():
        child("import ctypes; ctypes.pythonapi.Py_FatalError(b'planted')")

    def test_a_result_with_an_exception_set_in_the_output():
        child("print('SystemError: <built-in method f> returned a result with an exception set')",
              capture_output=True, text=True)

    def test_a_clean_child():
        assert child("print('fine')", capture_output=True).returncode == 0
"""


@pytest.mark.interpreter_faults_expected
def test_a_test_whose_child_reports_a_fault_fails_with_the_report(tmp_path):
    (tmp_path / "test_planted.py").write_text(textwrap.dedent(PLANTED))
    run = subprocess.run(
        [sys.executable, "-m", "pytest", "-q", "-p", "no:cacheprovider", "-p", "interpreter_faults_plugin",
         "test_planted.py"],
        cwd=tmp_path, env=base_environment(PYTHONPATH=str(ROOT / "tests")), capture_output=True,
        text=True, timeout=120)
    failed = sorted(line.split("::")[1] for line in run.stdout.splitlines() if line.startswith("FAILED"))
    assert failed == ["test_a_fatal_error_on_the_tests_own_stream", "test_a_fatal_error_read_by_the_test",
                      "test_a_result_with_an_exception_set_in_the_output"], run.stdout
    assert "3 failed, 1 passed" in run.stdout
    assert "the interpreter reported a fault:\n    Fatal Python error: planted" in run.stdout


@pytest.mark.parametrize("log, status", [
    ("3 passed\n", 0),
    ("python3.11d: Objects/typeobject.c:1068: type_call: Assertion `!_PyErr_Occurred(tstate)' failed.\n", 1),
    ("Fatal Python error: _Py_NegativeRefcount: object has negative ref count\n", 1),
    ("SystemError: <method 'f'> returned NULL without setting an exception\n", 1),
], ids=["clean", "assertion", "negative-reference-count", "null-without-exception"])
@pytest.mark.interpreter_faults_expected
def test_the_scan_of_a_run_log_fails_on_a_fault(tmp_path, log, status):
    (tmp_path / "pytest.log").write_text(log)
    run = subprocess.run([sys.executable, str(PLUGIN), str(tmp_path / "pytest.log")],
                         capture_output=True, text=True)
    assert (run.returncode, run.stdout) == (status, log if status else "")
