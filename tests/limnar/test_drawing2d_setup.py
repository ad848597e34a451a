"""The set-up of brevon.limnar.drawing2d: its module, its attributes in their order, and the
import of the drawing module failing when an enumeration cannot be built, each failure in a fresh
interpreter and tried twice."""
import ctypes
import json
import sys
import types

import pytest

import brevon.limnar as limnar
from module_startup import enumeration_failure, missing_entry_message
from test_limnar_startup import ASSEMBLY, import_twice, start_failure

WRAPPERS = {
    "CombineMode": "WrpNs_System.WrpNs_Drawing.WrpNs_Drawing2D.WrpCs_CombineM_7AD374C0",
    "HatchStyle": "WrpNs_System.WrpNs_Drawing.WrpNs_Drawing2D.WrpCs_HatchSty_71534BFD",
    "DashCap": "WrpNs_System.WrpNs_Drawing.WrpNs_Drawing2D.WrpCs_DashCap_24162AE0",
}
OWN_ATTRIBUTES = {"__name__", "__doc__", "__package__", "__loader__", "__spec__"}


def test_a_plain_submodule_of_the_drawing_module():
    module = limnar.drawing2d
    assert isinstance(module, types.ModuleType)
    assert module.__name__ == "brevon.limnar.drawing2d" and module.__doc__ is None
    assert "brevon.limnar.drawing2d" not in sys.modules
    assert not [name for name, value in vars(module).items()
                if name not in OWN_ATTRIBUTES and callable(value) and not isinstance(value, type)]


# After the failed imports: the names of the namespace's enumerations still alive.
ALIVE = """
import enum, gc
gc.collect()
print(json.dumps([c.__name__ for c in enum.IntEnum.__subclasses__()
                  if c.__name__ in ("CombineMode", "FlushIntention", "HatchStyle")]))
"""


def binding_message(enumeration, entry):
    return missing_entry_message(WRAPPERS[enumeration], ASSEMBLY, entry)


@pytest.mark.parametrize("enumeration, entry", [
    ("HatchStyle", "getsa_Max"), ("CombineMode", "getsa_Replace"), ("DashCap", "btp_GetType")])
def test_an_enumeration_without_an_entry_fails_the_import(run_python, enumeration, entry):
    first, second, run = import_twice(
        run_python, after=ALIVE,
        BREVON_STANDIN_UNBOUND=f"{ASSEMBLY}|{WRAPPERS[enumeration]}::{entry}")
    full_name = f"brevon.limnar.drawing2d.{enumeration}"
    assert first == [
        start_failure(-1006),
        *enumeration_failure(full_name, ["TypeError", binding_message(enumeration, entry)]),
    ]
    assert second == first
    # The module and the enumerations already added to it are released.
    assert json.loads(run.stdout.splitlines()[-3]) == []
    # Nothing of the failing enumeration is called.
    assert run.journal_lines(f"call {ASSEMBLY} {WRAPPERS[enumeration]}::") == []


# ---- The classes: (base, disposable) in the order they are registered ---------------------------

CLASSES = {
    "Blend": (object, False),
    "ColorBlend": (object, False),
    "GraphicsContainer": (object, False),
    "HatchBrush": (limnar.Brush, True),
    "LinearGradientBrush": (limnar.Brush, True),
    "Matrix": (object, True),
    "PathData": (object, False),
    "PathGradientBrush": (limnar.Brush, True),
    "RegionData": (object, False),
    "AdjustableArrowCap": (limnar.drawing2d.CustomLineCap, True),
    "CustomLineCap": (object, True),
    "GraphicsPathIterator": (object, True),
    "GraphicsState": (object, False),
    "GraphicsPath": (object, True),
}
DISPOSABLE = limnar._tamblo._interop._IDisposableWrapper


def test_attributes_in_the_set_up_order():
    d2d = limnar.drawing2d
    names = [name for name in vars(d2d) if name not in OWN_ATTRIBUTES]
    enumerations = [name for name in names
                    if isinstance(getattr(d2d, name), type) and issubclass(getattr(d2d, name), int)]
    assert len(enumerations) == 22 and names[:22] == enumerations and len(names) == 50
    rest = names[22:]
    assert rest == [item for name in CLASSES for item in (name, f"_C_APIT_{name}")]


@pytest.mark.parametrize("name", CLASSES)
def test_a_class_with_its_markers_base_and_capsule(name):
    base, disposable = CLASSES[name]
    cls = getattr(limnar.drawing2d, name)
    assert cls.__module__ == "brevon.limnar.drawing2d" and cls.__qualname__ == name
    assert f"{cls.__module__}.{cls.__qualname__}" == f"brevon.limnar.drawing2d.{name}"
    assert cls.__bases__ == (base,)
    own = vars(cls)
    assert own["_brevon_clr_host"] is None and own["_brevon_clr_castable_obj"] is None
    if disposable:
        assert own["_additional_interfaces"] == own["_implicit_interfaces"] == {DISPOSABLE}
    else:
        assert "_additional_interfaces" not in own and "_implicit_interfaces" not in own
    assert ("__enter__" in own and "__exit__" in own) == disposable
    capsule = getattr(limnar.drawing2d, f"_C_APIT_{name}")
    assert capsule_name(capsule) == f"brevon.limnar.drawing2d._C_APIT_{name}"


def capsule_name(capsule):
    get_name = ctypes.pythonapi.PyCapsule_GetName
    get_name.restype = ctypes.c_char_p
    get_name.argtypes = [ctypes.py_object]
    return get_name(capsule).decode()


def test_the_matrix_capsule_converts_both_ways():
    get_pointer = ctypes.pythonapi.PyCapsule_GetPointer
    get_pointer.restype = ctypes.c_void_p
    get_pointer.argtypes = [ctypes.py_object, ctypes.c_char_p]
    table = get_pointer(limnar.drawing2d._C_APIT_Matrix, b"brevon.limnar.drawing2d._C_APIT_Matrix")
    slots = (ctypes.c_void_p * 2).from_address(table)
    to_handle = ctypes.PYFUNCTYPE(ctypes.c_int, ctypes.py_object, ctypes.POINTER(ctypes.c_void_p))(slots[0])
    to_object = ctypes.PYFUNCTYPE(ctypes.py_object, ctypes.c_void_p)(slots[1])
    handle = ctypes.c_void_p()
    matrix = limnar.drawing2d.Matrix()
    assert to_handle(matrix, ctypes.byref(handle)) == 1 and handle.value
    assert to_handle(None, ctypes.byref(handle)) == 1 and not handle.value
    with pytest.raises(TypeError, match="can't build Matrix value from 'int'"):
        to_handle(5, ctypes.byref(handle))
    assert to_object(None) is None
