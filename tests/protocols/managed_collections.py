"""Managed collections of every kind for the collection wrapper tests: the stand-in makes a
collection of a kind and fills it with Python values (None, bool, int, float, str) through its
test exports, without any wrapper code; the collection is then cast to a wrapper type of
brevon.speculo._tamblo._interop. Also: count skew (a collection whose count and enumeration
disagree), the capacity of a collection's storage, and the journal of the current process (on only
when BREVON_STANDIN_JOURNAL is set)."""
import ctypes

from conftest import lent_handle
from managed_lists import _runtime, _wrap_object, interop, live_handles  # noqa: F401

INT32_LIST, OBJECT_LIST, ARRAY, ARRAY_LIST, COLLECTION_BASE, READ_ONLY_COLLECTION_BASE = range(6)

_runtime.standin_new_collection.restype = ctypes.c_void_p
_runtime.standin_new_collection.argtypes = [ctypes.c_int32]
_runtime.standin_collection_add.restype = ctypes.c_int32
_runtime.standin_collection_add.argtypes = [ctypes.c_void_p, ctypes.c_int32, ctypes.c_int64,
                                            ctypes.c_double, ctypes.c_char_p]
_runtime.standin_collection_set_count_skew.restype = ctypes.c_int32
_runtime.standin_collection_set_count_skew.argtypes = [ctypes.c_void_p, ctypes.c_int32]
_runtime.standin_journal_text.restype = ctypes.c_char_p
_runtime.standin_collection_capacity.restype = ctypes.c_int64
_runtime.standin_collection_capacity.argtypes = [ctypes.c_void_p]


def _add(handle, value):
    if value is None:
        args = (0, 0, 0.0, None)
    elif isinstance(value, bool):
        args = (1, int(value), 0.0, None)
    elif isinstance(value, int):
        args = (2, value, 0.0, None)
    elif isinstance(value, float):
        args = (3, 0, value, None)
    elif isinstance(value, str):
        args = (4, 0, 0.0, value.encode())
    else:
        raise TypeError(f"no managed form for {value!r}")
    assert _runtime.standin_collection_add(handle, *args) == 0


def managed_object(kind, values=(), count_skew=0):
    """A new managed collection of the kind holding the values, as a brevon.speculo.Object."""
    handle = _runtime.standin_new_collection(kind)
    for value in values:
        _add(handle, value)
    if count_skew:
        assert _runtime.standin_collection_set_count_skew(handle, count_skew) == 0
    return _wrap_object(handle)


def capacity(wrapper):
    """The values the storage of the collection behind the wrapper holds room for."""
    return _runtime.standin_collection_capacity(lent_handle(wrapper))


def cast(wrapper_type, obj):
    result = wrapper_type._cast_to(obj)
    assert result.success, f"{obj.get_type()} is no {wrapper_type.__name__}"
    return result.item


# Each wrapper type over the managed kind it stands for.
def ilist(values=(), kind=OBJECT_LIST):
    return cast(interop._IListWrapper, managed_object(kind, values))


def int32_list(values=()):
    """A managed List<Int32> as a list: the Object collections take none whole."""
    return ilist(values, INT32_LIST)


def icol(values=(), count_skew=0):
    return cast(interop._IColWrapper, managed_object(OBJECT_LIST, values, count_skew))


def array(values=()):
    return cast(interop._ArrayWrapper, managed_object(ARRAY, values))


def array_list(values=()):
    return cast(interop._ArrListWrapper, managed_object(ARRAY_LIST, values))


def col_base(values=()):
    return cast(interop._ColBaseWrapper, managed_object(COLLECTION_BASE, values))


def ro_col_base(values=(), count_skew=0):
    return cast(interop._RoColBaseWrapper,
                managed_object(READ_ONLY_COLLECTION_BASE, values, count_skew))


def contents(wrapper):
    """The items as the managed enumeration gives them (not through the list operations)."""
    return list(iter(wrapper))


def journal_clear():
    _runtime.standin_journal_clear()


def journal(prefix=""):
    """The journal lines of this process since the last clear that start with the prefix."""
    return [line for line in _runtime.standin_journal_text().decode().splitlines()
            if line.startswith(prefix)]
