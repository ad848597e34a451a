"""Metafiles and their headers in brevon.limnar.imaging: Metafile as a disposable Image with its
mixed `get_metafile_header`, the read-only MetafileHeader, and the 16-bit and 32-bit fields of
MetaHeader and WmfPlaceableFileHeader."""
import pytest

import brevon.limnar as limnar
from brevon.limnar import Rectangle
from convert.live_handles import handles_return_to_baseline  # noqa: F401
from imaging_support import imaging, new_wrapper

Metafile, MetaHeader, WmfPlaceableFileHeader = imaging.Metafile, imaging.MetaHeader, imaging.WmfPlaceableFileHeader

SIXTEEN_BIT = {MetaHeader: ["header_size", "no_objects", "no_parameters", "type", "version"],
               WmfPlaceableFileHeader: ["hmf", "bbox_left", "bbox_top", "bbox_right", "bbox_bottom",
                                        "inch", "checksum"]}
THIRTY_TWO_BIT = {MetaHeader: ["max_record", "size"], WmfPlaceableFileHeader: ["key", "reserved"]}


def test_a_metafile_is_a_disposable_image():
    with Metafile(None) as metafile:
        assert type(metafile) is Metafile and isinstance(metafile, limnar.Image)
        metafile.play_record(imaging.EmfPlusRecordType.HEADER, 0, 2, b"ab")
    metafile.play_record(record_type=1, flags=0, data_size=0, data=None)  # the wrapper outlives the block


def test_the_header_query_is_a_class_method_and_an_instance_method():
    descriptor = vars(Metafile)["get_metafile_header"]
    assert type(descriptor).__name__ == "_MixMethodDescrType"
    assert Metafile.get_metafile_header(None) is None  # the stand-in answers no header
    assert Metafile(None).get_metafile_header() is None
    with pytest.raises(TypeError, match=r"get_metafile_header\(\) takes no arguments \(1 given\)"):
        Metafile(None).get_metafile_header("a.wmf")
    with pytest.raises(TypeError) as info:
        Metafile.get_metafile_header(5)
    assert len(info.value.args[0]) == 2


def test_a_metafile_header_is_read_only():
    header = new_wrapper("MetafileHeader")
    for name in ("is_display", "is_emf", "is_emf_or_emf_plus", "is_emf_plus", "is_emf_plus_dual",
                 "is_emf_plus_only", "is_wmf", "is_wmf_placeable"):
        assert getattr(header, name)() is False
    assert header.bounds == Rectangle(0, 0, 0, 0) and type(header.bounds) is Rectangle
    assert type(header.dpi_x) is float and type(header.type) is int
    assert header.wmf_header is None
    for name in ("bounds", "dpi_x", "type", "wmf_header"):
        with pytest.raises(AttributeError):
            setattr(header, name, None)
        with pytest.raises(AttributeError):
            delattr(header, name)


@pytest.mark.parametrize("cls", SIXTEEN_BIT)
def test_sixteen_bit_fields_keep_the_int16_range(cls):
    header = cls()
    for name in SIXTEEN_BIT[cls]:
        for value in (32767, -32768, -1):
            setattr(header, name, value)
            assert getattr(header, name) == value
        setattr(header, name, -2.7)
        assert getattr(header, name) == -2
        with pytest.raises(OverflowError, match="value too big to convert to 'Int16'"):
            setattr(header, name, 32768)
        with pytest.raises(OverflowError, match="value too small to convert to 'Int16'"):
            setattr(header, name, -32769)
        with pytest.raises(TypeError):
            setattr(header, name, True)
        with pytest.raises(TypeError):
            delattr(header, name)
        assert getattr(header, name) == -2


@pytest.mark.parametrize("cls", THIRTY_TWO_BIT)
def test_thirty_two_bit_fields_keep_the_int32_range(cls):
    header = cls()
    for name in THIRTY_TWO_BIT[cls]:
        setattr(header, name, -2**31)
        assert getattr(header, name) == -2**31
        with pytest.raises(OverflowError):
            setattr(header, name, 2**31)
    with pytest.raises(TypeError):
        cls(1)
