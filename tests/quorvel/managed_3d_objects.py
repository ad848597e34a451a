"""Managed 3D objects that Python cannot construct (transforms, properties, file-format families):
the stand-in makes a plain managed object of the type, which is then cast to its wrapper type."""
import case_paths  # noqa: F401  (before the shared helpers)
from conftest import object_wrapper
from live_handles import new_managed_object


def managed(wrapper_type):
    """A new managed object of the wrapper type's managed class, wrapped as exactly that type."""
    name = wrapper_type.__name__
    obj = object_wrapper()(new_managed_object(f"Brevon.Quorvel.{name}"))
    result = wrapper_type._cast_to(obj)
    assert result.success and type(result.item) is wrapper_type
    return result.item
