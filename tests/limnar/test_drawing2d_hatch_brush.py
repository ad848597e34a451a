"""HatchBrush of brevon.limnar.drawing2d: a Brush of the drawing root made from a hatch style and
two colours (the keyword `hatchstyle` is one word), which it keeps and reads back."""
import pytest

import brevon.limnar as limnar
from brevon.limnar import Bitmap, Brush, Color, Graphics

d2d = limnar.drawing2d
HatchBrush, HatchStyle = d2d.HatchBrush, d2d.HatchStyle


def argb(color):
    return (color.a, color.r, color.g, color.b)


@pytest.mark.parametrize("arguments, keywords, style, back", [
    ((HatchStyle.CROSS, Color.red), {}, 4, (255, 0, 0, 0)),
    ((), {"hatchstyle": 7, "fore_color": Color.red}, 7, (255, 0, 0, 0)),
    ((2.9, Color.red, Color.blue), {}, 2, (255, 0, 0, 255)),
    ((1,), {"fore_color": Color.red, "back_color": Color.blue}, 1, (255, 0, 0, 255)),
])
def test_the_style_and_colours_it_was_made_with(arguments, keywords, style, back):
    brush = HatchBrush(*arguments, **keywords)
    assert brush.hatch_style == style and type(brush.hatch_style) is int
    assert argb(brush.foreground_color) == argb(Color.red) and argb(brush.background_color) == back


@pytest.mark.parametrize("arguments, keywords", [
    ((), {"hatch_style": 1, "fore_color": Color.red}),   # the property's spelling is no keyword
    ((True, Color.red), {}),
    ((1, (255, 0, 0)), {}),
])
def test_arguments_that_fit_neither_constructor(arguments, keywords):
    with pytest.raises(TypeError) as info:
        HatchBrush(*arguments, **keywords)
    assert len(info.value.args[0]) == 2


def test_a_brush_of_the_root_namespace():
    brush = HatchBrush(HatchStyle.WEAVE, Color.red)
    assert HatchBrush.__bases__ == (Brush,) and isinstance(brush, Brush)
    Graphics.from_image(Bitmap(2, 2)).fill_rectangle(brush, 0, 0, 1, 1)
    for name in ("hatch_style", "foreground_color", "background_color"):
        with pytest.raises(AttributeError):
            setattr(brush, name, None)
    with brush as same:
        assert same is brush
