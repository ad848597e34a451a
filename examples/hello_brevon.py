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


scene_round_trip()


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
