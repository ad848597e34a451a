"""Calls of the drawing module that run out of memory part-way change nothing: each call of the
table runs with its first, second, ... allocation in the drawing assembly failing (through the
assembly's allocation-failure control) until it succeeds, and every failed run must raise
OutOfMemoryException and leave the paths as they were, one type per point."""
import io

import pytest

import brevon.limnar as limnar
from brevon.limnar import Color, Point, PointF, Rectangle, RectangleF

imaging, printing = limnar.imaging, limnar.printing

from conftest import allocation_failures, each_allocation_failing

d2d = limnar.drawing2d
fail = allocation_failures("WrpInterop.Brevon.Limnar")
FIGURE = ([Point(0, 0), Point(4, 4), Point(8, 0)], bytes([0, 1, 1]))
ADDED = d2d.GraphicsPath(*FIGURE)


def made(call):
    """A call that makes a new object: it leaves no handle behind (the helper counts them)."""
    return lambda: (call, lambda: None)


def path_state(path):
    return path.point_count, [(p.x, p.y) for p in path.path_points], bytes(path.path_types)


def added(add):
    """A path holding a line already (so its arrays grow), and `add` applied to it."""
    def make():
        path = d2d.GraphicsPath()
        path.add_line(0, 0, 1, 1)
        return lambda: add(path), lambda: path_state(path)
    return make


def linear_brush():
    return d2d.LinearGradientBrush(RectangleF(0, 0, 4, 2), Color.red, Color.blue, 0)


def blended():
    brush = linear_brush()
    brush.set_blend_triangular_shape(0.25)
    return lambda: brush.set_sigma_bell_shape(0.5), lambda: (list(brush.blend.factors), list(brush.blend.positions))


def pages_added():
    controller, page = printing.PreviewPrintController(), printing.PrintPageEventArgs(
        graphics=None, margin_bounds=Rectangle(1, 2, 3, 4), page_bounds=Rectangle(0, 0, 10, 10), page_settings=None)
    document = printing.PrintDocument()
    controller.on_end_page(document, e=page)
    return lambda: controller.on_end_page(document, e=page), lambda: len(controller.get_preview_page_info())


def font_file_added():
    collection = limnar.text.PrivateFontCollection()
    collection.add_font_file("Deco.ttf")
    return (lambda: collection.add_font_file("/fonts/Mono.ttf"),
            lambda: [family.name for family in collection.families])


def stroke_caps_set():
    cap = d2d.CustomLineCap(None, d2d.GraphicsPath())

    def caps():
        start, end = [None], [None]
        cap.get_stroke_caps(start, end)
        return start, end
    return lambda: cap.set_stroke_caps(d2d.LineCap.ROUND, d2d.LineCap.SQUARE), caps


def resolution_set():
    bitmap = limnar.Bitmap(2, 2)
    return lambda: bitmap.set_resolution(50, 60), lambda: (bitmap.horizontal_resolution, bitmap.vertical_resolution)


def pen_of_a_brush():
    brush = limnar.SolidBrush(Color.red)
    return lambda: limnar.Pen(brush), lambda: None


def remap_table_set():
    attributes = imaging.ImageAttributes()
    return lambda: attributes.set_remap_table([imaging.ColorMap()]), lambda: None


CASES = {
    "GraphicsPath.add_lines": added(lambda p: p.add_lines([Point(2, 3), Point(5, 8), Point(13, 21)])),
    "GraphicsPath.add_polygon": added(lambda p: p.add_polygon([Point(0, 0), Point(2, 0), Point(1, 2)])),
    "GraphicsPath.add_rectangles": added(lambda p: p.add_rectangles([Rectangle(0, 0, 1, 1), Rectangle(2, 2, 1, 1)])),
    "GraphicsPath.add_path": added(lambda p: p.add_path(ADDED, True)),
    # A new path leaves no handle behind.
    "GraphicsPath(points, types)": made(lambda: d2d.GraphicsPath(*FIGURE)),
    # The objects an entry makes for itself, and the ones it makes to return, are freed when an
    # allocation after them fails.
    "GraphicsPath.path_data": made(lambda: ADDED.path_data),
    "GraphicsPathIterator(path)": made(lambda: d2d.GraphicsPathIterator(ADDED)),
    "LinearGradientBrush.set_sigma_bell_shape": blended,
    "LinearGradientBrush(rect, colors, mode)": made(linear_brush),
    "PathGradientBrush(points)": made(lambda: d2d.PathGradientBrush([PointF(0, 0), PointF(2, 0), PointF(1, 2)])),
    "HatchBrush(style, colour)": made(lambda: d2d.HatchBrush(1, Color.red)),
    "CustomLineCap(fill, stroke)": made(lambda: d2d.CustomLineCap(None, d2d.GraphicsPath())),
    "Matrix(elements)": made(lambda: d2d.Matrix(1, 2, 3, 4, 5, 6)),
    "FontFamily(name)": made(lambda: limnar.FontFamily("Serif")),
    "Font(name, size)": made(lambda: limnar.Font("Serif", 9)),
    "FontFamily.families": made(lambda: limnar.FontFamily.families),
    # The name list and its index by name stay in step.
    "PrivateFontCollection.add_font_file": font_file_added,
    "SolidBrush(colour)": made(lambda: limnar.SolidBrush(Color.red)),
    "Pen(colour)": made(lambda: limnar.Pen(Color.red)),
    "Graphics.from_image": made(lambda: limnar.Graphics.from_image(limnar.Bitmap(1, 1))),
    "BufferedGraphicsContext.allocate": made(lambda: limnar.BufferedGraphicsContext().allocate(
        limnar.Graphics.from_image(limnar.Bitmap(1, 1)), Rectangle(0, 0, 1, 1))),
    "SystemIcons.shield": made(lambda: limnar.SystemIcons.shield),
    "CharacterRange(first, length)": made(lambda: limnar.CharacterRange(1, 2)),
    "ColorMatrix()": made(lambda: imaging.ColorMatrix()),
    "Bitmap.palette": made(lambda: limnar.Bitmap(2, 2, imaging.PixelFormat.FORMAT_1BPP_INDEXED).palette),
    "Bitmap.lock_bits": made(lambda: limnar.Bitmap(2, 2).lock_bits(
        Rectangle(0, 0, 1, 1), imaging.ImageLockMode.READ_WRITE, imaging.PixelFormat.FORMAT_32BPP_ARGB)),
    "ImageCodecInfo.get_image_encoders": made(lambda: imaging.ImageCodecInfo.get_image_encoders()),
    "ImageFormat.bmp": made(lambda: imaging.ImageFormat.bmp),
    "Margins(sides)": made(lambda: printing.Margins(1, 2, 3, 4)),
    "PrinterUnitConvert.convert(margins)": made(lambda: printing.PrinterUnitConvert.convert(
        printing.Margins(1, 2, 3, 4), 0, 1)),
    "QueryPageSettingsEventArgs(settings)": made(lambda: printing.QueryPageSettingsEventArgs(None)),
    "PrinterSettings.default_page_settings": made(lambda: printing.PrinterSettings().default_page_settings),
    "PrinterSettings.paper_sizes": made(lambda: printing.PrinterSettings().paper_sizes),
    "PrintPageEventArgs(...)": made(lambda: printing.PrintPageEventArgs(
        graphics=None, margin_bounds=Rectangle(1, 2, 3, 4), page_bounds=Rectangle(0, 0, 10, 10), page_settings=None)),
    "PreviewPrintController.on_end_page": pages_added,
    "ImageAttributes.set_remap_table": remap_table_set,
    "EncoderParameter(encoder, value)": made(lambda: imaging.EncoderParameter(imaging.Encoder.QUALITY, 5)),
    "Pen(brush)": pen_of_a_brush,
    "AdjustableArrowCap(width, height)": made(lambda: d2d.AdjustableArrowCap(2, 3)),
    "GraphicsPath(fill_mode)": made(lambda: d2d.GraphicsPath(d2d.FillMode.WINDING)),
    # Setters of two values set both or neither.
    "CustomLineCap.set_stroke_caps": stroke_caps_set,
    "Bitmap.set_resolution": resolution_set,
}


# How an image is read from its BMP file (a path) or from a stream of its bytes.
IMAGE_READS = {
    "Bitmap(file)": lambda path: limnar.Bitmap(str(path)),
    "Bitmap(stream)": lambda path: limnar.Bitmap(io.BytesIO(path.read_bytes())),
    "Image.from_file": lambda path: limnar.Image.from_file(str(path)),
    "Image.from_stream": lambda path: limnar.Image.from_stream(io.BytesIO(path.read_bytes())),
}


@pytest.mark.parametrize("read", IMAGE_READS.values(), ids=IMAGE_READS.keys())
def test_an_image_read_that_runs_out_of_memory_leaves_no_handle_behind(tmp_path, read):
    path = tmp_path / "small.bmp"
    limnar.Bitmap(3, 2).save(str(path))
    assert each_allocation_failing(fail, lambda: (lambda: read(path), lambda: None)) > 0


@pytest.mark.parametrize("make", CASES.values(), ids=CASES.keys())
def test_a_call_that_runs_out_of_memory_changes_nothing(make):
    assert each_allocation_failing(fail, make) > 0


def next_subpath_at_the_start(iterator):
    """The subpath the iterator copies next; it is back at the start afterwards (where every run
    of the test below begins)."""
    scratch = d2d.GraphicsPath()
    iterator.next_subpath(path=scratch, is_closed=[None])
    iterator.rewind()
    return path_state(scratch)


def test_a_subpath_copy_that_runs_out_of_memory_leaves_the_iterator_where_it_was():
    last = {}

    def make():
        source = d2d.GraphicsPath()
        source.add_lines([Point(0, 0), Point(1, 0), Point(1, 1)])
        source.add_polygon([Point(5, 5), Point(6, 5), Point(6, 6)])
        iterator, target, closed = d2d.GraphicsPathIterator(source), d2d.GraphicsPath(), [None]
        target.add_line(9, 9, 8, 8)
        last.update(target=target, closed=closed)
        return (lambda: iterator.next_subpath(path=target, is_closed=closed),
                lambda: (path_state(target), next_subpath_at_the_start(iterator)))

    assert each_allocation_failing(fail, make) > 0
    # The copy that succeeded is the first subpath.
    assert path_state(last["target"]) == (3, [(0, 0), (1, 0), (1, 1)], bytes([0, 1, 1])) and last["closed"] == [False]
