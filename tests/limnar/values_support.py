"""Where the drawing value types are tested from, and what the tests share: the module that carries
them, its interop assembly, the managed wrapper classes and the ctypes views of the value records."""
import ctypes
import importlib
import json
import subprocess
import sys
import textwrap

from conftest import CORECLR, base_environment

# The module that carries the value types and the interop assembly its host starts with.
MODULE_NAME = "brevon.limnar"
ASSEMBLY = "WrpInterop.Brevon.Limnar"

values = importlib.import_module(MODULE_NAME)

WRAPPERS = {
    "Color": "WrpNs_System.WrpNs_Drawing.WrpCs_Color_ADFCB9C9",
    "Point": "WrpNs_System.WrpNs_Drawing.WrpCs_Point_DC6A195F",
    "PointF": "WrpNs_System.WrpNs_Drawing.WrpCs_PointF_2A1D6ECF",
    "Size": "WrpNs_System.WrpNs_Drawing.WrpCs_Size_CD3898A9",
    "SizeF": "WrpNs_System.WrpNs_Drawing.WrpCs_SizeF_036F772D",
    "Rectangle": "WrpNs_System.WrpNs_Drawing.WrpCs_Rectangl_D94E3781",
    "RectangleF": "WrpNs_System.WrpNs_Drawing.WrpCs_Rectangl_37056592",
}
TYPE_NAMES = tuple(WRAPPERS)
NOT_FOUND = -2146233069  # 0x80131513: the stand-in's status for an entry that does not bind


class ColorRecord(ctypes.Structure):
    _fields_ = [("a", ctypes.c_uint8), ("r", ctypes.c_uint8), ("g", ctypes.c_uint8),
                ("b", ctypes.c_uint8), ("state", ctypes.c_int32)]


def _record(name, kind, *fields):
    return type(name, (ctypes.Structure,), {"_fields_": [(field, kind) for field in fields]})


RECORDS = {
    "Color": ColorRecord,
    "Point": _record("PointRecord", ctypes.c_int32, "x", "y"),
    "PointF": _record("PointFRecord", ctypes.c_double, "x", "y"),
    "Size": _record("SizeRecord", ctypes.c_int32, "width", "height"),
    "SizeF": _record("SizeFRecord", ctypes.c_double, "width", "height"),
    "Rectangle": _record("RectangleRecord", ctypes.c_int32, "x", "y", "width", "height"),
    "RectangleF": _record("RectangleFRecord", ctypes.c_double, "x", "y", "width", "height"),
}


def fields(value):
    """A value's record as a tuple of its fields, read through the by-pointer capsule."""
    name = type(value).__name__
    record = capsule_slots(name, by_value=False).pointer_to(value).contents
    return tuple(getattr(record, field) for field, _ in RECORDS[name]._fields_)


class CapsuleSlots:
    """The two slots of a value type's capsule, callable from Python through ctypes."""

    def __init__(self, name, by_value):
        prefix = "_C_APITV1_" if by_value else "_C_APIT_"
        capsule = getattr(values, prefix + name)
        get_pointer = ctypes.pythonapi.PyCapsule_GetPointer
        get_pointer.restype = ctypes.c_void_p
        get_pointer.argtypes = [ctypes.py_object, ctypes.c_char_p]
        table = get_pointer(capsule, f"brevon.limnar.{prefix}{name}".encode())
        self.slots = (ctypes.c_void_p * 2).from_address(table)
        record = RECORDS[name]
        # Both converters raise Python errors: they run with the interpreter lock held.
        target = ctypes.POINTER(record) if by_value else ctypes.POINTER(ctypes.POINTER(record))
        self._to_record = ctypes.PYFUNCTYPE(ctypes.c_int, ctypes.py_object, target)(self.slots[0])
        self._to_object = ctypes.PYFUNCTYPE(ctypes.py_object, ctypes.POINTER(record))(self.slots[1])
        self.record = record

    def copy_of(self, value):
        record = self.record()
        assert self._to_record(value, ctypes.byref(record)) == 1
        return record

    def pointer_to(self, value):
        pointer = ctypes.POINTER(self.record)()
        assert self._to_record(value, ctypes.byref(pointer)) == 1
        return pointer

    def convert(self, value, target):
        return self._to_record(value, target)

    def to_object(self, record):
        return self._to_object(ctypes.byref(record))


def capsule_slots(name, by_value):
    return CapsuleSlots(name, by_value)


# The child of the scenarios that need a fresh process: runs the set-up, then each step on its
# own, and reports per step the outcome and the journal lines the step produced.
CHILD = """
import ctypes, json
runtime = ctypes.CDLL({coreclr!r})
runtime.standin_journal_text.restype = ctypes.c_char_p
from {module} import *
import {module} as values
{setup}
results = {{}}
for name, expression in {steps!r}.items():
    runtime.standin_journal_clear()
    outcome = {{}}
    try:
        outcome["value"] = repr(eval(expression))
    except Exception as error:
        outcome["error"] = type(error).__name__
        outcome["text"] = str(error)
    outcome["journal"] = (runtime.standin_journal_text() or b"").decode().splitlines()
    results[name] = outcome
print(json.dumps(results))
"""


def run_steps(steps, setup="", **env):
    """Runs the steps (name to expression) after the set-up in a fresh interpreter with the
    memory journal on; the outcome per step."""
    code = CHILD.format(coreclr=str(CORECLR), module=MODULE_NAME, setup=textwrap.dedent(setup),
                        steps=steps)
    env.setdefault("BREVON_STANDIN_JOURNAL", "1")
    completed = subprocess.run([sys.executable, "-c", code], env=base_environment(**env),
                               capture_output=True, timeout=120)
    assert completed.returncode == 0, completed.stderr.decode()
    return json.loads(completed.stdout.decode().splitlines()[-1])


def wrapper_calls(outcome, wrapper):
    """The managed calls of a step into one managed wrapper class (its short name,
    "WrpCs_Matrix_0B05A18F"), as entry names."""
    return [line.split("::")[1] for line in outcome["journal"]
            if line.startswith("call ") and f".{wrapper}::" in line]


def assert_reached(outcome, wrapper, entry):
    """The step called exactly the one overload `entry` of its method."""
    method = entry.split("_", 2)[2]
    made = [call for call in wrapper_calls(outcome, wrapper) if call.endswith("_" + method)]
    assert made == [entry], outcome


def assert_refused(outcome, count):
    """The step raised TypeError with the list of the `count` overloads' error texts."""
    assert outcome["error"] == "TypeError"
    texts = eval(outcome["text"])  # the str() of the one argument, a list of texts
    assert isinstance(texts, list) and len(texts) == count
    assert all(isinstance(text, str) for text in texts)


def calls(outcome, type_name=None):
    """The managed calls of a step into the value classes (of one class when given), as method
    names."""
    wrappers = [WRAPPERS[type_name]] if type_name else list(WRAPPERS.values())
    found = []
    for line in outcome["journal"]:
        if not line.startswith(f"call {ASSEMBLY} "):
            continue
        target = line.split(" ", 2)[2]
        wrapper, _, method = target.partition("::")
        if wrapper in wrappers:
            found.append(method)
    return found


def binding_message(type_name, entry):
    return (f"While initializing the host for the '{WRAPPERS[type_name]} (Assembly={ASSEMBLY})' "
            f"type, an error occurred - Method '{entry}' not found (error={NOT_FOUND})")


def unbound(type_name, entry):
    """The stand-in control that keeps one entry of a value class from binding."""
    return {"BREVON_STANDIN_UNBOUND": f"{ASSEMBLY}|{WRAPPERS[type_name]}::{entry}"}


def throwing(type_name, entry):
    """The stand-in control that makes one entry of a value class raise its managed exception."""
    return {"BREVON_STANDIN_THROW": f"{ASSEMBLY}|{WRAPPERS[type_name]}::{entry}"}
