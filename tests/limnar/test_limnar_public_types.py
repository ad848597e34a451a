"""Every public type of brevon.limnar and of whatever namespace submodules it has at run time (and
the classes nested in them), walked from the module: each is marked, its _type_of() answers with
its managed type, and each class is registered: a managed object of its managed type that comes
back from a managed collection is wrapped in exactly that Python type. A forgotten registration or
marker shows up here whatever namespace it belongs to."""
import enum

import pytest

import brevon.limnar as limnar
from convert.live_handles import handles_return_to_baseline  # noqa: F401
from public_types import (assert_class_marked_and_registered, assert_enumeration_marked, namespaces,
                          public_types)

# The managed namespace of each Python module.
NAMESPACES = {"brevon.limnar": "System.Drawing", "brevon.limnar.text": "System.Drawing.Text",
              "brevon.limnar.drawing2d": "System.Drawing.Drawing2D",
              "brevon.limnar.design": "System.Drawing.Design",
              "brevon.limnar.printing": "System.Drawing.Printing",
              "brevon.limnar.imaging": "System.Drawing.Imaging"}

# Value types are Python-side records, not wrappers of managed objects.
VALUE_TYPES = {limnar.Color, limnar.Point, limnar.PointF, limnar.Size, limnar.SizeF, limnar.Rectangle,
               limnar.RectangleF}


TYPES = public_types(limnar)
ENUMERATIONS = {name: cls for name, cls in TYPES.items() if issubclass(cls, enum.IntEnum)}
CLASSES = {name: cls for name, cls in TYPES.items()
           if name not in ENUMERATIONS and cls not in VALUE_TYPES and not issubclass(cls, Exception)}


def test_the_walk_reaches_every_namespace_and_nested_class():
    assert {module.__name__ for module in namespaces(limnar)} >= {
        "brevon.limnar", "brevon.limnar.text", "brevon.limnar.drawing2d", "brevon.limnar.design"}
    assert "brevon.limnar.FontConverter.FontNameConverter" in CLASSES
    assert {"brevon.limnar.text.TextRenderingHint", "brevon.limnar.KnownColor"} <= set(ENUMERATIONS)


def managed_name(name):
    """The managed full name of a public type: its namespace's, nested classes joined by "+"."""
    module = max((m for m in NAMESPACES if name.startswith(m + ".")), key=len)
    return f"{NAMESPACES[module]}.{name[len(module) + 1:].replace('.', '+')}"


@pytest.mark.parametrize("name", ENUMERATIONS)
def test_an_enumeration_is_marked_and_answers_its_type(name):
    assert_enumeration_marked(ENUMERATIONS[name], managed_name(name))


@pytest.mark.parametrize("name", CLASSES)
def test_a_class_is_marked_registered_and_answers_its_type(name):
    assert_class_marked_and_registered(CLASSES[name], managed_name(name), limnar)
