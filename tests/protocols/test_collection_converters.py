"""The argument converters of the collection wrappers, applied by the probe module (a second
hosting module): None, the Python objects lent to managed code as themselves (kind 2 for lists and,
for collections, objects with a length and iteration; kind 3 for other sequences with a length),
the refusals, and a wrapper of another module, which first meets the probe's own validity check
(the probe's interop assembly has no collection adapters, so it fails there)."""
import pytest

import _brevon_probe as probe

from managed_collections import OBJECT_LIST, array, ilist, managed_object
from managed_lists import handles_at_baseline  # noqa: F401

pytestmark = pytest.mark.usefixtures("handles_at_baseline")

CLASS_KINDS = {"array": "Array", "arrlist": "ArrayList", "colbase": "CollectionBase",
               "rocolbase": "ReadOnlyCollectionBase"}
ALL = ["icollection", "ilist", *CLASS_KINDS]


class ListSubclass(list):
    pass


def generator():
    yield 1


LENT = {
    # object: {converter: kind}; a converter not named refuses the object
    "list": ([1], {name: 2 for name in ALL}),
    "list subclass": (ListSubclass(), {name: 2 for name in ALL}),
    "tuple": ((1,), {"icollection": 2, "ilist": 3, **{name: 3 for name in CLASS_KINDS}}),
    "str": ("ab", {"icollection": 2, "ilist": 3, **{name: 3 for name in CLASS_KINDS}}),
    "range": (range(2), {"icollection": 2, "ilist": 3, **{name: 3 for name in CLASS_KINDS}}),
    "dict": ({1: 2}, {"icollection": 2}),
    "set": ({1}, {"icollection": 2}),
    "dict view": ({1: 2}.keys(), {"icollection": 2}),
    "generator": (generator(), {}),
    "int": (5, {}),
}


def cannot_build(converter, type_name):
    noun = CLASS_KINDS.get(converter, "List")
    return f"can't build {noun} value from '{type_name}'"


@pytest.mark.parametrize("converter", ALL)
@pytest.mark.parametrize("case", LENT)
def test_objects_lent_as_themselves_or_refused(converter, case):
    obj, kinds = LENT[case]
    if converter in kinds:
        assert probe.convert_protocol(converter, obj) == (kinds[converter], "object")
    else:
        with pytest.raises(TypeError) as raised:
            probe.convert_protocol(converter, obj)
        assert str(raised.value) == cannot_build(converter, type(obj).__name__)


@pytest.mark.parametrize("converter", ALL)
def test_none_is_the_null_handle(converter):
    assert probe.convert_protocol(converter, None) == (0, None)


ADAPTERS = {"icollection": ("SiApiCntCollection", "SqLength"),
            "ilist": ("SiApiCntList", "SqGetItem"),
            "array": ("SiApiArray", "SqLength"), "arrlist": ("SiApiArrayList", "SqLength"),
            "colbase": ("SiApiCollectionBase", "CreateInstanceFromPyList"),
            "rocolbase": ("SiApiReadOnlyCollectionBase", "CreateInstanceFromPyList")}


@pytest.mark.parametrize("converter", ALL)
@pytest.mark.parametrize("wrapper", [lambda: ilist([1]), lambda: array([1]),
                                     lambda: managed_object(OBJECT_LIST)],
                         ids=["list wrapper", "array wrapper", "reflection object"])
def test_another_modules_wrapper_meets_the_validity_check_first(converter, wrapper):
    adapter, entry = ADAPTERS[converter]
    with pytest.raises(TypeError) as raised:
        probe.convert_protocol(converter, wrapper())
    assert str(raised.value) == (
        f"While initializing the host for the 'Brevon.Tamblo.Interop.{adapter} "
        f"(Assembly=WrpInterop.Brevon.Probe)' type, an error occurred - Method '{entry}' not "
        "found (error=-2146233069)")
