"""The argument converters of the protocol wrappers for objects that are no wrapper: None, the
Python objects lent to managed code as themselves (kind 2) and the refusals. The probe module
applies a converter and tells the kind and whether the value is the object itself."""
import pytest

import _brevon_probe as probe


def generator():
    yield 1


class Sequence:
    def __getitem__(self, index):
        raise IndexError


class MarkedIterable:
    """A Python class carrying the wrapper marker: lent as itself, never read as a wrapper."""
    _brevon_clr_host = None

    def __iter__(self):
        return iter(())


@pytest.mark.parametrize("protocol, obj, expected", [
    ("idisposable", None, (0, None)),
    ("iter", None, (0, None)),
    ("iterable", None, (0, None)),
    ("iter", generator(), (2, "object")),
    ("iter", iter([1, 2]), (2, "object")),
    ("iterable", [1], (2, "object")),
    ("iterable", "text", (2, "object")),
    ("iterable", {1: 2}, (2, "object")),
    ("iterable", generator(), (2, "object")),
    ("iterable", Sequence(), (2, "object")),
    ("iterable", MarkedIterable(), (2, "object")),
])
def test_lent_as_itself_or_null(protocol, obj, expected):
    assert probe.convert_protocol(protocol, obj) == expected


@pytest.mark.parametrize("protocol, obj, message", [
    ("iter", [1], "can't build IEnumerator value from 'list'"),
    ("iter", Sequence(), "can't build IEnumerator value from 'Sequence'"),
    ("iter", MarkedIterable(), "can't build IEnumerator value from 'MarkedIterable'"),
    ("iterable", 5, "can't build IEnumerable value from 'int'"),
    ("idisposable", generator(), "can't build IDisposable value from 'generator'"),
    ("idisposable", [1], "can't build IDisposable value from 'list'"),
])
def test_refused_with_the_protocol_text(protocol, obj, message):
    with pytest.raises(TypeError) as raised:
        probe.convert_protocol(protocol, obj)
    assert str(raised.value) == message
