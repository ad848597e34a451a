"""brevon.speculo._tamblo and its submodules _interop and _generic: names, contents, order and the
marker attributes of the protocol types."""
import sys

import pytest

import brevon.speculo as speculo

# The attributes of _interop in their order of creation, as far as the module has them.
INTEROP_ORDER = ["_IDisposableWrapper", "_IterWrapper", "_IterableWrapper", "_IColWrapper",
                 "_IListWrapper", "_RoColBaseWrapper", "_ColBaseWrapper", "_ArrayWrapper",
                 "_ArrListWrapper", "_ShlBufferView", "_StreamWrapper"]
OWN_ATTRIBUTES = {"__name__", "__doc__", "__package__", "__loader__", "__spec__"}
PROTOCOL_TYPES = ["_IDisposableWrapper", "_IterWrapper", "_IterableWrapper"]

tamblo = speculo._tamblo
interop = tamblo._interop


def public_names(module):
    return [name for name in vars(module) if name not in OWN_ATTRIBUTES]


def test_tamblo_holds_exactly_interop_and_generic_named_under_the_module():
    assert public_names(tamblo) == ["_interop", "_generic"]
    assert tamblo.__name__ == "brevon.speculo._tamblo"
    assert interop.__name__ == "brevon.speculo._tamblo._interop"
    assert tamblo._generic.__name__ == "brevon.speculo._tamblo._generic"
    for module in (tamblo, interop, tamblo._generic):
        assert module.__doc__ is None
        assert module.__name__ not in sys.modules


def test_interop_holds_its_types_in_the_order_of_creation():
    names = public_names(interop)
    assert names == [name for name in INTEROP_ORDER if name in names]
    assert set(PROTOCOL_TYPES + ["_ShlBufferView"]) <= set(names)
    for name in names:
        assert getattr(interop, name).__module__ == "brevon.speculo._tamblo._interop"
        assert getattr(interop, name).__name__ == name


@pytest.mark.parametrize("name", PROTOCOL_TYPES)
def test_protocol_types_are_castable_class_wrappers(name):
    own = vars(getattr(interop, name))
    assert "_brevon_clr_host" in own and own["_brevon_clr_host"] is None
    assert "_brevon_clr_castable_obj" in own and own["_brevon_clr_castable_obj"] is None
    # These three build on no other protocol.
    assert "_additional_interfaces" not in own and "_implicit_interfaces" not in own


def test_buffer_view_type_carries_no_marker():
    own = vars(interop._ShlBufferView)
    assert "_brevon_clr_host" not in own and "_brevon_clr_castable_obj" not in own


@pytest.mark.parametrize("name", PROTOCOL_TYPES + ["_ShlBufferView"])
def test_types_cannot_be_subclassed(name):
    with pytest.raises(TypeError):
        type("Sub", (getattr(interop, name),), {})


@pytest.mark.parametrize("name", PROTOCOL_TYPES)
def test_protocol_types_have_no_constructor(name):
    with pytest.raises(TypeError, match="^type has no available constructor$"):
        getattr(interop, name)()


def test_buffer_view_cannot_be_made_from_python():
    with pytest.raises(TypeError, match="cannot create"):
        interop._ShlBufferView()
