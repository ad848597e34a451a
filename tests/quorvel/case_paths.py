"""Puts the case tables and managed-object helpers of the generic, protocol and conversion tests
within reach of the 3D module's tests (import this first)."""
import pathlib
import sys

_TESTS = pathlib.Path(__file__).parent.parent
for folder in ("generic", "protocols", "convert"):
    if str(_TESTS / folder) not in sys.path:
        sys.path.append(str(_TESTS / folder))
