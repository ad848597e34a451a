"""The stand-in's live handles for the tests of a module: managed objects made for a test, and a
fixture that fails the module when its tests leave handles behind (importing it into a test module
turns it on there)."""
import ctypes
import gc

import pytest

from conftest import standin_runtime


def _runtime():
    runtime = standin_runtime()
    runtime.standin_new_object.restype = ctypes.c_void_p
    runtime.standin_new_object.argtypes = [ctypes.c_char_p]
    return runtime


def live_handles():
    """The live-handle count once Python released every wrapper it no longer holds."""
    gc.collect()
    return _runtime().standin_live_handles()


def new_managed_object(type_name):
    """A handle (an int) to a new plain managed object of the given full type name."""
    return _runtime().standin_new_object(type_name.encode())


@pytest.fixture(scope="module", autouse=True)
def handles_return_to_baseline():
    baseline = live_handles()
    yield
    assert live_handles() == baseline, "the tests of this module left managed handles alive"
