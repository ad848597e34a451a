"""Locked bitmaps and image metadata in brevon.limnar.imaging: lock_bits describes the locked
rectangle in a BitmapData (size, row stride and pixel format), BitmapData's and PropertyItem's
properties (32-bit and 16-bit ranges, byte values lent for the call), and the root image's
property-item members."""
import array

import pytest

from brevon.limnar import Bitmap, Rectangle
from convert.live_handles import handles_return_to_baseline  # noqa: F401
from imaging_support import GENERIC, imaging, new_wrapper

BitmapData, PixelFormat, ImageLockMode = imaging.BitmapData, imaging.PixelFormat, imaging.ImageLockMode


@pytest.mark.parametrize("pixel_format, width, stride", [
    (PixelFormat.FORMAT_32BPP_ARGB, 5, 20),
    (PixelFormat.FORMAT_24BPP_RGB, 5, 16),   # rows padded to four bytes
    (PixelFormat.FORMAT_16BPP_RGB_565, 3, 8),
    (PixelFormat.FORMAT_1BPP_INDEXED, 5, 4),
])
def test_a_lock_describes_the_locked_rectangle(pixel_format, width, stride):
    bitmap = Bitmap(8, 4)
    data = bitmap.lock_bits(Rectangle(1, 1, width, 3), ImageLockMode.READ_WRITE, pixel_format)
    assert type(data) is BitmapData
    assert (data.width, data.height, data.stride) == (width, 3, stride)
    assert type(data.pixel_format) is int and data.pixel_format == pixel_format
    bitmap.unlock_bits(data)


def test_a_lock_fills_the_callers_data_and_holds_until_unlocked():
    bitmap, given = Bitmap(4, 2), BitmapData()
    data = bitmap.lock_bits(Rectangle(0, 0, 4, 2), ImageLockMode.READ_ONLY, PixelFormat.FORMAT_32BPP_ARGB, given)
    assert type(data) is BitmapData and data is not given
    assert (given.width, given.height, given.stride) == (4, 2, 16)  # the same managed object
    with pytest.raises(RuntimeError, match="InvalidOperationException"):
        bitmap.lock_bits(Rectangle(0, 0, 1, 1), ImageLockMode.READ_ONLY, PixelFormat.FORMAT_32BPP_ARGB)
    bitmap.unlock_bits(data)
    with pytest.raises(RuntimeError, match="ExternalException"):
        bitmap.unlock_bits(data)
    with pytest.raises(RuntimeError, match="ArgumentNullException"):
        bitmap.unlock_bits(None)


@pytest.mark.parametrize("rect, mode", [
    (Rectangle(0, 0, 9, 1), ImageLockMode.READ_ONLY),
    (Rectangle(-1, 0, 2, 2), ImageLockMode.READ_ONLY),
    (Rectangle(0, 0, 0, 2), ImageLockMode.READ_ONLY),
    (Rectangle(0, 0, 2, 2), 0),
    (Rectangle(1, 0, 2 ** 31 - 1, 1), ImageLockMode.READ_ONLY),  # far edges past the Int32 range
    (Rectangle(0, 1, 1, 2 ** 31 - 1), ImageLockMode.READ_ONLY),
])
def test_a_lock_outside_the_bitmap_or_of_no_mode_fails(rect, mode):
    with pytest.raises(RuntimeError, match="ArgumentException"):
        Bitmap(8, 4).lock_bits(rect, mode, PixelFormat.FORMAT_32BPP_ARGB)


@pytest.mark.parametrize("name", ["width", "height", "stride", "pixel_format", "reserved"])
def test_bitmap_data_keeps_any_int32(name):
    data = BitmapData()
    for value in (-5, 2**31 - 1, PixelFormat.FORMAT_48BPP_RGB):
        setattr(data, name, value)
        assert getattr(data, name) == value and type(getattr(data, name)) is int
    with pytest.raises(OverflowError):
        setattr(data, name, 2**31)
    with pytest.raises(TypeError):
        delattr(data, name)
    with pytest.raises(TypeError):
        BitmapData(1)


# ---- PropertyItem ------------------------------------------------------------------------------

# Items are made in the tests, not by a fixture: pytest keeps the last test's fixture values alive
# until after the module's handle check.
@pytest.mark.parametrize("value, expected", [
    (b"\x00\x01", b"\x00\x01"), (bytearray(b"ab"), b"ab"), (memoryview(b"xyz"), b"xyz"),
    (array.array("h", [1]), array.array("h", [1]).tobytes()), (b"", b""),
])
def test_the_value_passes_its_bytes_unchanged(value, expected):
    item = new_wrapper("PropertyItem")
    item.value = value
    read = item.value
    assert type(read) is bytearray and read == expected
    read[:] = b"changed"  # an independent copy
    assert item.value == expected


def test_a_null_value_is_not_an_empty_one():
    item = new_wrapper("PropertyItem")
    item.value = b""
    assert item.value == bytearray()
    item.value = None
    assert item.value is None


@pytest.mark.parametrize("value, error, text", [
    ("abc", TypeError, "can't build byte[] from 'str'"),
    (memoryview(b"abcd")[::2], BufferError, "buffer is not contiguous"),
])
def test_a_value_that_lends_no_contiguous_buffer_is_refused(value, error, text):
    item = new_wrapper("PropertyItem")
    with pytest.raises(error) as info:
        item.value = value
    assert str(info.value) == text


def test_the_sixteen_bit_type_and_the_thirty_two_bit_fields():
    item = new_wrapper("PropertyItem")
    for value in (32767, -32768, -1):
        item.type = value
        assert item.type == value
    item.type = 3.9
    assert item.type == 3
    with pytest.raises(OverflowError, match="value too big to convert to 'Int16'"):
        item.type = 32768
    with pytest.raises(OverflowError, match="value too small to convert to 'Int16'"):
        item.type = -32769
    with pytest.raises(TypeError):
        item.type = True
    item.id, item.len = 0x5010, -1
    assert (item.id, item.len, item.type) == (0x5010, -1, 3)


def test_the_images_property_item_members():
    bitmap = Bitmap(2, 2)
    assert bitmap.get_property_item(0x10E) is None  # the stand-in's images have no items
    bitmap.set_property_item(None)
    bitmap.set_property_item(new_wrapper("PropertyItem"))
    items = bitmap.property_items
    assert items is None or type(items) is GENERIC._ArrayWrapper_8606C0B8
    with pytest.raises(TypeError, match="can't build PropertyItem value from 'int'"):
        bitmap.set_property_item(5)
