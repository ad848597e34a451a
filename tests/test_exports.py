"""Every module keeps its own singletons: it exports nothing but its initialiser and the two host
constants, and no GNU-unique symbols that the dynamic loader would merge across modules."""
import subprocess

import pytest

from conftest import BUILD

MODULES = sorted((BUILD / "brevon").glob("*.so")) + sorted((BUILD / "tests").glob("_brevon_*.so"))


@pytest.mark.parametrize("module", MODULES, ids=lambda path: path.name.split(".")[0])
def test_module_exports_only_its_entry_points(module):
    symbols = subprocess.run(["nm", "-D", "--defined-only", str(module)], capture_output=True,
                             text=True, check=True).stdout.split("\n")
    exported = sorted(line.split()[-1] for line in symbols if line.strip())
    name = module.name.split(".")[0]
    # brevon.fluxet hosts no runtime and so carries no host constants.
    expected = ["PyInit_" + name] + ([] if name == "fluxet" else ["BrevonDomainName", "HostNotReady"])
    assert exported == sorted(expected)
    assert not any(" u " in line for line in symbols)
