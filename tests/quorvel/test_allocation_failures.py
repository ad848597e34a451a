"""Calls that run out of memory part-way change nothing: each call of the table runs with its first,
second, ... allocation in the 3D assembly failing (through the assembly's allocation-failure
control) until it succeeds, and every failed run must raise OutOfMemoryException and leave the
object as it was, with no handle left behind."""
import io

import pytest

import brevon.limnar as limnar
import brevon.quorvel as q

import case_paths  # noqa: F401  (before the shared helpers)
from conftest import allocation_failures, each_allocation_failing
from live_handles import handles_return_to_baseline  # noqa: F401  (leak check)

e, u, d, s, r, a = q.entities, q.utilities, q.deformers, q.shading, q.render, q.animation
fail = allocation_failures("WrpInterop.Brevon.Quorvel")


def raises(call):
    """The text of the error call() raises, or None."""
    try:
        call()
    except RuntimeError as error:
        return str(error)
    return None


def after(prepare, step):
    """A case of the objects that prepare() makes (and their state, last) and the call step(*objects)."""
    def make():
        *objects, state = prepare()
        return lambda: step(*objects), state
    return make


def vertex_begun():
    declaration = u.VertexDeclaration()
    declaration.add_field(u.VertexFieldDataType.F_VECTOR3, u.VertexFieldSemantic.POSITION, 0, None)
    tri = e.TriMesh.from_raw_data(declaration, bytes(range(24)), [], False)
    # end_vertex raises while no vertex is open, and changes nothing then.
    return tri.begin_vertex, lambda: (tri.vertices_count, bytes(tri.vertices_to_array()), raises(tri.end_vertex))


def names(items):
    return [item.name for item in items]


def nodes_with_a_child_moving():
    """c, the child of q, moves to p, which has a child already (so its list grows)."""
    p, former = q.Node("p"), q.Node("q")
    p.create_child_node("x")
    child = former.create_child_node("c")
    return p, child, lambda: (names(p.child_nodes), names(former.child_nodes), child.parent_node.name)


def nodes_merged():
    target, source = q.Node("t"), q.Node("s")
    target.create_child_node("x")
    target.add_entity(e.Mesh("m"))
    source.create_child_node("y")
    source.create_child_node("z")
    source.add_entity(e.Mesh("n"))
    return lambda: target.merge(source), lambda: (
        names(target.child_nodes), names(target.entities), names(source.child_nodes), names(source.entities))


def entity_moved():
    a, b, entity = q.Node("a"), q.Node("b"), e.Mesh("m")
    a.add_entity(entity)
    b.add_entity(e.Mesh("n"))

    def move():
        entity.parent_node = b
    return move, lambda: (names(a.entities), names(b.entities), names(entity.parent_nodes))


def node_and_entities():
    """A node holding m, another entity n that a second node holds, and the state of all three."""
    node, other, m, n = q.Node("a"), q.Node("b"), e.Mesh("m"), e.Mesh("n")
    node.add_entity(m)
    other.add_entity(n)
    return node, n, lambda: (names(node.entities), names(m.parent_nodes), names(n.parent_nodes))


def property_set():
    node = q.Node("n")
    node.set_property("old", 1)
    return lambda: node.set_property("new", 2), lambda: (
        [(p.name, p.value) for p in node.properties], node.find_property("new"))


def deformer_appended():
    first, second, deformer = e.Geometry("g1"), e.Geometry("g2"), d.SkinDeformer("s")
    first.deformers.append(deformer)
    second.deformers.append(d.SkinDeformer("t"))
    return lambda: second.deformers.append(deformer), lambda: (
        names(first.deformers), names(second.deformers), deformer.owner.name)


def target_weighted():
    channel = d.MorphTargetChannel("c")
    channel.set_weight(e.Shape("a"), 0.25)
    shape = e.Shape("b")
    return lambda: channel.set_weight(shape, 0.5), lambda: (names(channel.targets), list(channel.weights))


def polygon_ended():
    mesh = e.Mesh()
    builder = e.PolygonBuilder(mesh)
    builder.begin()
    for index in (0, 1, 2):
        builder.add_vertex(index)
    # begin raises while a polygon is open, and changes nothing then.
    return builder.end, lambda: ([list(p) for p in mesh], raises(builder.begin))


def texture_slot_added():
    material = s.LambertMaterial()
    material.set_texture(material.MAP_DIFFUSE, s.Texture("d.png"))
    texture = s.Texture("b.png")
    return lambda: material.set_texture("Bump", texture), lambda: [
        (slot.slot_name, slot.texture.name) for slot in material]


def texture_loaded():
    unit = r.Renderer.create_renderer().render_factory.create_texture_unit()
    surface = r.ITexture2D._cast_to(unit).item
    surface.load(r.TextureData(2, 1, 8, 4, r.PixelFormat.A8R8G8B8, bytes(8)))
    data = r.TextureData(3, 1, 12, 4, r.PixelFormat.A8R8G8B8, bytes(range(12)))
    return lambda: surface.load(data), lambda: (unit.width, unit.height)


def scene_opened():
    saved = q.Scene()
    saved.name = "saved"
    saved.root_node.create_child_node("c")
    stream = io.BytesIO()
    saved.save(stream, q.FileFormat.GLTF2)
    scene = q.Scene()
    scene.root_node.create_child_node("x")
    return lambda: scene.open(io.BytesIO(stream.getvalue())), lambda: (scene.name, names(scene.root_node.child_nodes))


def animated(call):
    """A target with the properties "old" (whose bind point on the node has a channel "old" with a
    sequence), "bare" (no bind point) and "empty" (a bind point with a channel "empty" and no
    sequence), and `call(node, target)` on them."""
    def make():
        node, target = a.AnimationNode("n"), q.CustomObject("target")
        target.set_property("bare", 1)
        node.get_keyframe_sequence(target, "old", True)
        node.get_bind_point(target, "empty", True).add_channel("empty", 0.0)
        return lambda: call(node, target), lambda: animation_state(node, target)
    return make


def animation_state(node, target):
    """The target's properties and the node's bind points, each with its channels and the
    sequences of the channel named after its property."""
    points = []
    for point in node.bind_points:
        channel = point.get_channel(point.name)
        points.append((point.name, point.channels_count, point.get_channel("other") is not None,
                       channel and names(channel.keyframe_sequences)))
    return names(target.properties), points


def geometry_with_an_element():
    geometry = e.Mesh("m")
    geometry.create_element(e.VertexElementType.NORMAL)
    return geometry


def element_types(geometry):
    return [(element.vertex_element_type, element.mapping_mode) for element in geometry.vertex_elements]


def on_geometry(call):
    return lambda: (lambda g: (lambda: call(g), lambda: element_types(g)))(geometry_with_an_element())


def normals(data, indices):
    element = e.VertexElementNormal()
    element.set_data([u.Vector4(x, 0, 0, 1) for x in data])
    element.set_indices(indices)
    return element


def element_state(element):
    return [v.x for v in element.data], list(element.indices)


def elements_copied():
    source, target = normals([1, 2, 3], [0, 1, 2]), normals([9], [7])
    return lambda: source.copy_to(target), lambda: element_state(target)


def uv_data_added():
    """Eight values added to one; the values are made in the call, so that a reference to one of
    them that a failed read keeps shows as a handle left behind."""
    uv = e.VertexElementUV()
    uv.add_data([u.Vector2(0, 0)])
    return lambda: uv.add_data([u.Vector2(k, k) for k in range(8)]), lambda: [(v.x, v.y) for v in uv.data]


def element_cleared():
    """An element with values whose indices were never asked for (so its index list is made when
    clear empties it); the state reads the values only."""
    element = e.VertexElementNormal()
    element.set_data([u.Vector4(1, 2, 3, 1)])
    return element.clear, lambda: [v.x for v in element.data]


def transform_set():
    transform = q.Node("n").transform
    matrix = u.Matrix4.translate(1, 2, 3)
    return lambda: setattr(transform, "transform_matrix", matrix), lambda: (
        vector(transform.translation), vector(transform.scale), vector(transform.rotation))


def vector(value):
    return tuple(getattr(value, axis) for axis in ("w", "x", "y", "z") if hasattr(value, axis))


def tri_mesh_of_a_square():
    return e.TriMesh.from_mesh(mesh_of_a_square(), True)


def buffer_loaded(kind, load):
    """A new buffer of the kind (made by the render factory) and `load(buffer, mesh)` with a
    triangle mesh; the state is what the buffer reports of what it keeps."""
    def make():
        mesh = tri_mesh_of_a_square()
        factory = r.Renderer.create_renderer().render_factory
        if kind == "index":
            buffer = factory.create_index_buffer()
            state = lambda: (buffer.count, buffer.size, buffer.index_data_type)
        else:
            buffer = factory.create_vertex_buffer(u.VertexDeclaration())
            state = lambda: buffer.size
        return lambda: load(buffer, mesh), state
    return make


def render_of_a_resized_target():
    """A render texture of two targets whose size was changed: rendering resizes both."""
    renderer = r.Renderer.create_renderer()
    texture = renderer.render_factory.create_render_texture(r.RenderParameters(True, 32, 24, 8), 2, 4, 2)
    texture.size = limnar.Size(5, 3)
    return lambda: renderer.render(texture), lambda: (
        [(unit.width, unit.height) for unit in texture.targets], renderer.render_target is None)


def scene_triangulated():
    """A scene of two nodes, each with a mesh of one square."""
    scene = q.Scene()
    meshes = [mesh_of_a_square() for _ in range(2)]
    for mesh in meshes:
        mesh.control_points.append(u.Vector4(0, 1, 0, 1))
        mesh.polygons[0] = [0, 1, 2, 3]
        scene.root_node.create_child_node("n").add_entity(mesh)
    return lambda: e.PolygonModifier.triangulate(scene), lambda: [[list(p) for p in mesh] for mesh in meshes]


def made(call):
    """A call that makes a new object: it leaves no handle behind (the helper counts them)."""
    return lambda: (call, lambda: None)


def field_added():
    declaration = u.VertexDeclaration()
    declaration.add_field(u.VertexFieldDataType.F_VECTOR3, u.VertexFieldSemantic.POSITION, 0, None)
    return lambda: declaration.add_field(u.VertexFieldDataType.F_VECTOR2, u.VertexFieldSemantic.UV, 1, "uv"), \
        lambda: declaration.count


def bone_pose_added():
    pose, node = q.Pose("bind"), q.Node("arm")
    pose.add_bone_pose(node, u.Matrix4(), True)
    return lambda: pose.add_bone_pose(node, u.Matrix4.translate(1, 2, 3), False), lambda: len(list(pose.bone_poses))


def channel_added():
    bind_point = a.AnimationNode("n").create_bind_point(q.CustomObject("target"), "Translation")
    bind_point.add_channel("X", 0.5)
    return lambda: bind_point.add_channel("Y", 2.5), lambda: (
        bind_point.channels_count, bind_point.get_channel("Y"))


def viewport_created():
    texture = r.Renderer.create_renderer().render_factory.create_render_texture(
        r.RenderParameters(True, 32, 24, 8), 4, 2)
    return lambda: texture.create_viewport(None), lambda: len(list(texture.viewports))


def child_renamed():
    """A child renamed, in a list whose index by name has been read."""
    parent = q.Node("p")
    child = parent.create_child_node("c")
    parent.create_child_node("d")
    assert parent.get_child("d") is not None
    return lambda: setattr(child, "name", "renamed"), lambda: (
        child.name, [parent.get_child(name) == child for name in ("c", "renamed")])


def child_created():
    """A child made, in a list whose index by name has been read."""
    parent = q.Node("p")
    parent.create_child_node("c")
    assert parent.get_child("c") is not None
    return lambda: parent.create_child_node("new"), lambda: (names(parent.child_nodes), parent.get_child("new"))


def bind_point_appended():
    """Another node's bind point appended to a list whose indexes have been read."""
    node, other, target = a.AnimationNode("n"), a.AnimationNode("o"), q.Node("target")
    node.create_bind_point(target, "x")
    joining = other.create_bind_point(target, "y")
    assert node.find_bind_point("x") is not None
    return lambda: node.bind_points.append(joining), lambda: (
        names(node.bind_points), node.find_bind_point("y"), node.get_bind_point(target, "y", False))


def mesh_of_a_square():
    mesh = e.Mesh()
    mesh.control_points.extend([u.Vector4(0, 0, 0, 1), u.Vector4(1, 0, 0, 1), u.Vector4(1, 1, 0, 1)])
    mesh.create_polygon([0, 1, 2])
    return mesh


CASES = {
    "TriMesh.begin_vertex": vertex_begun,
    "Node.add_child_node of another node's child":
        after(nodes_with_a_child_moving, lambda p, child: p.add_child_node(child)),
    "child_nodes.append of another node's child":
        after(nodes_with_a_child_moving, lambda p, child: p.child_nodes.append(child)),
    "Node.merge": nodes_merged,
    "Entity.parent_node of an entity in another node": entity_moved,
    "Node.entity set over another": after(node_and_entities, lambda node, n: setattr(node, "entity", n)),
    "Node.add_entity": after(node_and_entities, lambda node, n: node.add_entity(n)),
    "Node.entities.append": after(node_and_entities, lambda node, n: node.entities.append(n)),
    "Node.set_property of a new name": property_set,
    "Node.name of a child": child_renamed,
    "Node.create_child_node": child_created,
    "bind_points.append of another node's bind point": bind_point_appended,
    "deformers.append of another geometry's deformer": deformer_appended,
    "MorphTargetChannel.set_weight of a new target": target_weighted,
    "PolygonBuilder.end": polygon_ended,
    "Material.set_texture of a new slot": texture_slot_added,
    "ITexture2D.load of a new size": texture_loaded,
    "Scene.open": scene_opened,
    # The objects an entry makes for itself, and the ones it makes to return, are freed when an
    # allocation after them fails.
    "VertexDeclaration.add_field": field_added,
    "Pose.add_bone_pose": bone_pose_added,
    "BindPoint.add_channel": channel_added,
    "IRenderTarget.create_viewport": viewport_created,
    "BoundingBox(minimum, maximum)": made(lambda: u.BoundingBox(u.Vector3(0, 0, 0), u.Vector3(1, 2, 3))),
    "TransformBuilder(order)": made(lambda: u.TransformBuilder(u.ComposeOrder.PREPEND)),
    "RelativeRectangle()": made(lambda: u.RelativeRectangle()),
    "TextureData(width, height, ...)": made(lambda: r.TextureData(2, 1, 8, 4, r.PixelFormat.A8R8G8B8, bytes(8))),
    "Renderer.create_renderer": made(r.Renderer.create_renderer),
    "RenderState()": made(lambda: r.RenderState()),
    "FileFormat.create_load_options": (lambda: (lambda format: (format.create_load_options, lambda: None))(
        q.FileFormat.WAVEFRONT_OBJ)),
    "ImageRenderOptions.asset_directories set": (lambda: (lambda options: (
        lambda: setattr(options, "asset_directories", ["a", "b"]), lambda: list(options.asset_directories or [])))(
        q.ImageRenderOptions())),
    "TriMesh.from_mesh": (lambda: (lambda mesh: (lambda: e.TriMesh.from_mesh(mesh, True), lambda: None))(
        mesh_of_a_square())),
    # A call that makes what it finds missing (a property, a bind point, a channel, a sequence)
    # adds all of it or none.
    "AnimationNode.get_bind_point of a new property": animated(lambda n, t: n.get_bind_point(t, "new", True)),
    "AnimationNode.get_bind_point of a property without one": animated(lambda n, t: n.get_bind_point(t, "bare", True)),
    "AnimationNode.create_bind_point of a new property": animated(lambda n, t: n.create_bind_point(t, "new")),
    "AnimationNode.get_keyframe_sequence of a new property": animated(
        lambda n, t: n.get_keyframe_sequence(t, "new", True)),
    "AnimationNode.get_keyframe_sequence of a new property and channel": animated(
        lambda n, t: n.get_keyframe_sequence(t, "new", "other", True)),
    "AnimationNode.get_keyframe_sequence of a new channel": animated(
        lambda n, t: n.get_keyframe_sequence(t, "old", "other", True)),
    "AnimationNode.get_keyframe_sequence of a channel without one": animated(
        lambda n, t: n.get_keyframe_sequence(t, "empty", True)),
    "Property.get_keyframe_sequence of a property without a bind point": animated(
        lambda n, t: t.find_property("bare").get_keyframe_sequence(n, True)),
    # An element is added with all it keeps; a change of an element's values is whole.
    "Geometry.create_element_uv(mapping)": on_geometry(lambda g: g.create_element_uv(e.TextureMapping.DIFFUSE)),
    "Geometry.create_element_uv(mapping, modes)": on_geometry(lambda g: g.create_element_uv(
        e.TextureMapping.BUMP, e.MappingMode.POLYGON, e.ReferenceMode.INDEX)),
    "VertexElement.copy_to": elements_copied,
    "VertexElementUV.add_data": uv_data_added,
    "VertexElement.clear": element_cleared,
    "Transform.transform_matrix set": transform_set,
    "IIndexBuffer.load_data(indices)": buffer_loaded("index", lambda b, mesh: b.load_data([0, 1, 2, 3, 4, 5])),
    "IIndexBuffer.load_data(mesh)": buffer_loaded("index", lambda b, mesh: b.load_data(mesh)),
    "IVertexBuffer.load_data(mesh)": buffer_loaded("vertex", lambda b, mesh: b.load_data(mesh)),
    "Renderer.render of a resized target": render_of_a_resized_target,
    "PolygonModifier.triangulate(scene)": scene_triangulated,
}


@pytest.mark.parametrize("make", CASES.values(), ids=CASES.keys())
def test_a_call_that_runs_out_of_memory_changes_nothing(make):
    assert each_allocation_failing(fail, make) > 0


def test_an_extend_that_runs_out_of_memory_keeps_the_items_it_added_before():
    """The list protocol extends an IList item by item, each through the managed add, and keeps
    the items added before a failure: failing each allocation in turn, on a fresh channel each
    time, leaves the weights it had and the new ones added before the add that failed."""
    added = [1.0, 2.0, 3.0]
    outcomes = []
    for allocation in range(1, 100):
        channel = d.MorphTargetChannel("c")
        channel.set_weight(e.Shape("a"), 0.25)
        weights = channel.weights
        fail(allocation)
        try:
            weights.extend(added)
        except RuntimeError as error:
            assert fail(0) == 0 and "OutOfMemoryException" in str(error)
            outcomes.append(list(weights))
        else:
            assert fail(0) > 0 and list(weights) == [0.25] + added
            break
    kept = [len(outcome) - 1 for outcome in outcomes]
    assert outcomes == [[0.25] + added[:count] for count in kept] and kept == sorted(kept) and kept[-1] > 0
