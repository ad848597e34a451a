"""Which managed overload a call of the drawing root's classes reaches (constructors, the long
groups of Graphics and Region, keyword selection), and what a call that fits no overload raises
before any managed call. One child process runs every call with the journal on."""
import pytest

from values_support import assert_reached, assert_refused, run_steps, wrapper_calls

WRAPPERS = {
    "Bitmap": "WrpCs_Bitmap_DB30973A", "Icon": "WrpCs_Icon_3BF6B873", "Font": "WrpCs_Font_238358F8",
    "TextureBrush": "WrpCs_TextureB_F9278296", "Graphics": "WrpCs_Graphics_8D427901",
    "Region": "WrpCs_Region_90ED2467", "Pen": "WrpCs_Pen_337548DB",
    "ToolboxBitmapAttribute": "WrpCs_ToolboxB_527A9112",
    "GraphicsPath": "WrpCs_Graphics_E8B9B59C", "Matrix": "WrpCs_Matrix_0B05A18F",
    "LinearGradientBrush": "WrpCs_LinearGr_F54A4120", "PathGradientBrush": "WrpCs_PathGrad_ADDF5790",
    "CustomLineCap": "WrpCs_CustomLi_D74B26F2", "AdjustableArrowCap": "WrpCs_Adjustab_E440CFAF",
    "GraphicsPathIterator": "WrpCs_Graphics_0AD13766",
}

SETUP = """
import io
from decimal import Decimal
bmp = Bitmap(8, 8)
data = io.BytesIO()
bmp.save(PATH)
data = open(PATH, "rb").read()
g = Graphics.from_image(bmp)
pen = Pen(Color.red)
brush = SolidBrush(Color.red)
family = FontFamily("Serif")
font = Font("Serif", 10.0)
icon = SystemIcons.shield
region = Region()
d2d = values.drawing2d
GraphicsPath, Matrix = d2d.GraphicsPath, d2d.Matrix
path = GraphicsPath()
matrix = Matrix()
path.add_line(0, 0, 4, 0)
LinearGradientBrush, PathGradientBrush = d2d.LinearGradientBrush, d2d.PathGradientBrush
CustomLineCap, AdjustableArrowCap = d2d.CustomLineCap, d2d.AdjustableArrowCap
rf, r, red, blue = RectangleF(0, 0, 4, 4), Rectangle(0, 0, 4, 4), Color.red, Color.blue
corners = [PointF(0, 0), PointF(4, 0), PointF(0, 4)]
linear = LinearGradientBrush(rf, red, blue, 0)
cap = CustomLineCap(None, path)
walker = d2d.GraphicsPathIterator(path)
"""

# expression: (class, entry it reaches)
CHOSEN = {
    "Bitmap(4, 3)": ("Bitmap", "ctor_003_Bitmap"),
    "Bitmap(4, 3, None)": ("Bitmap", "ctor_004_Bitmap"),
    "Bitmap(4, 3, 0x26200A)": ("Bitmap", "ctor_005_Bitmap"),
    "Bitmap(bmp)": ("Bitmap", "ctor_006_Bitmap"),
    "Bitmap(bmp, Size(2, 2))": ("Bitmap", "ctor_007_Bitmap"),
    "Bitmap(bmp, 2, 2)": ("Bitmap", "ctor_008_Bitmap"),
    "Bitmap(io.BytesIO(data))": ("Bitmap", "ctor_002_Bitmap"),
    "Bitmap(io.BytesIO(data), True)": ("Bitmap", "ctor_009_Bitmap"),
    "Bitmap(Bitmap, 'res')": ("Bitmap", "ctor_010_Bitmap"),
    "Bitmap(None)": ("Bitmap", "ctor_000_Bitmap"),
    "Icon('f.ico')": ("Icon", "ctor_004_Icon"),
    "Icon('f.ico', 16, 16)": ("Icon", "ctor_007_Icon"),
    "Icon('f.ico', Size(16, 16))": ("Icon", "ctor_008_Icon"),
    "Icon(icon, 16, 16)": ("Icon", "ctor_000_Icon"),
    "Icon(icon, Size(16, 16))": ("Icon", "ctor_001_Icon"),
    "Icon(io.BytesIO(), 16, 16)": ("Icon", "ctor_003_Icon"),
    "Icon(Bitmap, 'res')": ("Icon", "ctor_005_Icon"),
    "Icon(None)": ("Icon", "ctor_002_Icon"),
    "Font(family, 10.0, 2)": ("Font", "ctor_001_Font"),
    "Font(family, 10.0, style=2)": ("Font", "ctor_004_Font"),
    "Font('Name', 10)": ("Font", "ctor_008_Font"),
    "Font('Name', 10, 1)": ("Font", "ctor_002_Font"),
    "Font(font, 1.9)": ("Font", "ctor_000_Font"),
    "Font(family, 10.0)": ("Font", "ctor_003_Font"),
    "TextureBrush(bmp)": ("TextureBrush", "ctor_000_TextureBrush"),
    "TextureBrush(bmp, 1)": ("TextureBrush", "ctor_001_TextureBrush"),
    "TextureBrush(bmp, RectangleF(0, 0, 1, 1))": ("TextureBrush", "ctor_004_TextureBrush"),
    "TextureBrush(bmp, Rectangle(0, 0, 1, 1))": ("TextureBrush", "ctor_006_TextureBrush"),
    "TextureBrush(bmp, 0, Rectangle(0, 0, 1, 1))": ("TextureBrush", "ctor_003_TextureBrush"),
    "Pen(brush=brush)": ("Pen", "ctor_002_Pen"),
    "Pen(color=Color.red, width=2)": ("Pen", "ctor_001_Pen"),
    "g.draw_line(pen, 0.9, 0, 10.9, 0)": ("Graphics", "call_001_DrawLine"),
    "g.draw_line(pen=pen, pt1=Point(0, 0), pt2=Point(1, 1))": ("Graphics", "call_002_DrawLine"),
    "g.draw_line(pen=pen, pt1=PointF(0, 0), pt2=PointF(1, 1))": ("Graphics", "call_000_DrawLine"),
    "g.draw_rectangle(pen, 1, 2, 3, 4)": ("Graphics", "call_001_DrawRectangle"),
    "g.draw_rectangle(pen, Decimal(1), 2, 3, 4)": ("Graphics", "call_002_DrawRectangle"),
    "g.draw_polygon(pen, [PointF(0, 0), PointF(5, 0)])": ("Graphics", "call_000_DrawPolygon"),
    "g.draw_polygon(pen, (PointF(0, 0), PointF(5, 0)))": ("Graphics", "call_000_DrawPolygon"),
    "g.draw_beziers(pen, [Point(0, 0)])": ("Graphics", "call_000_DrawBeziers"),
    "g.draw_lines(pen, None)": ("Graphics", "call_000_DrawLines"),
    "g.draw_image(bmp, 10, 20)": ("Graphics", "call_001_DrawImage"),
    "g.draw_image(bmp, Decimal(10), 20)": ("Graphics", "call_005_DrawImage"),
    "g.draw_image(bmp, [Point(0, 0)], Rectangle(0, 0, 5, 5), 2)": ("Graphics", "call_016_DrawImage"),
    "g.draw_string(None, font, brush, 0, 0)": ("Graphics", "call_000_DrawString"),
    "g.draw_string('a', font, brush, PointF(0, 0), None)": ("Graphics", "call_003_DrawString"),
    "g.measure_string('abc', font)": ("Graphics", "call_004_MeasureString"),
    "g.measure_string('abc', font, 100.7)": ("Graphics", "call_005_MeasureString"),
    "g.measure_string('abc', font, SizeF(100, 50), None, [], [])": ("Graphics", "call_000_MeasureString"),
    "g.copy_from_screen(0, 0, 0, 0, Size(16, 16))": ("Graphics", "call_001_CopyFromScreen"),
    "g.copy_from_screen(Point(), Point(), Size(16, 16), 0)": ("Graphics", "call_002_CopyFromScreen"),
    "g.is_visible(1.9, 2.9)": ("Graphics", "call_000_IsVisible"),
    "g.is_visible(point=PointF(1, 2))": ("Graphics", "call_003_IsVisible"),
    "g.translate_clip(3, 4)": ("Graphics", "call_000_TranslateClip"),
    "g.flush()": ("Graphics", "call_000_Flush"),
    "g.flush(intention=1)": ("Graphics", "call_001_Flush"),
    "g.set_clip(None)": ("Graphics", "call_000_SetClip"),
    "g.set_clip(region, 0)": ("Graphics", "call_008_SetClip"),
    "g.transform_points(0, 1, [PointF(1, 1)])": ("Graphics", "call_000_TransformPoints"),
    "g.add_metafile_comment(b'abc')": ("Graphics", "call_000_AddMetafileComment"),
    "g.add_metafile_comment(None)": ("Graphics", "call_000_AddMetafileComment"),
    "region.is_visible(Point(1, 1), g)": ("Region", "call_010_IsVisible"),
    "region.is_visible(1, 2, 3, 4)": ("Region", "call_004_IsVisible"),
    "region.translate(1, 2)": ("Region", "call_000_Translate"),
    "region.union(None)": ("Region", "call_002_Union"),  # the GraphicsPath form takes None first
    "ToolboxBitmapAttribute('x').get_image(type=Bitmap)": ("ToolboxBitmapAttribute", "call_002_GetImage"),
    "ToolboxBitmapAttribute('x').get_image(None, True)": ("ToolboxBitmapAttribute", "call_001_GetImage"),
    # drawing2d: int32 forms before float forms take floats; records by their value type; a
    # Python list always reaches the Point[] form; keywords name the form they mean.
    "path.is_visible(1.5, 2.5)": ("GraphicsPath", "call_002_IsVisible"),
    "path.is_visible(2**40, 1)": ("GraphicsPath", "call_003_IsVisible"),
    "path.is_visible(PointF(1, 2))": ("GraphicsPath", "call_001_IsVisible"),
    "path.is_visible(Point(1, 2), g)": ("GraphicsPath", "call_004_IsVisible"),
    "path.is_outline_visible(1.5, 2.5, pen, g)": ("GraphicsPath", "call_006_IsOutlineVisible"),
    "path.add_line(0.5, 1, 2, 3)": ("GraphicsPath", "call_002_AddLine"),
    "path.add_line(PointF(0, 1), PointF(2, 3))": ("GraphicsPath", "call_001_AddLine"),
    "path.add_arc(1, 2, 3, 4, 0, 90)": ("GraphicsPath", "call_002_AddArc"),
    "path.add_ellipse(1, 2, 3, 4)": ("GraphicsPath", "call_001_AddEllipse"),
    "path.add_ellipse(Decimal(1), 2, 3, 4)": ("GraphicsPath", "call_003_AddEllipse"),
    "path.add_lines([PointF(0, 0)])": ("GraphicsPath", "call_000_AddLines"),
    "path.add_lines(path.path_points)": ("GraphicsPath", "call_001_AddLines"),
    "path.add_rectangles([RectangleF(0, 0, 1, 1)])": ("GraphicsPath", "call_000_AddRectangles"),
    "GraphicsPath([PointF(0, 0)], b'\\x00')": ("GraphicsPath", "ctor_002_GraphicsPath"),
    "GraphicsPath(path.path_points, path.path_types)": ("GraphicsPath", "ctor_003_GraphicsPath"),
    "GraphicsPath(fill_mode=1)": ("GraphicsPath", "ctor_001_GraphicsPath"),
    "path.add_string('a', family, 0, 9.0, Rectangle(0, 0, 5, 5), None)": ("GraphicsPath", "call_002_AddString"),
    "path.add_string('a', family, 0, 9.0, layout_rect=RectangleF(0, 0, 5, 5), format=None)":
        ("GraphicsPath", "call_003_AddString"),
    "path.add_string('a', family, 0, 9.0, origin=PointF(0, 0), format=None)": ("GraphicsPath", "call_001_AddString"),
    "path.get_bounds()": ("GraphicsPath", "call_000_GetBounds"),
    "path.get_bounds(matrix, pen)": ("GraphicsPath", "call_002_GetBounds"),
    "path.warp([], RectangleF(0, 0, 1, 1), matrix, 0, 0.5)": ("GraphicsPath", "call_003_Warp"),
    "Matrix()": ("Matrix", "ctor_000_Matrix"),
    "Matrix(m11=1, m12=0, m21=0, m22=1, dx=0, dy=0)": ("Matrix", "ctor_001_Matrix"),
    "matrix.translate(1, 2)": ("Matrix", "call_000_Translate"),
    "matrix.translate(1, 2, order=1)": ("Matrix", "call_001_Translate"),
    "g.set_clip(path)": ("Graphics", "call_006_SetClip"),
    "g.draw_path(pen, path)": ("Graphics", "call_000_DrawPath"),
    "g.multiply_transform(matrix, 1)": ("Graphics", "call_001_MultiplyTransform"),
    "Region(path)": ("Region", "ctor_003_Region"),
    "region.intersect(path)": ("Region", "call_002_Intersect"),
    # The gradient brushes: a positional fourth number is always a mode (the int32 forms come
    # first, floats truncated); the angle forms need the keyword; five arguments end in a bool.
    "LinearGradientBrush(PointF(0, 0), PointF(4, 4), red, blue)": ("LinearGradientBrush", "ctor_000_LinearGradientBrush"),
    "LinearGradientBrush(Point(0, 0), Point(4, 4), red, blue)": ("LinearGradientBrush", "ctor_001_LinearGradientBrush"),
    "LinearGradientBrush(rf, red, blue, 45.0)": ("LinearGradientBrush", "ctor_002_LinearGradientBrush"),
    "LinearGradientBrush(r, red, blue, d2d.LinearGradientMode.VERTICAL)": ("LinearGradientBrush", "ctor_003_LinearGradientBrush"),
    "LinearGradientBrush(rf, red, blue, linear_gradient_mode=1)": ("LinearGradientBrush", "ctor_002_LinearGradientBrush"),
    "LinearGradientBrush(rf, red, blue, angle=45.0)": ("LinearGradientBrush", "ctor_004_LinearGradientBrush"),
    "LinearGradientBrush(rf, red, blue, 45.0, True)": ("LinearGradientBrush", "ctor_005_LinearGradientBrush"),
    "LinearGradientBrush(r, red, blue, angle=45)": ("LinearGradientBrush", "ctor_006_LinearGradientBrush"),
    "LinearGradientBrush(r, red, blue, 45, is_angle_scaleable=False)": ("LinearGradientBrush", "ctor_007_LinearGradientBrush"),
    "linear.set_sigma_bell_shape(0.5)": ("LinearGradientBrush", "call_000_SetSigmaBellShape"),
    "linear.set_sigma_bell_shape(0.5, scale=1)": ("LinearGradientBrush", "call_001_SetSigmaBellShape"),
    "linear.rotate_transform(30, 1)": ("LinearGradientBrush", "call_001_RotateTransform"),
    "linear.multiply_transform(matrix, order=1)": ("LinearGradientBrush", "call_001_MultiplyTransform"),
    "PathGradientBrush(corners)": ("PathGradientBrush", "ctor_000_PathGradientBrush"),
    "PathGradientBrush(tuple(corners))": ("PathGradientBrush", "ctor_000_PathGradientBrush"),
    "PathGradientBrush(corners, d2d.WrapMode.TILE_FLIP_X)": ("PathGradientBrush", "ctor_001_PathGradientBrush"),
    "PathGradientBrush(path)": ("PathGradientBrush", "ctor_004_PathGradientBrush"),
    "PathGradientBrush(path=path)": ("PathGradientBrush", "ctor_004_PathGradientBrush"),
    "PathGradientBrush(path.path_points)": ("PathGradientBrush", "ctor_000_PathGradientBrush"),
    "PathGradientBrush(None)": ("PathGradientBrush", "ctor_000_PathGradientBrush"),
    # The caps: the base cap takes any int (a LineCap member too), the base inset a float.
    "CustomLineCap(path, path)": ("CustomLineCap", "ctor_000_CustomLineCap"),
    "CustomLineCap(None, path, d2d.LineCap.ROUND)": ("CustomLineCap", "ctor_001_CustomLineCap"),
    "CustomLineCap(fill_path=path, stroke_path=None, base_cap=2, base_inset=0.5)": ("CustomLineCap", "ctor_002_CustomLineCap"),
    "AdjustableArrowCap(3, 4)": ("AdjustableArrowCap", "ctor_000_AdjustableArrowCap"),
    "AdjustableArrowCap(3, 4, is_filled=False)": ("AdjustableArrowCap", "ctor_001_AdjustableArrowCap"),
    # The path iterator: the list forms first; a path reaches the second form.
    "walker.next_subpath([], [], [])": ("GraphicsPathIterator", "call_000_NextSubpath"),
    "walker.next_subpath(path, [])": ("GraphicsPathIterator", "call_001_NextSubpath"),
    "walker.next_subpath(path=path, is_closed=[None])": ("GraphicsPathIterator", "call_001_NextSubpath"),
    "walker.next_marker([], [])": ("GraphicsPathIterator", "call_000_NextMarker"),
    "walker.next_marker(path)": ("GraphicsPathIterator", "call_001_NextMarker"),
}

# expression: (class whose members it calls, the number of texts its TypeError lists)
REFUSED = {
    "Bitmap()": ("Bitmap", 11),
    "Icon()": ("Icon", 9),
    "Font()": ("Font", 13),
    "Font(family, 10.0, 0, 3, 256)": ("Font", 13),
    "TextureBrush(image=bmp)": ("TextureBrush", 8),
    "g.draw_arc(pen, True, 0, 10, 10, 0, 90)": ("Graphics", 4),
    "g.draw_image()": ("Graphics", 22),
    "g.measure_string('abc', font, SizeF(100, 50), None, (), [])": ("Graphics", 7),
    "g.fill_closed_curve(brush, [], fill_mode=0)": ("Graphics", 6),
    "g.translate_clip(True, 1)": ("Graphics", 2),
    "g.set_clip(region)": ("Graphics", 9),
    "g.transform_points(0, 1, 5)": ("Graphics", 2),
    "region.is_visible()": ("Region", 15),
    "region.intersect(1)": ("Region", 4),
    "Matrix(5)": ("Matrix", 4),
    "path.get_bounds(pen)": ("GraphicsPath", 3),
    "matrix.translate(1, 2, 'append')": ("Matrix", 2),
    "LinearGradientBrush(rf, red, blue, 45.0, 1)": ("LinearGradientBrush", 8),
    "LinearGradientBrush(PointF(0, 0), Point(4, 4), red, blue)": ("LinearGradientBrush", 8),
    "linear.set_sigma_bell_shape(scale=1.0)": ("LinearGradientBrush", 2),
    "PathGradientBrush(5)": ("PathGradientBrush", 5),
    "CustomLineCap(path, path, base_inset=0.5)": ("CustomLineCap", 3),
    "AdjustableArrowCap(True, 4)": ("AdjustableArrowCap", 2),
    "AdjustableArrowCap(3, 4, 1)": ("AdjustableArrowCap", 2),
    "walker.next_subpath((), [], [])": ("GraphicsPathIterator", 2),
    "walker.next_subpath((), [])": ("GraphicsPathIterator", 2),
    "walker.next_subpath([], [], [1])": ("GraphicsPathIterator", 2),
}

# expression: the class and the text of the single form's own error
SINGLE = {
    "g.clear(None)": ("Graphics", "argument should be Color, not 'NoneType'"),
    "g.add_metafile_comment('abc')": ("Graphics", "can't build byte[] from 'str'"),
    "bmp.set_pixel(0, 0, (1, 2))": ("Bitmap", "argument should be Color, not 'tuple'"),
    "bmp.set_resolution(True, 1)": ("Bitmap", "can't build 'Single' from 'bool'"),
    "bmp.get_bounds(3)": ("Image", "argument should be empty list or list contains default value, not 'int'"),
    "path.add_path(path, 1)": ("GraphicsPath", "can't build bool from 'int'"),
    "path.transform(pen)": ("GraphicsPath", "can't build Matrix value from 'brevon.limnar.Pen'"),
    "d2d.PathData(1)": ("PathData", "function takes at most 0 arguments (1 given)"),
    "cap.get_stroke_caps((), [])": ("CustomLineCap",
                                    "argument should be empty list or list contains default value, not 'tuple'"),
    "cap.set_stroke_caps(True, 1)": ("CustomLineCap", "can't build 'Int32' from 'bool'"),
    "walker.enumerate([], ['abc'])": ("GraphicsPathIterator", "can't build byte[] from 'str'"),
    "walker.copy_data([5], [], 0, 1)": ("GraphicsPathIterator", "can't build Array value from 'int'"),
}


@pytest.fixture(scope="module")
def outcomes(tmp_path_factory):
    path = tmp_path_factory.mktemp("overloads") / "image.bmp"
    steps = {e: e for e in [*CHOSEN, *REFUSED, *SINGLE]}
    return run_steps(steps, SETUP.replace("PATH", repr(str(path))))


def calls(outcome, name):
    return wrapper_calls(outcome, WRAPPERS.get(name, name))


@pytest.mark.parametrize("expression", CHOSEN)
def test_the_first_form_that_converts_is_called(outcomes, expression):
    name, entry = CHOSEN[expression]
    assert_reached(outcomes[expression], WRAPPERS.get(name, name), entry)


@pytest.mark.parametrize("expression", REFUSED)
def test_a_call_that_fits_no_form_lists_every_forms_error_before_any_managed_call(outcomes, expression):
    name, count = REFUSED[expression]
    outcome = outcomes[expression]
    assert_refused(outcome, count)
    # Only the converters' assignability questions reach the managed side.
    assert [call for call in calls(outcome, name) if not call.startswith("btp_")] == []


def test_the_texts_of_a_list_are_the_converters_own(outcomes):
    assert eval(outcomes["walker.next_subpath((), [])"]["text"]) == [
        "argument should be empty list or list contains default value, not 'tuple'",
        "can't build GraphicsPath value from 'tuple'"]
    assert eval(outcomes["walker.next_subpath([], [], [1])"]["text"])[0] == "can't build bool from 'int'"
    assert eval(outcomes["AdjustableArrowCap(3, 4, 1)"]["text"])[1] == "can't build bool from 'int'"
    texts = eval(outcomes["g.transform_points(0, 1, 5)"]["text"])
    assert texts == ["can't build Array value from 'int'"] * 2
    font_texts = eval(outcomes["Font(family, 10.0, 0, 3, 256)"]["text"])
    assert "too big to convert to 'Byte'" in font_texts[6]


def test_the_parsers_own_texts_name_no_function(outcomes):
    assert eval(outcomes["Matrix(5)"]["text"]) == [
        "function takes at most 0 arguments (1 given)", "function missing required argument 'm12' (pos 2)",
        "argument should be RectangleF, not 'int'", "argument should be Rectangle, not 'int'"]


@pytest.mark.parametrize("expression", SINGLE)
def test_a_single_form_raises_its_converters_error(outcomes, expression):
    name, text = SINGLE[expression]
    outcome = outcomes[expression]
    assert (outcome["error"], outcome["text"]) == ("TypeError", text)
    assert calls(outcome, name) == []
