"""A first walk through brevon: the managed runtime started inside Python and a few managed objects,
then a small 3D scene (a mesh, a material, a camera and a light, an animation) saved with options,
opened again and rendered into an image that the drawing module reads back and draws on."""
import io
import os
import tempfile

import brevon.kernix as kernix
import brevon.limnar as limnar
import brevon.quorvel as quorvel
import brevon.speculo as speculo
import brevon.vacuon as vacuon

# Namespaces are attributes of their module (they cannot be imported on their own).
from brevon.quorvel import animation, entities, formats, profiles, shading, utilities

Vector3, Vector4 = utilities.Vector3, utilities.Vector4

# ---- 1. The runtime and managed objects ------------------------------------------------------------
print("brevon.vacuon", vacuon.VERSION, "compatible down to", vacuon._BACKWARD_COMPATIBILITY_THRESHOLD)
obj = speculo.Object()
print("a managed object:", obj, "of type", obj.get_type().full_name)
print("cast through the helpers:", kernix.cast(speculo.Object, obj))
# Managed arrays behave as Python sequences; Python lists pass where managed arrays are expected.
names = speculo.Type.get_type("System.Drawing.ContentAlignment").get_enum_names()
print("an enumeration's names:", len(names), "of them, first", list(names[:3]))
types = speculo.Type.get_type_array([1, "text", obj])
print("managed types of a list's items:", [t.full_name for t in types])
# Drawing values live inside the Python object; their arithmetic runs on the managed side.
rect = limnar.Rectangle(0, 0, 10, 10)
rect.inflate(2, 3)
print("inflated rectangle:", rect.x, rect.y, rect.width, rect.height)

# ---- 2. A scene with a mesh -----------------------------------------------------------------------
scene = quorvel.Scene()
scene.set_property("title", "a small house")
house = scene.root_node.create_child_node("house")
house.set_property("floors", 2)

# A pyramid roof: control points, polygons as indices into them, and a normal per control point.
roof = entities.Mesh("roof")
corners = [(0, 0, 0), (4, 0, 0), (4, 0, 4), (0, 0, 4), (2, 2, 2)]
roof.control_points.extend(Vector4(x, y, z, 1) for x, y, z in corners)
roof.create_polygon(0, 1, 2, 3)
for side in range(4):
    roof.create_polygon(side, (side + 1) % 4, 4)
normals = roof.create_element(entities.VertexElementType.NORMAL, entities.MappingMode.CONTROL_POINT,
                              entities.ReferenceMode.DIRECT)
normals = entities.VertexElementNormal._cast_to(normals).item  # the element comes back as its base
normals.set_data([Vector4(0, -1, 0, 0)] * 4 + [Vector4(0, 1, 0, 0)])
house.create_child_node("roof", roof)
indices = io.BytesIO()  # a Python file serves where the managed side writes a stream
entities.TriMesh.from_mesh(roof, True).write_16b_indices_to(indices)
print("roof:", roof.polygon_count, "polygons,", len(normals.data), "normals,",
      len(indices.getvalue()) // 2, "triangle indices")

# A chimney: a rectangle profile extruded upwards, turned into a mesh.
section = profiles.RectangleShape()
section.x_dim, section.y_dim = 0.5, 0.5
extrusion = entities.LinearExtrusion(section, 1.5)
extrusion.direction = Vector3(0, 1, 0)
chimney = extrusion.to_mesh()
house.create_child_node("chimney", chimney)
kept = profiles.RectangleShape._cast_to(extrusion.shape).item  # the profile comes back as its base
print("chimney:", len(chimney.control_points), "corners,", chimney.polygon_count, "faces, from a",
      kept.x_dim, "x", kept.y_dim, type(kept).__name__)

# ---- 3. A material --------------------------------------------------------------------------------
wood = shading.Texture("wood")
wood.file_name, wood.content = "wood.png", b"\x89PNG\r\n\x1a\n"
material = shading.PhongMaterial("varnished wood")
material.diffuse_color, material.shininess = Vector3(0.6, 0.4, 0.2), 30
material.set_texture(shading.Material.MAP_DIFFUSE, wood)
house.material = material
on_node = house.material  # comes back as the declared Material; its texture slots iterate
print(f"material of '{house.name}':", type(on_node).__name__, on_node.name,
      [(slot.slot_name, shading.Texture._cast_to(slot.texture).item.file_name) for slot in on_node])

# ---- 4. A camera and a light ----------------------------------------------------------------------
camera = entities.Camera("street view", entities.ProjectionType.PERSPECTIVE)
camera.look_at, camera.target = Vector3(2, 1, 2), house
light = entities.Light("lamp", entities.LightType.SPOT)
light.color, light.intensity = Vector3(1, 0.9, 0.8), 2.5
scene.root_node.create_child_node("camera", camera)
scene.root_node.create_child_node("light", light)
print("camera targets", camera.target.name, "; light", entities.LightType(light.light_type).name)

# ---- 5. An animation: the house slides along X ----------------------------------------------------
clip = scene.create_animation_clip("slide")
clip.start, clip.stop = 0.0, 2.0
translation = clip.create_animation_node("house motion").create_bind_point(house.transform, "Translation")
translation.add_channel("X", 0.0)
keys = translation.create_keyframe_sequence("x over time")
for time, x in ((2.0, 10.0), (0.0, 0.0), (1.0, 4.0)):
    keys.add(time, x, animation.Interpolation.LINEAR)
found = scene.get_animation_clip("slide").animations[0].find_bind_point("Translation")
print(f"clip '{clip.name}' moves {house.name}.{found.name}.X:",
      [(frame.time, frame.value) for frame in found.get_keyframe_sequence("X")])

# ---- 6. Saving with options, and opening again ----------------------------------------------------
# The options send the file into a file system in memory; the format's own load options, handed
# out as their base type and cast back, read it from there.
memory = utilities.MemoryFileSystem()
save = formats.ObjSaveOptions()
save.enable_materials, save.file_system = True, memory
scene.save("house.obj", save)
load = formats.ObjLoadOptions._cast_to(quorvel.FileFormat.WAVEFRONT_OBJ.create_load_options()).item
load.file_system = memory
opened = quorvel.Scene()
opened.open("house.obj", load)
print("files in memory:", list(memory.file_names), "; opened again:", opened.find_property("title").value)


def walk(node, depth=0):
    props = {p.name: p.value for p in node.properties}
    print("  " * depth + f"- {node.name}" + (f" {props}" if props else ""))
    for child in node.child_nodes:
        walk(child, depth + 1)


walk(opened.root_node)

# ---- 7. A render, read back and drawn on by the drawing module ------------------------------------
with tempfile.TemporaryDirectory() as folder:
    rendered = os.path.join(folder, "house.bmp")
    options = quorvel.ImageRenderOptions()
    options.background_color = limnar.Color.from_argb(255, 30, 60, 90)
    scene.render(camera, rendered, limnar.Size(64, 48), limnar.imaging.ImageFormat.bmp, options)
    with limnar.Bitmap(rendered) as image:
        pixel = image.get_pixel(0, 0)
        print("rendered:", image.width, "x", image.height, "with the background", (pixel.r, pixel.g, pixel.b))
        with limnar.Graphics.from_image(image) as surface:
            path = limnar.drawing2d.GraphicsPath()
            path.add_lines([limnar.Point(40, 4), limnar.Point(60, 30), limnar.Point(36, 30)])
            path.close_figure()
            surface.draw_path(limnar.Pen(limnar.Color.red, 2.0), path)
        image.set_pixel(1, 1, limnar.Color.orange)
        annotated = os.path.join(folder, "annotated.bmp")
        image.save(annotated)
    with limnar.Bitmap(annotated) as again:
        print("annotated and read back: pixel (1, 1) orange:",
              again.get_pixel(1, 1).to_argb() == limnar.Color.orange.to_argb())
