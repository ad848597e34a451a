"""The set-up of brevon.limnar.drawing2d: its module, its attributes in their order, and the
import of the drawing module failing when an enumeration cannot be built, each failure in a fresh
interpreter and tried twice."""
import json
import sys
import types

import pytest

import brevon.limnar as limnar
from test_limnar_startup import ASSEMBLY, NOT_FOUND, import_twice, start_failure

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
    return (f"While initializing the host for the '{WRAPPERS[enumeration]} (Assembly={ASSEMBLY})' "
            f"type, an error occurred - Method '{entry}' not found (error={NOT_FOUND})")


@pytest.mark.parametrize("enumeration, entry", [
    ("HatchStyle", "getsa_Max"), ("CombineMode", "getsa_Replace"), ("DashCap", "btp_GetType")])
def test_an_enumeration_without_an_entry_fails_the_import(run_python, enumeration, entry):
    first, second, run = import_twice(
        run_python, after=ALIVE,
        BREVON_STANDIN_UNBOUND=f"{ASSEMBLY}|{WRAPPERS[enumeration]}::{entry}")
    full_name = f"brevon.limnar.drawing2d.{enumeration}"
    assert first == [
        start_failure(-1006),
        ["ImportError", f"Type initialization internal error (-1013) <{full_name}>"],
        ["ImportError", f"enum type '{full_name}' is not initialized"],
        ["TypeError", binding_message(enumeration, entry)],
    ]
    assert second == first
    # The module and the enumerations already added to it are released.
    assert json.loads(run.stdout.splitlines()[-2]) == []
    # Nothing of the failing enumeration is called.
    assert run.journal_lines(f"call {ASSEMBLY} {WRAPPERS[enumeration]}::") == []
