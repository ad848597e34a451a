"""Arguments that the 3D entities pass: IList parameters through the list kind's own converter, a
drawing bitmap through the converter copied from the drawing module, and static methods whose
arrays come back by reference beside an array result."""
import unittest

from brevon_codegen import kinds
from brevon_codegen.check import check
from brevon_codegen.emit_generic import emit_generic_header
from brevon_codegen.emit_module import TypeEmitter
from brevon_codegen.layout import entries, signature
from brevon_codegen.parse import DescriptionError, parse

TEXT = """\
module brevon.sample assembly=WrpInterop.Brevon.Sample id=0000AAAA
generic Int32 array ilist iter
generic Int32[] array ilist iter id=DAF680C1
generic Vector array ilist iter
namespace Brevon.Sample
struct Vector 33333333/29B75A02
  ctor()
class Tools 44444444/12345678 noctor
  static Split(IList<Vector> points, IList<Int32[]> polygons, ref Vector[] normals) -> Int32[][]  slots
  static Merge(IList<Vector> points) -> Int32[]
  static FromBitmap(Bitmap height_map) -> Tools
"""


def sample():
    return parse(TEXT)


class IListArguments(unittest.TestCase):
    def test_an_ilist_parameter_takes_the_list_kind_converter(self):
        module = sample()
        self.assertEqual(kinds.param_kind("IList<Vector>", module).converter,
                         "wrpPygn_conv_py_to_clr_ilist_29B75A02")
        self.assertEqual(kinds.param_kind("IList<Int32[]>", module).native, "VariantArg*")

    def test_the_ilist_instantiation_exports_its_converter(self):
        self.assertIn("int wrpPygn_conv_py_to_clr_ilist_29B75A02(PyObject* object, VariantArg* out)",
                      emit_generic_header(sample()))


class DrawingBitmapArguments(unittest.TestCase):
    def test_a_bitmap_crosses_as_a_handle_through_the_drawing_converter(self):
        kind = kinds.param_kind("Bitmap", sample())
        self.assertEqual((kind.native, kind.converter), ("void*", "wrpPyl_conv_py_to_clr_drawing_bitmap"))
        self.assertTrue(kinds.is_supported("Bitmap", sample()))


class StaticSlotsWithArrayResults(unittest.TestCase):
    def test_the_entry_takes_the_lists_the_out_handle_and_both_slot_arrays(self):
        module = sample()
        found = {e.name: (e.result, signature(e)) for e in entries(module.find("Tools"), module)}
        result, params = found["call_000_Split"]
        self.assertEqual(result, "void*")
        self.assertEqual(params, ["VariantArg*", "VariantArg*", "VariantArg*", "void**", "PyObject**",
                                  "void**"])
        self.assertEqual(check(module), [])

    def test_a_failed_call_releases_the_result_handle_before_the_slots(self):
        module = sample()
        code = TypeEmitter(module, module.find("Tools")).emit()
        begin = code.index("overload_split_Split") if "overload_split_Split" in code else code.index("Split(")
        body = code[begin:code.index("wrp_finish_slot_call", begin)]
        self.assertIn("if (PyErr_Occurred() && r != nullptr) fn_free_clr_handle(r);", body)

    def test_a_constructor_cannot_take_slots(self):
        with self.assertRaisesRegex(DescriptionError, "'slots' is for methods"):
            parse(TEXT + "  ctor(ref Vector[] normals)  slots\n")


if __name__ == "__main__":
    unittest.main()
