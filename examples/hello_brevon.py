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
