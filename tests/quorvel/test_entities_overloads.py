"""Which managed overload a call of an entities class reaches: the constructors of Mesh, PointCloud,
Shape and VertexElementUV, create_polygon, the element factories of Geometry, the groups of
PolygonModifier, TriMesh's factories and by-reference list, and add_data; keyword selection; and the
per-form error lists when no form parses. One child process runs every call with the journal on."""
import pytest

from entity_steps import assert_every_form_listed, assert_reaches, run_steps

MESH, GEOMETRY, MODIFIER = "WrpCs_Mesh_8CFAC268", "WrpCs_Geometry_55FA2394", "WrpCs_PolygonM_04CAA077"
TRI, CLOUD, SHAPE = "WrpCs_TriMesh_F39C68D4", "WrpCs_PointClo_A2849ED4", "WrpCs_Shape_B85AFE6F"
UV, BUILDER = "WrpCs_VertexEl_2A0FDD31", "WrpCs_PolygonB_3A69BE29"

SETUP = """
import brevon.limnar as limnar
PM = e.PolygonModifier
scene = quorvel.Scene()
node = scene.root_node
mesh = e.Mesh()
mesh.control_points.extend([u.Vector4(0, 0, 0, 1), u.Vector4(1, 0, 0, 1), u.Vector4(1, 1, 0, 1)])
mesh.create_polygon(0, 1, 2)
ints = mesh.polygons[0]
bitmap = limnar.Bitmap(2, 2)
vd = u.VertexDeclaration()
tri = e.TriMesh.from_mesh(mesh, True)
uv = e.VertexElementUV()
normal = e.VertexElementNormal()
"""

# expression: (managed wrapper class, the one entry of the method it reaches)
CHOSEN = {
    "e.Mesh()": (MESH, "ctor_000_Mesh"),
    "e.Mesh(**{})": (MESH, "ctor_000_Mesh"),
    "e.Mesh(bitmap)": (MESH, "ctor_001_Mesh"),
    # None is a null bitmap, never a null name; the managed answer is final.
    "e.Mesh(None)": (MESH, "ctor_001_Mesh"),
    "e.Mesh(bitmap, u.Matrix4())": (MESH, "ctor_002_Mesh"),
    "e.Mesh(bitmap, True, u.Matrix4())": (MESH, "ctor_003_Mesh"),
    "e.Mesh('named')": (MESH, "ctor_004_Mesh"),
    "e.Mesh(name='named')": (MESH, "ctor_004_Mesh"),
    "mesh.create_polygon([0, 1, 2, 0], 1, 3)": (MESH, "call_000_CreatePolygon"),
    "mesh.create_polygon([0, 1, 2])": (MESH, "call_001_CreatePolygon"),
    "mesh.create_polygon((0, 1, 2))": (MESH, "call_001_CreatePolygon"),
    "mesh.create_polygon(ints)": (MESH, "call_001_CreatePolygon"),
    "mesh.create_polygon(0, 1, 2, 0)": (MESH, "call_002_CreatePolygon"),
    "mesh.create_polygon(0, 1, 2)": (MESH, "call_003_CreatePolygon"),
    "mesh.create_polygon(v1=0, v2=1, v3=2)": (MESH, "call_003_CreatePolygon"),
    "mesh.create_element(e.VertexElementType.NORMAL)": (GEOMETRY, "call_000_CreateElement"),
    "mesh.create_element(1, 0, 0)": (GEOMETRY, "call_001_CreateElement"),
    "mesh.create_element_uv(e.TextureMapping.DIFFUSE)": (GEOMETRY, "call_000_CreateElementUV"),
    "mesh.create_element_uv(2, mapping_mode=1, reference_mode=0)": (GEOMETRY, "call_001_CreateElementUV"),
    "PM.triangulate(scene)": (MODIFIER, "call_000_Triangulate"),
    "PM.triangulate(None)": (MODIFIER, "call_000_Triangulate"),
    "PM.triangulate(mesh)": (MODIFIER, "call_001_Triangulate"),
    "PM.triangulate([], [[0, 1, 2]], True, [])": (MODIFIER, "call_002_Triangulate"),
    "PM.triangulate([], [[0, 1, 2]])": (MODIFIER, "call_003_Triangulate"),
    "PM.triangulate([], (1, 2))": (MODIFIER, "call_003_Triangulate"),
    # An Int32 array is no list of arrays: the fifth form takes it.
    "PM.triangulate([], ints)": (MODIFIER, "call_004_Triangulate"),
    "PM.triangulate(control_points=[], polygon=[0, 1, 2])": (MODIFIER, "call_004_Triangulate"),
    "PM.triangulate(mesh.control_points)": (MODIFIER, "call_005_Triangulate"),
    "PM.triangulate([u.Vector4()])": (MODIFIER, "call_005_Triangulate"),
    "PM.merge_mesh(scene)": (MODIFIER, "call_000_MergeMesh"),
    "PM.merge_mesh([node])": (MODIFIER, "call_001_MergeMesh"),
    "PM.merge_mesh(node)": (MODIFIER, "call_002_MergeMesh"),
    "PM.scale(scene, u.Vector3(1, 2, 3))": (MODIFIER, "call_000_Scale"),
    "PM.scale(node, u.Vector3(1, 2, 3))": (MODIFIER, "call_001_Scale"),
    "PM.generate_uv(mesh, normal)": (MODIFIER, "call_000_GenerateUV"),
    "PM.generate_uv(mesh, None)": (MODIFIER, "call_000_GenerateUV"),
    "PM.generate_uv(mesh)": (MODIFIER, "call_001_GenerateUV"),
    "PM.split_mesh(node, 0, True, False)": (MODIFIER, "call_000_SplitMesh"),
    "PM.split_mesh(scene, 0, True)": (MODIFIER, "call_001_SplitMesh"),
    "PM.split_mesh(mesh, e.SplitMeshPolicy.CLONE_DATA)": (MODIFIER, "call_002_SplitMesh"),
    "PM.build_tangent_binormal(scene)": (MODIFIER, "call_000_BuildTangentBinormal"),
    "PM.build_tangent_binormal(mesh)": (MODIFIER, "call_001_BuildTangentBinormal"),
    "PM.generate_normal(mesh)": (MODIFIER, "call_000_GenerateNormal"),
    "e.TriMesh.from_mesh(vd, mesh)": (TRI, "call_000_FromMesh"),
    "e.TriMesh.from_mesh(mesh, True)": (TRI, "call_001_FromMesh"),
    "tri.from_mesh(mesh, use_float=False)": (TRI, "call_001_FromMesh"),
    "tri.indices_to_array([])": (TRI, "call_000_IndicesToArray"),
    "tri.indices_to_array([None])": (TRI, "call_000_IndicesToArray"),
    "tri.indices_to_array([[1, 2]])": (TRI, "call_000_IndicesToArray"),
    # The 16-bit converter refuses an Int32 array: the second form takes it.
    "tri.indices_to_array([ints])": (TRI, "call_001_IndicesToArray"),
    "e.PointCloud('cloud')": (CLOUD, "ctor_000_PointCloud"),
    "e.PointCloud(None)": (CLOUD, "ctor_000_PointCloud"),
    "e.PointCloud()": (CLOUD, "ctor_001_PointCloud"),
    "e.PointCloud.from_geometry(mesh)": (CLOUD, "call_000_FromGeometry"),
    "e.PointCloud.from_geometry(mesh, 3)": (CLOUD, "call_001_FromGeometry"),
    "e.Shape()": (SHAPE, "ctor_000_Shape"),
    "e.Shape('shape')": (SHAPE, "ctor_001_Shape"),
    "e.Shape(name=None)": (SHAPE, "ctor_001_Shape"),
    "e.VertexElementUV()": (UV, "ctor_000_VertexElementUV"),
    "e.VertexElementUV(2.7)": (UV, "ctor_001_VertexElementUV"),
    "e.VertexElementUV(texture_mapping=1)": (UV, "ctor_001_VertexElementUV"),
    "uv.add_data([u.Vector2(0, 1)])": (UV, "call_000_AddData"),
    "uv.add_data(v for v in [u.Vector2(0, 1)])": (UV, "call_000_AddData"),
    "uv.add_data(None)": (UV, "call_000_AddData"),
    "e.PolygonBuilder(None)": (BUILDER, "ctor_000_PolygonBuilder"),
}

# expression: (managed wrapper class, the number of forms whose texts the TypeError lists)
REFUSED = {
    "e.Mesh(5)": (MESH, 5),
    "e.Mesh(bitmap, None)": (MESH, 5),
    "e.Mesh(height_map=bitmap, name='x')": (MESH, 5),
    "mesh.create_polygon(0, 1)": (MESH, 4),
    "mesh.create_element()": (GEOMETRY, 2),
    "mesh.create_element_uv(True)": (GEOMETRY, 2),
    "PM.triangulate([], [[0]], True, ())": (MODIFIER, 6),
    "PM.triangulate(5)": (MODIFIER, 6),
    "PM.merge_mesh(mesh)": (MODIFIER, 3),
    "PM.scale(scene, None)": (MODIFIER, 2),
    "PM.split_mesh(mesh, True)": (MODIFIER, 3),
    "PM.generate_uv(normal)": (MODIFIER, 2),
    "PM.build_tangent_binormal(node)": (MODIFIER, 2),
    "e.TriMesh.from_mesh(mesh)": (TRI, 2),
    "tri.indices_to_array(())": (TRI, 2),
    "e.PointCloud(1, 2)": (CLOUD, 2),
    "e.PointCloud.from_geometry(mesh, True)": (CLOUD, 2),
    "e.Shape(1)": (SHAPE, 2),
    "e.VertexElementUV(True)": (UV, 2),
    "e.VertexElementUV('diffuse')": (UV, 2),
    "uv.add_data(5)": (UV, 2),
}


@pytest.fixture(scope="module")
def outcomes():
    return run_steps({expression: expression for expression in [*CHOSEN, *REFUSED]}, SETUP)


@pytest.mark.parametrize("expression", CHOSEN)
def test_the_call_reaches_its_overload(outcomes, expression):
    assert_reaches(outcomes[expression], *CHOSEN[expression])


@pytest.mark.parametrize("expression", REFUSED)
def test_no_form_parses_and_every_text_is_listed(outcomes, expression):
    assert_every_form_listed(outcomes[expression], *REFUSED[expression])


def test_the_int32_converter_names_the_refused_kind_last(outcomes):
    assert outcomes["e.VertexElementUV(True)"]["args"][0][1] == "can't build 'Int32' from 'bool'"
    assert outcomes["e.VertexElementUV('diffuse')"]["args"][0][1] == "can't build 'Int32' from 'str'"
    assert outcomes["uv.add_data(5)"]["args"][0][0] == "can't build IEnumerable value from 'int'"
