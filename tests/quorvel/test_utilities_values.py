"""The value types of brevon.quorvel.utilities against a small Python reference: vectors,
quaternions and matrices as struct wrappers (a result is a new value, setters change the receiver
only), single-precision rounding, non-finite values, comparison with other types, the cast
built-ins, and node transforms read and written by value."""
import math
import struct

import pytest

import brevon.quorvel as quorvel

import case_paths  # noqa: F401  (before the shared helpers)
from live_handles import handles_return_to_baseline  # noqa: F401  (fails the module on leaks)

u = quorvel.utilities
V2, V3, V4, Q, M4 = u.Vector2, u.Vector3, u.Vector4, u.Quaternion, u.Matrix4


def single(value):
    return struct.unpack("f", struct.pack("f", value))[0]


def components(v):
    return tuple(getattr(v, name) for name in "xyzw"[:{V2: 2, V3: 3, V4: 4}.get(type(v), 3)])


@pytest.mark.parametrize("a, b", [((1, 2, 3), (4, -5, 6)), ((0.5, 0, -2), (1e300, 1, 1)),
                                  ((math.inf, 1, 0), (1, 0, 0)), ((math.nan, 0, 0), (0, 1, 0))])
def test_vector3_arithmetic_against_python(a, b):
    x, y = V3(*a), V3(*b)
    dot = sum(p * q for p, q in zip(a, b))
    cross = (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])
    assert math.isclose(x.dot(y), dot, rel_tol=1e-12) or (math.isnan(x.dot(y)) and math.isnan(dot))
    assert all(math.isclose(p, q) or (math.isnan(p) and math.isnan(q)) or p == q
               for p, q in zip(components(x.cross(y)), cross))
    assert x.length == math.sqrt(sum(p * p for p in a)) or math.isnan(x.length)
    assert x.length2 == sum(p * p for p in a) or math.isnan(x.length2)


def test_normalize_and_angles():
    v = V3(3, 0, 4).normalize()
    assert components(v) == (0.6, 0.0, 0.8)
    assert components(V3().normalize()) == (0, 0, 0)
    assert math.isclose(V3.X_AXIS.angle_between(V3.Y_AXIS), math.pi / 2)
    assert math.isclose(V3.X_AXIS.angle_between(V3.Y_AXIS, V3(0, 0, -1)), -math.pi / 2)
    assert V2(1, 0).cross(V2(0, 1)) == 1.0 and type(V3(1, 0, 0).cross(V3(0, 1, 0))) is V3


def test_results_are_new_values_and_setters_change_the_receiver_only():
    v = V3(1, 2, 3)
    n = v.normalize()
    assert n is not v and components(v) == (1, 2, 3)
    v.x = 7
    v.set(7, 8, 9)
    assert components(v) == (7, 8, 9) and components(n) != (7, 8, 9)
    assert V3.ORIGIN is not V3.ORIGIN and V3.ORIGIN == V3.ORIGIN


def test_equality_and_hash_by_value():
    assert V3(1, 2, 3) == V3(1, 2, 3) and hash(V3(1, 2, 3)) == hash(V3(1, 2, 3))
    assert V3(1, 2, 3) != V3(1, 2, 4) and V3(0.0, 0, 0) == V3(-0.0, 0, 0)
    assert hash(V3(0.0, 0, 0)) == hash(V3(-0.0, 0, 0)) and hash(V3(5, 5, 5)) != -1
    assert V3(math.nan, 0, 0) != V3(math.nan, 0, 0)


@pytest.mark.parametrize("other", [u.FVector3(1, 2, 3), V4(1, 2, 3), (1, 2, 3), None, 1])
def test_never_equal_to_another_type(other):
    v = V3(1, 2, 3)
    assert v.__eq__(other) is NotImplemented and v != other
    with pytest.raises(TypeError):
        v < v  # noqa: B015


def test_single_precision_rounds_and_saturates():
    f = u.FVector3(0.1, 1e39, -1e39)
    assert (f.x, f.y, f.z) == (single(0.1), math.inf, -math.inf)
    f.x = 3
    assert f.x == 3.0 and type(f.x) is float
    assert u.MathUtils.to_degree(0.1) == single(single(single(0.1) * 180 / math.pi))
    with pytest.raises(TypeError, match="can't build 'Single' from 'bool'"):
        f.y = True


@pytest.mark.parametrize("make, taken", [
    (lambda: V3(), (0, 0, 0)), (lambda: V3(5), (5, 5, 5)), (lambda: V3(u.FVector3(1, 2, 3)), (1, 2, 3)),
    (lambda: V3(V4(1, 2, 3, 4)), (1, 2, 3)), (lambda: V4(V3(1, 2, 3), 9).w, 9.0),
    (lambda: V4(V3(1, 2, 3)).w, 1.0), (lambda: V2(2.5).y, 2.5)])
def test_constructor_overloads(make, taken):
    made = make()
    assert (components(made) if isinstance(made, (V2, V3, V4)) else made) == taken


def test_no_overload_lists_every_text():
    with pytest.raises(TypeError) as caught:
        V3(True)
    assert len(caught.value.args[0]) == 6
    with pytest.raises(TypeError, match="can't build Vector3 value from 'NoneType'"):
        V3(1, 2, 3).dot(None)


def test_quaternion_rotation_and_matrix():
    q = Q.from_angle_axis(math.pi / 2, V3.Z_AXIS)
    assert math.isclose(q.w, math.cos(math.pi / 4)) and math.isclose(q.z, math.sin(math.pi / 4))
    assert math.isclose(q.length, 1)
    back = q.concat(q.conjugate())
    assert math.isclose(back.w, 1) and abs(back.z) < 1e-12
    e = Q.from_euler_angle(0.1, 0.2, 0.3).euler_angles()
    assert all(math.isclose(p, r) for p, r in zip(components(e), (0.1, 0.2, 0.3)))
    m = q.to_matrix()
    assert type(m) is M4 and math.isclose(m.m01, 1) and math.isclose(m.m10, -1)
    assert Q.IDENTITY == Q(1, 0, 0, 0) and Q.IDENTITY is not Q.IDENTITY


def test_matrix_builders_products_and_inverse():
    t = M4.translate(1, 2, 3)
    s = M4.scale(2)
    ts = t.concatenate(s)
    assert (ts.m30, ts.m31, ts.m32, ts.m00) == (2, 4, 6, 2)
    assert t.inverse() == M4.translate(-1, -2, -3) and t.transpose().m03 == 1
    assert M4.identity == M4.identity.inverse() and s.determinant == 8
    assert math.isinf(M4().inverse().m00) or math.isnan(M4().inverse().m00)
    rotated = M4.rotate(math.pi / 2, V3.Z_AXIS)
    assert math.isclose(rotated.m01, 1)


def test_cast_built_ins():
    v = V3(1, 2, 3)
    assert V3._type_of().full_name == "Brevon.Quorvel.Utilities.Vector3"
    assert V3._is_assignable(v) and not V3._is_assignable(V4()) and not V3._is_assignable(3)
    failed = V3._cast_to(3)
    assert (failed.success, failed.item) == (False, None)
    cast = v._cast_from(V3._type_of())
    assert cast.success is True and cast.item is not None
    refused = M4()._cast_from(M4._type_of())
    assert (refused.success, refused.item) == (False, None)


def test_transforms_read_and_write_by_value():
    info = quorvel.AssetInfo()
    assert info.ambient is None
    ambient = V4(0.1, 0.2, 0.3, 1)
    info.ambient = ambient
    ambient.x = 9
    read = info.ambient
    assert read == V4(0.1, 0.2, 0.3, 1) and read is not info.ambient
    read.y = 5
    assert info.ambient.y == 0.2
    info.ambient = None
    assert info.ambient is None


def rows(m):
    return [getattr(m, f"m{i}{j}") for i in range(4) for j in range(4)]


def near(a, b):
    return all(math.isclose(p, q, abs_tol=1e-12) for p, q in zip(a, b, strict=True))


def test_matrices_from_rows_and_in_single_precision():
    r = [V4(1, 2, 3, 4), V4(5, 6, 7, 8), V4(9, 10, 11, 12), V4(13, 14, 15, 16)]
    m = M4(*r)
    assert rows(m) == list(range(1, 17)) and M4(r0=r[0], r1=r[1], r2=r[2], r3=r[3]) == m
    f = u.FMatrix4(*([0.1] * 16))
    assert rows(f) == [single(0.1)] * 16
    fr = u.FMatrix4(*[u.FVector4(*components(v)) for v in r])
    assert rows(fr) == list(range(1, 17)) and rows(M4(fr)) == list(range(1, 17))
    moved = u.FMatrix4.IDENTITY.concatenate(M4.translate(0.1, 2, 3))  # the Matrix4 form
    assert type(moved) is u.FMatrix4 and moved.m30 == single(0.1)


def test_set_trs_replaces_the_matrix_in_place():
    m = M4.identity
    assert m.set_trs(V3(1, 2, 3), V3(0, 0, math.pi / 2), V3(2, 2, 2)) is None
    expected = M4.scale(2).concatenate(M4.rotate_from_euler(0, 0, math.pi / 2)).concatenate(M4.translate(1, 2, 3))
    assert near(rows(m), rows(expected)) and M4.identity == M4(*([1, 0, 0, 0, 0] * 3 + [1]))


@pytest.mark.parametrize("origin, destination, angle, axis", [
    (V3.X_AXIS, V3.Y_AXIS, math.pi / 2, (0, 0, 1)),
    (V3(0, 0, 3), V3(0, 0, 1), 0.0, (1, 0, 0)),
    (V3.X_AXIS, V3(-2, 0, 0), math.pi, None),  # a half turn about some axis across X
])
def test_rotation_between_two_directions(origin, destination, angle, axis):
    q = Q.from_rotation(origin, destination)
    found_angle, found_axis = [], []
    q.to_angle_axis(found_angle, found_axis)
    assert math.isclose(found_angle[0], angle, abs_tol=1e-9)
    assert axis is None or near(components(found_axis[0]), axis)
    # q (0, v) q* turns the origin's direction into the destination's.
    turned = q.concat(Q(0, *components(origin.normalize()))).concat(q.conjugate())
    assert near((turned.x, turned.y, turned.z), components(destination.normalize()))


def test_interpolation_follows_the_shorter_arc():
    quarter = Q.from_angle_axis(math.pi / 2, V3.Z_AXIS)
    eighth = Q.from_angle_axis(math.pi / 4, V3.Z_AXIS)
    halfway = Q.interpolate(0.5, Q.IDENTITY, quarter)
    assert near((halfway.w, halfway.x, halfway.y, halfway.z), (eighth.w, eighth.x, eighth.y, eighth.z))
    negated = Q(-quarter.w, -quarter.x, -quarter.y, -quarter.z)  # the same turn
    also = Q.interpolate(t=0.5, from_address=Q.IDENTITY, to=negated)
    assert near((also.w, also.z), (eighth.w, eighth.z))
    assert Q.interpolate(0, Q.IDENTITY, quarter) == Q.IDENTITY


# ---- The element array ----------------------------------------------------------------------------

ELEMENTS = [float(i) for i in range(16)]


@pytest.mark.parametrize("source", [
    ELEMENTS, tuple(ELEMENTS), list(range(16)),
    lambda: M4(ELEMENTS).to_array(),
], ids=["list", "tuple", "ints", "array"])
def test_a_matrix_takes_its_elements_from_an_array_and_gives_them_back(source):
    elements = source() if callable(source) else source
    matrix = M4(elements)
    assert [getattr(matrix, f"m{r}{c}") for r in range(4) for c in range(4)] == ELEMENTS
    array = matrix.to_array()
    assert type(array) is quorvel._tamblo._generic._ArrayWrapper_1BA766B5 and list(array) == ELEMENTS
    assert list(M4.identity.to_array()) == [float(r == c) for r in range(4) for c in range(4)]


@pytest.mark.parametrize("elements, error, text", [
    (None, RuntimeError, "ArgumentNullException"),
    ([1.0] * 15, RuntimeError, "ArgumentException.*16 elements"),
    ([1.0] * 17, RuntimeError, "ArgumentException.*16 elements"),
    (["x"] * 16, TypeError, "can't build 'Double' from 'str'"),
])
def test_an_array_of_other_than_sixteen_numbers_is_refused(elements, error, text):
    with pytest.raises(error, match=text):
        M4(elements)


def test_normalize_scales_each_axis_to_unit_length():
    matrix = M4.scale(2, 3, 4).concatenate(M4.rotate(math.pi / 3, V3.Z_AXIS)).concatenate(M4.translate(5, 6, 7))
    normal = matrix.normalize()
    rows = [[getattr(normal, f"m{r}{c}") for c in range(3)] for r in range(3)]
    assert all(math.isclose(math.hypot(*row), 1) for row in rows)
    assert (normal.m30, normal.m31, normal.m32, normal.m33) == (5, 6, 7, 1)
    assert matrix.m00 != normal.m00  # a new value; the receiver is unchanged
    assert M4().normalize() == M4()
