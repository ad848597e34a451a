"""Shared test support: where the build is, the stand-in's controls, and Python run in a fresh
process (the host is per process, so start-up scenarios each need their own)."""
import ctypes
import os
import subprocess
import sys
import textwrap
import time
from pathlib import Path

import pytest

pytest_plugins = ["reliability_plugin", "interpreter_faults_plugin"]

ROOT = Path(__file__).resolve().parent.parent
BUILD = Path(os.environ.get("BREVON_BUILD", ROOT / "build")).resolve()
# The build whose stand-in tree (and other code without the interpreter's headers) the modules run
# on: a build for another interpreter makes only the modules (see scripts/common.sh).
STANDIN_BUILD = Path(os.environ.get("BREVON_STANDIN_BUILD", BUILD)).resolve()
RUNTIME_BASE = STANDIN_BUILD / "standin" / "runtime"
RUNTIME_DIR = RUNTIME_BASE / "netcore3.1"
ASSEMBLY_BASE = STANDIN_BUILD / "standin" / "assemblies"
CLRGATE = RUNTIME_DIR / "libbrevon.embed.clrgate.so"
CORECLR = RUNTIME_DIR / "libcoreclr.so"

# Modules imported by the tests themselves start their host from the build tree too.
os.environ.setdefault("NETCORE_WRAPPER_NETCORE_DIR_brevon", str(RUNTIME_BASE))
os.environ.setdefault("NETCORE_WRAPPER_ASSEMBLY_DIR_brevon", str(ASSEMBLY_BASE))

# Make the built modules importable in this process too.
for path in (str(BUILD), str(BUILD / "tests")):
    if path not in sys.path:
        sys.path.insert(0, path)

# The sanitizer build's tests run with the sanitizers' runtimes preloaded into every interpreter.
UNDER_ADDRESS_SANITIZER = "libasan" in os.environ.get("LD_PRELOAD", "")
# For a test that limits a child's address space, which the address sanitizer's own reservations
# already exceed.
limits_address_space = pytest.mark.skipif(
    UNDER_ADDRESS_SANITIZER, reason="the address sanitizer reserves more address space than the limit")

# Code run in a child: the list-like `managed` that `make` binds, repeated in place `count` times
# with the address space limited to 1.5 GiB; prints the error, then the length and whether the
# items are the ones from before.
REPEAT_UNDER_MEMORY_LIMIT = """
import resource, sys
sys.path[:0] = {paths!r}
{make}
before = [repr(item) for item in managed]
_, most = resource.getrlimit(resource.RLIMIT_AS)
resource.setrlimit(resource.RLIMIT_AS, (3 << 29, most))
try:
    managed *= {count}
except RuntimeError as error:
    print(error)
resource.setrlimit(resource.RLIMIT_AS, (most, most))
print(len(managed), [repr(item) for item in managed] == before)
"""
OUT_OF_MEMORY = ("Proxy error(System.OutOfMemoryException): Insufficient memory to continue the "
                 "execution of the program.")

STANDIN_CONTROLS = (
    "BREVON_STANDIN_UNBOUND",
    "BREVON_STANDIN_INIT_STATUS",
    "BREVON_STANDIN_LOAD_FAIL",
    "BREVON_STANDIN_DOMAIN",
    "BREVON_STANDIN_THROW",
    "BREVON_STANDIN_JOURNAL",
    "COREHOST_TRACE",
)


def base_environment(**overrides):
    """The environment of a child Python that uses the build tree; None removes a variable."""
    env = {k: v for k, v in os.environ.items() if k not in STANDIN_CONTROLS}
    env["PYTHONPATH"] = os.pathsep.join([str(BUILD), str(BUILD / "tests")])
    env["NETCORE_WRAPPER_NETCORE_DIR_brevon"] = str(RUNTIME_BASE)
    env["NETCORE_WRAPPER_ASSEMBLY_DIR_brevon"] = str(ASSEMBLY_BASE)
    for key, value in overrides.items():
        if value is None:
            env.pop(key, None)
        else:
            env[key] = str(value)
    return env


class Run:
    """A finished child Python: its output and the stand-in's journal file."""

    def __init__(self, completed, journal_path):
        self.returncode = completed.returncode
        # Decoded without newline translation: trace lines end in "\r\n".
        self.stdout = completed.stdout.decode()
        self.stderr = completed.stderr.decode()
        self.journal = journal_path.read_text().splitlines() if journal_path.exists() else []

    def journal_lines(self, prefix):
        return [line for line in self.journal if line.startswith(prefix)]


@pytest.fixture
def run_python(tmp_path):
    """run_python(code, **env) runs the code in a fresh interpreter with the stand-in's journal on."""
    counter = iter(range(1000))

    def run(code, timeout=60, **env):
        journal = tmp_path / f"journal-{next(counter)}.txt"
        env.setdefault("BREVON_STANDIN_JOURNAL", journal)
        completed = subprocess.run(
            [sys.executable, "-c", textwrap.dedent(code)],
            env=base_environment(**env),
            capture_output=True,
            timeout=timeout,
        )
        return Run(completed, journal)

    return run


def standin_runtime():
    """The loaded stand-in runtime of this process, for its live-handle count and journal."""
    runtime = ctypes.CDLL(str(CORECLR))
    runtime.standin_live_handles.restype = ctypes.c_int64
    runtime.standin_gc_ticks.restype = ctypes.c_int64
    runtime.standin_journal_text.restype = ctypes.c_char_p
    return runtime


def object_wrapper():
    """A function making a new brevon.speculo.Object from a managed handle (taken over): entry 1 of
    the module's Object capsule."""
    import brevon.speculo as speculo

    pointer = ctypes.pythonapi.PyCapsule_GetPointer
    pointer.restype = ctypes.c_void_p
    pointer.argtypes = [ctypes.py_object, ctypes.c_char_p]
    table = pointer(speculo._C_APIT_Object, b"brevon.speculo._C_APIT_Object")
    return ctypes.PYFUNCTYPE(ctypes.py_object, ctypes.c_void_p)(
        ctypes.c_void_p.from_address(table + ctypes.sizeof(ctypes.c_void_p)).value)


def lent_handle(wrapper):
    """The managed handle a class wrapper holds, as the probe module's variant reading lends it."""
    import _brevon_probe as probe

    kind, handle = probe.variant(wrapper)
    assert kind == 1 and handle, f"{type(wrapper).__name__} lends no handle"
    return handle


def reallocations(add, capacity, calls):
    """The changes of capacity() over `calls` calls of add(): the reallocations of a storage grown
    one call at a time (about log2(calls) when it grows geometrically, `calls` when it grows by what
    each call adds)."""
    changes, last = 0, capacity()
    for _ in range(calls):
        add()
        now = capacity()
        changes += now != last
        last = now
    return changes


def least_cpu_time(prepare, count):
    """The least CPU time of a few runs of the step that prepare(count) makes (made untimed). A
    step whose calls each cost the same takes about eight times as long for eight times the count;
    one whose calls walk what the calls before them made, about sixty-four times."""
    best = float("inf")
    for _ in range(3):
        run = prepare(count)
        start = time.process_time()
        run()
        best = min(best, time.process_time() - start)
    return best


def costs_in_proportion(prepare, count):
    """Whether the step of 8 * count calls takes less than 25 times the CPU time of the step of
    count calls (a floor of 2 ms for steps too quick to time): true with a wide margin for calls
    of constant cost, false for calls that walk what the calls before them made."""
    few = least_cpu_time(prepare, count)
    return least_cpu_time(prepare, 8 * count) < 25 * max(few, 2e-3)


def standin_control(assembly, method, prototype):
    """A test control of a stand-in interop assembly (its class
    "Brevon.Tamblo.Generic.StandinControls", reached through the assembly's binding export) as a
    ctypes function of the prototype."""
    library = ctypes.CDLL(str(ASSEMBLY_BASE / assembly / f"{assembly}.so"))
    library.si_assembly_bind.restype = ctypes.c_int
    library.si_assembly_bind.argtypes = [ctypes.c_char_p, ctypes.c_char_p,
                                         ctypes.POINTER(ctypes.c_void_p)]
    entry = ctypes.c_void_p()
    status = library.si_assembly_bind(b"Brevon.Tamblo.Generic.StandinControls", method,
                                      ctypes.byref(entry))
    assert status == 0, f"no test control {method} in {assembly}"
    return prototype(entry.value)


def allocation_failures(assembly):
    """The allocation-failure control of a stand-in assembly built with it: fail(n) makes the n-th
    allocation by the assembly's own code from now on fail (n = 0: none), and answers the
    allocations that the arming it replaces still had to go (0 once it fired)."""
    return standin_control(assembly, b"FailAllocation", ctypes.CFUNCTYPE(ctypes.c_int64, ctypes.c_int64))


def each_allocation_failing(fail, make):
    """Runs a call with its 1st, 2nd, ... allocation failing (`fail`: an assembly's control) until
    it succeeds. make() prepares fresh objects for every run and answers (call, state): a failed
    run that left room behind must not spare the next run the allocation that matters. Each failed
    run must raise OutOfMemoryException and leave state() and the live-handle count as they were
    before it: a call that runs out of memory changes nothing. Answers the number of failed runs."""
    import gc

    runtime = standin_runtime()
    failures = 0
    while True:
        call, state = make()
        before = state()
        gc.collect()
        handles = runtime.standin_live_handles()
        fail(failures + 1)
        try:
            call()
        except RuntimeError as error:
            assert fail(0) == 0, f"{error} raised with allocation {failures + 1} not reached"
            assert str(error) == OUT_OF_MEMORY, f"allocation {failures + 1}"
        else:
            assert fail(0) > 0, f"allocation {failures + 1} failed and the call still succeeded"
            return failures
        failures += 1
        assert state() == before, f"allocation {failures} failed and the call changed the state"
        gc.collect()
        assert runtime.standin_live_handles() == handles, f"allocation {failures} failed and a handle leaked"
        # The objects of this run go before the next run counts the handles.
        del call, state


# Code run in a child: import a module and report the import failure and its chain as plain lines.
IMPORT_REPORT = """
import sys, traceback
def report(name):
    try:
        __import__(name)
    except ImportError as error:
        print("ImportError:", error)
        cause = error.__cause__
        print("cause:", type(cause).__name__ if cause else None, cause)
        print("context-is-cause:", error.__context__ is cause)
        return False
    print("imported", name)
    return True
"""


def stable_id(value):
    """repr() as a test id, but the same in every process: an object shown by its address is named
    by its type (parallel workers must collect the same tests)."""
    text = repr(value)
    return type(value).__name__ if " at 0x" in text else text


def stable_text_id(value):
    """str() as a test id, made stable the same way."""
    text = str(value)
    return type(value).__name__ if " at 0x" in text else text


def pytest_make_parametrize_id(config, val, argname):
    """Test ids that are the same in every process (parallel workers must collect the same tests):
    values whose text holds an address or a random UUID are named by their type."""
    import uuid

    text = repr(val)
    if isinstance(val, uuid.UUID) or " at 0x" in text:
        return type(val).__name__
    return None
