"""The start-up of brevon.limnar, each scenario in a fresh interpreter: the reflection and collector
modules it depends on, its host start, and the enumerations that its root set-up builds from the
managed side. A failed import is tried twice: a retried import fails the same way."""
import json

import pytest

import module_startup
from module_startup import DEPENDENCY, enumeration_failure

ASSEMBLY = "WrpInterop.Brevon.Limnar"
NOT_FOUND = module_startup.NOT_FOUND
WRAPPERS = {
    "ContentAlignment": "WrpNs_System.WrpNs_Drawing.WrpCs_ContentA_EE4AA52C",
    "KnownColor": "WrpNs_System.WrpNs_Drawing.WrpCs_KnownCol_564A99CD",
}
FAKE_SPECULO = """
import brevon.speculo as real
fake = types.ModuleType("brevon.speculo")
for name in ("VERSION", "_BACKWARD_COMPATIBILITY_THRESHOLD", "_C_APIT_Type", "_C_APIT_Object",
             "_C_APIT_Enum"):
    setattr(fake, name, getattr(real, name))
{change}
sys.modules["brevon.speculo"] = sys.modules["brevon"].speculo = fake
"""

FAKE_VACUON = """
import brevon.speculo, brevon.vacuon as real
fake = types.ModuleType("brevon.vacuon")
for name in ("VERSION", "_BACKWARD_COMPATIBILITY_THRESHOLD", "_C_APIF"):
    setattr(fake, name, getattr(real, name))
{change}
sys.modules["brevon.vacuon"] = sys.modules["brevon"].vacuon = fake
"""

MAKE_VERSION = "import _brevon_probe as probe\n"


def start_failure(code):
    return module_startup.start_failure("brevon.limnar", code)


def import_twice(run_python, setup="", after="", **env):
    first, second, _, run = module_startup.import_twice(run_python, "brevon.limnar", setup, after=after,
                                                        **env)
    return first, second, run


def limnar_journal(run):
    return module_startup.assembly_journal(run, ASSEMBLY)


def binding_message(cls, entry):
    return module_startup.missing_entry_message(WRAPPERS[cls], ASSEMBLY, entry)


def test_a_clean_start_reads_every_member_value_once(run_python):
    first, second, run = import_twice(run_python)
    assert "KnownColor" in first and first == second
    assert f"assembly {ASSEMBLY}" in " ".join(limnar_journal(run))
    calls = [line.split()[2] for line in run.journal_lines(f"call {ASSEMBLY} ")]
    member_reads = [call for call in calls if "::getsa_" in call]
    # The members of the 11 root enumerations, the 3 of text, the 22 of drawing2d, the 7 of printing
    # and the 16 of imaging.
    assert len(member_reads) == len(set(member_reads)) == 258 + 12 + 157 + 151 + 373
    # Nothing else of the module's own classes is called at import.
    assert [call for call in calls if "WrpNs_System." in call and "::getsa_" not in call] == []


# ---- The reflection module ----------------------------------------------------------------------

SPECULO_FAILURES = {  # scenario: (set-up, the error under the start-up error)
    "absent": ('sys.modules["brevon.speculo"] = None',
               ["ImportError", DEPENDENCY.format("brevon.speculo")
                + "The module not found or errors occurred while initializing it."]),
    "older": (MAKE_VERSION + FAKE_SPECULO.format(
        change='fake.VERSION = probe.make_version(22, 10, 0, 0, "22.10.0.0")'),
        ["ImportError", DEPENDENCY.format("brevon.speculo") + "The brevon.speculo module found "
         "has a version ('22.10.0.0') that is lower than the referenced version of that module "
         "('22.11.0.0')."]),
    "version-of-another-type": (FAKE_SPECULO.format(change='fake.VERSION = "22.11.0.0"'),
                                ["ImportError", DEPENDENCY.format("brevon.speculo") + "The "
                                 "brevon.speculo module found does not have 'VERSION' attribute "
                                 "to check version compatibility."]),
    "threshold-above-the-reference": (MAKE_VERSION + FAKE_SPECULO.format(
        change='fake._BACKWARD_COMPATIBILITY_THRESHOLD = probe.make_version(22, 12, 0, 0, "22.12.0.0")'),
        ["ImportError", DEPENDENCY.format("brevon.speculo") + "The installed version of the module "
         "('22.11.0.0') is not compatible with the referenced vesion of the module ('22.11.0.0'). "
         "The installed version of the module is not compatible with the module versions < "
         "'22.12.0.0'. Update dendend module 'brevon.limnar' to a latest version."]),
}
SPECULO_FAILURES.update({
    f"without{capsule}": (FAKE_SPECULO.format(change=f"del fake.{capsule}"),
                          ["ImportError", f"can't import capsule 'brevon.speculo.{capsule}'"])
    for capsule in ("_C_APIT_Type", "_C_APIT_Object", "_C_APIT_Enum")})
SPECULO_FAILURES["capsule-of-another-name"] = (
    FAKE_SPECULO.format(change="fake._C_APIT_Enum = real._C_APIT_Object"),
    ["ImportError", "can't import capsule 'brevon.speculo._C_APIT_Enum'"])


@pytest.mark.parametrize("scenario", SPECULO_FAILURES)
def test_reflection_module_failures_stop_the_start_before_the_host(run_python, scenario):
    setup, cause = SPECULO_FAILURES[scenario]
    first, second, run = import_twice(run_python, setup)
    assert first[:2] == [start_failure(-1009), cause], first
    assert second == first
    assert limnar_journal(run) == []  # the runtime was not asked for the drawing assembly


def test_a_missing_capsule_chains_the_interpreter_error(run_python):
    setup, _ = SPECULO_FAILURES["without_C_APIT_Enum"]
    first, _, _ = import_twice(run_python, setup)
    assert first[2][0] == "AttributeError" and "_C_APIT_Enum" in first[2][1]


# ---- The collector module -----------------------------------------------------------------------

VACUON_FAILURES = {
    "older": (MAKE_VERSION + FAKE_VACUON.format(
        change='fake.VERSION = probe.make_version(22, 10, 0, 0, "22.10.0.0")'),
        ["ImportError", DEPENDENCY.format("brevon.vacuon") + "The brevon.vacuon module found has a "
         "version ('22.10.0.0') that is lower than the referenced version of that module "
         "('22.11.0.0')."]),
    "without-its-capsule": (FAKE_VACUON.format(change="del fake._C_APIF"),
                            ["ImportError", "can't import capsule 'brevon.vacuon._C_APIF'"]),
}


@pytest.mark.parametrize("scenario", VACUON_FAILURES)
def test_collector_module_failures(run_python, scenario):
    setup, cause = VACUON_FAILURES[scenario]
    first, second, run = import_twice(run_python, setup)
    assert first[:2] == [start_failure(-1008), cause], first
    assert second == first
    assert limnar_journal(run) == []


# ---- The host and the enumerations ------------------------------------------------------------------

def test_an_unbound_exchange_host_entry_fails_the_host_start(run_python):
    first, second, _ = import_twice(
        run_python, BREVON_STANDIN_UNBOUND=f"{ASSEMBLY}|Brevon.Tamblo.Interop.ExchangeHost::"
                                           "SetPyObjApiCallbacks")
    assert first[0] == start_failure(-1007)
    assert first[1][0] == "TypeError" and "SetPyObjApiCallbacks" in first[1][1]
    assert second == first


ENUMERATION_FAILURES = {  # (enumeration, entry): the innermost error
    ("KnownColor", "getsa_Transparent"): ["TypeError",
                                          binding_message("KnownColor", "getsa_Transparent")],
    ("ContentAlignment", "getsa_TopLeft"): ["TypeError",
                                            binding_message("ContentAlignment", "getsa_TopLeft")],
    ("ContentAlignment", "btp_GetType"): ["TypeError",
                                          binding_message("ContentAlignment", "btp_GetType")],
}


@pytest.mark.parametrize("enumeration, entry", ENUMERATION_FAILURES)
def test_an_enumeration_without_an_entry_fails_the_import(run_python, enumeration, entry):
    first, second, run = import_twice(
        run_python, BREVON_STANDIN_UNBOUND=f"{ASSEMBLY}|{WRAPPERS[enumeration]}::{entry}")
    full_name = f"brevon.limnar.{enumeration}"
    assert first == [
        start_failure(-1006),
        *enumeration_failure(full_name, ENUMERATION_FAILURES[(enumeration, entry)]),
    ]
    assert second == first
    # The enumeration's host is bound once, up to the missing entry, and none of its entries is
    # ever called.
    binds = run.journal_lines(f"bind {ASSEMBLY} {WRAPPERS[enumeration]}::")
    assert binds[-1] == f"bind {ASSEMBLY} {WRAPPERS[enumeration]}::{entry} {NOT_FOUND}"
    assert len(binds) == len(set(binds))
    assert run.journal_lines(f"call {ASSEMBLY} {WRAPPERS[enumeration]}::") == []


def test_a_managed_exception_while_building_an_enumeration_fails_the_import(run_python):
    entry = f"{WRAPPERS['ContentAlignment']}::getsa_MiddleLeft"
    first, second, run = import_twice(
        run_python, BREVON_STANDIN_THROW=f"{ASSEMBLY}|{entry}=System.InvalidOperationException:no value")
    assert first == [
        start_failure(-1006),
        ["ImportError", "Type initialization internal error (-1013) <brevon.limnar.ContentAlignment>"],
        ["RuntimeError", "Proxy error(System.InvalidOperationException): no value"],
    ]
    assert second == first
    # The members after the failing one are not read.
    assert not any("getsa_MiddleCenter" in line for line in run.journal_lines("call "))


# Every type is readied before the first enumeration is added: when that fails, the root classes and
# the value types are already ready (a readied type is among its base's subclasses) and the import
# reports the enumeration's code.
READIED_BEFORE_THE_ENUMERATIONS = """
import json
try:
    import brevon.limnar
except ImportError as error:
    failure = [str(error), str(error.__cause__)]
readied = [t.__name__ for t in object.__subclasses__() if t.__module__ == "brevon.limnar"]
print(json.dumps([failure, readied]))
"""


def test_the_types_are_readied_before_the_enumerations_are_added(run_python):
    run = run_python(READIED_BEFORE_THE_ENUMERATIONS, BREVON_STANDIN_UNBOUND=(
        f"{ASSEMBLY}|{WRAPPERS['ContentAlignment']}::getsa_TopLeft"))
    assert run.returncode == 0, run.stdout + run.stderr
    failure, readied = json.loads(run.stdout.splitlines()[-1])
    assert failure == [start_failure(-1006)[1], "Type initialization internal error (-1013) "
                                                "<brevon.limnar.ContentAlignment>"]
    assert {"ColorTranslator", "Point", "PointF", "Rectangle", "RectangleF", "Size", "SizeF",
            "Color"} <= set(readied)
    assert "ContentAlignment" not in readied
