"""CustomLineCap and AdjustableArrowCap of brevon.limnar.drawing2d: caps that keep their values in
the stand-in, stroke caps read back through two by-reference lists, clones of the cap's own class,
and their use as a pen's custom start and end caps (which read back as CustomLineCap)."""
import pytest

import brevon.limnar as limnar
from brevon.limnar import Color, Pen
from convert.live_handles import handles_return_to_baseline  # noqa: F401 (a module fixture)

d2d = limnar.drawing2d
CustomLineCap, AdjustableArrowCap, LineCap = d2d.CustomLineCap, d2d.AdjustableArrowCap, d2d.LineCap


def stroke():
    path = d2d.GraphicsPath()
    path.add_line(0, 0, 1, 1)
    return path


def custom():
    return CustomLineCap(None, stroke(), LineCap.ROUND, 0.5)


def arrow():
    return AdjustableArrowCap(3, 4)


CAPS = [custom, arrow]


@pytest.mark.parametrize("make, values", [
    (lambda: CustomLineCap(stroke(), None), {"base_cap": 0, "base_inset": 0.0, "width_scale": 1.0,
                                             "stroke_join": 0}),
    (lambda: CustomLineCap(None, stroke(), LineCap.ROUND), {"base_cap": 2, "base_inset": 0.0}),
    (lambda: CustomLineCap(None, stroke(), 2.9, 0.5), {"base_cap": 2, "base_inset": 0.5}),
    (lambda: AdjustableArrowCap(3, 4), {"width": 3.0, "height": 4.0, "filled": True, "middle_inset": 0.0,
                                        "width_scale": 1.0}),
    (lambda: AdjustableArrowCap(width=3.5, height=4, is_filled=False), {"width": 3.5, "filled": False}),
])
def test_a_cap_keeps_what_it_was_made_with(make, values):
    cap = make()
    assert {name: getattr(cap, name) for name in values} == values
    assert all(type(getattr(cap, name)) is type(value) for name, value in values.items())


# (property, value, what it reads back); enumerations read back as plain ints
SETTABLE = [
    ("stroke_join", d2d.LineJoin.BEVEL, 1),
    ("base_cap", LineCap.TRIANGLE, 3),
    ("base_cap", 2.9, 2),
    ("base_inset", 2, 2.0),
    ("width_scale", 0.5, 0.5),
]


@pytest.mark.parametrize("make", CAPS)
@pytest.mark.parametrize("name, value, read", SETTABLE)
def test_the_custom_cap_properties_on_both_caps(make, name, value, read):
    cap = make()
    setattr(cap, name, value)
    assert getattr(cap, name) == read and type(getattr(cap, name)) is type(read)


@pytest.mark.parametrize("name, value, read", [
    ("height", 7, 7.0), ("width", 2.5, 2.5), ("middle_inset", 1, 1.0), ("filled", False, False)])
def test_the_arrow_cap_properties(name, value, read):
    cap = arrow()
    setattr(cap, name, value)
    assert getattr(cap, name) == read and type(getattr(cap, name)) is type(read)


@pytest.mark.parametrize("make, name, value, error, text", [
    (custom, "base_cap", True, TypeError, "can't build 'Int32' from 'bool'"),
    (custom, "stroke_join", "round", TypeError, "can't build 'Int32' from 'str'"),
    (custom, "base_inset", True, TypeError, "can't build 'Single' from 'bool'"),
    (arrow, "filled", 1, TypeError, "can't build bool from 'int'"),
    (arrow, "height", None, TypeError, "can't build 'Single' from 'NoneType'"),
])
def test_values_the_setters_refuse(make, name, value, error, text):
    cap = make()
    before = getattr(cap, name)
    with pytest.raises(error, match=text):
        setattr(cap, name, value)
    assert getattr(cap, name) == before
    with pytest.raises(TypeError):
        delattr(cap, name)


@pytest.mark.parametrize("make", CAPS)
@pytest.mark.parametrize("start, end", [([], []), ([None], [None, "kept"]), ([5], [6])])
def test_stroke_caps_come_back_through_the_lists(make, start, end):
    cap = make()
    tail = end[1:]
    assert cap.get_stroke_caps(start, end) is None
    assert (start[0], end[0]) == (0, 0) and end[1:] == tail
    cap.set_stroke_caps(LineCap.ROUND, end_cap=LineCap.SQUARE)
    assert cap.get_stroke_caps(start_cap=start, end_cap=end) is None
    assert (start[0], end[0]) == (2, 1) and type(start[0]) is int


@pytest.mark.parametrize("make", CAPS)
def test_a_clone_is_a_cap_of_its_own_class_with_its_values(make):
    cap = make()
    cap.width_scale = 3
    copy = cap.clone()
    assert type(copy) is type(cap) and copy != cap and copy.width_scale == 3.0
    with pytest.raises(TypeError):
        cap.clone(1)


def test_an_arrow_cap_is_a_custom_cap():
    assert AdjustableArrowCap.__bases__ == (CustomLineCap,)
    cap = arrow()
    assert isinstance(cap, CustomLineCap) and cap.__eq__(CustomLineCap(None, None)) is NotImplemented


@pytest.mark.parametrize("make", CAPS)
@pytest.mark.parametrize("name", ["custom_start_cap", "custom_end_cap"])
def test_a_pen_takes_either_cap_and_gives_back_a_custom_cap(make, name):
    pen, cap = Pen(Color.red), make()
    setattr(pen, name, cap)
    read = getattr(pen, name)
    assert type(read) is CustomLineCap and read.width_scale == cap.width_scale
    assert (read == cap) is (type(cap) is CustomLineCap)
    setattr(pen, name, None)
    assert getattr(pen, name) is None
    with pytest.raises(TypeError, match="can't build CustomLineCap value from 'brevon.limnar.Pen'"):
        setattr(pen, name, pen)


@pytest.mark.parametrize("make", CAPS)
def test_a_cap_is_a_context_manager(make):
    cap = make()
    with cap as same:
        assert same is cap
