"""Walks a module's public types for the tests that check every one of them: its namespaces (the
module attributes that are modules), their types and the classes nested in them; and the checks
made of each enumeration and class."""
import ctypes
import enum
import types

from conftest import object_wrapper, standin_runtime
from convert.live_handles import new_managed_object

OBJECT_LIST = 1  # the stand-in's collection kind List<Object>


def namespaces(module):
    return [module] + [value for name, value in vars(module).items()
                       if isinstance(value, types.ModuleType) and not name.startswith("_")]


def public_types(module):
    """Every public type by its dotted Python path, nested classes included."""
    found = {}

    def walk(owner, prefix):
        for name, value in vars(owner).items():
            if isinstance(value, type) and not name.startswith("_") and value not in found.values():
                found[f"{prefix}{name}"] = value
                if not issubclass(value, enum.Enum):
                    walk(value, f"{prefix}{name}.")

    for namespace in namespaces(module):
        walk(namespace, f"{namespace.__name__}.")
    return found


def assert_enumeration_marked(cls, managed_name):
    own = vars(cls)
    assert own["_brevon_clr_castable_obj"] is Ellipsis and "_brevon_clr_host" not in own
    assert cls._type_of().full_name == managed_name


def assert_class_marked_and_registered(cls, managed_name, module):
    # None marks a class, Ellipsis a struct.
    assert vars(cls)["_brevon_clr_host"] in (None, Ellipsis)
    assert cls._type_of().full_name == managed_name
    # The managed side hands an object of the type back as an item of a managed Object list: the
    # module wraps it in the type registered under its managed name.
    runtime = standin_runtime()
    runtime.standin_new_collection.restype = ctypes.c_void_p
    runtime.standin_new_collection.argtypes = [ctypes.c_int32]
    result = module._tamblo._interop._IListWrapper._cast_to(
        object_wrapper()(runtime.standin_new_collection(OBJECT_LIST)))
    assert result.success
    items = result.item
    items.append(object_wrapper()(new_managed_object(managed_name)))
    assert type(items[0]) is cls
