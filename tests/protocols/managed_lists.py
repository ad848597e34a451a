"""Managed lists for the protocol wrapper tests: the stand-in's list of Int32 values, wrapped as
brevon.speculo.Object and cast to the protocol wrappers of brevon.speculo._tamblo._interop; the
count of Dispose() calls on its enumerators; and the live-handle check."""
import ctypes
import gc

import pytest

import brevon.speculo as speculo

from conftest import object_wrapper, standin_runtime

interop = speculo._tamblo._interop

_runtime = standin_runtime()
_runtime.standin_new_enumerable.restype = ctypes.c_void_p
_runtime.standin_new_enumerable.argtypes = [ctypes.c_int32]
_runtime.standin_enumerator_disposals.restype = ctypes.c_int64
_runtime.standin_enumerator_disposals.argtypes = [ctypes.c_void_p]

# A managed handle (taken over) as a new brevon.speculo.Object.
_wrap_object = object_wrapper()


class ManagedList:
    """A managed list of the Int32 values 0 .. count-1, as `obj` (a brevon.speculo.Object)."""

    def __init__(self, count):
        self._handle = _runtime.standin_new_enumerable(count)
        self.obj = _wrap_object(self._handle)

    @property
    def disposals(self):
        """Dispose() calls on the enumerators of this list so far (valid while `obj` lives)."""
        return _runtime.standin_enumerator_disposals(self._handle)

    def iterable(self):
        """A new _IterableWrapper of the list."""
        result = interop._IterableWrapper._cast_to(self.obj)
        assert result.success
        return result.item


def live_handles():
    """The live-handle count once Python released every wrapper it no longer holds."""
    gc.collect()
    return _runtime.standin_live_handles()


@pytest.fixture
def handles_at_baseline():
    """Fails the test when it leaves managed handles alive."""
    baseline = live_handles()
    yield
    assert live_handles() == baseline, "the test left managed handles alive"
