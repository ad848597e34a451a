"""The set-up of brevon.limnar.imaging: its module, its 48 attributes in their order, the markers,
bases and capsules of its classes, the ImageFormat capsule the 3D module takes, and the import of
the drawing module failing when an enumeration of the namespace cannot be built."""
import ctypes
import sys
import types
import uuid

import pytest

import brevon.limnar as limnar
from imaging_support import CapsuleConverters, imaging
from test_drawing2d_setup import capsule_name
from module_startup import enumeration_failure, missing_entry_message
from test_limnar_startup import ASSEMBLY, import_twice, start_failure

OWN_ATTRIBUTES = {"__name__", "__doc__", "__package__", "__loader__", "__spec__"}
ENUMERATIONS = [
    "ColorAdjustType", "ColorChannelFlag", "ColorMapType", "ColorMatrixFlag", "ColorMode",
    "EmfPlusRecordType", "EmfType", "EncoderParameterValueType", "EncoderValue", "ImageCodecFlags",
    "ImageFlags", "ImageLockMode", "MetafileType", "PaletteFlags", "PixelFormat", "MetafileFrameUnit"]
# The classes in the order they are registered: (base, disposable).
CLASSES = {
    "Metafile": (limnar.Image, True),
    "ColorMap": (object, False),
    "Encoder": (object, False),
    "FrameDimension": (object, False),
    "ImageFormat": (object, False),
    "PropertyItem": (object, False),
    "WmfPlaceableFileHeader": (object, False),
    "BitmapData": (object, False),
    "ColorMatrix": (object, False),
    "ColorPalette": (object, False),
    "EncoderParameter": (object, True),
    "EncoderParameters": (object, True),
    "ImageAttributes": (object, True),
    "ImageCodecInfo": (object, False),
    "MetafileHeader": (object, False),
    "MetaHeader": (object, False),
}
DISPOSABLE = limnar._tamblo._interop._IDisposableWrapper


def test_a_plain_submodule_of_the_drawing_module():
    assert isinstance(imaging, types.ModuleType)
    assert imaging.__name__ == "brevon.limnar.imaging" and imaging.__doc__ is None
    assert "brevon.limnar.imaging" not in sys.modules


def test_enumerations_then_each_class_with_its_capsule():
    names = [name for name in vars(imaging) if name not in OWN_ATTRIBUTES]
    assert len(names) == 48
    assert names[:16] == ENUMERATIONS
    assert names[16:] == [item for name in CLASSES for item in (name, f"_C_APIT_{name}")]
    for name in ENUMERATIONS:
        enumeration = getattr(imaging, name)
        assert enumeration.__name__ == name and vars(enumeration)["_brevon_clr_castable_obj"] is Ellipsis
        assert "_brevon_clr_host" not in vars(enumeration)


@pytest.mark.parametrize("name", CLASSES)
def test_a_class_with_its_markers_base_and_capsule(name):
    base, disposable = CLASSES[name]
    cls = getattr(imaging, name)
    assert f"{cls.__module__}.{cls.__qualname__}" == f"brevon.limnar.imaging.{name}"
    assert cls.__bases__ == (base,)
    own = vars(cls)
    assert own["_brevon_clr_host"] is None and own["_brevon_clr_castable_obj"] is None
    if disposable:
        assert own["_additional_interfaces"] == own["_implicit_interfaces"] == {DISPOSABLE}
    else:
        assert "_additional_interfaces" not in own and "_implicit_interfaces" not in own
    assert ("__enter__" in own and "__exit__" in own) == disposable
    assert "_external_ancestor" not in own
    assert capsule_name(getattr(imaging, f"_C_APIT_{name}")) == f"brevon.limnar.imaging._C_APIT_{name}"


def test_the_image_format_capsule_converts_to_handles_and_refuses_other_classes():
    capsule = ctypes.pythonapi.PyCapsule_Import
    capsule.restype = ctypes.c_void_p
    capsule.argtypes = [ctypes.c_char_p, ctypes.c_int]
    assert capsule(b"brevon.limnar.imaging._C_APIT_ImageFormat", 0)
    converters = CapsuleConverters(imaging, "ImageFormat")
    assert converters.to_handle(None) is None
    assert converters.to_handle(imaging.ImageFormat.png)
    for other, name in ((imaging.ColorMap(), "brevon.limnar.imaging.ColorMap"), (5, "int")):
        with pytest.raises(TypeError) as info:
            converters.to_handle(other)
        assert str(info.value) == f"can't build ImageFormat value from '{name}'"
    assert converters.to_object(None) is None


def test_get_type_names_the_managed_class():
    image_format = imaging.ImageFormat(uuid.uuid4())
    assert type(image_format.get_type()).__name__ == "Type"
    assert image_format.get_type().full_name == "System.Drawing.Imaging.ImageFormat"


WRAPPERS = {
    "PixelFormat": "WrpNs_System.WrpNs_Drawing.WrpNs_Imaging.WrpCs_PixelFor_DFA13539",
    "EmfPlusRecordType": "WrpNs_System.WrpNs_Drawing.WrpNs_Imaging.WrpCs_EmfPlusR_B58F0111",
    "MetafileFrameUnit": "WrpNs_System.WrpNs_Drawing.WrpNs_Imaging.WrpCs_Metafile_CCFB50C8",
}


@pytest.mark.parametrize("enumeration, entry", [
    ("PixelFormat", "getsa_Format16bppRgb555"), ("EmfPlusRecordType", "getsa_EmfNamedEscpae"),
    ("MetafileFrameUnit", "btp_GetType")])
def test_an_enumeration_without_an_entry_fails_the_import(run_python, enumeration, entry):
    first, second, run = import_twice(
        run_python, BREVON_STANDIN_UNBOUND=f"{ASSEMBLY}|{WRAPPERS[enumeration]}::{entry}")
    full_name = f"brevon.limnar.imaging.{enumeration}"
    assert first == [
        start_failure(-1006),
        *enumeration_failure(
            full_name, ["TypeError", missing_entry_message(WRAPPERS[enumeration], ASSEMBLY, entry)]),
    ]
    assert second == first


def test_a_class_without_an_entry_imports_and_fails_at_first_use(run_python):
    wrapper = "WrpNs_System.WrpNs_Drawing.WrpNs_Imaging.WrpCs_ColorMat_42325840"
    run = run_python(
        "import brevon.limnar as limnar\n"
        "try:\n    limnar.imaging.ColorMatrix()\nexcept TypeError as error:\n    print(error)\n",
        BREVON_STANDIN_UNBOUND=f"{ASSEMBLY}|{wrapper}::set_Matrix44")
    assert run.returncode == 0
    assert "Method 'set_Matrix44' not found" in run.stdout
