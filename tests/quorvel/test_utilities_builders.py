"""The transform builder against a small Python reference of its matrix (row vectors: a step that
applies after the others multiplies on the right), its overload groups and None results, and the
vertex layout classes: a declaration built field by field, indexed and iterated, its fields, and
the typed readers of a vertex."""
import math

import pytest

import brevon.quorvel as quorvel

import case_paths  # noqa: F401  (before the shared helpers)
from conftest import object_wrapper
from live_handles import handles_return_to_baseline, new_managed_object  # noqa: F401  (leak check)

u = quorvel.utilities
TB, M4, V3, Q = u.TransformBuilder, u.Matrix4, u.Vector3, u.Quaternion
APPEND, PREPEND = u.ComposeOrder.APPEND, u.ComposeOrder.PREPEND
NAMES = [f"m{r}{c}" for r in range(4) for c in range(4)]


def rows(matrix):
    return [[getattr(matrix, f"m{r}{c}") for c in range(4)] for r in range(4)]


def product(a, b):
    """A term with a zero factor adds nothing, so composing with the identity changes nothing."""
    return [[sum(a[i][k] * b[k][j] for k in range(4) if a[i][k] != 0 and b[k][j] != 0) for j in range(4)]
            for i in range(4)]


def identity():
    return [[float(i == j) for j in range(4)] for i in range(4)]


def scaling(x, y, z):
    return [[x, 0, 0, 0], [0, y, 0, 0], [0, 0, z, 0], [0, 0, 0, 1]]


def translation(x, y, z):
    m = identity()
    m[3][:3] = [x, y, z]
    return m


def rotation(axis, angle):
    """About a coordinate axis (0 x, 1 y, 2 z), for row vectors."""
    c, s = math.cos(angle), math.sin(angle)
    i, j = [(1, 2), (2, 0), (0, 1)][axis]
    m = identity()
    m[i][i], m[i][j], m[j][i], m[j][j] = c, s, -s, c
    return m


def close(a, b):
    return all(math.isclose(p, q, abs_tol=1e-12) or (math.isnan(p) and math.isnan(q))
               for x, y in zip(a, b) for p, q in zip(x, y))


# Each step: the builder call and the step matrix it composes.
STEPS = [
    (lambda b: b.scale(2), scaling(2, 2, 2)),
    (lambda b: b.scale(1, 2, 3), scaling(1, 2, 3)),
    (lambda b: b.scale(V3(3, 1, 0.5)), scaling(3, 1, 0.5)),
    (lambda b: b.translate(1, -2, 3), translation(1, -2, 3)),
    (lambda b: b.translate(V3(4, 5, 6)), translation(4, 5, 6)),
    (lambda b: b.rotate_degree(90, V3(0, 0, 2)), rotation(2, math.pi / 2)),
    (lambda b: b.rotate_radian(0.5, V3(1, 0, 0)), rotation(0, 0.5)),
    (lambda b: b.rotate_euler_radian(0.1, 0.2, 0.3),
     product(product(rotation(0, 0.1), rotation(1, 0.2)), rotation(2, 0.3))),
    (lambda b: b.rotate_euler_radian(V3(0, 0.4, 0)), rotation(1, 0.4)),
    (lambda b: b.rotate_euler_degree(0, 0, 180), rotation(2, math.pi)),
    (lambda b: b.rotate(Q.from_angle_axis(0.7, V3(0, 1, 0))), rotation(1, 0.7)),
    (lambda b: b.rearrange(1, 2, 0), [[0, 1, 0, 0], [0, 0, 1, 0], [1, 0, 0, 0], [0, 0, 0, 1]]),
    (lambda b: b.scale(math.inf), scaling(math.inf, math.inf, math.inf)),
    (lambda b: b.translate(math.nan, 0, 0), translation(math.nan, 0, 0)),
]


@pytest.mark.parametrize("order", [APPEND, PREPEND])
@pytest.mark.parametrize("step, matrix", STEPS)
def test_each_step_composes_its_matrix_by_the_order(order, step, matrix):
    start = translation(1, 2, 3)
    builder = TB(M4(*[v for row in start for v in row]), order)
    chained = step(builder)
    assert type(chained) is TB and chained is not builder and chained == builder
    expected = product(start, matrix) if order == APPEND else product(matrix, start)
    assert close(rows(builder.matrix), expected)


def test_append_prepend_and_compose():
    a, b = translation(1, 0, 0), scaling(2, 2, 2)
    ma, mb = (M4(*[v for row in m for v in row]) for m in (a, b))
    builder = TB(PREPEND)
    builder.append(ma).prepend(mb)
    assert close(rows(builder.matrix), product(b, a))
    assert builder.compose(ma) is None
    assert close(rows(builder.matrix), product(a, product(b, a)))
    builder.compose_order = APPEND
    builder.compose(mb)
    assert close(rows(builder.matrix), product(product(a, product(b, a)), b))
    assert builder.reset() is None and close(rows(builder.matrix), identity())


@pytest.mark.parametrize("name", ["rotate_degree", "rotate_radian"])
def test_euler_overloads_with_an_order_answer_none(name):
    builder = TB(APPEND)
    unit = math.pi / 180 if name == "rotate_degree" else 1.0
    assert getattr(builder, name)(V3(10, 20, 30), u.RotationOrder.ZYX) is None
    x, y, z = (10 * unit, 20 * unit, 30 * unit)
    expected = product(product(rotation(2, z), rotation(1, y)), rotation(0, x))
    assert close(rows(builder.matrix), expected)
    with pytest.raises(RuntimeError, match="ArgumentOutOfRangeException"):
        getattr(builder, name)(V3(0, 0, 0), 6)


def test_constructors_matrix_and_compose_order():
    with pytest.raises(TypeError) as raised:
        TB()
    assert len(raised.value.args[0]) == 2
    builder = TB(PREPEND)
    assert builder.compose_order == 1 and type(builder.compose_order) is int
    assert close(rows(builder.matrix), identity()) and builder.matrix is not builder.matrix
    builder.compose_order = 0.9
    assert builder.compose_order == 0
    matrix = builder.matrix
    matrix.m30 = 5
    assert builder.matrix.m30 == 0, "a matrix read is a copy"
    builder.matrix = matrix
    assert builder.matrix.m30 == 5


@pytest.mark.parametrize("call, error", [
    (lambda b: b.scale(1, 2), None),
    (lambda b: b.rearrange(0, "1", 2), "can't build 'Int32' from 'str'"),
    (lambda b: setattr(b, "matrix", None), "can't build Matrix4 value from 'NoneType'"),
    (lambda b: setattr(b, "compose_order", "x"), "can't build 'Int32' from 'str'"),
    (lambda b: b.rotate(V3()), "can't build Quaternion value from"),
])
def test_argument_errors(call, error):
    with pytest.raises(TypeError) as raised:
        call(TB(APPEND))
    if error is None:
        assert len(raised.value.args[0]) == 3
    else:
        assert error in str(raised.value)


def test_rearrange_needs_three_distinct_axes_and_deleting_fails_cleanly():
    builder = TB(APPEND)
    with pytest.raises(RuntimeError, match="ArgumentException"):
        builder.rearrange(0, 0, 1)
    for name in ("matrix", "compose_order"):
        with pytest.raises(AttributeError):
            delattr(builder, name)
    assert builder.__eq__(TB(APPEND)) is False and builder.__eq__(M4()) is NotImplemented


# ---- Vertex layout ----------------------------------------------------------------------------

DT, SEM = u.VertexFieldDataType, u.VertexFieldSemantic


def test_declaration_fields_offsets_sizes_index_and_iteration():
    declaration = u.VertexDeclaration()
    fields = [declaration.add_field(DT.VECTOR3, SEM.POSITION, 0, None),
              declaration.add_field(DT.F_VECTOR2, SEM.UV, 1, "uv1"),
              declaration.add_field(data_type=DT.INT8, semantic=SEM.USER_DATA, index=0, alias="flags")]
    assert [(f.offset, f.size) for f in fields] == [(0, 24), (24, 8), (32, 1)]
    assert [type(f.data_type) for f in fields] == [int] * 3 and fields[1].semantic == SEM.UV
    assert (fields[0].alias, fields[1].alias, fields[2].index) == (None, "uv1", 0)
    assert declaration.count == 3 and declaration.size == 33 and declaration.sealed is False
    assert [f.offset for f in declaration] == [0, 24, 32]
    assert declaration[1] == fields[1] and declaration[1] is not fields[1]
    assert declaration[0] != declaration[1] and declaration[0].__eq__(declaration) is NotImplemented
    with pytest.raises(IndexError, match="list index out of range"):
        declaration[3]
    with pytest.raises(IndexError, match="list index out of range"):
        declaration[-1]
    with pytest.raises(TypeError):
        len(declaration)
    declaration.clear()
    assert declaration.count == 0 and list(declaration) == []


@pytest.mark.parametrize("call, error", [
    (lambda d: d.add_field(0, 0, 0), "alias"),
    (lambda d: d.add_field("0", 0, 0, None), "can't build 'Int32' from 'str'"),
    (lambda d: d.compare_to(3), "can't build VertexDeclaration value from 'int'"),
    (lambda d: setattr(d, "count", 1), None),
])
def test_declaration_errors(call, error):
    with pytest.raises((TypeError, AttributeError)) as raised:
        call(u.VertexDeclaration())
    if error is not None:
        assert error in str(raised.value)


def test_a_data_type_out_of_range_is_a_managed_error():
    with pytest.raises(RuntimeError, match="ArgumentOutOfRangeException"):
        u.VertexDeclaration().add_field(13, 0, 0, None)


def test_semantic_attribute_overloads_and_classes_without_constructors():
    assert type(u.SemanticAttribute(SEM.NORMAL).semantic) is int
    assert type(u.SemanticAttribute(semantic=2, alias=None).alias) in (str, type(None))
    with pytest.raises(TypeError) as raised:
        u.SemanticAttribute("normal")
    assert len(raised.value.args[0]) == 2
    for kind in (u.VertexField, u.Vertex):
        with pytest.raises(TypeError, match="type has no available constructor"):
            kind()
    assert callable(u.VertexDeclaration.from_geometry)


def test_vertex_readers_take_a_field_and_give_their_declared_types():
    vertex = u.Vertex._cast_to(object_wrapper()(new_managed_object("Brevon.Quorvel.Utilities.Vertex"))).item
    field = u.VertexDeclaration().add_field(DT.DOUBLE, SEM.USER_DATA, 0, None)
    assert type(vertex.read_double(field)) is float and type(vertex.read_float(field=field)) is float
    for name in ("read_vector4", "read_f_vector4", "read_vector3", "read_f_vector3", "read_vector2",
                 "read_f_vector2"):
        assert getattr(vertex, name)(None) is None, "a null vector handle gives None"
    with pytest.raises(TypeError, match="can't build VertexField value from 'brevon.quorvel.utilities.Vertex'"):
        vertex.read_double(vertex)
    assert type(vertex.compare_to(vertex)) is int
