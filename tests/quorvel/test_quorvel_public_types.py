"""Every public type of brevon.quorvel and of its namespace submodules (and the classes nested in
them), walked from the module: each is marked, its _type_of() answers with its managed type, and each
class is registered: a managed object of its managed type that comes back from a managed collection is
wrapped in exactly that Python type. The generic submodule's types are walked too: each answers the
managed collection of its kind over the same element as the other types of its element id. A forgotten
registration, marker or element slip shows up here whatever namespace it belongs to."""
import ctypes
import enum
import re
import types

import pytest

import case_paths  # noqa: F401  (before the shared helpers)
import brevon.quorvel as quorvel
from conftest import object_wrapper, standin_runtime
from live_handles import handles_return_to_baseline, new_managed_object  # noqa: F401

generic = quorvel._tamblo._generic
OBJECT_LIST = 1  # the stand-in's collection kind List<Object>


def namespaces():
    return [quorvel] + [value for name, value in vars(quorvel).items()
                        if isinstance(value, types.ModuleType) and not name.startswith("_")]


def public_types():
    found = {}

    def walk(owner, prefix):
        for name, value in vars(owner).items():
            if isinstance(value, type) and not name.startswith("_") and value not in found.values():
                found[f"{prefix}{name}"] = value
                if not issubclass(value, enum.Enum):
                    walk(value, f"{prefix}{name}.")

    for module in namespaces():
        walk(module, f"{module.__name__}.")
    return found


TYPES = public_types()
ENUMERATIONS = {name: cls for name, cls in TYPES.items() if issubclass(cls, enum.IntEnum)}
CLASSES = {name: cls for name, cls in TYPES.items()
           if name not in ENUMERATIONS and not issubclass(cls, Exception)}
GENERIC_TYPES = {name: value for name, value in vars(generic).items() if not name.startswith("__")}


def managed_name(name):
    """The managed full name of a public type: "brevon.quorvel.entities.CompositeCurve.Segment" is
    "Brevon.Quorvel.Entities.CompositeCurve+Segment"."""
    module = max((m.__name__ for m in namespaces() if name.startswith(m.__name__ + ".")), key=len)
    namespace = ".".join(word.capitalize() for word in module.split("."))
    return f"{namespace}.{name[len(module) + 1:].replace('.', '+')}"


def test_the_walk_reaches_every_namespace_and_nested_class():
    assert {module.__name__ for module in namespaces()} == {"brevon.quorvel"} | {
        f"brevon.quorvel.{name}" for name in ("animation", "deformers", "entities", "formats",
                                              "profiles", "render", "shading", "utilities")}
    assert "brevon.quorvel.entities.CompositeCurve.Segment" in CLASSES
    assert {"brevon.quorvel.Axis", "brevon.quorvel.render.PixelFormat"} <= set(ENUMERATIONS)
    assert len(GENERIC_TYPES) == 78


def object_list():
    """A new managed List<Object> as the interop list wrapper of the 3D module."""
    runtime = standin_runtime()
    runtime.standin_new_collection.restype = ctypes.c_void_p
    runtime.standin_new_collection.argtypes = [ctypes.c_int32]
    result = quorvel._tamblo._interop._IListWrapper._cast_to(
        object_wrapper()(runtime.standin_new_collection(OBJECT_LIST)))
    assert result.success
    return result.item


@pytest.mark.parametrize("name", ENUMERATIONS)
def test_an_enumeration_is_marked_and_answers_its_type(name):
    cls = ENUMERATIONS[name]
    own = vars(cls)
    assert own["_brevon_clr_castable_obj"] is Ellipsis and "_brevon_clr_host" not in own
    assert cls._type_of().full_name == managed_name(name)


@pytest.mark.parametrize("name", CLASSES)
def test_a_class_is_marked_registered_and_answers_its_type(name):
    cls = CLASSES[name]
    # None marks a class, Ellipsis a struct.
    assert vars(cls)["_brevon_clr_host"] in (None, Ellipsis)
    assert cls._type_of().full_name == managed_name(name)
    # The managed side hands an object of the type back as an item of a managed Object list: the
    # module wraps it in the type registered under its managed name.
    items = object_list()
    items.append(object_wrapper()(new_managed_object(managed_name(name))))
    assert type(items[0]) is cls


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
