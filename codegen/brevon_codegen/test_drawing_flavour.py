"""What the drawing module's descriptions use beyond the reflection module's: enumerations whose
members continue over several lines, the drawing value types as parameter and result kinds, a
set-up that publishes only the namespace's content, and hand-written classes appended to the
stand-in's assembly."""
import unittest

from brevon_codegen.check import check
from brevon_codegen.emit_module import emit_glue_header
from brevon_codegen.emit_setup import emit_setup
from brevon_codegen.emit_standin import emit_standin_assembly
from brevon_codegen.generated import side_text
from brevon_codegen.layout import entries, signature
from brevon_codegen.parse import DescriptionError, parse

HEAD = """\
module brevon.sample assembly=WrpInterop.Brevon.Sample id=0000AAAA{options}
namespace System.Sample
"""


def module_of(body, options=""):
    return parse(HEAD.format(options=options) + body)


def problems(body, options=""):
    return [p for p in check(module_of(body, options)) if not p.startswith("note:")]


class Enumerations(unittest.TestCase):
    def test_members_continue_on_indented_lines_counting_on(self):
        module = module_of("""\
enum Unit 11111111/22222222 entries=12:
  World, Display,
  Em=32, Ex
enum Flags 33333333/44444444: A=-0x80000000, B
  C=0x10
""")
        self.assertEqual(module.find("Unit").enum_members,
                         [("World", 0), ("Display", 1), ("Em", 32), ("Ex", 33)])
        self.assertEqual(module.find("Flags").enum_members,
                         [("A", -2**31), ("B", -2**31 + 1), ("C", 16)])
        self.assertEqual(len(entries(module.find("Unit"), module)), 4 + 7)
        self.assertNotEqual(problems("enum Unit 11111111/22222222 entries=12:\n  World, Display\n"), [])

    def test_values_must_be_32_bit_integers(self):
        with self.assertRaises(DescriptionError):
            module_of("enum Unit 11111111/22222222: World=one\n")
        for value in ("0x80000000", "-0x80000001"):
            with self.subTest(value):
                found = problems(f"enum Unit 11111111/22222222: World={value}\n")
                self.assertTrue(any("does not fit 32 bits" in p for p in found), found)
        self.assertEqual(problems("enum Unit 11111111/22222222: A=0x7FFFFFFF, B=-0x80000000\n"), [])


TRANSLATOR = """\
static Translator 11111111/22222222
  static ToWin32(Color c) -> int32
  static FromHtml(str html) -> Color
  static Outset(RectangleF r, SizeF by) -> RectangleF
"""


class ModuleLine(unittest.TestCase):
    def test_the_module_line_continues_on_indented_lines(self):
        module = parse("""\
module brevon.sample assembly=WrpInterop.Brevon.Sample  # the assembly
    id=0000AAAA naming=local
    setup=content
namespace System.Sample
enum Unit 11111111/22222222: World
""")
        self.assertEqual((module.namespace_id, module.naming, module.setup),
                         ("0000AAAA", "local", "content"))
        self.assertEqual(module.find("Unit").line, 5)


class ValueKinds(unittest.TestCase):
    def test_values_cross_by_pointer_and_come_back_in_an_out_record(self):
        module = module_of(TRANSLATOR, " glue-include=value_types.hpp")
        found = {e.name: signature(e) + ["->", e.result] for e in
                 entries(module.find("Translator"), module)}
        self.assertEqual(found["call_000_ToWin32"], ["const ShlColorObject*", "->", "int32_t"])
        self.assertEqual(found["call_000_FromHtml"], ["PyStringArg*", "ShlColorObject*", "->", "void"])
        self.assertEqual(found["call_000_Outset"],
                         ["const ShlRectangleFObject*", "const ShlSizeFObject*",
                          "ShlRectangleFObject*", "->", "void"])

    def test_the_records_header_and_the_converters_header_are_included(self):
        module = module_of(TRANSLATOR, " glue-include=value_types.hpp,more.hpp")
        self.assertIn('#include "drawing_values.hpp"', side_text(module, "module"))
        glue = side_text(module, "module")
        self.assertIn('#include "value_types.hpp"', glue)
        self.assertIn('#include "more.hpp"', glue)
        plain = module_of("static Helpers 11111111/22222222\n  static Run() -> int32\n")
        self.assertNotIn("drawing_values.hpp", side_text(plain, "module"))

    def test_a_value_kind_needs_the_header_of_its_converters(self):
        found = problems(TRANSLATOR)
        self.assertEqual(len(found), 3, found)
        self.assertTrue(all("glue-include" in p for p in found), found)
        self.assertEqual(problems(TRANSLATOR, " glue-include=value_types.hpp"), [])


class ContentSetUp(unittest.TestCase):
    def test_content_set_up_leaves_the_module_to_the_root(self):
        module = module_of("enum Unit 11111111/22222222: World\n", " setup=content")
        self.assertIn("int wrpPy_mlct_0000AAAA_sample(PyObject* module, int (*ready_own)());",
                      emit_glue_header(module))
        setup = emit_setup(module, "sample_glue.hpp")
        self.assertIn("int wrpPy_mlct_0000AAAA_sample(PyObject* module, int (*ready_own)()) {", setup)
        self.assertIn("wrp_publish_namespace(module, kEnums, 1, kTypes, 0, nullptr, ready_own);", setup)
        self.assertNotIn("wrpPy_mlit_", setup)
        self.assertNotIn("PyModuleDef", setup)

    def test_unknown_set_up(self):
        self.assertEqual(problems("enum Unit 11111111/22222222: World\n", " setup=partial"),
                         ["setup=partial: expected 'module' or 'content'"])


class ExtraClasses(unittest.TestCase):
    def test_hand_written_classes_follow_the_generated_ones(self):
        option = " extra-classes=values/value_classes.hpp:kValueClasses:kValueClassCount"
        for registration in ("", ":register_value_types"):
            with self.subTest(registration):
                module = module_of("enum Unit 11111111/22222222: World\n", option + registration)
                assembly = emit_standin_assembly(module)
                self.assertIn('#include "values/value_classes.hpp"', assembly)
                self.assertIn("si::generated::ClassList{kValueClasses, "
                              "kValueClasses + kValueClassCount},", assembly)
                self.assertIn("SI_DEFINE_ASSEMBLY_INIT(all_classes(), register_types)", assembly)
                registers = assembly[assembly.index("void register_types()"):]
                registers = registers[:registers.index("}")]
                self.assertEqual("register_value_types();" in registers, bool(registration))
        plain = emit_standin_assembly(module_of("enum Unit 11111111/22222222: World\n"))
        self.assertNotIn("kValueClasses", plain)

    def test_several_headers_are_listed_in_their_order(self):
        option = " extra-classes=values.hpp:kValues:kValueCount:register_values,controls.hpp:kControls:kControlCount"
        assembly = emit_standin_assembly(module_of("enum Unit 11111111/22222222: World\n", option))
        self.assertLess(assembly.index('#include "values.hpp"'), assembly.index('#include "controls.hpp"'))
        self.assertLess(assembly.index("ClassList{kValues, kValues + kValueCount}"),
                        assembly.index("ClassList{kControls, kControls + kControlCount}"))
        self.assertIn("register_values();", assembly)

    def test_malformed_extra_classes(self):
        for value in ("values.hpp", "values.hpp:kValues", "values.hpp::kCount", "a:b:c:d:e",
                      "a:b:c:", "a:b:c,d"):
            with self.subTest(value), self.assertRaises(DescriptionError):
                module_of("", f" extra-classes={value}")


if __name__ == "__main__":
    unittest.main()
