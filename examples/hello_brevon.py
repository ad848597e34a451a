"""Starts the managed runtime inside Python and uses a few managed objects through brevon."""
import brevon.vacuon as vacuon
import brevon.speculo as speculo
import brevon.kernix as kernix
import brevon.limnar as limnar

print("brevon.vacuon", vacuon.VERSION, "compatible down to", vacuon._BACKWARD_COMPATIBILITY_THRESHOLD)

# A managed object and its managed type.
obj = speculo.Object()
print("a managed object:", obj, "of type", obj.get_type().full_name)
print("found by name:", speculo.Type.get_type("System.Object"))

# Casting through the helpers of brevon.kernix.
print("cast to Object:", kernix.cast(speculo.Object, obj))

# Drawing values live inside the Python object; their arithmetic runs on the managed side.
rect = limnar.Rectangle(0, 0, 10, 10)
rect.inflate(2, 3)
print("inflated rectangle:", rect.x, rect.y, rect.width, rect.height)
print("red as HTML:", limnar.ColorTranslator.to_html(limnar.Color.from_name("Red")))

# Managed arrays behave as Python sequences; Python lists pass where managed arrays are expected.
alignment = speculo.Type.get_type("System.Drawing.ContentAlignment")
names = alignment.get_enum_names()
print("an enumeration's names:", len(names), "of them, first", names[0], "and", list(names[1:3]))
types = speculo.Type.get_type_array([1, "text", obj])
print("managed types of a list's items:", [t.full_name for t in types])


def add_roof(node):
    """The 3D entities: a mesh of a pyramid roof (control points, polygons and a normal per
    control point), attached to the node; its triangles written out as raw indices."""
    import io

    from brevon.quorvel import entities, utilities

    roof = entities.Mesh("roof")
    corners = [(0, 0, 0), (4, 0, 0), (4, 0, 4), (0, 0, 4), (2, 2, 2)]
    roof.control_points.extend(utilities.Vector4(x, y, z, 1) for x, y, z in corners)
    roof.create_polygon(0, 1, 2, 3)  # the base
    for side in range(4):
        roof.create_polygon(side, (side + 1) % 4, 4)
    normals = roof.create_element(entities.VertexElementType.NORMAL, entities.MappingMode.CONTROL_POINT,
                                  entities.ReferenceMode.DIRECT)
    normals = entities.VertexElementNormal._cast_to(normals).item
    normals.set_data([utilities.Vector4(0, -1, 0, 0)] * 4 + [utilities.Vector4(0, 1, 0, 0)])
    node.create_child_node("roof", roof)
    print("roof:", roof.polygon_count, "polygons of sizes",
          [roof.get_polygon_size(i) for i in range(roof.polygon_count)], "and", len(normals.data), "normals")
    triangles = entities.TriMesh.from_mesh(roof, True)
    indices = io.BytesIO()
    triangles.write_16b_indices_to(indices)
    print("as triangles:", triangles.vertices_count, "vertices,", len(indices.getvalue()) // 2, "indices")


def add_view_and_chimney(scene, house):
    """Cameras, lights and primitives: a camera aimed at the house and a spot light, each on a
    node of its own, and a box chimney turned into a mesh on the house."""
    from brevon.quorvel import entities, utilities

    camera = entities.Camera("street view", entities.ProjectionType.PERSPECTIVE)
    camera.look_at = utilities.Vector3(2, 1, 2)
    camera.target = house
    light = entities.Light("lamp", entities.LightType.SPOT)
    light.color, light.intensity = utilities.Vector3(1, 0.9, 0.8), 2.5
    scene.root_node.create_child_node("camera", camera)
    scene.root_node.create_child_node("light", light)
    aim = camera.look_at
    print("camera looks at", (aim.x, aim.y, aim.z), "targeting", camera.target.name,
          "; light type", entities.LightType(light.light_type).name, "intensity", light.intensity)
    chimney = entities.Box(0.5, 0.5, 1.5).to_mesh()
    house.create_child_node("chimney", chimney)
    print("chimney mesh:", len(chimney.control_points), "corners,", chimney.polygon_count, "faces")


def scene_round_trip():
    """The 3D module: a scene with a few nested nodes and properties, saved, opened again and
    walked."""
    import io
    import os
    import tempfile

    import brevon.quorvel as quorvel

    scene = quorvel.Scene()
    scene.set_property("title", "a small house")
    house = scene.root_node.create_child_node("house")
    house.set_property("floors", 2)
    add_roof(house)
    add_view_and_chimney(scene, house)
    for room in ("kitchen", "hall"):
        house.create_child_node(room).set_property("area", 12.5)
    scene.root_node.create_child_node("garden").visible = False

    def walk(node, depth=0):
        props = {p.name: p.value for p in node.properties}
        print("  " * depth + f"- {node.name} visible={node.visible} {props or ''}")
        for child in node.child_nodes:
            walk(child, depth + 1)

    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "house.fbx")
        scene.save(path, quorvel.FileFormat.FBX7400_BINARY)
        print("detected format of the saved file:", quorvel.FileFormat.detect(path).extension)
        opened = quorvel.Scene.from_file(path)
    stream = io.BytesIO()
    opened.save(stream, quorvel.FileFormat.GLTF2)
    stream.seek(0)
    again = quorvel.Scene()
    again.open(stream)
    print("scene opened again from a stream:", again.find_property("title").value)
    walk(again.root_node)
    return again


def shaded_node(scene):
    """A Phong material with a diffuse texture on a node of the scene; the node gives its material
    back as a Material, whose texture slots are iterable."""
    import brevon.quorvel as quorvel

    shading = quorvel.shading
    wood = shading.Texture("wood")
    wood.file_name = "wood.png"
    wood.content = b"\x89PNG\r\n\x1a\n"
    wood.wrap_mode_u = shading.WrapMode.MIRROR
    material = shading.PhongMaterial("varnished wood")
    material.diffuse_color = quorvel.utilities.Vector3(0.6, 0.4, 0.2)
    material.shininess = 30
    material.set_texture(shading.Material.MAP_DIFFUSE, wood)
    house = scene.root_node.get_child("house")
    house.material = material
    on_node = house.material
    print(f"material of '{house.name}':", type(on_node).__name__, on_node.name)
    for slot in on_node:
        texture = shading.Texture._cast_to(slot.texture).item
        print(f"  slot {slot.slot_name}: {texture.file_name}, {len(texture.content)} bytes,",
              "wrap mode", shading.WrapMode(texture.wrap_mode_u).name)
    print("as a physically based material:", shading.PbrMaterial.from_material(on_node).name)


shaded_node(scene_round_trip())


def animated_translation():
    """An animation clip that moves a node along X: a bind point on the node's translation, a
    channel, and a keyframe sequence with a few key frames, read back in time order."""
    import brevon.quorvel as quorvel

    animation = quorvel.animation
    scene = quorvel.Scene()
    box = scene.root_node.create_child_node("box")
    clip = scene.create_animation_clip("slide")
    clip.start, clip.stop = 0.0, 2.0
    node = clip.create_animation_node("box motion")
    translation = node.create_bind_point(box.transform, "Translation")
    translation.add_channel("X", 0.0)
    keys = translation.create_keyframe_sequence("x over time")
    for time, x in ((2.0, 10.0), (0.0, 0.0), (1.0, 4.0)):
        keys.add(time, x, animation.Interpolation.LINEAR)
    keys.post_behavior.type = animation.ExtrapolationType.CONSTANT
    found = scene.get_animation_clip("slide").animations[0].find_bind_point("Translation")
    sequence = found.get_keyframe_sequence("X")
    print(f"clip '{clip.name}' from {clip.start} to {clip.stop}s moves {box.name}.{found.name}.X:",
          [(frame.time, frame.value) for frame in sequence])


animated_translation()


def scene_with_options():
    """Save options of a format, sent into a file system in memory, and the format's load options
    reading the scene back from there."""
    import brevon.quorvel as quorvel

    formats, FileFormat = quorvel.formats, quorvel.FileFormat
    memory = quorvel.utilities.MemoryFileSystem()

    scene = quorvel.Scene()
    scene.root_node.create_child_node("teapot")
    save = formats.ObjSaveOptions()
    save.enable_materials = True
    save.file_system = memory
    save.lookup_paths = ["textures"]
    scene.save("teapot.obj", save)
    print("files in memory:", list(memory.file_names), "paths looked up:", list(save.lookup_paths))

    # A format makes options of its own class, handed out as the base type and cast back.
    load = FileFormat.WAVEFRONT_OBJ.create_load_options()
    obj_load = formats.ObjLoadOptions._cast_to(load).item
    obj_load.flip_coordinate_system = False
    obj_load.file_system = memory
    opened = quorvel.Scene()
    opened.open("teapot.obj", obj_load)
    print("opened from memory:", [node.name for node in opened.root_node.child_nodes],
          "with", type(load).__name__, "cast to", type(obj_load).__name__)


scene_with_options()


def extruded_beam():
    """A profile swept into a solid: a rectangle extruded along Z into a beam, turned into a mesh
    and hung on a node; the profile comes back as the base type and is cast to its own class."""
    import brevon.quorvel as quorvel

    profiles, entities = quorvel.profiles, quorvel.entities
    section = profiles.RectangleShape()
    section.x_dim, section.y_dim = 0.2, 0.4
    beam = entities.LinearExtrusion(section, 3.0)
    beam.direction = quorvel.utilities.Vector3(0, 0, 1)
    mesh = beam.to_mesh()
    quorvel.Scene().root_node.create_child_node("beam", mesh)
    kept = profiles.RectangleShape._cast_to(beam.shape).item
    print("beam of", kept.x_dim, "x", kept.y_dim, "extruded", beam.height, "high:",
          len(mesh.control_points), "corners,", mesh.polygon_count, "faces; its profile comes back as",
          type(beam.shape).__name__)


extruded_beam()


# ---- The drawing module ------------------------------------------------------------------------

def drawing():
    """A bitmap drawn on with pens, brushes and a path, saved to a file and read back."""
    import os
    import tempfile

    from brevon.limnar import Bitmap, Color, Graphics, Pen, Point, SolidBrush

    # The namespaces are attributes of the module (they are not importable on their own).
    GraphicsPath, HatchBrush, HatchStyle = (limnar.drawing2d.GraphicsPath, limnar.drawing2d.HatchBrush,
                                            limnar.drawing2d.HatchStyle)

    bitmap = Bitmap(64, 48)
    with Graphics.from_image(bitmap) as surface:
        surface.clear(Color.white)
        surface.draw_line(Pen(Color.red, 3.0), 0, 0, 63, 47)
        surface.fill_rectangle(SolidBrush(Color.blue), 8, 8, 20, 12)
        # A path: a triangle and an ellipse, outlined and filled with a hatch.
        path = GraphicsPath()
        # A list takes the first overload, whose elements are Point values.
        path.add_lines([Point(40, 4), Point(60, 30), Point(36, 30)])
        path.close_figure()
        path.add_ellipse(4, 26, 24, 18)
        surface.fill_path(HatchBrush(HatchStyle.CROSS, Color.green, Color.white), path)
        surface.draw_path(Pen(Color.black), path)
        bounds = path.get_bounds()
        print("a path of", path.point_count, "points, bounded by", bounds.x, bounds.y, bounds.width,
              bounds.height)
    bitmap.set_pixel(1, 1, Color.orange)

    with tempfile.TemporaryDirectory() as folder:
        file_name = os.path.join(folder, "drawing.bmp")
        bitmap.save(file_name)
        with Bitmap(file_name) as again:
            pixel = again.get_pixel(1, 1)
            print("read back:", again.width, "x", again.height, "with pixel (1, 1) orange:",
                  pixel.to_argb() == Color.orange.to_argb())


drawing()


# ---- 3D rendering --------------------------------------------------------------------------------

def render_scene():
    """A scene rendered through its camera into a small BMP file, which the drawing module reads
    back."""
    import os
    import tempfile

    import brevon.quorvel as quorvel

    scene = quorvel.Scene()
    camera = quorvel.entities.Camera("camera")
    scene.root_node.create_child_node("camera", camera)
    options = quorvel.ImageRenderOptions()
    options.background_color = limnar.Color.from_argb(255, 30, 60, 90)
    with tempfile.TemporaryDirectory() as folder:
        file_name = os.path.join(folder, "scene.bmp")
        scene.render(camera, file_name, limnar.Size(64, 48), limnar.imaging.ImageFormat.bmp, options)
        with limnar.Bitmap(file_name) as image:
            pixel = image.get_pixel(0, 0)
            print("rendered:", image.width, "x", image.height, "with the background",
                  (pixel.r, pixel.g, pixel.b))


render_scene()
