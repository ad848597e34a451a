"""Colour adjustment in brevon.limnar.imaging: ColorMatrix (a jagged array read at both levels while
the managed side builds the matrix, 25 single-precision element properties, no indexer), ColorMap,
the palettes that images hand out, and ImageAttributes with its remap tables and `with` support."""
import struct

import pytest

import brevon.limnar as limnar
from brevon.limnar import Bitmap, Color
from convert.live_handles import handles_return_to_baseline  # noqa: F401
from imaging_support import GENERIC, imaging

ColorMatrix, ColorMap, ImageAttributes = imaging.ColorMatrix, imaging.ColorMap, imaging.ImageAttributes
ELEMENTS = [f"matrix{row}{column}" for row in range(5) for column in range(5)]


def single(value):
    """The single-precision neighbour of a number, as a Python float."""
    return struct.unpack("f", struct.pack("f", value))[0]


def elements(matrix):
    return [getattr(matrix, name) for name in ELEMENTS]


class CountingSequence:
    """A sequence with a length that is no list: it records the indices read from it."""

    def __init__(self, items):
        self.items, self.read = list(items), []

    def __len__(self):
        return len(self.items)

    def __getitem__(self, index):
        self.read.append(index)
        return self.items[index]


ROWS = [[row * 5 + column + 0.1 for column in range(5)] for row in range(5)]
EXPECTED = [single(value) for row in ROWS for value in row]


def test_a_new_matrix_is_the_identity():
    assert elements(ColorMatrix()) == [1.0 if name[-1] == name[-2] else 0.0 for name in ELEMENTS]


@pytest.mark.parametrize("rows", [
    ROWS,                                     # a list of lists: kind 2 at both levels
    tuple(tuple(row) for row in ROWS),        # a tuple of tuples: kind 3 at both levels
    [tuple(row) for row in ROWS],             # a list of sequences
    CountingSequence(CountingSequence(row) for row in ROWS),
], ids=["lists", "tuples", "list-of-tuples", "sequences"])
def test_rows_are_read_at_both_levels_into_single_precision(rows):
    assert elements(ColorMatrix(rows)) == EXPECTED
    assert elements(ColorMatrix(new_color_matrix=rows)) == EXPECTED
    if isinstance(rows, CountingSequence):
        # Read by the managed side while the constructor ran: every row and each of its numbers.
        assert rows.read == list(range(5)) * 2
        assert all(row.read == list(range(5)) * 2 for row in rows.items)


def test_ints_are_narrowed_and_a_managed_row_passes_its_handle():
    managed_row = limnar.drawing2d.Matrix().elements  # a managed float array: 1, 0, 0, 1, 0, 0
    assert type(managed_row) is GENERIC._ArrayWrapper_FCB07591
    values = elements(ColorMatrix([[1, 2, 3, 4, 5]] * 4 + [managed_row]))
    assert values[:5] == [1.0, 2.0, 3.0, 4.0, 5.0] and values[20:] == [1.0, 0.0, 0.0, 1.0, 0.0]


@pytest.mark.parametrize("rows, error, text", [
    ([["x", 0, 0, 0, 0]] + ROWS[1:], TypeError, "can't build 'Single' from 'str'"),
    ([5] + ROWS[1:], TypeError, "can't build Array value from 'int'"),
    (ROWS[:4], RuntimeError, "IndexOutOfRangeException"),
    ([row[:4] for row in ROWS], RuntimeError, "IndexOutOfRangeException"),
    (None, RuntimeError, "NullReferenceException"),
], ids=["string-number", "int-row", "four-rows", "short-rows", "none"])
def test_a_wrong_shape_or_item_fails_while_the_matrix_is_built(rows, error, text):
    with pytest.raises(error) as info:
        ColorMatrix(rows)
    assert text in str(info.value)


def test_an_argument_of_neither_overload_lists_both_errors():
    with pytest.raises(TypeError) as info:
        ColorMatrix(5)
    texts = info.value.args[0]
    assert len(texts) == 2 and texts[1] == "can't build Array value from 'int'"


def test_element_properties_store_single_precision_values():
    matrix = ColorMatrix()
    matrix.matrix34 = 2
    assert matrix.matrix34 == 2.0 and type(matrix.matrix34) is float
    matrix.matrix34 = 0.1
    assert matrix.matrix34 == single(0.1) != 0.1
    matrix.matrix40 = 1e39  # beyond single precision: saturates to infinity
    assert matrix.matrix40 == float("inf")
    with pytest.raises(TypeError):
        matrix.matrix34 = True
    with pytest.raises(TypeError):
        del matrix.matrix00
    assert matrix.matrix34 == single(0.1) and matrix.matrix00 == 1.0


@pytest.mark.parametrize("key", [0, (0, 0)])
def test_a_matrix_has_no_indexer(key):
    matrix = ColorMatrix()
    with pytest.raises(TypeError):
        matrix[key]
    with pytest.raises(TypeError):
        matrix[key] = 1.0


# ---- ColorMap and ColorPalette ------------------------------------------------------------------

def test_a_colour_map_keeps_its_colours_by_value():
    color_map = ColorMap()
    red = Color.from_argb(255, 200, 10, 20)
    color_map.old_color = red
    first, second = color_map.old_color, color_map.old_color
    assert first == second == red and first is not second
    with pytest.raises(TypeError, match="argument should be Color, not 'NoneType'"):
        color_map.new_color = None
    for name in ("old_color", "new_color"):
        with pytest.raises(TypeError):
            delattr(color_map, name)
    with pytest.raises(TypeError):
        ColorMap(1)


@pytest.mark.parametrize("cls", [imaging.ColorPalette, imaging.ImageCodecInfo, imaging.PropertyItem,
                                 imaging.MetafileHeader])
def test_classes_without_a_constructor(cls):
    with pytest.raises(TypeError, match="type has no available constructor"):
        cls()


def test_an_indexed_bitmap_hands_out_a_grey_palette():
    bitmap = Bitmap(4, 4, imaging.PixelFormat.FORMAT_8BPP_INDEXED)
    palette = bitmap.palette
    assert type(palette) is imaging.ColorPalette
    assert type(palette.flags) is int and palette.flags == imaging.PaletteFlags.GRAY_SCALE
    entries = palette.entries
    assert type(entries) is GENERIC._ArrayWrapper_ADFCB9C9 and len(entries) == 256
    assert (entries[0], entries[255]) == (Color.from_argb(255, 0, 0, 0), Color.from_argb(255, 255, 255, 255))
    # The wrapper reaches the palette's own array; the image keeps a palette it was given.
    entries[1] = Color.red
    assert palette.entries[1] == Color.red
    bitmap.palette = palette
    assert bitmap.palette.entries[1] == Color.red
    for name in ("flags", "entries"):
        with pytest.raises(AttributeError):
            setattr(palette, name, None)


def test_a_direct_colour_bitmap_has_an_empty_palette():
    palette = Bitmap(2, 2).palette
    assert palette.flags == 0 and len(palette.entries) == 0


# ---- ImageAttributes ---------------------------------------------------------------------------

def test_attributes_are_their_own_context_manager():
    with ImageAttributes() as attributes:
        assert type(attributes) is ImageAttributes
        attributes.set_gamma(1.5)
    attributes.set_threshold(0.5)  # the wrapper outlives the block
    with pytest.raises(TypeError):
        ImageAttributes(None)


@pytest.mark.parametrize("call, count", [
    (lambda a: a.set_wrap_mode(1, None), 3),
    (lambda a: a.clear_threshold(True), 2),
    (lambda a: a.set_color_matrix(ColorMatrix(), mode=1), 3),
    (lambda a: a.set_remap_table(ColorMap()), 2),
])
def test_calls_that_fit_no_overload_list_every_error(call, count):
    with pytest.raises(TypeError) as info:
        call(ImageAttributes())
    assert len(info.value.args[0]) == count


@pytest.mark.parametrize("make_table", [
    lambda: [ColorMap(), None], lambda: (ColorMap(), ColorMap()), lambda: CountingSequence([ColorMap()]),
    lambda: []], ids=["list", "tuple", "sequence", "empty"])
@pytest.mark.parametrize("method", ["set_remap_table", "set_brush_remap_table"])
def test_remap_tables_are_read_while_the_call_runs(method, make_table):
    table = make_table()
    getattr(ImageAttributes(), method)(table)
    if isinstance(table, CountingSequence):
        assert table.read == [0]


@pytest.mark.parametrize("item, text", [(5, "can't build ColorMap value from 'int'"),
                                        (Color.red, "can't build ColorMap value from 'brevon.limnar.Color'")])
def test_a_wrong_remap_item_fails_in_the_chosen_overload(item, text):
    attributes = ImageAttributes()
    with pytest.raises(TypeError) as info:
        attributes.set_remap_table([ColorMap(), item], imaging.ColorAdjustType.BITMAP)
    assert str(info.value) == text  # the item's own error, not a list of overload errors


def test_methods_without_arguments_refuse_them():
    attributes = ImageAttributes()
    attributes.clear_brush_remap_table()
    for name in ("clone", "clear_brush_remap_table"):
        with pytest.raises(TypeError):
            getattr(attributes, name)(1)
    assert attributes.get_adjusted_palette(Bitmap(2, 2).palette, 0) is None
    attributes.set_output_channel_color_profile(None)
