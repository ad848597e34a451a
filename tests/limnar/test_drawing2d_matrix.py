"""Matrix of brevon.limnar.drawing2d: its constructor and method overloads, real affine arithmetic
in the stand-in checked against a small Python reference (the order argument honoured), point
arrays transformed in place (a Python list holds the results, a tuple is only read), and the root
members that take or give a Matrix."""
import math

import pytest

import brevon.limnar as limnar
from brevon.limnar import Bitmap, Color, Graphics, Pen, Point, PointF, Rectangle, RectangleF, Region
from brevon.limnar import TextureBrush
Matrix, MatrixOrder = limnar.drawing2d.Matrix, limnar.drawing2d.MatrixOrder

GENERIC = limnar._tamblo._generic
IDENTITY = (1, 0, 0, 1, 0, 0)


# ---- A Python reference: (m11, m12, m21, m22, dx, dy), a point a row vector -----------------------

def product(a, b):
    """a then b."""
    return (a[0] * b[0] + a[1] * b[2], a[0] * b[1] + a[1] * b[3],
            a[2] * b[0] + a[3] * b[2], a[2] * b[1] + a[3] * b[3],
            a[4] * b[0] + a[5] * b[2] + b[4], a[4] * b[1] + a[5] * b[3] + b[5])


def rotation(angle):
    c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    return (c, s, -s, c, 0, 0)


def rotation_at(angle, x, y):
    return product(product((1, 0, 0, 1, -x, -y), rotation(angle)), (1, 0, 0, 1, x, y))


START = (2, 1, -1, 3, 5, -4)
# (method, arguments, the matrix it combines with)
OPERATIONS = [
    ("translate", (3, -7), (1, 0, 0, 1, 3, -7)),
    ("scale", (2, 0.5), (2, 0, 0, 0.5, 0, 0)),
    ("rotate", (30,), rotation(30)),
    ("rotate_at", (90, PointF(1, 2)), rotation_at(90, 1, 2)),
    ("shear", (0.5, 2), (1, 2, 0.5, 1, 0, 0)),
    ("multiply", (Matrix(1, 2, 3, 4, 5, 6),), (1, 2, 3, 4, 5, 6)),
]


def elements(matrix):
    return tuple(matrix.elements)


def close(expected):
    return pytest.approx(expected, rel=1e-5, abs=1e-4)


@pytest.mark.parametrize("order", [None, MatrixOrder.PREPEND, MatrixOrder.APPEND, 0, 1])
@pytest.mark.parametrize("method, arguments, other", OPERATIONS)
def test_arithmetic_follows_the_order(method, arguments, other, order):
    matrix = Matrix(*START)
    extra = () if order is None else (order,)
    assert getattr(matrix, method)(*arguments, *extra) is None
    prepend = order in (None, MatrixOrder.PREPEND)
    assert elements(matrix) == close(product(other, START) if prepend else product(START, other))


def test_the_order_goes_by_keyword_too():
    matrix = Matrix(*START)
    matrix.translate(offset_x=1, offset_y=2, order=MatrixOrder.APPEND)
    assert elements(matrix) == close(product(START, (1, 0, 0, 1, 1, 2)))


def test_invert_reset_and_the_properties():
    matrix = Matrix(*START)
    inverse = matrix.clone()
    inverse.invert()
    assert elements(product_of(matrix, inverse)) == close(IDENTITY)
    assert (matrix.offset_x, matrix.offset_y) == (5, -4)
    assert matrix.is_invertible is True and matrix.is_identity is False
    matrix.reset()
    assert elements(matrix) == IDENTITY and matrix.is_identity is True


def product_of(a, b):
    result = a.clone()
    result.multiply(b, MatrixOrder.APPEND)
    return result


def test_a_singular_matrix_cannot_be_inverted():
    singular = Matrix(1, 2, 2, 4, 0, 0)
    assert singular.is_invertible is False
    with pytest.raises(RuntimeError, match=r"^Proxy error\(System.ArgumentException\)"):
        singular.invert()


# ---- Constructors -------------------------------------------------------------------------------

def test_without_arguments_the_identity():
    assert elements(Matrix()) == IDENTITY


def test_the_six_keywords_select_the_elements_form():
    matrix = Matrix(m11=1, m12=2, m21=3, m22=4, dx=5, dy=6)
    assert elements(matrix) == (1, 2, 3, 4, 5, 6)


@pytest.mark.parametrize("rect, points", [
    (RectangleF(1, 2, 4, 2), [PointF(0, 0), PointF(8, 0), PointF(0, 6)]),
    (Rectangle(1, 2, 4, 2), [Point(0, 0), Point(8, 0), Point(0, 6)]),
])
def test_a_rectangle_mapped_onto_three_points(rect, points):
    # x' = 2x - 2, y' = 3y - 6
    assert elements(Matrix(rect, points)) == close((2, 0, 0, 3, -2, -6))
    assert elements(Matrix(rect=rect, plgpts=tuple(points))) == close((2, 0, 0, 3, -2, -6))


def test_one_int_fits_no_constructor():
    with pytest.raises(TypeError) as info:
        Matrix(5)
    texts = info.value.args[0]
    assert len(info.value.args) == 1 and len(texts) == 4
    assert "takes at most 0 arguments" in texts[0]
    assert texts[2] == "argument should be RectangleF, not 'int'"
    assert texts[3] == "argument should be Rectangle, not 'int'"


@pytest.mark.parametrize("points", [[PointF(0, 0)], None])
def test_a_mapping_needs_three_points(points):
    with pytest.raises(RuntimeError, match=r"System.ArgumentException"):
        Matrix(RectangleF(0, 0, 1, 1), points)


# ---- Arguments ----------------------------------------------------------------------------------

def test_a_third_argument_that_is_no_number_fits_neither_translate():
    with pytest.raises(TypeError) as info:
        Matrix().translate(1, 2, "append")
    assert len(info.value.args[0]) == 2


@pytest.mark.parametrize("call", [
    lambda m: m.translate(True, 1), lambda m: m.rotate(False), lambda m: m.scale(1, 2, True)])
def test_bools_are_no_numbers(call):
    with pytest.raises(TypeError):
        call(Matrix())


def test_an_int_order_outside_32_bits_fits_no_form():
    with pytest.raises(TypeError) as info:
        Matrix().rotate(1, 2**40)
    assert info.value.args[0][1] == "value too big to convert to 'Int32'"


def test_multiply_with_none_raises_in_the_managed_call():
    with pytest.raises(RuntimeError, match=r"^Proxy error\(System.ArgumentNullException\)"):
        Matrix().multiply(None)


def test_a_foreign_wrapper_is_no_matrix():
    with pytest.raises(TypeError) as info:
        Matrix().multiply(Pen(Color.red), 0)
    assert "can't build Matrix value from 'brevon.limnar.Pen'" in str(info.value)


@pytest.mark.parametrize("method, moved", [("transform_points", [(3, 5), (7, 9)]),
                                           ("transform_vectors", [(2, 4), (6, 8)])])
@pytest.mark.parametrize("make, kept", [(lambda: [PointF(1, 2), PointF(3, 4)], False),
                                        (lambda: (PointF(1, 2),), True), (list, True), (lambda: None, True)],
                         ids=["list", "tuple", "empty", "none"])
def test_a_python_list_holds_the_transformed_points_and_a_tuple_is_only_read(method, moved, make, kept):
    points = make()
    before = None if points is None else [(p.x, p.y) for p in points]
    matrix = Matrix(2, 0, 0, 2, 1, 1)
    assert getattr(matrix, method)(points) is None
    assert (None if points is None else [(p.x, p.y) for p in points]) == (before if kept else moved)


@pytest.mark.parametrize("call", [
    lambda m: m.transform_points([Point(1, 2)]),   # the PointF form takes every list
    lambda m: m.transform_vectors([1]),
    lambda m: m.vector_transform_points([PointF(1, 2)]),
])
def test_items_of_another_type_fail_when_the_managed_side_reads_them(call):
    with pytest.raises(TypeError):
        call(Matrix())


def test_point_lists_for_the_point_only_method():
    assert Matrix().vector_transform_points([Point(1, 2)]) is None


# ---- Results ------------------------------------------------------------------------------------

def test_elements_is_a_new_float_array_on_every_read():
    matrix = Matrix()
    first, second = matrix.elements, matrix.elements
    assert type(first) is GENERIC._ArrayWrapper_FCB07591 and first is not second
    with pytest.raises(AttributeError):
        del matrix.elements
    with pytest.raises(AttributeError):
        matrix.offset_x = 1


def test_clone_is_a_new_matrix_with_the_same_elements():
    matrix = Matrix(*START)
    clone = matrix.clone()
    assert type(clone) is Matrix and clone is not matrix and elements(clone) == START
    clone.reset()
    assert elements(matrix) == START


def test_a_matrix_is_a_disposable_context():
    with Matrix() as matrix:
        assert type(matrix) is Matrix
    assert matrix == matrix and matrix != Matrix()


# ---- Root members that take or give a Matrix -------------------------------------------------

def surface():
    return Graphics.from_image(Bitmap(2, 2))


@pytest.mark.parametrize("make", [lambda: Pen(Color.red), surface,
                                  lambda: TextureBrush(Bitmap(2, 2))])
def test_transform_properties_and_multiply_transform(make):
    owner = make()
    matrix = Matrix(1, 0, 0, 1, 2, 3)
    owner.transform = matrix
    assert type(owner.transform) is Matrix
    assert owner.multiply_transform(matrix) is None
    assert owner.multiply_transform(matrix, MatrixOrder.APPEND) is None
    with pytest.raises(TypeError):
        owner.multiply_transform(Pen(Color.red))
    with pytest.raises(AttributeError):  # the root namespace's deletion error
        del owner.transform


def test_region_transform_and_scans():
    region = Region(Rectangle(0, 0, 2, 2))
    assert region.transform(Matrix()) is None
    scans = region.get_region_scans(Matrix())
    assert scans is None or type(scans) is GENERIC._ArrayWrapper_37056592
