"""Managed typed arrays for the generic collection tests: the stand-in's reflection assembly makes
String[] and Type[] arrays through its test controls (reached through the assembly's binding
export), which are wrapped as brevon.speculo.Object and cast to the generic array types of
brevon.speculo._tamblo._generic."""
import ctypes
import gc

import brevon.speculo as speculo

from array_cases import Seq  # noqa: F401  (the sequence the tests pass around)

from conftest import object_wrapper, standin_control, standin_runtime

generic = speculo._tamblo._generic
STRING_ARRAY = generic._ArrayWrapper_CBE911FC
TYPE_ARRAY = generic._ArrayWrapper_C6480AB9

def _control(method, prototype):
    return standin_control("WrpInterop.Brevon.Speculo", method, prototype)


_NEW = ctypes.CFUNCTYPE(ctypes.c_void_p, ctypes.c_int32, ctypes.POINTER(ctypes.c_char_p))
_new_string_array = _control(b"NewStringArray", _NEW)
_new_type_array = _control(b"NewTypeArray", _NEW)
_array_disposals = _control(b"ArrayDisposals", ctypes.CFUNCTYPE(ctypes.c_int64, ctypes.c_void_p))

# A managed handle (taken over) as a new brevon.speculo.Object.
_wrap_object = object_wrapper()

_runtime = standin_runtime()


def _texts(values):
    return (ctypes.c_char_p * max(len(values), 1))(
        *[None if v is None else v.encode() for v in values])


class ManagedArray:
    """A managed typed array; `obj` is its brevon.speculo.Object, `array` its generic wrapper."""

    def __init__(self, handle, wrapper_type, cast):
        self._handle = handle
        self.obj = _wrap_object(handle)
        self.array = None
        if cast:
            result = wrapper_type._cast_to(self.obj)
            assert result.success
            self.array = result.item

    @property
    def disposals(self):
        return _array_disposals(self._handle)


def string_array(values, cast=True):
    """A managed String[] of the values (str or None); `array` only when cast."""
    return ManagedArray(_new_string_array(len(values), _texts(values)), STRING_ARRAY, cast)


def type_array(names, cast=True):
    """A managed Type[] of the types with these full names (None: a null element)."""
    return ManagedArray(_new_type_array(len(names), _texts(names)), TYPE_ARRAY, cast)


def type_named(name):
    return speculo.Type.get_type(name)


def live_handles():
    gc.collect()
    return _runtime.standin_live_handles()


_READ = ctypes.PYFUNCTYPE(ctypes.c_void_p, ctypes.py_object, ctypes.c_int32, ctypes.c_int32,
                          ctypes.POINTER(ctypes.c_int32))
_read_type_items = _control(b"ReadTypeItems", _READ)
_read_object_items = _control(b"ReadObjectItems", _READ)
LIST, SEQUENCE = 2, 3


def read_through_callbacks(element, source, kind, count):
    """The managed side reads `count` items of a Python list (kind 2) or sequence (kind 3) through
    the module's per-element callbacks of `element` ("Type" or "Object"): (status, array) with the
    array (a Type[], or for Object a String[] of the values' texts) when every read succeeded."""
    status = ctypes.c_int32(-99)
    reader = _read_type_items if element == "Type" else _read_object_items
    wrapper = TYPE_ARRAY if element == "Type" else STRING_ARRAY
    handle = reader(source, kind, count, ctypes.byref(status))
    if not handle:
        return status.value, None
    result = wrapper._cast_to(_wrap_object(handle))
    assert result.success
    return status.value, result.item


class VariantArg(ctypes.Structure):
    _fields_ = [("kind", ctypes.c_int32), ("value", ctypes.c_void_p)]


_ECHO = ctypes.PYFUNCTYPE(ctypes.c_void_p, ctypes.POINTER(VariantArg))
_echo = {"Type": _control(b"EchoTypeArray", _ECHO), "String": _control(b"EchoStringArray", _ECHO)}
NULL, BAD_KIND = 0, 7


def echo_through_reader(element, kind, source):
    """The managed side reads a collection argument of `element` ("Type" or "String") as an entry
    reads it and answers a new array of the items: the argument's kind with a ManagedArray's handle,
    a null handle for None, or a Python object (a list for kind 2, a sequence for kind 3). The new
    array's wrapper, or None."""
    if isinstance(source, ManagedArray):
        value = source._handle
    else:
        value = None if source is None else id(source)
    handle = _echo[element](ctypes.byref(VariantArg(kind, value)))
    if not handle:
        return None
    wrapper = TYPE_ARRAY if element == "Type" else STRING_ARRAY
    result = wrapper._cast_to(_wrap_object(handle))
    assert result.success
    return result.item


_register_enum = _control(b"RegisterEnum",
                          ctypes.CFUNCTYPE(None, ctypes.c_char_p, ctypes.c_char_p))


def register_enum(full_name, names):
    """Registers an enumeration with its member names in the stand-in's type table."""
    _register_enum(full_name.encode(), ";".join(names).encode())
