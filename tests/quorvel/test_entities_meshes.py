"""Geometry and meshes against what the stand-in keeps: control points as a managed list of Vector4
behaving as a Python list, polygons from every create_polygon form, their count, sizes, list and
edges, iteration over polygons as Int32 arrays, vertex elements created, added and found by kind,
results wrapped as exactly their declared types, a mesh as a node's entity, the members of the
utilities namespace that take a geometry or a mesh, and a geometry's bounds from its control
points."""
import pytest

import brevon.quorvel as quorvel

import case_paths  # noqa: F401  (before the shared helpers)
from live_handles import handles_return_to_baseline  # noqa: F401  (leak check)

e, u = quorvel.entities, quorvel.utilities
generic = quorvel._tamblo._generic
VET, TM = e.VertexElementType, e.TextureMapping
SQUARE = [(0, 0, 0, 1), (1, 0, 0, 1), (1, 1, 0, 1), (0, 1, 0, 1)]


def components(vector):
    return (vector.x, vector.y, vector.z, vector.w)


def new_square():
    """A mesh of four control points and no polygon (a plain function, not a fixture: the module's
    leak check runs before pytest drops a test's fixture values)."""
    mesh = e.Mesh("square")
    mesh.control_points.extend([u.Vector4(*p) for p in SQUARE])
    return mesh


def test_control_points_are_one_managed_list_of_vector4():
    square = new_square()
    points = square.control_points
    assert type(points) is generic._IListWrapper_29B75A02
    assert [components(p) for p in points] == SQUARE
    assert components(points[-1]) == SQUARE[-1] and len(points[1:3]) == 2
    points[0] = u.Vector4(5, 5, 5, 1)
    points.insert(1, u.Vector4(9, 9, 9, 1))
    del points[2]
    # Another read is a new wrapper over the same managed list.
    again = square.control_points
    assert again is not points and [components(p)[0] for p in again] == [5, 9, 1, 0]
    with pytest.raises(IndexError, match="list index out of range"):
        again[4]
    # An element read is a copy: changing it leaves the list as it was.
    copy = again[0]
    copy.x = 100
    assert again[0].x == 5


@pytest.mark.parametrize("value, message", [(1, "can't build Vector4 value from 'int'"),
                                            (None, "can't build Vector4 value from 'NoneType'"),
                                            (u.Vector3(), "can't build Vector4 value from")])
def test_control_points_refuse_other_values(value, message):
    square = new_square()
    with pytest.raises(TypeError, match=message):
        square.control_points.append(value)
    assert len(square.control_points) == 4


@pytest.mark.parametrize("call, polygon", [
    (lambda m: m.create_polygon([2, 0, 1, 3, 2], 1, 3), [0, 1, 3]),
    (lambda m: m.create_polygon([0, 1, 2]), [0, 1, 2]),
    (lambda m: m.create_polygon((3, 2, 1)), [3, 2, 1]),
    (lambda m: m.create_polygon(0, 1, 2, 3), [0, 1, 2, 3]),
    (lambda m: m.create_polygon(3, 1, 0), [3, 1, 0]),
    (lambda m: m.create_polygon(indices=[1, 2, 3], offset=0, length=2), [1, 2]),
])
def test_every_create_polygon_form_keeps_its_polygon(call, polygon):
    square = new_square()
    assert call(square) is None
    assert square.polygon_count == 1 and square.get_polygon_size(0) == len(polygon)
    assert [list(p) for p in square] == [polygon]
    assert type(square.polygons) is generic._IListWrapper_DAF680C1
    assert list(square.polygons[0]) == polygon


def test_iteration_gives_each_polygon_as_an_int32_array():
    square = new_square()
    square.create_polygon(0, 1, 2)
    square.create_polygon([0, 2, 3])
    iterator = iter(square)
    assert type(iterator) is generic._IterWrapper_DAF680C1
    items = list(iterator)
    assert [type(p) for p in items] == [generic._ArrayWrapper_A4A29720] * 2
    assert [list(p) for p in items] == [[0, 1, 2], [0, 2, 3]]
    assert list(square.edges) == [0, 1, 1, 2, 0, 2, 2, 3, 0, 3]
    assert type(square.edges) is generic._IListWrapper_A4A29720
    with pytest.raises(TypeError):
        len(square)


@pytest.mark.parametrize("call, exception", [
    (lambda m: m.get_polygon_size(0), "System.ArgumentOutOfRangeException"),
    (lambda m: m.create_polygon([0, 1, 2], 2, 2), "System.ArgumentOutOfRangeException"),
    (lambda m: m.create_polygon([0, 1, 2], -1, 1), "System.ArgumentOutOfRangeException"),
    (lambda m: m.create_polygon(None), "System.ArgumentNullException"),
])
def test_managed_refusals_arrive_as_proxy_errors(call, exception):
    square = new_square()
    with pytest.raises(RuntimeError, match=rf"Proxy error\({exception}\)"):
        call(square)
    assert square.polygon_count == 0


@pytest.mark.parametrize("indices, message", [(5, "can't build Array value from 'int'"),
                                              ("abc", None), (iter([1]), "can't build Array value")])
def test_create_polygon_refuses_what_no_form_takes(indices, message):
    square = new_square()
    with pytest.raises(TypeError) as raised:
        square.create_polygon(indices)
    if message is not None:
        assert message in str(raised.value)
    assert square.polygon_count == 0


def test_a_str_item_fails_when_the_managed_side_reads_it():
    square = new_square()
    with pytest.raises(TypeError, match="can't build 'Int32' from 'str'"):
        square.create_polygon([0, "1", 2])
    assert square.polygon_count == 0


def test_to_mesh_is_an_exact_mesh_with_the_same_points_and_polygons():
    square = new_square()
    square.create_polygon(0, 1, 2, 3)
    copy = square.to_mesh()
    assert type(copy) is e.Mesh and copy != square
    assert copy.name == "square" and copy.polygon_count == 1 and len(copy.control_points) == 4
    assert isinstance(copy, e.Geometry) and isinstance(copy, quorvel.Entity)
    assert not isinstance(copy, e.IMeshConvertible)


def test_constructors_name_and_none():
    assert e.Mesh("named").name == "named" and e.Mesh().name == ""
    with pytest.raises(RuntimeError, match=r"System.ArgumentNullException"):
        e.Mesh(None)  # a null height map, never a null name
    assert e.Geometry("g").name == "g" and e.PointCloud("p").name == "p" and e.Shape("s").name == "s"
    with pytest.raises(TypeError):
        e.Geometry()


# ---- vertex elements of a geometry ----------------------------------------------------------

def test_elements_are_created_found_and_listed_by_kind():
    square = new_square()
    normal = square.create_element(VET.NORMAL, e.MappingMode.CONTROL_POINT, e.ReferenceMode.DIRECT)
    weight = square.create_element(VET.WEIGHT)
    assert type(normal) is e.VertexElement and type(weight) is e.VertexElement
    assert type(normal.vertex_element_type) is int and normal.vertex_element_type == VET.NORMAL
    assert square.get_element(VET.NORMAL) == normal  # two wrappers of one element compare equal
    assert square.get_element(VET.SPECULAR) is None
    listed = square.vertex_elements
    assert type(listed) is generic._IListWrapper_B9948951
    assert [type(x) for x in listed] == [e.VertexElement] * 2
    assert [x.vertex_element_type for x in listed] == [VET.NORMAL, VET.WEIGHT]
    # The cast built-ins reach the subclass; its wrapper is of another type and compares unequal.
    cast = e.VertexElementNormal._cast_to(normal)
    assert cast.success and type(cast.item) is e.VertexElementNormal
    assert cast.item != normal and (cast.item == normal) is False


def test_uv_elements_are_uv_wrappers_found_by_their_mapping():
    square = new_square()
    diffuse = square.create_element_uv(TM.DIFFUSE)
    bump = square.create_element_uv(TM.BUMP, e.MappingMode.POLYGON_VERTEX, e.ReferenceMode.INDEX_TO_DIRECT)
    assert type(diffuse) is e.VertexElementUV and type(bump) is e.VertexElementUV
    assert square.get_vertex_element_of_uv(TM.BUMP) == bump
    assert square.get_vertex_element_of_uv(TM.SHADOW) is None
    assert bump.mapping_mode == e.MappingMode.POLYGON_VERTEX and type(bump.reference_mode) is int
    assert square.get_element(VET.UV) == square.get_element(int(VET.UV))


def test_added_elements_join_the_list_and_none_is_the_managed_sides_to_refuse():
    square = new_square()
    tangent = e.VertexElementTangent()
    assert square.add_element(tangent) is None
    assert square.vertex_elements[0].vertex_element_type == VET.TANGENT
    with pytest.raises(RuntimeError, match=r"System.ArgumentNullException"):
        square.add_element(None)
    with pytest.raises(TypeError, match="can't build VertexElement value from 'brevon.quorvel.entities.Mesh'"):
        square.add_element(square)
    with pytest.raises(RuntimeError, match=r"System.ArgumentOutOfRangeException"):
        square.create_element(99)


@pytest.mark.parametrize("name", ["visible", "cast_shadows", "receive_shadows"])
def test_flags_take_exact_bools(name):
    square = new_square()
    setattr(square, name, False)
    assert getattr(square, name) is False
    with pytest.raises(TypeError, match="can't build bool from 'int'"):
        setattr(square, name, 1)
    with pytest.raises(AttributeError):
        delattr(square, name)


def test_a_mesh_attached_to_a_node_is_its_entity():
    square = new_square()
    scene = quorvel.Scene()
    node = scene.root_node.create_child_node("square", square)
    entity = node.entity
    assert type(entity) is quorvel.Entity
    assert e.Mesh._cast_to(entity).item == square
    assert [n.name for n in square.parent_nodes] == ["square"]
    assert square.parent_node.name == "square"


def test_the_mesh_convertible_interface():
    with pytest.raises(TypeError, match="type has no available constructor"):
        e.IMeshConvertible()
    with pytest.raises(TypeError, match="cannot convert from  'int' to 'brevon.quorvel.entities.IMeshConvertible'"):
        e.IMeshConvertible._reinterpret_obj(5)
    mesh = e.Mesh()
    cast = e.IMeshConvertible._cast_as(mesh)
    assert cast.success and type(cast.item) is e.IMeshConvertible
    assert type(cast.item.to_mesh()) is e.Mesh


@pytest.mark.parametrize("call, message", [
    (lambda: u.BoundingBox.from_geometry(1), "can't build Geometry value from 'int'"),
    (lambda: u.VertexDeclaration.from_geometry(e.PolygonBuilder(e.Mesh()), True),
     "can't build Geometry value from 'brevon.quorvel.entities.PolygonBuilder'"),
    (lambda: u.Watermark.encode_watermark(e.Shape(), "text", "password"),
     "can't build Mesh value from 'brevon.quorvel.entities.Shape'"),
    (lambda: u.Watermark.decode_watermark("mesh", "password"), "can't build Mesh value from 'str'"),
])
def test_the_utilities_members_take_geometry_and_meshes_only(call, message):
    with pytest.raises(TypeError, match=message):
        call()


def test_a_geometrys_bounds_are_the_box_of_its_control_points():
    mesh = e.Mesh("bounded")
    mesh.control_points.extend([u.Vector4(0, 0, 0, 1), u.Vector4(2, -1, 0, 1), u.Vector4(1, 3, 5, 1)])
    for bounds in (mesh.get_bounding_box(), u.BoundingBox.from_geometry(mesh)):
        assert type(bounds) is u.BoundingBox and bounds == u.BoundingBox(0.0, -1.0, 0.0, 2.0, 3.0, 5.0)
    for nothing in (e.PointCloud().get_bounding_box(), e.Camera().get_bounding_box(),
                    u.BoundingBox.from_geometry(e.PointCloud())):
        assert nothing == u.BoundingBox.NULL
    with pytest.raises(RuntimeError, match=r"System.ArgumentNullException"):
        u.BoundingBox.from_geometry(None)


def test_the_utilities_members_accept_a_geometry_or_a_mesh():
    square = new_square()
    # The stand-in answers them generically; what matters is that the geometry passes.
    u.BoundingBox.from_geometry(square)
    u.BoundingBox.from_geometry(e.PointCloud())
    u.VertexDeclaration.from_geometry(square, False)
    u.Watermark.decode_watermark(square, None)
