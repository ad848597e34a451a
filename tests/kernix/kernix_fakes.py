"""Stand-ins for wrapper types that the casting helpers meet but that real modules do not offer yet
(drawing value types, enumerations, structs whose `_cast_from` succeeds), and managed objects that
Python cannot construct."""
import ctypes

import brevon.speculo as speculo
import _brevon_probe as probe

from conftest import standin_runtime

CLASS_BUILTINS = ("_type_of", "_cast_to", "_reinterpret_obj", "_cast_as", "_is_assignable")
INSTANCE_BUILTINS = ("_cast_from", "_as_uni_enum", "_as_uni_obj")

# Values of `_brevon_clr_castable_obj`: reference classes, drawing value types, enumerations.
REFERENCE, VALUE, ENUMERATION = None, True, Ellipsis


def cast_ok(item):
    """A successful cast result of the collector module."""
    return probe.cast_result(True, item)


def cast_failed():
    return probe.cast_result(False, None)


class DiscardingLog(list):
    """A call log that keeps nothing, so that a fake holds no reference to its arguments."""

    def append(self, item):
        pass


def fake_type(name="Fake", marker=REFERENCE, log=None, **builtins):
    """A castable Python class. Each keyword names a cast built-in and gives a callable that takes
    the built-in's arguments and answers for it; every call is appended to `log` as a tuple of the
    built-in's name and its arguments. Class built-ins are class methods, the others instance
    methods, as on the generated wrapper types."""
    log = [] if log is None else log
    namespace = {"_brevon_clr_castable_obj": marker, "log": log}
    for builtin, answer in builtins.items():
        assert builtin in CLASS_BUILTINS + INSTANCE_BUILTINS, builtin

        def call(owner, *args, _builtin=builtin, _answer=answer):
            log.append((_builtin,) + args)
            return _answer(*args)

        namespace[builtin] = classmethod(call) if builtin in CLASS_BUILTINS else call
    return type(name, (), namespace)


_runtime = standin_runtime()
_runtime.standin_new_object.restype = ctypes.c_void_p
_runtime.standin_new_object.argtypes = [ctypes.c_char_p]
_capsule_pointer = ctypes.pythonapi.PyCapsule_GetPointer
_capsule_pointer.restype = ctypes.c_void_p
_capsule_pointer.argtypes = [ctypes.py_object, ctypes.c_char_p]
# The managed-to-Python converter (entry 1) of a reflection capsule; it runs under the interpreter
# lock and takes over the handle.
_ClrToPy = ctypes.PYFUNCTYPE(ctypes.py_object, ctypes.c_void_p)


def new_managed(wrapper_type, managed_type_name):
    """A new wrapper of `wrapper_type` (Type, Enum or Object of brevon.speculo) for a new plain
    managed object of the given managed type."""
    attribute = "_C_APIT_" + wrapper_type.__name__
    table = _capsule_pointer(getattr(speculo, attribute), f"brevon.speculo.{attribute}".encode())
    convert = _ClrToPy(ctypes.c_void_p.from_address(table + ctypes.sizeof(ctypes.c_void_p)).value)
    return convert(_runtime.standin_new_object(managed_type_name.encode()))


def live_handles():
    return _runtime.standin_live_handles()


def enum_member():
    """A member of a generated enumeration: `_as_uni_enum` gives a new managed System.Enum."""
    return fake_type("Member", ENUMERATION, DiscardingLog(),
                     _as_uni_enum=lambda: new_managed(speculo.Enum, "System.Enum"))()


def drawing_value():
    """A drawing value: `_as_uni_obj` gives a new managed object, as boxing does."""
    return fake_type("Point", VALUE, DiscardingLog(), _as_uni_obj=lambda: speculo.Object())()
