"""The tokens of brevon.limnar.drawing2d that only the managed side makes: a surface's saved
state and container, and a region's serialised form, each passed back where it is taken."""
import pytest

import brevon.limnar as limnar
from brevon.limnar import Bitmap, Graphics, Rectangle, RectangleF, Region

d2d = limnar.drawing2d


@pytest.fixture
def surface():
    return Graphics.from_image(Bitmap(2, 2))


@pytest.mark.parametrize("cls", [d2d.GraphicsState, d2d.GraphicsContainer, d2d.RegionData])
@pytest.mark.parametrize("arguments", [(), (1,)])
def test_no_token_is_made_from_python(cls, arguments):
    with pytest.raises(TypeError, match="^type has no available constructor$"):
        cls(*arguments)


@pytest.mark.parametrize("make, give, cls", [
    (lambda g: g.save(), lambda g, t: g.restore(t), d2d.GraphicsState),
    (lambda g: g.begin_container(), lambda g, t: g.end_container(t), d2d.GraphicsContainer),
    (lambda g: g.begin_container(Rectangle(0, 0, 1, 1), Rectangle(0, 0, 2, 2), 2),
     lambda g, t: g.end_container(container=t), d2d.GraphicsContainer),
    (lambda g: g.begin_container(RectangleF(0, 0, 1, 1), RectangleF(0, 0, 2, 2), 2),
     lambda g, t: g.end_container(t), d2d.GraphicsContainer),
])
def test_a_surface_takes_back_its_tokens_and_none(surface, make, give, cls):
    token = make(surface)
    assert type(token) is cls and token == token and token != make(surface)
    assert give(surface, token) is None and give(surface, None) is None


@pytest.mark.parametrize("call, text", [
    (lambda g: g.end_container(g.save()),
     "can't build GraphicsContainer value from 'brevon.limnar.drawing2d.GraphicsState'"),
    (lambda g: g.restore(5), "can't build GraphicsState value from 'int'"),
])
def test_a_token_of_another_kind_is_refused(surface, call, text):
    with pytest.raises(TypeError, match=text):
        call(surface)


def test_region_data_goes_back_into_a_region():
    data = Region(Rectangle(0, 0, 2, 2)).get_region_data()
    assert type(data) is d2d.RegionData
    assert type(Region(data)) is Region
    with pytest.raises(TypeError):
        del data.data
    with pytest.raises(TypeError, match=r"can't build byte\[\] from 'str'"):
        data.data = "abc"
