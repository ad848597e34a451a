"""Reliability checks that run with the ordinary suite (registered from conftest.py).

- Every test module ends with the stand-in's live-handle count back where it was before the module's
  first test, once the garbage collector ran: a managed handle leaked by a test, or by the code it
  drives, fails the module (an error at the teardown of its last test). A module that starts while
  the stand-in runtime is not loaded in this process is not checked (its tests only start child
  processes, or it runs alone and loads the runtime itself, so there is no baseline to go back to).
- Once the tests are collected, everything alive is set aside from the garbage collector's scans
  (gc.freeze()): the many gc.collect() calls of the live-handle checks then scan only what the
  tests made, not the whole collected session.
- Hypothesis keeps no example database (no .hypothesis folder) and sets no deadline (no test may
  fail for being slow, as everything is in the sanitizer run), unless a test asks otherwise.
"""
import ctypes
import gc
import os
import sys

import pytest
from hypothesis import settings

from conftest import CORECLR

settings.register_profile("brevon", database=None, deadline=None)
settings.load_profile("brevon")


@pytest.hookimpl(trylast=True)
def pytest_collection_finish(session):
    gc.collect()
    gc.freeze()  # what collecting made lives to the end of the session anyway


# The test whose teardown is running; the module's last one when a module fixture is torn down.
_tearing_down = []


@pytest.hookimpl(tryfirst=True)
def pytest_runtest_teardown(item):
    _tearing_down[:] = [item]


def loaded_runtime():
    """The stand-in runtime if this process loaded it, else None (it is never loaded from here)."""
    try:
        runtime = ctypes.CDLL(str(CORECLR), mode=os.RTLD_NOLOAD)
    except OSError:
        return None
    runtime.standin_live_handles.restype = ctypes.c_int64
    return runtime


def settled_handles(runtime):
    """The live-handle count once Python dropped every object that no test holds any more."""
    # pytest keeps the last failing (or expected-to-fail) test's traceback, and with it the frames
    # and the wrappers they hold, until the next test starts ...
    for name in ("last_type", "last_value", "last_traceback"):
        if hasattr(sys, name):
            delattr(sys, name)
    # ... and the fixture values of the test being torn down until its whole teardown is over,
    # although every fixture of a narrower scope than the module's is finished by now.
    for item in _tearing_down:
        if getattr(item, "funcargs", None):
            item.funcargs.clear()
    gc.collect()
    return runtime.standin_live_handles()


@pytest.fixture(scope="module", autouse=True)
def module_leaves_no_managed_handles(request):
    runtime = loaded_runtime()
    if runtime is None:
        yield
        return
    baseline = settled_handles(runtime)
    yield
    left = settled_handles(runtime) - baseline
    assert left == 0, (f"{request.module.__name__}: {left:+d} live managed handles at the end of "
                       f"the module's tests (after gc.collect())")
