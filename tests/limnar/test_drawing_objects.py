"""The drawing root's objects: results wrapped in exactly their declared type, read-only
properties, disposables in `with`, values passed by reference and arrays, fonts that keep what
they were made of, and bitmaps that keep their pixels through a file and a stream."""
import io
import struct

import pytest

import brevon.limnar as limnar
from brevon.limnar import (Bitmap, Brush, Brushes, BufferedGraphicsContext, BufferedGraphicsManager,
                           CharacterRange, Color, Font, FontConverter, FontFamily, Graphics, Icon,
                           IDeviceContext, Image, ImageAnimator, Pen, Rectangle, RectangleF, Region,
                           Size, SizeF, SolidBrush, StringFormat, SystemFonts, SystemIcons,
                           TextureBrush, ToolboxBitmapAttribute)

GENERIC = limnar._tamblo._generic
DISPOSABLE = limnar._tamblo._interop._IDisposableWrapper


@pytest.fixture
def bitmap():
    image = Bitmap(4, 3)
    for x, y, argb in ((0, 0, (255, 255, 0, 0)), (3, 2, (128, 1, 2, 3)), (1, 1, (0, 9, 9, 9))):
        image.set_pixel(x, y, Color.from_argb(*argb))
    return image


def pixels(image):
    return [[tuple((c.a, c.r, c.g, c.b)) for c in (image.get_pixel(x, y) for x in range(image.width))]
            for y in range(image.height)]


class TestDeclaredTypes:
    @pytest.mark.parametrize("make, declared", [
        (lambda b: Brushes.red, Brush),
        (lambda b: Pen(SolidBrush(Color.red)).brush, Brush),
        (lambda b: b.clone(), Bitmap),                      # Object result: its own type
        (lambda b: b.clone(Rectangle(0, 0, 2, 2), 0), Bitmap),
        (lambda b: Graphics.from_image(b), Graphics),
        (lambda b: SystemIcons.shield.to_bitmap(), Bitmap),
        (lambda b: SystemIcons.shield, Icon),
        (lambda b: SystemFonts.menu_font, Font),
        (lambda b: StringFormat.generic_default, StringFormat),
        (lambda b: BufferedGraphicsManager.current, BufferedGraphicsContext),
        (lambda b: BufferedGraphicsContext().allocate(Graphics.from_image(b), Rectangle(0, 0, 1, 1)).graphics,
         Graphics),
        (lambda b: FontFamily.families, GENERIC._ArrayWrapper_3D48B6B2),
        (lambda b: FontFamily.families[0], FontFamily),
        (lambda b: Font("Serif", 9).font_family, FontFamily),
        (lambda b: Pen(Color.red).color, Color),
    ])
    def test_a_result_is_exactly_its_declared_type(self, bitmap, make, declared):
        assert type(make(bitmap)) is declared

    def test_a_loaded_image_is_an_image_until_cast(self, bitmap, tmp_path):
        bitmap.save(str(tmp_path / "a.bmp"))
        loaded = Image.from_file(str(tmp_path / "a.bmp"))
        assert type(loaded) is Image
        cast = Bitmap._cast_to(loaded)
        assert cast.success and type(cast.item) is Bitmap and cast.item.width == 4

    def test_each_read_is_a_new_object(self):
        assert Brushes.red is not Brushes.red
        assert FontFamily.generic_serif is not FontFamily.generic_serif


class TestProperties:
    @pytest.mark.parametrize("make, name", [
        (lambda b: Graphics.from_image(b), "dpi_x"),
        (lambda b: Pen(Color.red), "pen_type"),
        (lambda b: Font("Serif", 9), "size"),
        (lambda b: TextureBrush(b), "image"),
        (lambda b: b, "width"),
        (lambda b: StringFormat(), "digit_substitution_method"),
    ])
    def test_read_only_properties_refuse_assignment(self, bitmap, make, name):
        with pytest.raises(AttributeError):
            setattr(make(bitmap), name, 1)

    def test_deleting_a_settable_property_is_refused_before_the_managed_side(self):
        pen = Pen(Color.red, 3)
        with pytest.raises(AttributeError):
            del pen.width
        assert pen.width == 3.0

    def test_enumeration_properties_come_back_as_plain_ints(self):
        pen = Pen(Color.red)
        pen.start_cap = limnar.GraphicsUnit.PIXEL
        assert type(pen.start_cap) is int and pen.start_cap == 2

    def test_value_properties_keep_their_records(self):
        brush = SolidBrush(Color.red)
        brush.color = Color.from_argb(1, 2, 3, 4)
        assert (brush.color.a, brush.color.b) == (1, 4)
        with pytest.raises(TypeError, match="argument should be Color, not 'NoneType'"):
            brush.color = None


class TestDisposables:
    @pytest.mark.parametrize("make", [
        lambda: Bitmap(1, 1), lambda: Pen(Color.red), lambda: SolidBrush(Color.red),
        lambda: Font("Serif", 9), lambda: FontFamily("Serif"), lambda: StringFormat(),
        lambda: Region(), lambda: Graphics.from_image(Bitmap(1, 1)), lambda: BufferedGraphicsContext(),
        lambda: SystemIcons.shield,
    ])
    def test_with_binds_the_object_and_keeps_the_blocks_exception(self, make):
        made = make()
        with pytest.raises(KeyError):
            with made as bound:
                assert bound is made
                raise KeyError("inside")

    @pytest.mark.parametrize("cls, interfaces", [
        (Graphics, {IDeviceContext, DISPOSABLE}), (IDeviceContext, {DISPOSABLE}), (Bitmap, {DISPOSABLE}),
        (Image, {DISPOSABLE}), (Pen, {DISPOSABLE}), (Region, {DISPOSABLE}), (Font, {DISPOSABLE}),
    ])
    def test_disposable_classes_name_the_interop_disposable(self, cls, interfaces):
        assert vars(cls)["_additional_interfaces"] == interfaces
        assert vars(cls)["_implicit_interfaces"] == interfaces
        assert list(vars(cls)["__enter__"].__name__ for _ in [0]) == ["__enter__"]

    @pytest.mark.parametrize("cls", [CharacterRange, ImageAnimator, FontConverter, ToolboxBitmapAttribute, Brushes])
    def test_other_classes_are_no_context_managers(self, cls):
        assert "__enter__" not in vars(cls) and "_additional_interfaces" not in vars(cls)

    def test_the_disposable_type_is_named_in_interop(self):
        assert DISPOSABLE.__module__ == "brevon.limnar._tamblo._interop"


class TestByReference:
    def test_a_number_in_a_list_goes_in_and_comes_back_in_the_list(self):
        offsets = [1.5]
        StringFormat().get_tab_stops(offsets)
        assert offsets == [1.5]  # the stand-in hands the value back unchanged
        empty = []
        StringFormat().get_tab_stops(empty)
        assert empty == [0.0]

    @pytest.mark.parametrize("given, after", [([], [2]), ([None], [2]), ([3], [2])])
    def test_get_bounds_writes_the_page_unit(self, bitmap, given, after):
        bounds = bitmap.get_bounds(given)
        assert type(bounds) is RectangleF and (bounds.width, bounds.height) == (4.0, 3.0)
        assert given == after

    @pytest.mark.parametrize("given", [3, (1,), ["x"]])
    def test_anything_but_a_list_of_a_number_is_refused(self, bitmap, given):
        with pytest.raises(TypeError):
            bitmap.get_bounds(given)

    def test_measure_string_writes_both_lists(self, bitmap):
        fitted, lines = [7], []
        size = Graphics.from_image(bitmap).measure_string("abc", Font("Serif", 9), SizeF(100, 50),
                                                         None, fitted, lines)
        assert type(size) is SizeF
        assert (fitted, lines) == ([7], [0])


class TestArrays:
    @pytest.mark.parametrize("given", [[1, 2.5], (1, 2.5), [1.0, 2.5]])
    def test_a_list_or_a_sequence_becomes_a_managed_array(self, given):
        pen = Pen(Color.red)
        pen.dash_pattern = given
        assert type(pen.dash_pattern) is GENERIC._ArrayWrapper_FCB07591
        assert list(pen.dash_pattern) == [1.0, 2.5]

    def test_none_clears_and_other_objects_are_refused_before_the_call(self):
        pen = Pen(Color.red)
        pen.compound_array = [0.0, 1.0]
        pen.compound_array = None
        assert pen.compound_array is None
        with pytest.raises(TypeError, match="can't build Array value from 'float'"):
            pen.dash_pattern = 1.5

    def test_an_item_of_the_wrong_type_fails_inside_the_call(self):
        pen = Pen(Color.red)
        with pytest.raises(TypeError):
            pen.dash_pattern = [1.0, "x"]
        assert pen.dash_pattern is None

    def test_a_managed_array_passes_as_itself(self):
        first, second = Pen(Color.red), Pen(Color.blue)
        first.dash_pattern = [3.0]
        second.dash_pattern = first.dash_pattern
        assert list(second.dash_pattern) == [3.0]


class TestFonts:
    def test_a_font_keeps_its_family_size_style_and_unit(self):
        font = Font(FontFamily("Serif"), 12.5, 3, 2)
        assert (font.name, font.size, font.style, font.unit) == ("Serif", 12.5, 3, 2)
        assert (font.bold, font.italic, font.underline, font.strikeout) == (True, True, False, False)
        assert font.font_family.name == "Serif"

    def test_a_prototype_gives_its_family_and_size_to_a_new_style(self):
        font = Font(Font("Mono", 8), 4)
        assert (font.name, font.size, font.style, font.underline) == ("Mono", 8.0, 4, True)

    def test_system_fonts_and_generic_families(self):
        assert SystemFonts.menu_font.system_font_name == "MenuFont"
        assert SystemFonts.get_font_by_name(system_font_name="DialogFont").is_system_font
        assert SystemFonts.get_font_by_name("Unknown") is None
        assert [family.name for family in FontFamily.families] == ["Serif", "Sans Serif", "Monospace"]
        assert FontFamily(2).name == "Monospace"


class TestBitmaps:
    def test_a_bitmap_keeps_its_size_format_and_pixels(self, bitmap):
        assert (bitmap.width, bitmap.height, bitmap.pixel_format) == (4, 3, 0x26200A)
        assert (bitmap.size.width, bitmap.size.height) == (4, 3)
        assert pixels(bitmap)[2][3] == (128, 1, 2, 3)
        assert pixels(bitmap.clone()) == pixels(bitmap)
        part = bitmap.clone(RectangleF(2, 1, 2, 2), 0x26200A)
        assert pixels(part) == [row[2:] for row in pixels(bitmap)[1:]]

    # Parts reaching past the bitmap, also where a far edge or a coordinate passes the Int32 range.
    @pytest.mark.parametrize("part", [
        Rectangle(3, 0, 2, 1), Rectangle(1, 0, 2 ** 31 - 1, 1), Rectangle(0, 1, 1, 2 ** 31 - 1),
        RectangleF(1, 0, 4e9, 1), RectangleF(1e10, 0, 1, 1), RectangleF(-3e9, 0, 1, 1),
        RectangleF(float("nan"), 0, 1, 1), RectangleF(0, 0, 1, float("inf")),
    ])
    def test_a_part_outside_the_bitmap_is_refused(self, bitmap, part):
        with pytest.raises(RuntimeError, match=r"OutOfMemoryException\): Out of memory\.$"):
            bitmap.clone(part, 0x26200A)

    def test_pixels_outside_the_bitmap_are_refused(self, bitmap):
        with pytest.raises(RuntimeError, match="ArgumentOutOfRangeException"):
            bitmap.get_pixel(4, 0)

    def test_a_file_round_trip(self, bitmap, tmp_path):
        path = str(tmp_path / "image.bmp")
        bitmap.save(path)
        data = open(path, "rb").read()
        assert data[:2] == b"BM" and len(data) == 54 + 4 * 4 * 3
        assert pixels(Bitmap(path)) == pixels(bitmap)
        assert pixels(Bitmap._cast_to(Image.from_file(filename=path)).item) == pixels(bitmap)

    def test_a_stream_round_trip(self, bitmap, tmp_path):
        path = str(tmp_path / "image.bmp")
        bitmap.save(path)
        data = open(path, "rb").read()
        assert pixels(Bitmap(io.BytesIO(data))) == pixels(bitmap)
        with open(path, "rb") as file:
            assert Image.from_stream(file).size.width == 4

    @pytest.mark.parametrize("data", [b"", b"BM" + bytes(60), b"PK\x03\x04" + bytes(60)])
    def test_data_that_is_no_image_is_refused(self, data):
        with pytest.raises(RuntimeError, match="Parameter is not valid"):
            Bitmap(io.BytesIO(data))

    # Two pixels (one row) in each layout, with the pixels and the pixel format read: 5 and 6 bits
    # scale back to 8 (0b00010 -> 16, 0b001000 -> 32, 0b11110 -> 247).
    @pytest.mark.parametrize("bits, header, masks, words, argb, pixel_format", [
        (32, 40, (0xFF, 0xFF00, 0xFF0000), (0x302010, 0x0F00F0),
         [(0xFF, 0x10, 0x20, 0x30), (0xFF, 0xF0, 0x00, 0x0F)], 0x26200A),
        (32, 108, (0xFF000000, 0xFF0000, 0xFF00, 0xFF), (0x10203080, 0xF0000FFF),
         [(0x80, 0x10, 0x20, 0x30), (0xFF, 0xF0, 0x00, 0x0F)], 0x26200A),
        (16, 40, (0xF800, 0x7E0, 0x1F), (0b00010_001000_00110, 0b11110_000000_00001),
         [(0xFF, 16, 32, 49), (0xFF, 247, 0, 8)], 0x21006),
    ], ids=["rgb-from-low-byte", "rgba", "rgb565"])
    def test_bitfields_masks_decide_the_channels(self, bits, header, masks, words, argb, pixel_format):
        info = struct.pack("<IiiHHIIiiII", header, 2, 1, 1, bits, 3, 0, 2835, 2835, 0, 0)
        extra = struct.pack(f"<{len(masks)}I", *masks)
        extra += bytes(header - 40 - len(extra)) if header > 40 else b""
        row = b"".join(struct.pack("<I" if bits == 32 else "<H", word) for word in words)
        row += bytes(-len(row) % 4)
        offset = 14 + len(info) + len(extra)
        image = Bitmap(io.BytesIO(b"BM" + struct.pack("<IHHI", offset + len(row), 0, 0, offset) + info + extra + row))
        assert (pixels(image)[0], image.pixel_format) == (argb, pixel_format)

    @pytest.mark.parametrize("masks", [(0xFF0F, 0xF000, 0xFF), (0, 0xFF00, 0xFF)], ids=["split", "empty"])
    def test_bitfields_masks_that_are_no_channels_are_refused(self, masks):
        info = struct.pack("<IiiHHIIiiII", 40, 1, 1, 1, 32, 3, 0, 0, 0, 0, 0) + struct.pack("<III", *masks)
        data = b"BM" + struct.pack("<IHHI", 14 + 52 + 4, 0, 0, 14 + 52) + info + bytes(4)
        with pytest.raises(RuntimeError, match="Parameter is not valid"):
            Bitmap(io.BytesIO(data))

    def test_a_missing_file_is_refused(self, tmp_path):
        with pytest.raises(RuntimeError, match="FileNotFoundException"):
            Image.from_file(str(tmp_path / "none.bmp"))

    def test_a_surface_of_a_bitmap(self, bitmap):
        surface = Graphics.from_image(bitmap)
        surface.draw_line(Pen(Color.red), 0, 0, 3, 3)
        assert surface.get_nearest_color(Color.red) == Color.red
        with pytest.raises(RuntimeError, match="ArgumentNullException"):
            Graphics.from_image(None)
