"""Every public type of brevon.quorvel and of its namespace submodules (and the classes nested in
them), walked from the module: each is marked, its _type_of() answers with its managed type, and each
class is registered: a managed object of its managed type that comes back from a managed collection is
wrapped in exactly that Python type. The generic submodule's types are walked too: each answers the
managed collection of its kind over the same element as the other types of its element id. A forgotten
registration, marker or element slip shows up here whatever namespace it belongs to."""
import enum
import re

import pytest

import brevon.quorvel as quorvel
from convert.live_handles import handles_return_to_baseline  # noqa: F401
from public_types import (assert_class_marked_and_registered, assert_enumeration_marked, namespaces,
                          public_types)

generic = quorvel._tamblo._generic

TYPES = public_types(quorvel)
ENUMERATIONS = {name: cls for name, cls in TYPES.items() if issubclass(cls, enum.IntEnum)}
CLASSES = {name: cls for name, cls in TYPES.items() if name not in ENUMERATIONS}
GENERIC_TYPES = {name: value for name, value in vars(generic).items() if not name.startswith("__")}


def managed_name(name):
    """The managed full name of a public type: "brevon.quorvel.entities.CompositeCurve.Segment" is
    "Brevon.Quorvel.Entities.CompositeCurve+Segment"."""
    module = max((m.__name__ for m in namespaces(quorvel) if name.startswith(m.__name__ + ".")), key=len)
    namespace = ".".join(word.capitalize() for word in module.split("."))
    return f"{namespace}.{name[len(module) + 1:].replace('.', '+')}"


def test_the_walk_reaches_every_namespace_and_nested_class():
    assert {module.__name__ for module in namespaces(quorvel)} == {"brevon.quorvel"} | {
        f"brevon.quorvel.{name}" for name in ("animation", "deformers", "entities", "formats",
                                              "profiles", "render", "shading", "utilities")}
    assert "brevon.quorvel.entities.CompositeCurve.Segment" in CLASSES
    assert {"brevon.quorvel.Axis", "brevon.quorvel.render.PixelFormat"} <= set(ENUMERATIONS)
    assert len(GENERIC_TYPES) == 78


@pytest.mark.parametrize("name", ENUMERATIONS)
def test_an_enumeration_is_marked_and_answers_its_type(name):
    assert_enumeration_marked(ENUMERATIONS[name], managed_name(name))


@pytest.mark.parametrize("name", CLASSES)
def test_a_class_is_marked_registered_and_answers_its_type(name):
    assert_class_marked_and_registered(CLASSES[name], managed_name(name), quorvel)


# The managed type of each generic kind over its element.
KIND_FORMS = {"_Array": "{}[]", "_IList": "System.Collections.Generic.IList`1[{}]",
              "_List": "System.Collections.Generic.List`1[{}]",
              "_ICol": "System.Collections.Generic.ICollection`1[{}]",
              "_Iter": "System.Collections.Generic.IEnumerator`1[{}]"}


def generic_element(name):
    """(element id, the managed element that the type's _type_of() names in its kind's form)."""
    kind, element_id = name.rsplit("Wrapper_", 1)
    pattern = re.escape(KIND_FORMS[kind]).replace(r"\{\}", "(.+)")
    match = re.fullmatch(pattern, getattr(generic, name)._type_of().full_name)
    assert match, name
    return element_id, match.group(1)


def test_every_generic_type_answers_its_kind_over_the_one_element_of_its_id():
    # Every element id has an Iter type; the other kinds of the id name the same element, which is
    # a public type of the module, a nested class of one, or a system type.
    elements = {}
    for name in GENERIC_TYPES:
        element_id, element = generic_element(name)
        elements.setdefault(element_id, set()).add(element)
    assert all(len(found) == 1 for found in elements.values()), elements
    assert set(elements) == {name.rsplit("_", 1)[1] for name in GENERIC_TYPES if name.startswith("_IterWrapper_")}
    known = {managed_name(name) for name in TYPES}
    for (element,) in elements.values():
        assert element in known or re.fullmatch(r"System\.\w+(\[\])?", element), element
