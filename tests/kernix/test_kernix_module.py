"""brevon.kernix as a module: its attributes and its start-up, each start-up scenario in a fresh
interpreter."""
import inspect

import pytest

import brevon.kernix as kernix
import brevon.vacuon as vacuon

from conftest import IMPORT_REPORT

FAILED_START = "ImportError: One or more errors occurred while loading the module 'brevon.kernix' ({})"
IMPORT_KERNIX = IMPORT_REPORT + "report('brevon.kernix')\n"


def test_the_module_has_its_functions_docstring_and_version():
    public = {name for name in dir(kernix) if not name.startswith("__")}
    assert public == {"cast", "as_of", "is_assignable", "is_typeof_eq", "type_of",
                      "_ModuleVersionType", "VERSION", "_BACKWARD_COMPATIBILITY_THRESHOLD"}
    assert kernix.__doc__ == ("This module contains the functions for wrapper-type-casting,\n"
                              "wrapper-type conversions and wrapper-type-testing")
    assert str(kernix.VERSION) == "22.11.0.0"
    assert str(kernix._BACKWARD_COMPATIBILITY_THRESHOLD) == "22.6.0.0"
    assert type(kernix.VERSION) is kernix._ModuleVersionType is not vacuon._ModuleVersionType
    assert kernix._ModuleVersionType.__module__ + "." + kernix._ModuleVersionType.__name__ == \
        "brevon.kernix._ModuleVersionType"


@pytest.mark.parametrize("function, signature, summary", [
    (kernix.cast, "(dst_type, obj)", "Casts or converts a wrapper-object to a type"),
    (kernix.as_of, "(obj, dst_type)", "Reinterprets 'obj' as an object of 'dst_type'"),
    (kernix.is_assignable, "(obj, dst_type)",
     "Returns True if 'obj' can be cast to 'dst_type' with the 'as_of'"),
    (kernix.is_typeof_eq, "(obj, origin_type)",
     "Returns True if the original wrapper-type of the underlying .Net object"),
    (kernix.type_of, "(ptype)", "Returns a wrapper-object representing the underlying .Net type for"),
])
def test_functions_expose_their_text_signature(function, signature, summary):
    assert str(inspect.signature(function)) == signature
    assert function.__doc__.splitlines()[0] == summary


def test_host_start_hands_over_callbacks_up_to_the_object_api_and_binds_the_object_host(run_python):
    run = run_python(IMPORT_KERNIX)
    assert "imported brevon.kernix" in run.stdout, run.stdout + run.stderr
    assert len(run.journal_lines("clrgate_initialize ")) == 1
    calls = [line.split()[2] for line in run.journal_lines("call WrpInterop.Brevon.Kernix ")]
    assert calls == ["Brevon.Tamblo.Interop.ExchangeHost::" + method for method in (
        "SetExceptionCallback", "SetCatchAndClearErrorCallback", "SetU16StrBuilderCallback",
        "SetPyStrBuilderCallback", "SetPyUnraisableStrBuilderCallback", "SetPyObjApiCallbacks",
        "InitServices")]
    assert "bind WrpInterop.Brevon.Kernix Brevon.Tamblo.Interop.ObjectHost::Dispose 0" in run.journal


@pytest.mark.parametrize("unbound, method", [
    ("Brevon.Tamblo.Interop.ObjectHost::IsTypeOf", "IsTypeOf"),
    ("Brevon.Tamblo.Interop.ExchangeHost::BoxStcTarget", "BoxStcTarget"),
])
def test_a_missing_host_entry_fails_every_import_with_code_1007(run_python, unbound, method):
    run = run_python(IMPORT_KERNIX + "report('brevon.kernix')\n",
                     BREVON_STANDIN_UNBOUND=f"WrpInterop.Brevon.Kernix|{unbound}")
    lines = run.stdout.splitlines()
    assert lines.count(FAILED_START.format(-1007)) == 2, run.stdout + run.stderr
    assert "cause: TypeError While initializing the host for the '" in run.stdout
    assert f"Method '{method}' not found" in run.stdout
    assert "context-is-cause: True" in lines


def test_a_collector_module_without_its_capsule_fails_with_code_1008(run_python):
    code = IMPORT_REPORT + """
import sys, types
import brevon, brevon.vacuon as real
stripped = types.ModuleType("brevon.vacuon")
stripped.VERSION = real.VERSION
stripped._BACKWARD_COMPATIBILITY_THRESHOLD = real._BACKWARD_COMPATIBILITY_THRESHOLD
sys.modules["brevon.vacuon"] = brevon.vacuon = stripped
report('brevon.kernix')
"""
    run = run_python(code)
    assert FAILED_START.format(-1008) in run.stdout, run.stdout + run.stderr
    assert "cause: ImportError can't import capsule 'brevon.vacuon._C_APIF'" in run.stdout
    assert not run.journal_lines("call WrpInterop.Brevon.Kernix ")
