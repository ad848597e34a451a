"""Checks of values that an entity keeps: a refused assignment raises the converter's TypeError and
leaves the value as it was (a vector compared by its components, since every read is a copy)."""
import pytest


def comparable(value):
    """A vector as the tuple of its components, anything else as itself."""
    if hasattr(value, "x"):
        return tuple(getattr(value, axis) for axis in ("x", "y", "z", "w") if hasattr(value, axis))
    return value


def assert_refused_and_unchanged(owner, prop, value, message):
    before = comparable(getattr(owner, prop))
    with pytest.raises(TypeError, match=message):
        setattr(owner, prop, value)
    assert comparable(getattr(owner, prop)) == before
