"""Interfaces that derive from another interface (no Python base type: the base's members serve
them through exported functions), interfaces as generic elements, and the drawing classes that the
3D module takes and returns through the drawing module's capsules."""
import unittest

from brevon_codegen.check import check
from brevon_codegen.emit_generic import emit_generic_chunk
from brevon_codegen.emit_generic_standin import emit_forms_header
from brevon_codegen.emit_module import TypeEmitter, emit_glue_header
from brevon_codegen.layout import entries, signature
from brevon_codegen.parse import parse

TEXT = """\
module brevon.sample assembly=WrpInterop.Brevon.Sample id=0000AAAA
generic ITarget ilist iter
namespace Brevon.Sample
interface ITarget 11111111/22222222 implements=_IDisposableWrapper
  method Draw(int32 count)
  method Draw()
  method Clear()
  prop int32 Width settable
  prop IList<ITarget> Children
interface IWindow 33333333/44444444 base=ITarget implements=ITarget,_IDisposableWrapper
  method Draw(str label)
  prop str Title
class Picture 55555555/66666666
  method Save(str path, ImageFormat format)
  method Save(Bitmap bitmap)
  method ToBitmap() -> Bitmap
"""


def sample():
    module = parse(TEXT)
    assert check(module) == [], check(module)
    return module


def emitted(module, name):
    return TypeEmitter(module, module.find(name)).emit()


class DerivedInterfaces(unittest.TestCase):
    def test_the_base_exports_its_shared_members_once_and_uses_them_itself(self):
        module = sample()
        glue, base = emit_glue_header(module), emitted(module, "ITarget")
        for declaration in [
                "PyObject* wrpPy_hgfn_11111111_ITarget_000_clear(PyObject* self, PyObject*);",
                "PyObject* wrpPy_phfn_11111111_ITarget_000_get_width(PyObject* self, void*);",
                "int wrpPy_phfn_11111111_ITarget_000_set_width(PyObject* self, PyObject* value, void*);",
                "PyObject* wrpPy_phfn_11111111_ITarget_000_get_children(PyObject* self, void*);"]:
            self.assertIn(declaration, glue)
        # draw is declared again by the derived interface: the base keeps its own function and
        # exports its overloads as the tail of the derived group.
        self.assertNotIn("wrpPy_hgfn_11111111_ITarget_000_draw", glue)
        self.assertIn("int wrpPy_htgn_11111111_ITarget_000_draw(", glue)
        self.assertIn('{"width", wrpPy_phfn_11111111_ITarget_000_get_width, '
                      "wrpPy_phfn_11111111_ITarget_000_set_width, nullptr, nullptr}", base)

    def test_the_derived_table_holds_its_own_members_then_the_bases(self):
        derived = emitted(sample(), "IWindow")
        methods = derived[derived.index("PyMethodDef wrpPy_tymd_IWindow"):]
        self.assertLess(methods.index('"__exit__"'), methods.index('"draw"'))
        self.assertLess(methods.index('"draw"'), methods.index('"clear", reinterpret_cast<PyCFunction>('
                                                              "reinterpret_cast<void (*)()>("
                                                              "wrpPy_hgfn_11111111_ITarget_000_clear)), "
                                                              "METH_NOARGS"))
        props = derived[derived.index("PyGetSetDef wrpPy_typd_IWindow"):]
        self.assertLess(props.index('"title"'), props.index('"width", wrpPy_phfn_11111111_ITarget'))
        self.assertLess(props.index('"width"'), props.index('"children", wrpPy_phfn_11111111_ITarget'))
        # Its own overloads of draw first, the base's last.
        self.assertIn("    {wrpPy_htgn_11111111_ITarget_000_draw, -1, nullptr},", derived)

    def test_the_derived_interface_has_no_python_base_and_checks_the_base_last(self):
        module = sample()
        derived = emitted(module, "IWindow")
        self.assertNotIn("tp_base", derived)
        self.assertIn("builds_on[] = {wrpPye_is_not_valid_idisposable, "
                      "wrpPy_is_not_valid_11111111_ITarget}", derived)
        # It binds its own entries only.
        self.assertEqual([e.name for e in entries(module.find("IWindow"), module)],
                         ["call_000_Draw", "get_Title", "btp_TypeOf", "btp_CastTo", "btp_CastAs",
                          "btp_IsAssignable"])


class InterfaceElements(unittest.TestCase):
    def test_an_interface_element_goes_as_a_variant_and_comes_back_with_its_type_key(self):
        module = sample()
        self.assertEqual(module.generics.find("ITarget").form, "interface")
        self.assertIn("struct Element_22222222 : generic_kinds::InterfaceElement<"
                      "wrpPy_conv_py_to_clr_11111111_ITarget, wrpPy_conv_clr_to_py_11111111_ITarget>",
                      emit_generic_chunk(module, 0, []))
        self.assertIn("struct Form_22222222 : si::generic_adapters::InterfaceForm",
                      emit_forms_header(module))
        self.assertIn('kElementType = "Brevon.Sample.ITarget"', emit_forms_header(module))


class DrawingClasses(unittest.TestCase):
    def test_bitmaps_and_image_formats_cross_as_handles_through_the_capsule_converters(self):
        module = sample()
        natives = {e.name: signature(e) + ["->", e.result] for e in entries(module.find("Picture"), module)}
        self.assertEqual(natives["call_000_Save"], ["void*", "PyStringArg*", "void*", "->", "void"])
        self.assertEqual(natives["call_001_Save"], ["void*", "void*", "->", "void"])
        self.assertEqual(natives["call_000_ToBitmap"], ["void*", "->", "void*"])
        code = emitted(module, "Picture")
        self.assertIn("PyShOAnd<wrpPyl_conv_py_to_clr_drawing_image_format>", code)
        self.assertIn("PyShOAnd<wrpPyl_conv_py_to_clr_drawing_bitmap>", code)
        self.assertIn("wrp_handle_result(r, wrpPyl_conv_clr_to_py_drawing_bitmap)", code)


if __name__ == "__main__":
    unittest.main()
