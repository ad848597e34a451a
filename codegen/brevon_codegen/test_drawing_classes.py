"""What the drawing root's classes need of the generator: disposable classes (context managers), a struct without
btp_CastFrom, static members named like properties, numbers passed by reference, members that wait
for types of namespaces not built yet, the reflection Type as a parameter, and a derived class
whose group of a name hides the base's."""
import unittest

from brevon_codegen.check import check
from brevon_codegen.emit_module import TypeEmitter
from brevon_codegen import grouping
from brevon_codegen.emit_standin import emit_standin_group, emit_standin_type
from brevon_codegen.layout import entries, signature
from brevon_codegen.names import python_member_name
from brevon_codegen.parse import parse

HEAD = """\
module brevon.sample assembly=WrpInterop.Brevon.Sample id=0000AAAA naming=local{options}
  glue-include=value_types.hpp setup=content
namespace System.Sample
"""


def module_of(body, options=""):
    return parse(HEAD.format(options=options) + body)


def emitted(module, name):
    return TypeEmitter(module, module.find(name)).emit()


def natives(module, name):
    return {e.name: signature(e) + ["->", e.result] for e in entries(module.find(name), module)}


SURFACE = """\
interface IContext 11111111/22222222 implements=_IDisposableWrapper
  method Release()
class Surface 33333333/44444444 implements=IContext,_IDisposableWrapper
  method Flush()
"""


class Disposable(unittest.TestCase):
    def test_a_disposable_class_is_a_context_manager_and_builds_on_the_protocol(self):
        module = module_of(SURFACE)
        code = emitted(module, "Surface")
        methods = code[code.index("PyMethodDef wrpPy_tymd_Surface[]"):]
        self.assertLess(methods.index('"__enter__", wrpPye_bltp_idisposable_enter'),
                        methods.index('"__exit__", wrpPye_bltp_idisposable_exit'))
        self.assertLess(methods.index('"__exit__"'), methods.index('"flush"'))
        self.assertIn("builds_on[] = {wrpPye_is_not_valid_idisposable}", code)
        self.assertIn('"System.Sample.Surface", "", "System.Sample.IContext;System.IDisposable"',
                      emit_standin_group(module, grouping.type_groups(module)[0]))

    def test_other_classes_are_not(self):
        module = module_of("class Plain 33333333/44444444\n  method Flush()\n")
        self.assertNotIn("__enter__", emitted(module, "Plain"))
        self.assertNotIn("idisposable", emitted(module, "Plain"))


class Structs(unittest.TestCase):
    def test_no_cast_from_leaves_the_entry_out(self):
        for flags, has in (("", True), (" no-cast-from", False)):
            with self.subTest(flags):
                module = module_of(f"struct Range 11111111/22222222{flags}\n  ctor()\n")
                self.assertEqual("btp_CastFrom" in natives(module, "Range"), has)


class StaticNames(unittest.TestCase):
    BODY = "static Palette 11111111/22222222\n  static-prop int32 AliceBlue\n  static-prop int32 Other as OTHER\n"

    def test_static_members_take_the_rule_of_properties_when_asked(self):
        for options, expected in (("", ["ALICE_BLUE", "OTHER"]),
                                  (" static-names=member", ["alice_blue", "OTHER"])):
            with self.subTest(options):
                module = module_of(self.BODY, options)
                self.assertEqual([python_member_name(m) for m in module.find("Palette").members], expected)
                notes = [p for p in check(module) if p.startswith("note:")]
                self.assertEqual(len(notes), 1 if options else 0, notes)


class ByReference(unittest.TestCase):
    BODY = """\
class Image 11111111/22222222
  method GetBounds(ref int32 page_unit) -> RectangleF
  method GetTabStops(ref float offset) -> int32
  method TryParse(str text, ref object result) -> bool
"""

    def test_a_number_passes_its_value_and_a_pointer_to_its_value_out(self):
        found = natives(module_of(self.BODY), "Image")
        self.assertEqual(found["call_000_GetBounds"],
                         ["void*", "int32_t", "int32_t*", "ShlRectangleFObject*", "->", "void"])
        self.assertEqual(found["call_000_GetTabStops"], ["void*", "float", "float*", "->", "int32_t"])
        self.assertEqual(found["call_000_TryParse"],
                         ["void*", "PyStringArg*", "VariantArg*", "PyObject**", "->", "bool"])

    def test_the_result_is_made_before_the_numbers_are_written_back(self):
        code = emitted(module_of(self.BODY), "Image")
        body = code[code.index("call_000_GetBounds(clr_handle(self)"):]
        body = body[:body.index("return 1;\n}")]
        self.assertIn("&value0", body)
        self.assertLess(body.index("PyObject* converted ="), body.index("fn_write_py_long(value0)"))
        self.assertLess(body.index("fn_write_py_long(value0)"), body.index("wrp_push_by_ref_values"))

    def test_the_standin_hands_a_number_back_unchanged(self):
        module = module_of(self.BODY)
        self.assertIn("*a2 = a1;", emit_standin_type(module, module.find("Image")))


class Waiting(unittest.TestCase):
    def test_a_waiting_member_of_an_unbuilt_type_binds_as_handles(self):
        module = module_of("""\
class Pen 11111111/22222222
  method Multiply(Matrix matrix, int32 order)  later
  prop Matrix Transform settable  later
  prop PropertyItem[] Items  later
""")
        self.assertEqual(check(module), [])
        found = natives(module, "Pen")
        self.assertEqual(found["call_000_Multiply"], ["void*", "void*", "int32_t", "->", "void"])
        self.assertEqual(found["get_Transform"], ["void*", "->", "void*"])
        self.assertEqual(found["set_Transform"], ["void*", "void*", "->", "void"])
        self.assertEqual(found["get_Items"], ["void*", "->", "void*"])
        code = emitted(module, "Pen")
        self.assertNotIn('"multiply"', code)
        self.assertNotIn('"transform"', code)

    def test_an_unbuilt_type_outside_a_waiting_member_is_reported(self):
        found = check(module_of("class Pen 11111111/22222222\n  method Multiply(Matrix matrix)\n"))
        self.assertTrue(any("unsupported kind 'Matrix'" in p for p in found), found)


class ReflectionType(unittest.TestCase):
    def test_a_type_parameter_goes_through_the_reflection_capsule_into_an_interim_record(self):
        module = module_of("class Bitmap 11111111/22222222\n  ctor(Type type, str resource)\n")
        self.assertEqual(natives(module, "Bitmap")["ctor_000_Bitmap"],
                         ["void*", "PyStringArg*", "->", "void*"])
        code = emitted(module, "Bitmap")
        self.assertIn("PyInterimArgBuilder v0;", code)
        self.assertIn("PyShOAnd<wrpPyl_conv_py_to_clr_reflection_type>", code)


class Hiding(unittest.TestCase):
    BODY = """\
class Image 11111111/22222222
  method Clone() -> object
class Brush 33333333/44444444 base=Image
  method Clone() -> object
class Bitmap 55555555/66666666 base=Image
  method Clone(int32 format) -> Bitmap
"""

    def test_a_group_hides_the_base_group_whose_forms_it_has(self):
        module = module_of(self.BODY)
        self.assertNotIn("wrpPy_htgn_11111111_Image_000_clone", emitted(module, "Brush"))
        self.assertIn("{wrpPy_htgn_11111111_Image_000_clone, -1, nullptr}", emitted(module, "Bitmap"))


if __name__ == "__main__":
    unittest.main()


class GenericStore(unittest.TestCase):
    def test_guid_byte_array_and_value_record_properties_round_trip_through_the_standin_store(self):
        module = module_of("""\
class Codec 55555555/66666666 noctor
  prop guid Clsid settable
  prop bytes Pattern settable
  prop Color Key settable
""")
        standin = emit_standin_type(module, module.find("Codec"))
        for line in ('*a1 = si::generic::get_guid(a0, "Clsid");',
                     'si::generic::set_guid(a0, "Clsid", *a1);',
                     'return si::generic::get_bytes(a0, "Pattern");',
                     'si::generic::set_bytes(a0, "Pattern", a1);',
                     '*a1 = si::generic::get_record<ShlColorObject>(a0, "Key");',
                     'si::generic::set_record(a0, "Key", *a1);'):
            self.assertIn(line, standin)
