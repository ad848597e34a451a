"""The root classes without a scene: file-format families with their static fields, properties,
and local and global transforms; their markers, constructors, keywords and converters."""
import pytest

import brevon.quorvel as quorvel
import brevon.speculo as speculo

import case_paths  # noqa: F401  (before the shared helpers)
from live_handles import handles_return_to_baseline  # noqa: F401  (fails the module on leaks)
from managed_3d_objects import managed

NAMED = ("Property", "Transform")
UNNAMED = ("FileFormatType", "GlobalTransform")
NOT_CONSTRUCTIBLE = NAMED + UNNAMED


@pytest.mark.parametrize("name", NOT_CONSTRUCTIBLE)
def test_markers_and_no_constructor(name):
    cls = getattr(quorvel, name)
    marks = vars(cls)
    assert marks["_brevon_clr_host"] is None and marks["_brevon_clr_castable_obj"] is None
    expected = {quorvel.INamedObject} if name in NAMED else None
    assert marks.get("_additional_interfaces") == expected
    assert marks.get("_implicit_interfaces") == expected
    with pytest.raises(TypeError, match="type has no available constructor"):
        cls()
    with pytest.raises(TypeError):
        type("Derived", (cls,), {})


def test_bases():
    assert quorvel.Property.__base__ is quorvel.Transform.__base__ is quorvel.OrvoObject
    assert quorvel.FileFormatType.__base__ is quorvel.GlobalTransform.__base__ is object


def test_the_module_registers_the_classes_in_byte_order_of_their_names():
    classes = [name for name, value in vars(quorvel).items()
               if isinstance(value, type) and "_brevon_clr_host" in vars(value)]
    assert classes == ["OrvoObject"] + sorted(set(classes) - {"OrvoObject"})


# ---- FileFormatType -----------------------------------------------------------------------------

FAMILIES = ["MAYA", "FBX", "STL", "WAVEFRONT_OBJ", "DISCREET_3DS", "COLLADA", "UNIVERSAL_3D", "PDF",
            "GLTF", "DXF", "PLY", "X", "DRACO", "MICROSOFT_3MF", "RVM", "ASE", "ZIP", "USD", "PCD",
            "XYZ", "SIEMENS_JT", "AMF", "VRML", "HTML5", "BREVON_3D_WEB"]


def test_the_families_are_static_fields_in_their_order():
    own = [name for name in vars(quorvel.FileFormatType) if name.isupper() or name == "X"]
    assert own == FAMILIES
    assert not hasattr(quorvel.FileFormatType, "MAYA_ASCII")
    assert not hasattr(quorvel.FileFormatType, "GLTF2")


@pytest.mark.parametrize("name", FAMILIES)
def test_each_read_of_a_family_is_a_new_object(name):
    first = getattr(quorvel.FileFormatType, name)
    second = getattr(managed(quorvel.FileFormatType), name)
    assert type(first) is type(second) is quorvel.FileFormatType and first is not second
    assert first == second and first.extension.startswith(".")


def test_a_family_tells_its_extension_and_equals_another_read_of_it():
    family = quorvel.FileFormatType.FBX
    assert family.extension == ".fbx" and family == quorvel.FileFormatType.FBX
    assert family != quorvel.FileFormatType.STL
    with pytest.raises(AttributeError):
        family.extension = "fbx"
    with pytest.raises(TypeError, match="immutable type"):
        quorvel.FileFormatType.FBX = None


# ---- Property -----------------------------------------------------------------------------------

def test_a_property_and_its_base_wrapper_never_compare_equal():
    prop = managed(quorvel.Property)
    as_base = quorvel.OrvoObject._cast_to(prop).item
    assert type(as_base) is quorvel.OrvoObject and as_base != prop


@pytest.mark.parametrize("argument, expected", [
    (lambda: managed(quorvel.Property), False),   # the object overload
    (lambda: "weight", False),                     # the name overload
    (lambda: None, False),                         # None: the object overload, a null property
])
def test_remove_property_takes_a_property_or_a_name(argument, expected):
    assert quorvel.OrvoObject().remove_property(argument()) is expected


def test_remove_property_lists_both_errors():
    with pytest.raises(TypeError) as caught:
        quorvel.OrvoObject().remove_property(1)
    assert caught.value.args[0] == ["can't build Property value from 'int'",
                                    "can't build String from 'int'"]


def test_find_property_of_an_unknown_name_is_none():
    assert quorvel.OrvoObject().find_property("missing") is None
    assert quorvel.OrvoObject().find_property(property_name=None) is None


# ---- Transform and GlobalTransform --------------------------------------------------------------

SETTERS = [("set_geometric_translation", ("x", "y", "z")), ("set_geometric_scaling", ("sx", "sy", "sz")),
           ("set_geometric_rotation", ("rx", "ry", "rz")), ("set_translation", ("tx", "ty", "tz")),
           ("set_scale", ("sx", "sy", "sz")), ("set_euler_angles", ("rx", "ry", "rz")),
           ("set_rotation", ("rw", "rx", "ry", "rz")), ("set_pre_rotation", ("rx", "ry", "rz")),
           ("set_post_rotation", ("rx", "ry", "rz"))]


def test_transform_methods_in_their_order():
    own = [name for name in vars(quorvel.Transform) if name.startswith("set_")]
    assert own == [name for name, _ in SETTERS]


@pytest.mark.parametrize("method, keywords", SETTERS)
def test_setters_take_their_keywords_and_return_a_new_transform(method, keywords):
    transform = managed(quorvel.Transform)
    result = getattr(transform, method)(**{k: i for i, k in enumerate(reversed(keywords))})
    assert type(result) in (quorvel.Transform, type(None)) and result is not transform
    assert getattr(transform, method)(*([1.5] * len(keywords))) is not transform


@pytest.mark.parametrize("arguments, text", [
    ((True, 0, 0), "can't build 'Double' from 'bool'"),
    ((0, "1", 0), "can't build 'Double' from 'str'"),
])
def test_setters_refuse_non_numbers(arguments, text):
    with pytest.raises(TypeError, match=text):
        managed(quorvel.Transform).set_translation(*arguments)


def test_a_missing_argument_calls_nothing():
    with pytest.raises(TypeError):
        managed(quorvel.Transform).set_rotation(rw=1, rx=0, ry=0)


def test_transforms_of_the_two_kinds_never_compare_equal():
    transform, global_transform = managed(quorvel.Transform), managed(quorvel.GlobalTransform)
    assert transform != global_transform and transform == transform
    with pytest.raises(TypeError):
        transform < transform


@pytest.mark.parametrize("cls", [quorvel.OrvoObject, quorvel.CustomObject, quorvel.Pose,
                                 quorvel.AssetInfo, quorvel.Node])
@pytest.mark.parametrize("how", ["positional", "keyword"])
def test_a_constructor_given_a_name_keeps_it(cls, how):
    made = cls("given") if how == "positional" else cls(name="given")
    assert made.name == "given"
    assert cls().name in (None, "")
