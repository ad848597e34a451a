"""Directions taken from lengths hold near the ends of the double range: a vector, a quaternion or
a matrix row whose components are tiny (subnormal) or huge (their squares past the range) has the
direction of the same components at an ordinary size, in every call that makes a vector unit
(normalize, the rotations built from an axis or from two vectors and the axis read back from a
rotation, the angle between vectors, the rotation read back from a matrix, an extrusion's
direction). Ordinary components keep the exact quotient by the square root of their sum of
squares."""
import math

import pytest

import brevon.quorvel as quorvel

u, e, p = quorvel.utilities, quorvel.entities, quorvel.profiles
V2, V3, Q, M4 = u.Vector2, u.Vector3, u.Quaternion, u.Matrix4

# Components of at most 3 times these are exact: the least subnormal, and a power of two at which
# the components are finite and a length of more than 4 is past the range.
SIZES = {"subnormal": 2.0 ** -1074, "huge": 2.0 ** 1022}


def xyz(v):
    return (v.x, v.y, v.z)


def wxyz(q):
    return (q.w, q.x, q.y, q.z)


def elements(m):
    return tuple(getattr(m, f"m{r}{c}") for r in range(4) for c in range(4))


def unit(*components):
    """The components over the square root of their sum of squares, summed in order."""
    length = math.sqrt(sum(c * c for c in components))
    return tuple(c / length for c in components)


def matrix(rows, s):
    """A Matrix4 of three axis rows times s, no translation."""
    (a, b, c), (d, f, g), (h, i, j) = rows
    return M4(a * s, b * s, c * s, 0, d * s, f * s, g * s, 0, h * s, i * s, j * s, 0, 0, 0, 0, 1)


def vector(components, s):
    return V3(*(c * s for c in components))


def rotation_of(m):
    translation, scale, rotation = [None], [None], [None]
    return (m.decompose(translation, scale, rotation),) + wxyz(rotation[0])


def angle_and_axis(q):
    angle, axis = [], []
    q.to_angle_axis(angle, axis)
    return (angle[0],) + xyz(axis[0])


def extruded(direction, s):
    solid = e.LinearExtrusion(p.RectangleShape(), 2.0)
    solid.direction = vector(direction, s)
    return sum(sorted(xyz(v) for v in solid.to_mesh().control_points), ())


AXES = ((2, 3, 3), (3, -1, 3), (-3, 3, 2))
TURN = ((2, 2, 0), (-2, 2, 0), (0, 0, 2))  # a scale (finite at both sizes), then 45 degrees about Z

# call: (what the call gives for components times s, what it gives for s = 1 bit for bit or None)
CALLS = {
    "Vector2.normalize": (lambda s: (lambda v: (v.x, v.y))(V2(3 * s, -3 * s).normalize()), unit(3, -3)),
    "Vector3.normalize": (lambda s: xyz(vector((2, 3, 3), s).normalize()), unit(2, 3, 3)),
    "Quaternion.normalize": (lambda s: wxyz(Q(1 * s, 2 * s, 3 * s, 3 * s).normalize()), unit(1, 2, 3, 3)),
    "Matrix4.normalize": (lambda s: elements(matrix(AXES, s).normalize()),
                          unit(*AXES[0]) + (0,) + unit(*AXES[1]) + (0,) + unit(*AXES[2]) + (0, 0, 0, 0, 1)),
    "Matrix4.decompose": (lambda s: rotation_of(matrix(TURN, s)), None),
    "Quaternion.to_matrix": (lambda s: elements(Q(1 * s, 2 * s, 3 * s, 3 * s).to_matrix()), None),
    "Matrix4.rotate by a quaternion": (lambda s: elements(M4.rotate(Q(1 * s, 2 * s, 3 * s, 3 * s))), None),
    "Quaternion.to_angle_axis": (lambda s: angle_and_axis(Q(1 * s, 2 * s, 3 * s, 3 * s)), None),
    "Quaternion.from_angle_axis": (lambda s: wxyz(Q.from_angle_axis(1.0, vector((2, 3, 3), s))), None),
    "Matrix4.rotate about an axis": (lambda s: elements(M4.rotate(1.0, vector((2, 3, 3), s))), None),
    "Quaternion.from_rotation": (lambda s: wxyz(Q.from_rotation(vector((2, 3, 3), s), vector((3, -1, 3), s))), None),
    "Vector3.angle_between": (lambda s: (vector((2, 3, 3), s).angle_between(vector((3, -1, 3), s)),), None),
    "Vector3.angle_between about an axis":
        (lambda s: (vector((2, 3, 3), s).angle_between(vector((3, -1, 3), s), vector((1, 1, -3), s)),), None),
    "LinearExtrusion direction": (lambda s: extruded((2, 3, 3), s), None),
}


def close(a, b):
    return len(a) == len(b) and all(math.isclose(x, y, rel_tol=1e-15, abs_tol=1e-15) for x, y in zip(a, b))


@pytest.mark.parametrize("call, ordinary", CALLS.values(), ids=CALLS.keys())
def test_a_direction_holds_for_components_near_the_ends_of_the_range(call, ordinary):
    at_one = call(1.0)
    if ordinary is not None:
        assert at_one == ordinary
    wrong = {name: got for name, got in ((name, call(size)) for name, size in SIZES.items()) if not close(got, at_one)}
    assert not wrong, (wrong, at_one)
