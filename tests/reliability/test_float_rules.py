"""Minimum, maximum and order over floating values follow one rule across the stand-in: a NaN takes
part in no minimum or maximum, so symmetric operations give the same answer in either order; a
matrix applied as the identity changes no value (a zero element mixes no NaN or infinity of one
coordinate into another); float keys have one order for NaN; lengths do not overflow or underflow
where the length itself is a double. Each case computes its value in every order it can be asked in,
and every order must give the expected value (NaN equal to NaN, -0.0 told from 0.0)."""
import itertools
import math
import sys
from pathlib import Path

import pytest

import brevon.limnar as limnar
import brevon.quorvel as quorvel
from brevon.limnar import PointF, RectangleF

TESTS = Path(__file__).resolve().parent.parent
if str(TESTS / "protocols") not in sys.path:
    sys.path.insert(0, str(TESTS / "protocols"))
from managed_collections import contents, ilist  # noqa: E402

NAN, INF = math.nan, math.inf
d2d, u, entities, profiles = limnar.drawing2d, quorvel.utilities, quorvel.entities, quorvel.profiles
M4, Q = u.Matrix4, u.Quaternion


def number(value):
    return isinstance(value, (int, float)) and not isinstance(value, bool)


def same(a, b):
    if number(a) and number(b):
        a, b = float(a), float(b)
        return (math.isnan(a) and math.isnan(b)) or (a == b and math.copysign(1, a) == math.copysign(1, b))
    if isinstance(a, (tuple, list)) and isinstance(b, (tuple, list)):
        return len(a) == len(b) and all(same(x, y) for x, y in zip(a, b))
    return a == b


def rect(r):
    return (r.x, r.y, r.width, r.height)


def xy(points):
    return [(p.x, p.y) for p in points]


def row3(m):
    return (m.m30, m.m31, m.m32, m.m33)


def wxyz(q):
    return (q.w, q.x, q.y, q.z)


def rows(m):
    return [getattr(m, f"m{r}{c}") for r in range(4) for c in range(4)]


# ---- rectangles -----------------------------------------------------------------------------------

def both_orders(operation, a, b):
    return [rect(operation(RectangleF(*a), RectangleF(*b))), rect(operation(RectangleF(*b), RectangleF(*a)))]


def in_place_intersections(a, b):
    results = []
    for first, second in ((a, b), (b, a)):
        r = RectangleF(*first)
        r.intersect(RectangleF(*second))
        results.append(rect(r))
    return results


NAN_X, SMALL = (NAN, 0, 10, 10), (0, 0, 5, 5)
OPPOSITE_INFINITIES = (-INF, 0, INF, 1)  # its right edge is -inf + inf: NaN


# ---- paths and 2D matrices -----------------------------------------------------------------------

def path_through(*points):
    path = d2d.GraphicsPath()
    for start, end in zip(points, points[1:]):
        path.add_line(PointF(*start), PointF(*end))
    return path


def transformed_path(matrix, *points):
    path = path_through(*points)
    path.transform(matrix)
    return xy(path.path_points)


def identity_on_arrays(*points):
    results = []
    for method in ("transform_points", "transform_vectors"):
        array = path_through(*points).path_points
        getattr(d2d.Matrix(), method)(array)
        results.append(xy(array))
    return results


def multiplied_by_identity(elements):
    results = []
    for order in (d2d.MatrixOrder.PREPEND, d2d.MatrixOrder.APPEND):
        m = d2d.Matrix(*elements)
        m.multiply(d2d.Matrix(), order)
        results.append(list(m.elements))
        i = d2d.Matrix()
        i.multiply(d2d.Matrix(*elements), order)
        results.append(list(i.elements))
    return results


# ---- the 3D module ---------------------------------------------------------------------------------

def concatenated_with_identity(m):
    return [rows(m.concatenate(M4.identity)), rows(M4.identity.concatenate(m))]


def global_placement(x, y, z):
    node = quorvel.Scene().root_node.create_child_node("n")
    node.transform.set_translation(x, y, z)
    g = node.global_transform.translation
    return [(g.x, g.y, g.z, 1.0), row3(node.evaluate_global_transform(False))]


def key_frame_times(*times):
    sequence = quorvel.animation.KeyframeSequence()
    for t in times:
        sequence.add(t, 1.0)
    return [[f.time for f in sequence.key_frames]]


def decomposed(matrix):
    translation, scale, rotation = [None], [None], [None]
    done = matrix.decompose(translation, scale, rotation)
    s, r = scale[0], rotation[0]
    return [(done, (s.x, s.y, s.z), (r.w, r.x, r.y, r.z))]


def h_profile_outlines(width):
    results = []
    for bottom, top in ((NAN, width), (width, NAN)):
        h = profiles.HShape()
        h.bottom_flange_width, h.top_flange_width, h.overall_depth = bottom, top, 2.0
        mesh = entities.LinearExtrusion(h, 1.0).to_mesh()
        results.append(sorted((v.x, v.y) for v in mesh.control_points))
    return results


def sorted_lists(*orders):
    results = []
    for values in orders:
        managed = ilist(values)
        managed.sort()
        results.append(contents(managed))
    return results


def compared_both_ways(a, b):
    return [u.Vector3(*a).compare_to(u.Vector3(*b)), -u.Vector3(*b).compare_to(u.Vector3(*a))]


CORNERS = sorted((x, y) for x in (-2.0, 2.0) for y in (-1.0, 1.0) for _ in range(2))

# (what each order gives, the expected value)
CASES = {
    "union with a NaN x": (lambda: both_orders(RectangleF.union, NAN_X, SMALL), (0, 0, 5, 10)),
    "intersect with a NaN x": (lambda: both_orders(RectangleF.intersect, NAN_X, SMALL), (0, 0, 5, 5)),
    "intersect in place with a NaN x": (lambda: in_place_intersections(NAN_X, SMALL), (0, 0, 5, 5)),
    "union with infinite sides of opposite signs":
        (lambda: both_orders(RectangleF.union, OPPOSITE_INFINITIES, SMALL), (-INF, 0, INF, 5)),
    "intersect with infinite sides of opposite signs":
        (lambda: both_orders(RectangleF.intersect, OPPOSITE_INFINITIES, SMALL), (0, 0, 5, 1)),
    "union of -0.0 and 0.0": (lambda: both_orders(RectangleF.union, (-0.0, 0, 1, 1), (0.0, 0, 1, 1)),
                              (-0.0, 0, 1, 1)),
    "path bounds without a matrix":
        (lambda: [rect(path_through((NAN, 0), (1, 1), (2, 5)).get_bounds())], (1, 0, 1, 5)),
    "path transform by the identity":
        (lambda: [transformed_path(d2d.Matrix(), (INF, 3), (1, 1))], [(INF, 3), (1, 1)]),
    "point arrays moved by the identity":
        (lambda: identity_on_arrays((NAN, 2), (-0.0, INF)), [(NAN, 2), (-0.0, INF)]),
    "a 2D matrix multiplied by the identity":
        (lambda: multiplied_by_identity((1, 0, 0, 1, INF, 0)), [1, 0, 0, 1, INF, 0]),
    "a 4x4 matrix concatenated with the identity":
        (lambda: concatenated_with_identity(M4.translate(INF, 0, 0)), rows(M4.translate(INF, 0, 0))),
    "a quaternion concatenated with the identity":
        (lambda: [wxyz(Q(1, INF, 0, 0).concat(Q.IDENTITY)), wxyz(Q.IDENTITY.concat(Q(1, INF, 0, 0)))], (1, INF, 0, 0)),
    "a node's global placement": (lambda: global_placement(INF, 0, 0), (INF, 0, 0, 1)),
    "key frames after a NaN time": (lambda: key_frame_times(0, 1, 5, 7, NAN, 6), [0, 1, 5, 6, 7, NAN]),
    "key frames after two NaN times": (lambda: key_frame_times(NAN, 3, NAN, 1, 2), [1, 2, 3, NAN, NAN]),
    "a list of objects sorted with a NaN":
        (lambda: sorted_lists([3.0, NAN, 1.0], [NAN, 3.0, 1.0], [3.0, 1.0, NAN]), [NAN, 1.0, 3.0]),
    "vectors compared with a NaN component": (lambda: compared_both_ways((NAN, 5, 0), (0, 1, 0)), -1),
    "the wider flange of an H profile with a NaN flange": (lambda: h_profile_outlines(4.0), CORNERS),
    "a large scale decomposed": (lambda: decomposed(M4.scale(1e200)), (True, (1e200,) * 3, (1, 0, 0, 0))),
    "a small scale decomposed": (lambda: decomposed(M4.scale(1e-170)), (True, (1e-170,) * 3, (1, 0, 0, 0))),
    "lengths of large vectors": (lambda: [u.Vector3(1e200, 0, 0).length, u.Vector2(0, 1e200).length,
                                          u.Quaternion(1e200, 0, 0, 0).length], 1e200),
    "small vectors normalised": (lambda: [u.Vector3(1e-170, 0, 0).normalize().x, u.Vector2(1e-170, 0).normalize().x,
                                          M4.scale(1e200).normalize().m00], 1.0),
    "a large quaternion inverted": (lambda: [u.Quaternion(1e200, 0, 0, 0).inverse().w], 1e-200),
    "a small quaternion inverted": (lambda: [u.Quaternion(1e-170, 0, 0, 0).inverse().w], 1e170),
    "the angle between large vectors":
        (lambda: [round(u.Vector3(1e200, 0, 0).angle_between(u.Vector3(1e200, 1e200, 0)), 12),
                  round(-u.Vector3(1e200, 0, 0).angle_between(u.Vector3(1e200, 1e200, 0), u.Vector3(0, 0, -1)), 12)],
         round(math.pi / 4, 12)),
}


@pytest.mark.parametrize("results, expected", CASES.values(), ids=CASES.keys())
def test_every_order_gives_the_value_of_the_rule(results, expected):
    got = results()
    assert all(same(result, expected) for result in got), got


def test_key_frames_stay_in_order_for_every_insertion_order():
    times = (0.0, 1.0, 5.0, 7.0, NAN, 6.0)
    for order in itertools.permutations(times):
        assert same(key_frame_times(*order)[0], [0.0, 1.0, 5.0, 6.0, 7.0, NAN]), order
