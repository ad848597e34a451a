"""The `generic` and `generic-callbacks` lines: how elements resolve, which descriptions are refused
and why, what each element form emits on the module side and the stand-in side, and that both
sides agree on the positions of the callback table."""
import re
import unittest

from brevon_codegen import kinds
from brevon_codegen.check import check
from brevon_codegen.emit_generic import emit_generic_header
from brevon_codegen.emit_generic_standin import emit_forms_header
from brevon_codegen.emit_module import TypeEmitter, emit_glue_header
from brevon_codegen.emit_standin import emit_standin_assembly
from brevon_codegen.generated import side_text
from brevon_codegen.parse import DescriptionError, parse

HEAD = "module brevon.sample assembly=WrpInterop.Brevon.Sample id=0000AAAA\n"
TYPES = """\
namespace System.Sample
class Type 11111111/C6480AB9 noctor converter=interim-type
class Node 22222222/F44BC945 noctor
struct Vector 33333333/29B75A02
class Thing 44444444/12345678 noctor converter=object
interface IShape 55555555/66666666
enum Mode 77777777/88888888: A, B
"""


def module_of(generic_lines, members=""):
    return parse(HEAD + generic_lines + "\n" + TYPES + members)


class ElementResolution(unittest.TestCase):
    CASES = [  # (word, canonical element, id)
        ("int32", "Int32", "A4A29720"), ("Int32", "Int32", "A4A29720"),
        ("int16", "Int16", "A2718E40"), ("int64", "Int64", "E7C32114"),
        ("uint16", "UInt16", "57AC8DC4"), ("UInt32", "UInt32", "110A8374"),
        ("float", "Single", "FCB07591"), ("Single", "Single", "FCB07591"),
        ("double", "Double", "1BA766B5"), ("bool", "Boolean", "3AC634AC"),
        ("str", "String", "CBE911FC"), ("String", "String", "CBE911FC"),
        ("bytes", "byte[]", "8A028265"), ("byte[]", "byte[]", "8A028265"),
        ("guid", "Guid", "59F49626"), ("Guid", "Guid", "59F49626"),
        ("Type", "Type", "C6480AB9"), ("Node", "Node", "F44BC945"), ("Vector", "Vector", "29B75A02"),
    ]

    def test_kind_words_and_system_names_give_one_element(self):
        for word, element, element_id in self.CASES:
            with self.subTest(word=word):
                inst = module_of(f"generic {word} array iter").generics.instantiations[0]
                self.assertEqual((inst.element, inst.id), (element, element_id))

    def test_parameters_of_either_spelling_find_the_instantiation(self):
        module = module_of("generic float array iter\ngeneric Single[] id=F25B175D argument-array")
        for word, converter in [("float[]", "FCB07591"), ("Single[]", "FCB07591"),
                                ("Single[][]", "F25B175D"), ("float[][]", "F25B175D")]:
            with self.subTest(word=word):
                self.assertEqual(kinds.param_kind(word, module).converter,
                                 f"wrpPygn_conv_py_to_clr_array_{converter}")

    def test_a_nested_class_takes_the_element_id_its_line_gives(self):
        module = module_of("generic Node+Part list iter id=40FCDDB9\ngeneric Node ilist iter",
                           "class Node+Part 99999999/F5EAE214\n")
        ids = {inst.element: inst.id for inst in module.generics.instantiations}
        self.assertEqual(ids, {"Node+Part": "40FCDDB9", "Node": "F44BC945"})


class RefusedDescriptions(unittest.TestCase):
    CASES = [  # (generic lines, a part of the error text)
        ("generic Widget array iter", "unknown element 'Widget'"),
        ("generic int32 array iter\ngeneric Int32 argument-array", "'Int32' is instantiated twice"),
        ("generic float array iter\ngeneric Single[] array iter", "needs its element id"),
        ("generic Color array iter", "needs its element id"),
        ("generic Single[] id=F25B175D argument-array", "needs a generic instantiation of 'Single'"),
        ("generic float argument-array\ngeneric float[] id=F25B175D array iter", "needs 'array' for"),
        ("generic float argument-array\ngeneric float[] id=F25B175D iter", "needs 'array' for"),
        ("generic float argument-array\ngeneric float[] id=F25B175D argument-array\n"
         "generic-callbacks sequence-full:float[]", "full table"),
        ("generic int32 array", "'array' needs 'iter'"),
        ("generic int32 array argument-array iter", "drop 'argument-array'"),
        ("generic int32 sorted", "unknown piece 'sorted'"),
        ("generic int32", "names no piece"),
        ("generic int32 iter iter", "'iter' given twice"),
        ("generic int32 iter id=a4a29720", "not eight upper-case hex digits"),
        ("generic int32 iter id=0000000A", "has the element id A4A29720"),
        ("generic Object array iter", "use 'argument-array'"),
        ("generic int32 iter\ngeneric-order _ArrayWrapper_A4A29720",
         "missing: _IterWrapper_A4A29720; not built: _ArrayWrapper_A4A29720"),
        ("generic Mode argument-array", "is an enum"),
        ("generic float[] id=A4A29720 iter\ngeneric float iter\ngeneric int32 iter",
         "needs a generic instantiation of 'Single' on an earlier line"),
        ("generic Color id=A4A29720 iter\ngeneric int32 iter", "id A4A29720 of 'Int32' is also"),
        ("generic-callbacks list:int32", "'int32', which has no generic instantiation"),
        ("generic int32 iter\ngeneric-callbacks list:int32 list:Int32", "listed twice"),
        ("generic int32 iter\ngeneric-callbacks listing:int32", "unknown family 'listing'"),
        ("generic int32 iter\ngeneric-callbacks int32", "is not '<family>:<element>'"),
        ("generic-callbacks", "lists no table"),
        ("generic int32 iterable-argument", "needs 'iterator:Int32' in generic-callbacks"),
        ("generic int32 iterable-argument\ngeneric-callbacks list:int32",
         "needs 'iterator:Int32' in generic-callbacks"),
        ("generic bytes iterable-argument\ngeneric-callbacks iterator:bytes",
         "byte[] elements cannot be read from Python iterators"),
        ("generic bytes argument-array\ngeneric-callbacks iterator:bytes", "buffer views"),
    ]

    def test_errors_name_the_problem_and_its_line(self):
        for lines, text in self.CASES:
            with self.subTest(lines=lines):
                with self.assertRaises(DescriptionError) as caught:
                    module_of(lines)
                self.assertIn(text, str(caught.exception))
                self.assertRegex(str(caught.exception), r"^line \d+: ")

    def test_the_retired_module_options_are_refused(self):
        for option in ("generic-arrays=Type", "generic-argument-arrays=Object"):
            with self.subTest(option=option):
                with self.assertRaisesRegex(DescriptionError, "replaced by 'generic' lines"):
                    parse(HEAD.rstrip() + f" {option}\n" + TYPES)

    def test_array_kinds_without_a_fitting_instantiation_keep_their_old_errors(self):
        members = ("class Box 99999999/AAAAAAAA noctor\n"
                   "  method Take(int32[] values) -> bool\n"
                   "  method Give() -> Int16[]\n")
        found = [p for p in check(module_of("generic int16 argument-array", members))
                 if not p.startswith("note:")]
        self.assertEqual(len(found), 2, found)
        self.assertIn("unsupported kind 'int32[]'", found[0])
        self.assertIn("'Int16[]' is passed only (argument-array) and cannot be a result", found[1])


# One line per element form: (generic lines, the id emitted, module-side base, stand-in base,
# managed element type).
FORMS = [
    ("generic int32 array iter", "A4A29720",
     "generic_kinds::ScalarElement<int32_t, fn_conv_py_long_to_clr_int32, fn_write_py_long>",
     "si::generic_adapters::ScalarForm<int32_t>", "System.Int32"),
    ("generic float array iter", "FCB07591",
     "generic_kinds::ScalarElement<float, fn_conv_py_float_to_clr_float<float>, fn_write_py_double>",
     "si::generic_adapters::ScalarForm<float>", "System.Single"),
    ("generic bool argument-array", "3AC634AC",
     "generic_kinds::ScalarElement<bool, fn_conv_py_bool_to_clr_bool, PyBool_FromLong>",
     "si::generic_adapters::ScalarForm<bool>", "System.Boolean"),
    ("generic Int64 argument-array", "E7C32114",
     "generic_kinds::ScalarElement<int64_t, fn_conv_py_long_to_clr_int64, fn_write_py_longlong>",
     "si::generic_adapters::ScalarForm<int64_t>", "System.Int64"),
    ("generic str array iter", "CBE911FC", "generic_kinds::StringElement",
     "si::generic_adapters::StringForm", "System.String"),
    ("generic bytes array iter", "8A028265", "generic_kinds::BytesElement",
     "si::generic_adapters::BytesForm", "System.Byte[]"),
    ("generic guid array iter", "59F49626", "generic_kinds::GuidElement",
     "si::generic_adapters::GuidForm", "System.Guid"),
    ("generic PointF id=2A1D6ECF array iter", "2A1D6ECF",
     "generic_kinds::RecordElement<ShlPointFObject, fn_conv_py_point_f_to_clr_point_f_v1, "
     "fn_conv_clr_point_f_to_py_point_f>",
     "si::generic_adapters::RecordForm<ShlPointFObject>", "System.Drawing.PointF"),
    ("generic Node array iter", "F44BC945",
     "generic_kinds::HandleElement<wrpPy_conv_py_to_clr_22222222_Node, "
     "wrpPy_conv_clr_to_py_22222222_Node>",
     "si::generic_adapters::HandleForm", "System.Sample.Node"),
    ("generic Type array iter", "C6480AB9",
     "generic_kinds::InterimElement<wrpPy_conv_py_to_clr_11111111_Type, "
     "wrpPy_conv_clr_to_py_11111111_Type>",
     "si::generic_adapters::InterimForm", "System.Sample.Type"),
    ("generic Vector iter", "29B75A02",
     "generic_kinds::VariantElement<wrpPy_conv_py_to_clr_33333333_Vector, "
     "wrpPy_conv_clr_to_py_33333333_Vector>",
     "si::generic_adapters::VariantForm", "System.Sample.Vector"),
    ("generic Thing argument-array", "12345678",
     "generic_kinds::VariantElement<wrpPy_conv_py_to_clr_44444444_Thing, "
     "wrpPy_conv_clr_to_py_44444444_Thing>",
     "si::generic_adapters::VariantForm", "System.Sample.Thing"),
    ("generic object argument-array", "F372CE9B",
     "generic_kinds::ObjectElement",
     "si::generic_adapters::ObjectForm", "System.Object"),
    ("generic Single array iter\ngeneric Single[] id=F25B175D array iter", "F25B175D",
     "generic_kinds::VariantElement<wrpPygn_conv_py_to_clr_array_FCB07591, "
     "wrpPygn_conv_clr_to_py_array_FCB07591>",
     "si::generic_adapters::ArrayElementForm<Form_FCB07591>", "System.Single[]"),
    ("generic Single argument-array\ngeneric Single[] id=F25B175D argument-array", "F25B175D",
     "generic_kinds::VariantElement<wrpPygn_conv_py_to_clr_array_FCB07591, nullptr>",
     "si::generic_adapters::ArrayElementForm<Form_FCB07591>", "System.Single[]"),
]


class ElementForms(unittest.TestCase):
    def test_each_form_emits_its_element_struct_and_stand_in_form(self):
        for lines, element_id, base, form, element_type in FORMS:
            with self.subTest(lines=lines):
                module = module_of(lines)
                source = side_text(module, "module")
                self.assertIn(f"struct Element_{element_id} : {base} {{\n"
                              f'    static constexpr const char* kId = "{element_id}";\n}};',
                              source)
                forms = emit_forms_header(module)
                self.assertIn(f"struct Form_{element_id} : {form} {{\n"
                              f'    static constexpr const char* kId = "{element_id}";\n'
                              f'    static constexpr const char* kElementType = "{element_type}";\n'
                              "};", forms)

    def test_an_inner_element_comes_before_the_array_of_it(self):
        source = side_text(module_of(FORMS[-2][0]), "module")
        self.assertLess(source.index("struct Element_FCB07591"), source.index("struct Element_F25B175D"))


class Pieces(unittest.TestCase):
    def exported(self, lines):
        return set(re.findall(r"\b(wrpPygn_\w+)\(", emit_generic_header(module_of(lines))))

    def test_each_piece_exports_its_functions_only(self):
        full = {"wrpPygn_array_A4A29720_type", "wrpPygn_conv_py_to_clr_array_A4A29720",
                "wrpPygn_conv_clr_to_py_array_A4A29720", "wrpPygn_is_not_valid_array_A4A29720",
                "wrpPygn_is_not_valid_iterable_A4A29720", "wrpPygn_bltp_iterable_A4A29720_iter"}
        iter_only = {"wrpPygn_is_not_valid_iter_A4A29720", "wrpPygn_iter_A4A29720_type"}
        argument = {"wrpPygn_conv_py_to_clr_array_A4A29720", "wrpPygn_is_not_valid_array_A4A29720"}
        common = {"wrpPygn_mlit_FFFFFFFF_generic_wrappers"}
        for lines, expected in [("generic int32 array iter", full | iter_only),
                                ("generic int32 iter", iter_only),
                                ("generic int32 argument-array", argument),
                                ("generic int32 argument-array iter", argument | iter_only)]:
            with self.subTest(lines=lines):
                self.assertEqual(self.exported(lines), expected | common)

    def test_the_submodule_readies_the_array_types_then_the_iter_types(self):
        source = side_text(
            module_of("generic Type array iter\ngeneric str array iter\ngeneric int32 iter\n"
                      "generic Object argument-array"), "module")
        listed = re.findall(r'"(_\w+Wrapper_\w+)", PyShGenericType::Kind::(\w+)', source)
        self.assertEqual(listed, [("_ArrayWrapper_C6480AB9", "array"), ("_ArrayWrapper_CBE911FC", "array"),
                                  ("_IterWrapper_C6480AB9", "iter"), ("_IterWrapper_CBE911FC", "iter"),
                                  ("_IterWrapper_A4A29720", "iter")])
        self.assertIn('wrpPye_plain_module_definition("brevon.sample._tamblo._generic")', source)

    def test_a_module_without_instantiations_has_an_empty_submodule_and_no_table(self):
        module = module_of("")
        source = side_text(module, "module")
        self.assertIn("wrpPygn_build_generic_module(&definition, nullptr, 0)", source)
        self.assertIn("return nullptr;", source)
        self.assertNotIn("Element_", source)
        assembly = emit_standin_assembly(module)
        self.assertNotIn("generic_adapters", assembly)
        self.assertNotIn("generic_forms.hpp", assembly)
        self.assertIn('#include "sample_generic.hpp"', emit_glue_header(module))

    def test_the_collection_kinds_export_their_types_and_queries(self):
        ilist = {"wrpPygn_ilist_A4A29720_type", "wrpPygn_is_not_valid_ilist_A4A29720",
                 "wrpPygn_is_not_valid_icol_A4A29720", "wrpPygn_conv_py_to_clr_ilist_A4A29720"}
        lists = {"wrpPygn_list_A4A29720_type", "wrpPygn_is_not_valid_list_A4A29720",
                 "wrpPygn_conv_py_to_clr_list_A4A29720"}
        icol = {"wrpPygn_icol_A4A29720_type", "wrpPygn_is_not_valid_icol_A4A29720"}
        iteration = {"wrpPygn_is_not_valid_iterable_A4A29720", "wrpPygn_bltp_iterable_A4A29720_iter",
                     "wrpPygn_is_not_valid_iter_A4A29720", "wrpPygn_iter_A4A29720_type",
                     "wrpPygn_mlit_FFFFFFFF_generic_wrappers"}
        for lines, expected in [("generic int32 ilist iter", ilist), ("generic int32 list iter", lists),
                                ("generic int32 icol iter", icol)]:
            with self.subTest(lines=lines):
                self.assertEqual(self.exported(lines), expected | iteration)
        with self.assertRaisesRegex(DescriptionError, "'ilist' needs 'iter'"):
            module_of("generic int32 ilist")

    def test_the_order_line_orders_the_submodule(self):
        source = side_text(
            module_of("generic int32 array ilist iter\ngeneric str list iter\n"
                      "generic-order _IterWrapper_CBE911FC _ListWrapper_CBE911FC\n"
                      "  _IListWrapper_A4A29720 _ArrayWrapper_A4A29720 _IterWrapper_A4A29720"),
            "module")
        listed = re.findall(r'"(_\w+Wrapper_\w+)", PyShGenericType::Kind::(\w+), (\w+)\}', source)
        self.assertEqual(listed, [
            ("_IterWrapper_CBE911FC", "iter", "nullptr"), ("_ListWrapper_CBE911FC", "list", "nullptr"),
            ("_IListWrapper_A4A29720", "ilist", "nullptr"),
            ("_ArrayWrapper_A4A29720", "array", "wrpPygn_ilist_A4A29720_type"),
            ("_IterWrapper_A4A29720", "iter", "nullptr")])

    def test_the_adapter_classes_follow_the_pieces(self):
        assembly = side_text(
            module_of("generic int32 array iter\ngeneric Object argument-array\ngeneric str iter"), "standin")
        self.assertIn('#include "sample_generic_forms.hpp"', assembly)
        listed = re.findall(r"&si::generic_adapters::(\w+)<brevon_forms::Form_(\w+)>::kClass", assembly)
        self.assertEqual(listed, [("ArrayAdapter", "A4A29720"), ("EnumerableAdapter", "A4A29720"),
                                  ("EnumeratorAdapter", "A4A29720"),
                                  ("ArgumentArrayAdapter", "F372CE9B"),
                                  ("EnumeratorAdapter", "CBE911FC")])


class CallbackPositions(unittest.TestCase):
    LINES = ("generic Node array iter\ngeneric Vector iter\ngeneric int32 array iter\n"
             "generic Object argument-array\n"
             "generic-callbacks iterator:Node list-full:Node iterator:Vector list:int32\n"
             "generic-callbacks sequence:Object sequence-full:Node list:Object sequence:Int32")
    EXPECTED = [("F44BC945", "iterator"), ("F44BC945", "list_full"), ("29B75A02", "iterator"),
                ("A4A29720", "list"), ("F372CE9B", "sequence"), ("F44BC945", "sequence_full"),
                ("F372CE9B", "list"), ("A4A29720", "sequence")]
    TABLES = {"kListTable": "list", "kFullListTable": "list_full", "kSequenceTable": "sequence",
              "kFullSequenceTable": "sequence_full", "kIteratorTable": "iterator"}

    def test_module_and_stand_in_list_the_same_tables_in_the_same_order(self):
        module = module_of(self.LINES)
        source = side_text(module, "module")
        # The table lists each element's table by name; a chunk defines it as the element's table.
        module_side = re.findall(r"^    wrpPygn_callbacks_(\w{8})_(\w+),$", source, re.M)
        defined = {(e, f): self.TABLES[t] for e, f, e2, t in re.findall(
            r"wrpPygn_callbacks_(\w{8})_(\w+) = &generic_kinds::ElementCallbacks<Element_(\w+)>::(\w+);",
            source) if e == e2}
        self.assertEqual({key: key[1] for key in defined}, defined)
        self.assertEqual(set(defined), set(self.EXPECTED))
        assembly = emit_standin_assembly(module)
        standin_side = re.findall(r'\{"(\w+)", si::generic_adapters::Family::(\w+)\}', assembly)
        self.assertEqual(module_side, self.EXPECTED)
        self.assertEqual(standin_side, self.EXPECTED)
        self.assertIn(f"register_callback_slots(kGenericCallbackSlots, {len(self.EXPECTED)})", assembly)
        self.assertIn("return m_all_py_generic_callbacks;", source)

    def test_a_slot_that_waits_for_its_element_holds_its_position(self):
        module = module_of("generic int32 iter\n"
                           "generic-callbacks later:list:Mesh list:int32 later:sequence:Mesh")
        source = side_text(module, "module")
        table = source[source.index("m_all_py_generic_callbacks[] = {"):]
        self.assertEqual(re.findall(r"^    (\S+),$", table[:table.index("};")], re.M),
                         ["nullptr", "wrpPygn_callbacks_A4A29720_list", "nullptr"])
        assembly = emit_standin_assembly(module)
        self.assertEqual(re.findall(r"\{(nullptr|\"\w+\"), si::generic_adapters::Family::(\w+)\}", assembly),
                         [("nullptr", "list"), ('"A4A29720"', "list"), ("nullptr", "sequence")])


class ProtocolResults(unittest.TestCase):
    MEMBERS = ("class Box 99999999/AAAAAAAA noctor\n"
               "  method Open(int64 length) -> Stream\n"
               "  method Values() -> Array\n"
               "  method Feed(Stream source, Array items)\n")

    def test_stream_and_array_cross_as_the_interop_wrappers(self):
        module = module_of("", self.MEMBERS)
        self.assertEqual([p for p in check(module) if not p.startswith("note:")], [])
        for word, converter, made in [
                ("Stream", "wrpPye_conv_py_to_clr_stream",
                 "fn_conv_clr_absobj_to_py_absobj(out, wrpPye_stream_wrapper_type())"),
                ("Array", "wrpPye_conv_py_to_clr_array",
                 "fn_conv_clr_btpobj_to_py_btpobj(out, wrpPye_array_wrapper_type())")]:
            with self.subTest(word=word):
                param, result = kinds.param_kind(word, module), kinds.result_kind(word, module)
                self.assertEqual((param.native, param.converter), ("VariantArg*", converter))
                self.assertEqual((result.native, result.out_type, result.convert),
                                 ("void", "PyCollectionArg", made))
                # A carried Python object (kind 2) is not the module's to release.
                self.assertIn("out.kind != 2", result.releases)
        glue = side_text(module, "module")
        for header in kinds.PROTOCOL_HEADERS:
            self.assertIn(f'#include "{header}"', glue)

    def test_modules_without_them_do_not_include_the_protocol_headers(self):
        self.assertNotIn("stream_wrapper.hpp", side_text(module_of(""), "module"))


class EnumerableParameters(unittest.TestCase):
    LINES = ("generic int32 array iter iterable-argument\ngeneric Node iterable-argument\n"
             "generic float iterable-argument\ngeneric float[] id=F25B175D iterable-argument\n"
             "generic str array iter\n"
             "generic-callbacks iterator:int32 iterator:Node iterator:float iterator:float[]")

    def test_each_spelling_of_the_element_finds_its_enumerable_converter(self):
        module = module_of(self.LINES)
        for word, element_id in [("IEnumerable<int32>", "A4A29720"), ("IEnumerable<Int32>", "A4A29720"),
                                 ("IEnumerable<Node>", "F44BC945"), ("IEnumerable<Single>", "FCB07591"),
                                 ("IEnumerable<float[]>", "F25B175D")]:
            with self.subTest(word=word):
                param = kinds.param_kind(word, module)
                self.assertEqual((param.native, param.converter, param.argument),
                                 ("VariantArg*", f"wrpPygn_conv_py_to_clr_iterable_{element_id}", "&{v}"))
                self.assertTrue(kinds.is_supported(word, module))

    PROBLEMS = [  # (member, a part of the problem)
        ("static Take(IEnumerable<str> values)",
         "'IEnumerable<str>' needs 'iterable-argument' on the 'generic String' line (line 6)"),
        ("static Take(IEnumerable<double> values)",
         "'IEnumerable<double>' needs a line 'generic Double iterable-argument'"),
        ("static Take(IEnumerable<Widget> values)", "'IEnumerable<Widget>': unknown element 'Widget'"),
        ("static Give() -> IEnumerable<int32>",
         "'IEnumerable<int32>' is passed only (iterable-argument) and cannot be a result"),
        ("prop IEnumerable<Node> Items settable", "cannot be a result"),
    ]

    def test_enumerable_words_without_their_piece_or_as_results_are_refused(self):
        for member, text in self.PROBLEMS:
            with self.subTest(member=member):
                found = [p for p in check(module_of(self.LINES, f"class Box 99999999/AAAAAAAA noctor\n"
                                                                f"  {member}\n"))
                         if not p.startswith("note:")]
                self.assertEqual(len(found), 1, found)
                self.assertIn(text, found[0])
                self.assertRegex(found[0], r"^line 16: Box\.")

    def test_a_parameter_converts_through_the_elements_enumerable_converter(self):
        module = module_of(self.LINES, "class Box 99999999/AAAAAAAA noctor\n"
                                       "  static Sum(IEnumerable<int32> values, IEnumerable<Node> nodes)\n")
        self.assertEqual([p for p in check(module) if not p.startswith("note:")], [])
        glue = TypeEmitter(module, module.find("Box")).emit()
        self.assertIn("PyShOAnd<wrpPygn_conv_py_to_clr_iterable_A4A29720>, &v0", glue)
        self.assertIn("PyShOAnd<wrpPygn_conv_py_to_clr_iterable_F44BC945>, &v1", glue)

    def test_the_element_struct_says_what_its_iterable_host_binds(self):
        source = side_text(module_of(self.LINES), "module")
        structs = dict(re.findall(r"struct Element_(\w+) : [^{]+\{\n((?:    static[^\n]*\n)*)\};",
                                  source))
        iterable_argument = "    static constexpr bool kIterableArgument = true;\n"
        not_iterated = "    static constexpr bool kIterated = false;\n"
        self.assertEqual(structs["A4A29720"], '    static constexpr const char* kId = "A4A29720";\n'
                                              + iterable_argument)
        self.assertEqual(structs["F44BC945"], '    static constexpr const char* kId = "F44BC945";\n'
                                              + iterable_argument + not_iterated)
        self.assertNotIn("kIterableArgument", structs["CBE911FC"])

    def test_the_piece_exports_the_converter_and_the_hosts_validity(self):
        header = emit_generic_header(module_of(self.LINES))
        exported = re.findall(r"\b(wrpPygn_\w+)\(", header)
        self.assertIn("wrpPygn_conv_py_to_clr_iterable_A4A29720", exported)
        self.assertNotIn("wrpPygn_conv_py_to_clr_iterable_CBE911FC", exported)
        for element_id in ("A4A29720", "F44BC945", "F25B175D"):
            with self.subTest(element_id=element_id):
                self.assertEqual(exported.count(f"wrpPygn_is_not_valid_iterable_{element_id}"), 1)
        # Only an Array type iterates: no iteration slot without 'array'.
        self.assertNotIn("wrpPygn_bltp_iterable_F44BC945_iter", exported)

    def test_one_enumerable_adapter_serves_iteration_and_enumerable_parameters(self):
        listed = re.findall(r"&si::generic_adapters::(\w+)<brevon_forms::Form_(\w+)>::kClass",
                            side_text(module_of(self.LINES), "standin"))
        self.assertEqual(listed, [("ArrayAdapter", "A4A29720"), ("EnumerableAdapter", "A4A29720"),
                                  ("EnumeratorAdapter", "A4A29720"), ("EnumerableAdapter", "F44BC945"),
                                  ("EnumerableAdapter", "FCB07591"), ("EnumerableAdapter", "F25B175D"),
                                  ("ArrayAdapter", "CBE911FC"), ("EnumerableAdapter", "CBE911FC"),
                                  ("EnumeratorAdapter", "CBE911FC")])


class CollectionMembers(unittest.TestCase):
    """Members declared with a generic collection of an instantiated element convert through that
    element's collection type: IList and ICollection as interface results, List as a class result
    and, as a parameter, through the List kind's converter."""

    def module(self, pieces="ilist list icol iter"):
        return module_of(f"generic Node {pieces}")

    def test_results_take_the_declared_collection_type(self):
        module = self.module()
        for word, expected in [
                ("IList<Node>", "fn_conv_clr_ifcimpl_to_py_ifcimpl_wps(out, wrpPygn_ilist_F44BC945_type())"),
                ("ICollection<Node>", "fn_conv_clr_ifcimpl_to_py_ifcimpl_wps(out, wrpPygn_icol_F44BC945_type())"),
                ("List<Node>", "fn_conv_clr_btpobj_to_py_btpobj(out, wrpPygn_list_F44BC945_type())")]:
            with self.subTest(word=word):
                result = kinds.result_kind(word, module)
                self.assertEqual((result.convert, result.out_type), (expected, "PyCollectionArg"))
                self.assertIn("fn_free_clr_handle", result.releases)

    def test_a_list_parameter_converts_through_the_list_kind(self):
        self.assertEqual(kinds.param_kind("List<Node>", self.module()).converter,
                         "wrpPygn_conv_py_to_clr_list_F44BC945")
        self.assertIn("int wrpPygn_conv_py_to_clr_list_F44BC945(PyObject* object, VariantArg* out)",
                      emit_generic_header(self.module()))

    def test_a_collection_without_its_piece_is_refused_unless_it_waits(self):
        text = "class Holder 99999999/99999999 noctor\n  prop IList<Node> Children\n"
        problems = check(module_of("generic Node list iter", text))
        self.assertTrue(any("unsupported kind 'IList<Node>'" in p for p in problems), problems)
        waiting = check(module_of("generic Node list iter", text.replace("Children", "Children  later")))
        self.assertFalse([p for p in waiting if "IList" in p])
