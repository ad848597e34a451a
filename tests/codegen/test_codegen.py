"""The generator's own unittest cases (codegen/brevon_codegen/test_*.py), collected into this suite:
every TestCase class of those modules becomes a class of this module, so pytest runs and reports
each case."""
import importlib
import sys
import unittest
from pathlib import Path

CODEGEN = Path(__file__).resolve().parents[2] / "codegen"


def _generator_test_cases():
    """{name in this module: TestCase class} for every test module of the generator."""
    if str(CODEGEN) not in sys.path:
        sys.path.insert(0, str(CODEGEN))
    found = {}
    for path in sorted((CODEGEN / "brevon_codegen").glob("test_*.py")):
        module = importlib.import_module(f"brevon_codegen.{path.stem}")
        prefix = path.stem[len("test_"):].title().replace("_", "")
        for name, value in vars(module).items():
            if isinstance(value, type) and issubclass(value, unittest.TestCase) and \
                    value.__module__ == module.__name__:
                found[f"Test{prefix}{name}"] = value
    return found


globals().update(_generator_test_cases())
