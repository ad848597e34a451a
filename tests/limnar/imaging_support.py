"""What the tests of brevon.limnar.imaging share: the namespace, the generic array types of its
element types, the two converters of a class's capsule as Python callables, and wrappers of new
managed objects for the classes Python cannot construct."""
import ctypes

import brevon.limnar as limnar
from conftest import standin_control

imaging = limnar.imaging
GENERIC = limnar._tamblo._generic


class CapsuleConverters:
    """Entry 0 (Python to handle) and entry 1 (handle to Python) of a class's capsule."""

    def __init__(self, module, name):
        capsule_name = f"{module.__name__}._C_APIT_{name}".encode()
        get_pointer = ctypes.pythonapi.PyCapsule_GetPointer
        get_pointer.restype = ctypes.c_void_p
        get_pointer.argtypes = [ctypes.py_object, ctypes.c_char_p]
        table = get_pointer(getattr(module, f"_C_APIT_{name}"), capsule_name)
        slots = (ctypes.c_void_p * 2).from_address(table)
        self._to_handle = ctypes.PYFUNCTYPE(ctypes.c_int, ctypes.py_object,
                                            ctypes.POINTER(ctypes.c_void_p))(slots[0])
        self.to_object = ctypes.PYFUNCTYPE(ctypes.py_object, ctypes.c_void_p)(slots[1])

    def to_handle(self, value):
        """The handle that entry 0 stores (None for a null handle); the converter's error raises."""
        handle = ctypes.c_void_p()
        assert self._to_handle(value, ctypes.byref(handle)) == 1
        return handle.value


_new_object = standin_control("WrpInterop.Brevon.Limnar", b"NewObject",
                              ctypes.CFUNCTYPE(ctypes.c_void_p, ctypes.c_char_p))


def new_wrapper(name):
    """A new wrapper of the imaging class over a new managed object of its type, one that keeps its
    properties as the stand-in's generated classes do."""
    return CapsuleConverters(imaging, name).to_object(_new_object(f"System.Drawing.Imaging.{name}".encode()))
