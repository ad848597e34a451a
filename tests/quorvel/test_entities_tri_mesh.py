"""Triangle meshes against what the stand-in computes: a mesh triangulated as fans into vertices
laid out by a declaration and indices, the writers writing to Python binary streams and to a
BufferStream (16-bit indices only when they fit), the raw-data readers taking the bytes back, the
field readers, the by-reference index arrays, argument kinds refused before the managed call; the
vertices a mesh enumerates and begins, read as the mesh reads them; the polygon builder; the
polygon modifier's results as their declared types and its fan triangulation; point clouds and
shapes."""
import array
import io
import struct

import pytest

import brevon.quorvel as quorvel
from brevon import fluxet

import case_paths  # noqa: F401  (before the shared helpers)
from live_handles import handles_return_to_baseline  # noqa: F401  (leak check)

e, u = quorvel.entities, quorvel.utilities
generic = quorvel._tamblo._generic
SEM, DT = u.VertexFieldSemantic, u.VertexFieldDataType
POINTS = [(0, 0, 0, 1), (2, 0, 0, 1), (2, 3, 0, 1), (0, 3, 0, 1), (1, 1, 5, 1)]


def new_mesh():
    """A quad and a triangle over five control points."""
    mesh = e.Mesh("shape")
    mesh.control_points.extend([u.Vector4(*p) for p in POINTS])
    mesh.create_polygon(0, 1, 2, 3)
    mesh.create_polygon(1, 4, 2)
    return mesh


FANS = [0, 1, 2, 0, 2, 3, 1, 4, 2]


@pytest.mark.parametrize("use_float, code, width", [(True, "f", 4), (False, "d", 8)])
def test_from_mesh_lays_the_points_out_and_triangulates_as_fans(use_float, code, width):
    tri = e.TriMesh.from_mesh(new_mesh(), use_float)
    assert type(tri) is e.TriMesh and tri.name == "shape"
    assert (tri.vertices_count, tri.indices_count, tri.unmerged_vertices_count) == (5, 9, 7)
    assert tri.vertices_size_in_bytes == 5 * 3 * width and tri.capacity == 5
    data = tri.vertices_to_array()
    assert type(data) is bytearray
    assert list(struct.unpack(f"<{15}{code}", data)) == [c for p in POINTS for c in p[:3]]
    assert type(tri.vertex_declaration) is u.VertexDeclaration


def test_a_declaration_of_its_own_places_the_position_field():
    declaration = u.VertexDeclaration()
    normal = declaration.add_field(DT.F_VECTOR3, SEM.NORMAL, 0, None)
    position = declaration.add_field(DT.VECTOR4, SEM.POSITION, 0, None)
    tri = e.TriMesh.from_mesh(declaration, new_mesh())
    assert tri.vertices_size_in_bytes == 5 * (12 + 32)
    assert (tri.read_vector4(2, position).x, tri.read_vector4(2, position).y) == (2, 3)
    assert tri.read_vector4(4, position).w == 1
    assert type(tri.read_f_vector3(4, normal)) is u.FVector3 and tri.read_f_vector3(4, normal).z == 0
    assert tri.read_double(4, position) == 1.0
    assert type(tri.read_float(1, normal)) is float


def test_the_field_readers_give_their_declared_types():
    tri = e.TriMesh.from_mesh(new_mesh(), True)
    field = tri.vertex_declaration[0]
    readers = {"read_vector4": u.Vector4, "read_f_vector4": u.FVector4, "read_vector3": u.Vector3,
               "read_f_vector3": u.FVector3, "read_vector2": u.Vector2, "read_f_vector2": u.FVector2}
    for name, kind in readers.items():
        assert type(getattr(tri, name)(2, field)) is kind
    assert (tri.read_vector3(2, field).x, tri.read_vector3(2, field).y) == (2, 3)
    assert tri.read_float(4, field) == 1.0 and tri.read_double(2, field) == 2.0
    with pytest.raises(RuntimeError, match=r"System.ArgumentOutOfRangeException"):
        tri.read_vector3(5, field)
    with pytest.raises(TypeError, match="can't build VertexField value from 'int'"):
        tri.read_vector3(0, 0)


def bytes_io():
    stream = io.BytesIO()
    return stream, stream.getvalue


def buffer_stream():
    buffer = bytearray(256)
    stream = fluxet.BufferStream(buffer, "w")
    return stream, lambda: bytes(buffer[:stream.tell()])


@pytest.mark.parametrize("make_stream", [bytes_io, buffer_stream], ids=["BytesIO", "BufferStream"])
def test_the_writers_write_vertices_and_indices(make_stream):
    tri = e.TriMesh.from_mesh(new_mesh(), True)
    written = {}
    for name in ("write_vertices_to", "write_16b_indices_to", "write_32b_indices_to"):
        stream, contents = make_stream()
        assert getattr(tri, name)(stream) is None
        written[name] = contents()
    assert written["write_vertices_to"] == bytes(tri.vertices_to_array())
    assert list(struct.unpack("<9H", written["write_16b_indices_to"])) == FANS
    assert list(struct.unpack("<9i", written["write_32b_indices_to"])) == FANS


@pytest.mark.parametrize("stream, message", [(io.StringIO(), "can't build Stream from '_io.StringIO'"),
                                             (b"bytes", "can't build Stream from 'bytes'"),
                                             (1, "can't build Stream from 'int'")])
def test_the_writers_refuse_what_is_no_binary_stream(stream, message):
    tri = e.TriMesh.from_mesh(new_mesh(), True)
    with pytest.raises(TypeError, match=message):
        tri.write_vertices_to(stream)


def test_raw_data_reads_back_what_the_writers_wrote():
    tri = e.TriMesh.from_mesh(new_mesh(), False)
    vertices, indices = tri.vertices_to_array(), io.BytesIO()
    tri.write_32b_indices_to(indices)
    ints = list(struct.unpack("<9i", indices.getvalue()))
    for data in (bytes(vertices), vertices, memoryview(vertices), array.array("B", vertices)):
        again = e.TriMesh.from_raw_data(tri.vertex_declaration, data, ints, False)
        assert (again.vertices_count, again.indices_count) == (5, 9)
        assert bytes(again.vertices_to_array()) == bytes(vertices)
    field = tri.vertex_declaration[0]
    moved = bytearray(vertices)
    struct.pack_into("<d", moved, 0, 7.5)
    again.load_vertices_from_bytes(moved)
    assert again.read_double(0, field) == 7.5
    with pytest.raises(RuntimeError, match=r"System.ArgumentException"):
        again.load_vertices_from_bytes(b"\0" * 5)  # no whole vertex
    with pytest.raises(RuntimeError, match=r"System.ArgumentNullException"):
        again.load_vertices_from_bytes(None)


@pytest.mark.parametrize("data, error, message", [
    (memoryview(bytes(48))[::2], BufferError, ""),  # strided: no contiguous view to lend
    ("text", TypeError, "can't build byte\\[\\] from 'str'"),
])
def test_byte_arguments_refused_before_the_managed_call(data, error, message):
    tri = e.TriMesh.from_mesh(new_mesh(), True)
    with pytest.raises(error, match=message):
        tri.load_vertices_from_bytes(data)
    with pytest.raises(error, match=message):
        e.TriMesh.from_raw_data(tri.vertex_declaration, data, [], True)


def test_indices_come_back_through_the_one_item_list():
    tri = e.TriMesh.from_mesh(new_mesh(), True)
    result = []
    assert tri.indices_to_array(result) is None
    assert len(result) == 1 and type(result[0]) is generic._ArrayWrapper_57AC8DC4 and list(result[0]) == FANS
    previous = result[0]
    tri.indices_to_array(result)
    assert len(result) == 1 and result[0] is not previous
    wide = [next(iter(new_mesh()))]  # an Int32 array: the second form
    tri.indices_to_array(wide)
    assert type(wide[0]) is generic._ArrayWrapper_A4A29720 and list(wide[0]) == FANS
    with pytest.raises(TypeError) as raised:
        tri.indices_to_array(())
    assert len(raised.value.args[0]) == 2


def test_construction_statics_and_read_only_properties():
    with pytest.raises(TypeError):
        e.TriMesh()
    with pytest.raises(TypeError):
        e.TriMesh("name")
    empty = e.TriMesh(None, None)
    assert (empty.vertices_count, empty.indices_count) == (0, 0)
    tri = e.TriMesh.from_mesh(new_mesh(), True)
    copy = tri.copy_from(tri, tri.vertex_declaration)  # a static method on an instance
    assert type(copy) is e.TriMesh and bytes(copy.vertices_to_array()) == bytes(tri.vertices_to_array())
    for name in ("vertex_declaration", "vertices_count", "indices_count", "unmerged_vertices_count",
                 "capacity", "vertices_size_in_bytes"):
        with pytest.raises(AttributeError):
            setattr(tri, name, 1)
    with pytest.raises(RuntimeError, match=r"System.ArgumentNullException"):
        e.TriMesh.from_mesh(None, True)


WIDE = [0, 69999, 65535]


def test_an_index_past_16_bits_is_refused_before_anything_is_written():
    declaration = e.TriMesh.from_mesh(new_mesh(), True).vertex_declaration
    tri = e.TriMesh.from_raw_data(declaration, bytes(12), WIDE, False)
    stream, result = io.BytesIO(), []
    with pytest.raises(RuntimeError, match=r"System.OverflowException"):
        tri.write_16b_indices_to(stream)
    with pytest.raises(RuntimeError, match=r"System.OverflowException"):
        tri.indices_to_array(result)
    assert stream.getvalue() == b"" and result == []
    tri.write_32b_indices_to(stream)
    assert list(struct.unpack("<3i", stream.getvalue())) == WIDE
    last = e.TriMesh.from_raw_data(declaration, bytes(12), WIDE[::2], False)  # 65535 still fits
    last.write_16b_indices_to(stream)
    assert list(struct.unpack("<2H", stream.getvalue()[12:])) == WIDE[::2]


# ---- the vertices of a triangle mesh --------------------------------------------------------

def declared_mesh():
    """The five points laid out as a normal (zeros) and a position, with both fields."""
    declaration = u.VertexDeclaration()
    fields = [declaration.add_field(DT.F_VECTOR3, SEM.NORMAL, 0, None),
              declaration.add_field(DT.VECTOR4, SEM.POSITION, 0, None)]
    return e.TriMesh.from_mesh(declaration, new_mesh()), fields


def components(value):
    return (value,) if isinstance(value, float) else tuple(getattr(value, c) for c in "xyzw" if hasattr(value, c))


READERS = ["read_vector4", "read_f_vector4", "read_vector3", "read_f_vector3", "read_vector2",
           "read_f_vector2", "read_double", "read_float"]


@pytest.mark.parametrize("reader", READERS)
def test_iteration_yields_vertices_that_read_as_the_mesh_reads_their_index(reader):
    tri, fields = declared_mesh()
    iterator = iter(tri)
    assert type(iterator) is generic._IterWrapper_F437B8C9
    vertices = list(iterator)
    assert len(vertices) == tri.vertices_count == 5 and all(type(v) is u.Vertex for v in vertices)
    for index, vertex in enumerate(vertices):
        for field in fields:
            assert components(getattr(vertex, reader)(field)) == components(getattr(tri, reader)(index, field))
    assert components(vertices[2].read_vector4(fields[1])) == POINTS[2]


def test_a_vertex_reads_the_meshs_bytes_as_they_are_now():
    tri, (normal, position) = declared_mesh()
    first, last = list(tri)[0], list(tri)[-1]
    data = bytearray(tri.vertices_to_array())
    struct.pack_into("<d", data, 12, 7.5)  # x of vertex 0's position
    tri.load_vertices_from_bytes(data)
    assert first.read_double(position) == 7.5
    tri.load_vertices_from_bytes(data[:4 * 44])  # one vertex fewer
    with pytest.raises(RuntimeError, match=r"System.ArgumentOutOfRangeException"):
        last.read_vector4(position)
    with pytest.raises(RuntimeError, match=r"System.ArgumentNullException"):
        first.read_vector4(None)


def test_begin_vertex_adds_a_vertex_of_zeros_that_end_vertex_closes():
    tri, (normal, position) = declared_mesh()
    vertex = tri.begin_vertex()
    assert type(vertex) is u.Vertex and tri.vertices_count == 6 and len(list(tri)) == 6
    assert components(vertex.read_vector4(position)) == (0, 0, 0, 0)
    assert components(tri.read_vector4(5, position)) == (0, 0, 0, 0)
    with pytest.raises(RuntimeError, match=r"System.InvalidOperationException"):
        tri.begin_vertex()  # the one begun is still open
    assert tri.end_vertex() is None and tri.vertices_count == 6
    with pytest.raises(RuntimeError, match=r"System.InvalidOperationException"):
        tri.end_vertex()
    with pytest.raises(RuntimeError, match=r"System.InvalidOperationException"):
        e.TriMesh("bare", None).begin_vertex()  # no declaration: no vertex size


# ---- the polygon builder --------------------------------------------------------------------

def test_the_builder_adds_the_vertices_between_begin_and_end_as_a_polygon():
    mesh = e.Mesh()
    builder = e.PolygonBuilder(mesh)
    for polygon in ([0, 1, 2], [2, 3, 0, 1]):
        assert builder.begin() is None
        for index in polygon:
            builder.add_vertex(index)
        assert builder.end() is None
    assert [list(p) for p in mesh] == [[0, 1, 2], [2, 3, 0, 1]]
    with pytest.raises(RuntimeError, match=r"System.InvalidOperationException"):
        builder.add_vertex(1)  # not begun
    with pytest.raises(TypeError, match="can't build 'Int32' from 'bool'"):
        builder.add_vertex(True)
    with pytest.raises(TypeError):
        e.PolygonBuilder()
    with pytest.raises(TypeError, match="can't build Mesh value from 'brevon.quorvel.entities.Shape'"):
        e.PolygonBuilder(e.Shape())


# ---- the polygon modifier, point clouds and shapes ------------------------------------------

def test_the_modifier_is_static_and_writes_its_by_reference_list():
    PM = e.PolygonModifier
    with pytest.raises(TypeError, match="type has no available constructor"):
        PM()
    mesh, normals = new_mesh(), []
    PM.triangulate([], [[0, 1, 2]], True, normals)  # callable on the class, written into the list
    assert len(normals) == 1
    PM.triangulate([], [[0, 1, 2]], True, normals)
    assert len(normals) == 1  # item 0 replaced, not appended
    assert PM.scale(quorvel.Scene().root_node, u.Vector3(1, 1, 1)) is None
    with pytest.raises(TypeError, match="can't build VertexElementNormal value from "
                                        "'brevon.quorvel.entities.VertexElementUV'"):
        PM.generate_uv(mesh, e.VertexElementUV())
    with pytest.raises(TypeError, match="can't build Mesh value from 'int'"):
        PM.generate_normal(1)


def test_the_modifier_triangulates_polygons_as_fans():
    PM, mesh = e.PolygonModifier, new_mesh()
    made = PM.triangulate(mesh)
    assert type(made) is e.Mesh and made.name == "shape" and len(made.control_points) == 5
    assert [list(p) for p in made.polygons] == [FANS[i:i + 3] for i in range(0, 9, 3)]
    assert [list(p) for p in mesh.polygons] == [[0, 1, 2, 3], [1, 4, 2]]  # the source is left alone
    for triangles, expected in [
        (PM.triangulate(mesh.control_points, mesh.polygons), FANS),
        (PM.triangulate([u.Vector4()] * 5, [[0, 1, 2, 3], [1, 4, 2]]), FANS),
        (PM.triangulate(control_points=mesh.control_points, polygon=[1, 4, 2, 3]), [1, 4, 2, 1, 2, 3]),
        (PM.triangulate([u.Vector4()] * 4), [0, 1, 2, 0, 2, 3]),
        (PM.triangulate([u.Vector4()] * 2), []),
    ]:
        assert type(triangles) is generic._ArrayWrapper_DAF680C1
        assert [i for triangle in triangles for i in triangle] == expected
    with pytest.raises(RuntimeError, match=r"System.ArgumentOutOfRangeException"):
        PM.triangulate(mesh.control_points, [[0, 1, 5]])
    with pytest.raises(RuntimeError, match=r"System.ArgumentNullException"):
        PM.triangulate(None)
    scene = quorvel.Scene()
    scene.root_node.create_child_node("child", mesh)
    assert PM.triangulate(scene) is None
    assert [list(p) for p in mesh.polygons] == [FANS[i:i + 3] for i in range(0, 9, 3)]


@pytest.mark.parametrize("polygons", [[None], [[0, 1, 2], None]], ids=["only", "after one"])
def test_the_modifier_refuses_a_null_polygon(polygons):
    with pytest.raises(RuntimeError, match=r"System.ArgumentNullException.*polygons"):
        e.PolygonModifier.triangulate([u.Vector4()] * 3, polygons)


def test_point_clouds_and_shapes():
    cloud = e.PointCloud()
    assert isinstance(cloud, e.Geometry)
    assert cloud.get_entity_renderer_key() is None  # the stand-in keeps no renderer keys
    with pytest.raises(TypeError) as raised:
        e.PointCloud.from_geometry(1)
    assert raised.value.args[0][0] == "can't build Geometry value from 'int'"
    shape = e.Shape("outline")
    shape.control_points.append(u.Vector4(1, 2, 3, 1))
    assert shape.name == "outline" and len(shape.control_points) == 1
    assert shape.indices is None  # the stand-in keeps no index list for a shape
    with pytest.raises(AttributeError):
        shape.indices = []
    with pytest.raises(TypeError, match="can't build Array value from 'dict'"):
        e.Shape.from_control_points({})
    e.Shape.from_control_points([u.Vector3(1, 2, 3)])
    e.Shape.from_control_points(None)
