"""The interpreter's own fault reports fail the test that provoked them, wherever they were written
(registered from conftest.py).

A debug interpreter (python3.11d) stops at a fault of an extension module: a fatal error, a failed
assertion, a negative reference count, a function that returned a result with an exception set or
NULL without one. In the test process that ends the test worker, which fails the test. In a child
process the report goes to the child's output, which a test may read without looking for it (a
test that expects the child to fail, say). So every child's output is scanned too:

- output a test captures from a child (subprocess.run and everything else that ends in
  Popen.communicate) is scanned when the child's output is collected;
- output a child writes to the test process's own streams is in the test's captured output, which
  is scanned when the test's report is made.

A test with such a report fails, with the lines that matched; a test that provokes reports on
purpose (the plugin's own) is marked `interpreter_faults_expected`. The same patterns scan a whole run's
log (`python3 tests/interpreter_faults_plugin.py LOG`, as the debug interpreter's leg of
scripts/test.sh does), for what workers write outside any test: a fault at their shutdown.
"""
import re
import subprocess
import sys

import pytest

FAULT = re.compile(
    r"Fatal Python error"
    r"|Assertion [`'].*' failed"
    r"|negative ref ?count"
    r"|returned a result with an exception set"
    r"|returned NULL without setting an exception")


def fault_lines(text):
    """The lines of the text that report an interpreter fault."""
    if isinstance(text, bytes):
        text = text.decode(errors="replace")
    return [line for line in text.splitlines() if FAULT.search(line)]


# What the children of the running test reported.
_child_faults = []
_communicate = subprocess.Popen.communicate


def _scanned_communicate(self, *args, **kwargs):
    outputs = _communicate(self, *args, **kwargs)
    for output in outputs:
        if output:
            _child_faults.extend(fault_lines(output))
    return outputs


def pytest_configure(config):
    config.addinivalue_line("markers", "interpreter_faults_expected: the test's children report "
                            "interpreter faults on purpose")
    subprocess.Popen.communicate = _scanned_communicate


def pytest_unconfigure(config):
    subprocess.Popen.communicate = _communicate


def pytest_runtest_setup(item):
    _child_faults.clear()


def _mark_failed(report, lines):
    report.outcome = "failed"
    text = "the interpreter reported a fault:\n" + "\n".join(f"    {line}" for line in lines)
    report.longrepr = text if not report.longrepr else f"{report.longrepr}\n\n{text}"


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_makereport(item, call):
    outcome = yield
    report = outcome.get_result()
    lines = list(_child_faults)
    _child_faults.clear()
    for name, content in report.sections:  # "Captured stderr call", of this phase only
        if name.startswith("Captured") and name.endswith(f" {report.when}"):
            lines += fault_lines(content)
    if item.get_closest_marker("interpreter_faults_expected") is not None:
        return
    if lines and report.outcome != "skipped":
        _mark_failed(report, lines)


def main(paths):
    """Scans run logs; prints the fault lines and answers 1 when there are any."""
    lines = []
    for path in paths:
        with open(path, "rb") as log:
            lines += fault_lines(log.read())
    for line in lines:
        print(line)
    return 1 if lines else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
