"""The set-up of brevon.limnar.printing: its module, its attributes in their order, the classes with
their markers, bases and capsules (the four collections nested in PrinterSettings), and the
import of the drawing module failing when an enumeration cannot be built."""
import ctypes
import json
import sys
import types

import pytest

import brevon.limnar as limnar
from test_drawing2d_setup import OWN_ATTRIBUTES, capsule_name
from module_startup import enumeration_failure, missing_entry_message
from test_limnar_startup import ASSEMBLY, import_twice, start_failure

printing = limnar.printing
INTEROP = limnar._tamblo._interop
COLLECTIONS = ["PaperSourceCollection", "PaperSizeCollection", "PrinterResolutionCollection",
               "StringCollection"]
ENUMERATIONS = ["PrinterUnit", "PrintAction", "Duplex", "PaperKind", "PaperSourceKind",
                "PrinterResolutionKind", "PrintRange"]

# The classes in the order they are registered: (Python base, interface markers); the nested
# collections as "PrinterSettings.<name>".
CLASSES = {
    "PreviewPageInfo": (object, None),
    "PreviewPrintController": ("PrintController", None),
    "PrintController": (object, None),
    "QueryPageSettingsEventArgs": ("PrintEventArgs", None),
    "InvalidPrinterException": (object, None),
    "Margins": (object, None),
    "MarginsConverter": (object, None),
    "PaperSize": (object, None),
    "PaperSource": (object, None),
    "PrinterResolution": (object, None),
    "PrinterUnitConvert": (object, None),
    "PageSettings": (object, None),
    "PrintDocument": (object, {INTEROP._IDisposableWrapper}),
    "PrinterSettings": (object, None),
    **{f"PrinterSettings.{name}": (object, {INTEROP._IColWrapper, INTEROP._IterableWrapper})
       for name in COLLECTIONS},
    "PrintEventArgs": (object, None),
    "PrintPageEventArgs": (object, None),
    "StandardPrintController": ("PrintController", None),
}


def printing_class(dotted):
    cls = printing
    for part in dotted.split("."):
        cls = getattr(cls, part)
    return cls


def test_a_plain_submodule_of_the_drawing_module():
    assert isinstance(printing, types.ModuleType)
    assert printing.__name__ == "brevon.limnar.printing" and printing.__doc__ is None
    assert "brevon.limnar.printing" not in sys.modules
    assert not [name for name, value in vars(printing).items()
                if name not in OWN_ATTRIBUTES and callable(value) and not isinstance(value, type)]


def test_attributes_in_the_set_up_order():
    names = [name for name in vars(printing) if name not in OWN_ATTRIBUTES]
    assert names[:7] == ENUMERATIONS
    expected = []
    for dotted in CLASSES:
        if "." not in dotted:
            expected.append(dotted)
        expected.append("_C_APIT_" + dotted.replace(".", "+"))
    assert names[7:] == expected
    assert not any(hasattr(printing, name) for name in COLLECTIONS)


@pytest.mark.parametrize("dotted", CLASSES)
def test_a_class_with_its_markers_base_and_capsule(dotted):
    base, interfaces = CLASSES[dotted]
    cls = printing_class(dotted)
    outer, _, name = dotted.rpartition(".")
    assert cls.__name__ == cls.__qualname__ == name
    assert cls.__module__ == ("brevon.limnar.printing" + (f".{outer}" if outer else ""))
    assert cls.__bases__ == ((getattr(printing, base),) if isinstance(base, str) else (base,))
    own = vars(cls)
    assert own["_brevon_clr_host"] is None and own["_brevon_clr_castable_obj"] is None
    if interfaces:
        assert own["_additional_interfaces"] == own["_implicit_interfaces"] == interfaces
    else:
        assert "_additional_interfaces" not in own and "_implicit_interfaces" not in own
    assert ("__enter__" in own) == (dotted == "PrintDocument")
    attribute = "_C_APIT_" + dotted.replace(".", "+")
    assert capsule_name(getattr(printing, attribute)) == f"brevon.limnar.printing.{attribute}"
    assert cls._type_of() is not None  # registered, and its host binds


def test_an_enumeration_has_only_the_castable_marker():
    own = vars(printing.PaperKind)
    assert own["_brevon_clr_castable_obj"] is Ellipsis and "_brevon_clr_host" not in own


def test_a_nested_capsule_imported_by_name_converts_both_ways():
    import_capsule = ctypes.pythonapi.PyCapsule_Import
    import_capsule.restype = ctypes.c_void_p
    import_capsule.argtypes = [ctypes.c_char_p, ctypes.c_int]
    table = import_capsule(b"brevon.limnar.printing._C_APIT_PrinterSettings+StringCollection", 0)
    slots = (ctypes.c_void_p * 2).from_address(table)
    to_handle = ctypes.PYFUNCTYPE(ctypes.c_int, ctypes.py_object, ctypes.POINTER(ctypes.c_void_p))(slots[0])
    to_object = ctypes.PYFUNCTYPE(ctypes.py_object, ctypes.c_void_p)(slots[1])
    names = printing.PrinterSettings.installed_printers
    handle = ctypes.c_void_p()
    assert to_handle(names, ctypes.byref(handle)) == 1 and handle.value
    with pytest.raises(TypeError, match="can't build StringCollection value from 'int'"):
        to_handle(5, ctypes.byref(handle))
    assert to_object(None) is None


WRAPPER = "WrpNs_System.WrpNs_Drawing.WrpNs_Printing.WrpCs_PaperKin_51D65EF7"


def test_an_enumeration_without_an_entry_fails_the_import(run_python):
    entry = "getsa_PrcEnvelopeNumber10Rotated"
    first, second, run = import_twice(run_python, BREVON_STANDIN_UNBOUND=f"{ASSEMBLY}|{WRAPPER}::{entry}")
    full_name = "brevon.limnar.printing.PaperKind"
    assert first == [
        start_failure(-1006),
        *enumeration_failure(
            full_name, ["TypeError", missing_entry_message(WRAPPER, ASSEMBLY, entry)]),
    ]
    assert second == first
    # No printing class got as far as its host.
    assert run.journal_lines(f"bind {ASSEMBLY} WrpNs_System.WrpNs_Drawing.WrpNs_Printing.WrpCs_PrinterS") == []
