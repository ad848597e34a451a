"""Every public type of brevon.limnar and of whatever namespace submodules it has at run time (and
the classes nested in them), walked from the module: each is marked, its _type_of() answers with
its managed type, and each class is registered: a managed object of its managed type that comes
back from a managed collection is wrapped in exactly that Python type. A forgotten registration or
marker shows up here whatever namespace it belongs to."""
import ctypes
import enum
import types

import pytest

import brevon.limnar as limnar
from conftest import object_wrapper, standin_runtime
from convert.live_handles import handles_return_to_baseline, new_managed_object  # noqa: F401

# The managed namespace of each Python module.
NAMESPACES = {"brevon.limnar": "System.Drawing", "brevon.limnar.text": "System.Drawing.Text",
              "brevon.limnar.drawing2d": "System.Drawing.Drawing2D",
              "brevon.limnar.design": "System.Drawing.Design",
              "brevon.limnar.printing": "System.Drawing.Printing",
              "brevon.limnar.imaging": "System.Drawing.Imaging"}
OBJECT_LIST = 1  # the stand-in's collection kind List<Object>

# Value types are Python-side records, not wrappers of managed objects.
VALUE_TYPES = {limnar.Color, limnar.Point, limnar.PointF, limnar.Size, limnar.SizeF, limnar.Rectangle,
               limnar.RectangleF}


def namespaces():
    found = [limnar]
    found += [value for name, value in vars(limnar).items()
              if isinstance(value, types.ModuleType) and not name.startswith("_")]
    return found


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
           if name not in ENUMERATIONS and cls not in VALUE_TYPES and not issubclass(cls, Exception)}


def test_the_walk_reaches_every_namespace_and_nested_class():
    assert {module.__name__ for module in namespaces()} >= {
        "brevon.limnar", "brevon.limnar.text", "brevon.limnar.drawing2d", "brevon.limnar.design"}
    assert "brevon.limnar.FontConverter.FontNameConverter" in CLASSES
    assert {"brevon.limnar.text.TextRenderingHint", "brevon.limnar.KnownColor"} <= set(ENUMERATIONS)


def managed_name(name):
    """The managed full name of a public type: its namespace's, nested classes joined by "+"."""
    module = max((m for m in NAMESPACES if name.startswith(m + ".")), key=len)
    return f"{NAMESPACES[module]}.{name[len(module) + 1:].replace('.', '+')}"


def object_list():
    """A new managed List<Object> as the interop list wrapper of the drawing module."""
    runtime = standin_runtime()
    runtime.standin_new_collection.restype = ctypes.c_void_p
    runtime.standin_new_collection.argtypes = [ctypes.c_int32]
    result = limnar._tamblo._interop._IListWrapper._cast_to(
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
