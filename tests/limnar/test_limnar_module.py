"""brevon.limnar as a module: its attributes in their order, the namespace submodules and
`_tamblo`, the version attributes, and the imported reflection converters at work."""
import sys
import types

import pytest

import brevon.limnar as limnar
import brevon.speculo as speculo

OWN_ATTRIBUTES = {"__name__", "__doc__", "__package__", "__loader__", "__spec__", "__file__"}
SUBMODULES = ["text", "drawing2d", "design", "printing", "imaging"]
ENUMERATIONS = ["ContentAlignment", "GraphicsUnit", "RotateFlipType", "CopyPixelOperation",
                "FontStyle", "StringAlignment", "StringDigitSubstitute", "StringFormatFlags",
                "StringTrimming", "StringUnit", "KnownColor"]
# The attributes in the order the start-up adds them, as far as the module has them yet (the
# registered classes and the value types come between the enumerations and `_tamblo`).
ORDER = (["_FieldDescrType", "_MixMethodDescrType"] + SUBMODULES + ENUMERATIONS
         + ["ColorTranslator", "_tamblo", "_ModuleVersionType", "VERSION",
            "_BACKWARD_COMPATIBILITY_THRESHOLD"])


def public_names(module):
    return [name for name in vars(module) if name not in OWN_ATTRIBUTES]


def test_attributes_in_the_order_of_the_start_up():
    names = public_names(limnar)
    assert [name for name in names if name in ORDER] == ORDER
    assert names[-4:] == ["_tamblo", "_ModuleVersionType", "VERSION",
                          "_BACKWARD_COMPATIBILITY_THRESHOLD"]
    assert limnar.__doc__ is None


@pytest.mark.parametrize("name", SUBMODULES)
def test_namespace_submodules_are_attributes_of_the_root_only(name):
    submodule = getattr(limnar, name)
    assert isinstance(submodule, types.ModuleType)
    assert submodule.__name__ == f"brevon.limnar.{name}"
    assert submodule.__doc__ is None
    assert f"brevon.limnar.{name}" not in sys.modules


# The element ids of the arrays that root members return, in the generic submodule's order.
GENERIC_ELEMENTS = ["3D48B6B2", "FCB07591", "ADFCB9C9", "2A1D6ECF", "A4A29720", "8A028265",
                    "59F49626", "37056592", "90ED2467", "B0C6ACAA"]


def test_tamblo_holds_interop_and_generic():
    tamblo = limnar._tamblo
    assert public_names(tamblo) == ["_interop", "_generic"]
    assert tamblo.__name__ == "brevon.limnar._tamblo"
    assert tamblo._interop.__name__ == "brevon.limnar._tamblo._interop"
    assert tamblo._generic.__name__ == "brevon.limnar._tamblo._generic"
    assert public_names(tamblo._generic) == ([f"_ArrayWrapper_{e}" for e in GENERIC_ELEMENTS]
                                             + [f"_IterWrapper_{e}" for e in GENERIC_ELEMENTS])
    assert tamblo._interop._IDisposableWrapper.__module__ == "brevon.limnar._tamblo._interop"
    for module in (tamblo, tamblo._interop, tamblo._generic):
        assert module.__name__ not in sys.modules


def test_version_attributes():
    version_type = limnar._ModuleVersionType
    assert version_type.__module__ == "brevon.limnar"
    assert version_type is not speculo._ModuleVersionType
    assert type(limnar.VERSION) is version_type
    assert type(limnar._BACKWARD_COMPATIBILITY_THRESHOLD) is version_type
    assert str(limnar.VERSION) == "22.11.0.0"
    assert str(limnar._BACKWARD_COMPATIBILITY_THRESHOLD) == "22.6.0.0"
    assert (limnar.VERSION.major, limnar.VERSION.minor, limnar.VERSION.patch,
            limnar.VERSION.sub) == (22, 11, 0, 0)


def test_descriptor_types_carry_the_module_name():
    assert limnar._FieldDescrType.__module__ == "brevon.limnar"
    assert limnar._MixMethodDescrType.__module__ == "brevon.limnar"


def test_reflection_converters_come_from_speculo():
    # The Type wrapping (entry 1 of the Type capsule) and the strict Object translation (entry 2
    # of the Object capsule) at work in this module.
    assert type(limnar.ColorTranslator._type_of()) is speculo.Type
    assert type(limnar.KnownColor.RED._as_uni_enum()) is speculo.Enum
    with pytest.raises(TypeError, match="_reinterpret_obj\\(\\) expects a .Net Object argument, "
                                        "got a brevon.speculo.Type object"):
        limnar.KnownColor._reinterpret_obj(speculo.Type.get_type("System.Object"))


def test_no_capsule_for_the_static_class_and_the_enumerations():
    for name in ["ColorTranslator"] + ENUMERATIONS:
        assert not hasattr(limnar, f"_C_APIT_{name}")
        assert not hasattr(limnar, f"_C_APITV1_{name}")
