"""Managed generic lists of the 3D module for its list tests: the stand-in's 3D assembly makes an
empty List<T> of an element through its test controls; it is wrapped as brevon.speculo.Object and
cast to a generic type of brevon.quorvel._tamblo._generic (a List, IList or ICol type of the
element), then filled through the wrapper's own extend. Also: the assembly's readers of Python
lists, sequences and iterables through the module's callback table."""
import ctypes

import brevon.quorvel as quorvel

import case_paths  # noqa: F401  (before the shared helpers)
from conftest import object_wrapper, standin_control
from managed_arrays import _control as _speculo_control  # Dispose() counts

generic = quorvel._tamblo._generic

def _control(method, prototype):
    return standin_control("WrpInterop.Brevon.Quorvel", method, prototype)


_new_list = _control(b"NewList", ctypes.CFUNCTYPE(ctypes.c_void_p, ctypes.c_char_p))
_read_items = _control(b"ReadItems", ctypes.PYFUNCTYPE(
    ctypes.c_void_p, ctypes.c_char_p, ctypes.py_object, ctypes.c_int32, ctypes.c_int32,
    ctypes.POINTER(ctypes.c_int32)))
_read_iterable = _control(b"ReadIterable", ctypes.PYFUNCTYPE(
    ctypes.c_void_p, ctypes.c_char_p, ctypes.py_object))
# Dispose() calls on the enumerators of a typed list or array (the reflection assembly's control
# reads any of them: handles are one space per process).
_disposals = _speculo_control(b"ArrayDisposals", ctypes.CFUNCTYPE(ctypes.c_int64, ctypes.c_void_p))
_wrap_object = object_wrapper()
LIST, SEQUENCE = 2, 3


class ManagedList:
    """A managed List<T> of the element id, as `obj` (a brevon.speculo.Object) and as `array`, the
    wrapper of the generic type asked for, holding `values` (added through its extend)."""

    def __init__(self, wrapper_type, element_id, values=()):
        self._handle = _new_list(element_id.encode())
        assert self._handle, f"no list of {element_id}"
        self.obj = _wrap_object(self._handle)
        result = wrapper_type._cast_to(self.obj)
        assert result.success, f"a List of {element_id} is no {wrapper_type.__name__}"
        self.array = result.item
        self.array.extend(list(values))

    @property
    def disposals(self):
        return _disposals(self._handle)


def wrapped(handle, wrapper_type):
    """A List<T> handle (taken over) as the wrapper type, or None for null."""
    if not handle:
        return None
    return wrapper_type._cast_to(_wrap_object(handle)).item


def read_items(element_id, wrapper_type, source, kind, count):
    """(the items the module's callbacks lent, as a wrapper; the last callback's answer)."""
    status = ctypes.c_int32(-99)
    handle = _read_items(element_id.encode(), source, kind, count, ctypes.byref(status))
    return wrapped(handle, wrapper_type), status.value


def read_iterable(element_id, wrapper_type, iterable):
    return wrapped(_read_iterable(element_id.encode(), iterable), wrapper_type)
