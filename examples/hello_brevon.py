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
