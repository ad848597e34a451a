"""Image formats, frame dimensions and codecs of brevon.limnar.imaging: GUIDs that cross unchanged
in both directions, static members that answer a new object at each read, and images saved and
read back through a format or a codec."""
import io
import uuid

import pytest

from brevon.limnar import Bitmap, Color
from convert.live_handles import handles_return_to_baseline  # noqa: F401
from imaging_support import GENERIC, imaging

ImageFormat, FrameDimension, Encoder = imaging.ImageFormat, imaging.FrameDimension, imaging.Encoder
ImageCodecInfo = imaging.ImageCodecInfo

STATIC_MEMBERS = {
    ImageFormat: ["memory_bmp", "bmp", "emf", "wmf", "gif", "jpeg", "png", "tiff", "exif", "icon"],
    FrameDimension: ["time", "resolution", "page"],
    Encoder: ["COMPRESSION", "COLOR_DEPTH", "SCAN_METHOD", "VERSION", "RENDER_METHOD", "QUALITY",
              "TRANSFORMATION", "LUMINANCE_TABLE", "CHROMINANCE_TABLE", "SAVE_FLAG", "COLOR_SPACE",
              "IMAGE_ITEMS", "SAVE_AS_CMYK"],
}


class OwnUuid(uuid.UUID):
    pass


@pytest.mark.parametrize("cls", STATIC_MEMBERS)
def test_the_guid_crosses_unchanged(cls):
    value = uuid.UUID("00112233-4455-6677-8899-aabbccddeeff")
    for made in (cls(value), cls(guid=value), cls(OwnUuid(bytes_le=value.bytes_le))):
        assert type(made) is cls and made.guid == value and made.guid.bytes_le == value.bytes_le
    assert made.guid is not made.guid
    with pytest.raises(TypeError, match="can't build Guid from 'str'"):
        cls(str(value))
    for arguments in ((), (value, value)):
        with pytest.raises(TypeError):
            cls(*arguments)
    with pytest.raises(AttributeError):
        made.guid = value


@pytest.mark.parametrize("cls", STATIC_MEMBERS)
def test_static_members_answer_new_objects_of_their_well_known_guids(cls):
    names = STATIC_MEMBERS[cls]
    assert [name for name in vars(cls) if name in names] == names
    guids = [getattr(cls, name).guid for name in names]
    assert len(set(guids)) == len(names)
    first, second = getattr(cls, names[-1]), getattr(cls, names[-1])
    assert type(first) is cls and first is not second and first.guid == second.guid
    instance = getattr(cls, names[0])
    assert getattr(instance, names[-1]).guid == first.guid  # through an instance as well
    with pytest.raises(TypeError):
        setattr(cls, names[0], None)
    with pytest.raises(AttributeError):
        setattr(instance, names[0], None)
    assert getattr(cls, names[0]).guid == guids[0]


# ---- Images saved through a format or a codec ---------------------------------------------------

# Made in the tests, not by a fixture: pytest keeps the last test's fixture values alive until after
# the module's handle check.
def new_bitmap():
    image = Bitmap(3, 2)
    image.set_pixel(1, 1, Color.from_argb(255, 10, 20, 30))
    return image


def pixels(image):
    return [image.get_pixel(x, y) for y in range(image.height) for x in range(image.width)]


@pytest.mark.parametrize("format_name", ["bmp", "memory_bmp"])
def test_a_bmp_format_saves_a_file_that_reads_back(tmp_path, format_name):
    bitmap = new_bitmap()
    path = str(tmp_path / "image.bmp")
    bitmap.save(path, getattr(ImageFormat, format_name))
    again = Bitmap(path)
    assert pixels(again) == pixels(bitmap)
    assert again.raw_format.guid == ImageFormat.bmp.guid
    assert bitmap.raw_format.guid == ImageFormat.memory_bmp.guid


def test_a_stream_receives_the_same_bytes_as_the_file(tmp_path):
    bitmap = new_bitmap()
    path = tmp_path / "image.bmp"
    bitmap.save(str(path), ImageFormat.bmp)
    stream = io.BytesIO()
    bitmap.save(stream, format=ImageFormat.bmp)
    assert stream.getvalue() == path.read_bytes() and stream.getvalue()[:2] == b"BM"


@pytest.mark.parametrize("target", ["file", "stream"])
@pytest.mark.parametrize("image_format, text", [
    (lambda: ImageFormat.png, "ExternalException"),
    (lambda: ImageFormat(uuid.uuid4()), "ExternalException"),
    (lambda: None, "ArgumentNullException"),
], ids=["png", "unknown", "none"])
def test_formats_without_an_encoder_fail(tmp_path, target, image_format, text):
    bitmap = new_bitmap()
    destination = str(tmp_path / "image.png") if target == "file" else io.BytesIO()
    with pytest.raises(RuntimeError, match=text):
        bitmap.save(destination, image_format())


def test_the_codec_lists_hold_the_bmp_codec(tmp_path):
    bitmap = new_bitmap()
    encoders = ImageCodecInfo.get_image_encoders()
    assert type(encoders) is GENERIC._ArrayWrapper_0B12C88A and len(encoders) == 1
    codec = encoders[0]
    assert type(codec) is ImageCodecInfo
    assert codec.get_image_decoders()[0].format_id == codec.format_id == ImageFormat.bmp.guid
    assert ImageCodecInfo.get_image_encoders() is not encoders
    assert codec.mime_type == "image/bmp" and type(codec.flags) is int
    assert codec.flags & imaging.ImageCodecFlags.ENCODER
    path = str(tmp_path / "image.bmp")
    bitmap.save(path, codec, imaging.EncoderParameters())
    assert pixels(Bitmap(path)) == pixels(bitmap)
    stream = io.BytesIO()
    bitmap.save(stream, codec, None)
    assert stream.getvalue()[:2] == b"BM"
    with pytest.raises(RuntimeError, match="ArgumentNullException"):
        bitmap.save(path, None, None)


def test_codec_fields_round_trip_and_refuse_other_kinds():
    codec = ImageCodecInfo.get_image_decoders()[0]
    clsid = uuid.uuid4()
    codec.clsid = clsid
    assert codec.clsid == clsid
    codec.codec_name = None
    assert codec.codec_name is None
    codec.version = -3
    assert codec.version == -3
    with pytest.raises(TypeError, match="can't build Guid from 'str'"):
        codec.clsid = "x"
    with pytest.raises(TypeError, match="can't build String from 'bytes'"):
        codec.codec_name = b"x"
    for name in ("flags", "clsid", "signature_patterns"):
        with pytest.raises(TypeError):
            delattr(codec, name)


def test_signature_arrays_read_byte_arrays_while_the_managed_side_takes_them():
    codec = ImageCodecInfo.get_image_encoders()[0]
    codec.signature_patterns = [b"BM", bytearray(b"\x00\x01"), memoryview(b"xyz")]
    patterns = codec.signature_patterns
    assert type(patterns) is GENERIC._ArrayWrapper_8A028265
    assert [bytes(item) for item in patterns] == [b"BM", b"\x00\x01", b"xyz"]
    with pytest.raises(TypeError, match="can't build byte\\[\\] from 'int'"):
        codec.signature_masks = [b"a", 1]
    with pytest.raises(TypeError, match="can't build byte\\[\\] from 'int'"):
        codec.signature_masks = b"BM"  # a sequence of ints
    with pytest.raises(TypeError, match="can't build Array value from 'int'"):
        codec.signature_masks = 5
    codec.signature_masks = None
    assert codec.signature_masks is None
