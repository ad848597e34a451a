"""The modules are built for the interpreter that runs them. A debug interpreter (one with
sys.gettotalrefcount) counts every reference its objects gain and lose; a module built against a
release pyconfig.h instead adds and drops references without telling it, and each new reference it
returns then moves the interpreter's total by -1. The build therefore reads the headers as given
(-I, never as system headers) and stops when the headers it read disagree with the interpreter."""
import gc
import shutil
import subprocess
import sys
from pathlib import Path

import pytest

from conftest import ROOT

debug_interpreter_only = pytest.mark.skipif(
    not hasattr(sys, "gettotalrefcount"), reason="only a debug interpreter keeps a reference total")


def parent_of_a_root():
    import brevon.quorvel as quorvel

    node = quorvel.Node("root")
    return lambda: node.parent_node  # None, by the class result's converter


def missing_property():
    import brevon.quorvel as quorvel

    node = quorvel.Node("n")
    return lambda: node.find_property("absent")  # None


def colour_from_argb():
    import brevon.limnar as limnar

    return lambda: limnar.Color.from_argb(1, 2, 3, 4)


def total_change(call, count):
    """The change of the interpreter's reference total over `count` calls whose results are dropped."""
    gc.collect()
    before = sys.gettotalrefcount()
    for _ in range(count):
        call()
    gc.collect()
    return sys.gettotalrefcount() - before


@debug_interpreter_only
@pytest.mark.parametrize("make", [parent_of_a_root, missing_property, colour_from_argb],
                         ids=["class-result-none", "lookup-none", "value-result"])
def test_calls_that_return_new_references_keep_the_reference_total(make):
    call = make()
    total_change(call, 100)  # caches and free lists settle
    # Whatever one-off change a run makes (or other threads' work during it), twice the calls
    # change the total by no more, in at least one of three tries.
    changes = [abs(total_change(call, 2000) - total_change(call, 1000)) for _ in range(3)]
    assert min(changes) < 100, changes


DEBUG_HEADERS = Path("/usr/include/python3.11d")
RELEASE_HEADERS = Path("/usr/include/python3.11")


@pytest.mark.skipif(not (DEBUG_HEADERS / "pyconfig.h").exists() or shutil.which("g++") is None,
                    reason="needs the debug interpreter's headers and g++")
@pytest.mark.parametrize("search, headers, debug, compiles", [
    ("-I", DEBUG_HEADERS, 1, True),
    ("-isystem", DEBUG_HEADERS, 1, False),  # the release pyconfig.h is found first
    ("-I", DEBUG_HEADERS, 0, False),
    ("-I", RELEASE_HEADERS, 0, True),
    ("-I", RELEASE_HEADERS, 1, False),
], ids=["debug", "debug-as-system-headers", "debug-headers-release-interpreter", "release",
        "release-headers-debug-interpreter"])
def test_the_headers_read_must_agree_with_the_interpreter(tmp_path, search, headers, debug, compiles):
    source = tmp_path / "check.cpp"
    source.write_text('#include "python.hpp"\n')
    run = subprocess.run(["g++", "-std=c++20", "-fsyntax-only", f"-DBREVON_PYTHON_DEBUG={debug}",
                          search, str(headers), "-I", str(ROOT / "wrapper"), str(source)],
                         capture_output=True, text=True)
    assert (run.returncode == 0) is compiles, run.stderr
    assert compiles or "#error" in run.stderr
