"""Bitmap.rotate_flip moves the pixels: a quarter turn clockwise per step of the rotation, then a
mirror left to right for the FLIP_X values (every other name is an alias of one of the eight), with
the size turned round for odd quarters. A value outside the eight raises, and a call that runs out
of memory leaves the pixels as they were."""
import pytest

import brevon.limnar as limnar
from brevon.limnar import Color

from conftest import allocation_failures, each_allocation_failing

RotateFlipType = limnar.RotateFlipType
fail = allocation_failures("WrpInterop.Brevon.Limnar")
WIDTH, HEIGHT = 3, 2


def numbered():
    """A 3 x 2 bitmap whose pixel (x, y) has blue value 10 y + x."""
    bitmap = limnar.Bitmap(WIDTH, HEIGHT)
    for y in range(HEIGHT):
        for x in range(WIDTH):
            bitmap.set_pixel(x, y, Color.from_argb(255, 0, 0, 10 * y + x))
    return bitmap


def rows(bitmap):
    return [[bitmap.get_pixel(x, y).b for x in range(bitmap.width)] for y in range(bitmap.height)]


def turned(grid, quarters, mirrored):
    """The model: `quarters` clockwise quarter turns, then a mirror left to right."""
    for _ in range(quarters):
        grid = [list(row) for row in zip(*grid[::-1])]
    return [row[::-1] for row in grid] if mirrored else grid


@pytest.mark.parametrize("member", list(RotateFlipType), ids=[m.name for m in RotateFlipType])
def test_every_member_moves_the_pixels_as_its_value_says(member):
    bitmap = numbered()
    before = rows(bitmap)
    bitmap.rotate_flip(member)
    expected = turned(before, member.value & 3, bool(member.value & 4))
    assert rows(bitmap) == expected
    assert (bitmap.width, bitmap.height) == (len(expected[0]), len(expected))
    assert (bitmap.size.width, bitmap.size.height) == (bitmap.width, bitmap.height)


def test_four_quarter_turns_give_the_bitmap_back():
    bitmap = numbered()
    for _ in range(4):
        bitmap.rotate_flip(RotateFlipType.ROTATE_90_FLIP_NONE)
    assert rows(bitmap) == rows(numbered())


@pytest.mark.parametrize("value", [-1, 8, 2 ** 31 - 1])
def test_a_value_outside_the_eight_raises_and_moves_nothing(value):
    bitmap = numbered()
    with pytest.raises(RuntimeError, match=r"^Proxy error\(System.ArgumentException\): Parameter is not valid\.$"):
        bitmap.rotate_flip(value)
    assert rows(bitmap) == rows(numbered())


def test_a_rotation_that_runs_out_of_memory_leaves_the_pixels():
    def make():
        bitmap = numbered()
        return (lambda: bitmap.rotate_flip(RotateFlipType.ROTATE_270_FLIP_X),
                lambda: (bitmap.width, rows(bitmap)))
    assert each_allocation_failing(fail, make) > 0
