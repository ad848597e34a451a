"""Classes that derive from a protocol type of `_tamblo._interop` and take the collection protocol
as their own (they implement `_IColWrapper`), and generic instantiations that wait for their
element types: how they read, what the checker says of them and what the emitters make of them."""
import re
import unittest

from brevon_codegen.check import check
from brevon_codegen.emit_module import TypeEmitter, glue_generated_includes
from brevon_codegen.emit_setup import emit_setup
from brevon_codegen.generated import side_text
from brevon_codegen.parse import DescriptionError, parse

HEAD = """\
module brevon.sample assembly=WrpInterop.Brevon.Sample id=0000AAAA naming=local
generic str argument-array
"""
NAMES = """\
namespace Brevon.Sample
class Names 11110001/22220001 base=_RoColBaseWrapper implements=_IColWrapper,_IterableWrapper capsule
  ctor(String[] value)
  method IndexOf(str value) -> int32
  prop int32 Extra
  indexer str sizable
"""


def problems(module):
    return [p for p in check(module) if not p.startswith("note:")]


class ProtocolBaseAndCollection(unittest.TestCase):
    def setUp(self):
        self.module = parse(HEAD + NAMES)
        self.names = self.module.find("Names")
        self.glue = TypeEmitter(self.module, self.names).emit()

    def test_the_description_is_sound(self):
        self.assertTrue(self.names.protocol_base and self.names.collection)
        self.assertEqual(problems(self.module), [])

    def test_the_type_derives_from_the_protocol_type_and_iterates_through_the_interop_enumerable(self):
        self.assertIn("type.tp_base = wrpPye_rocolbase_wrapper_type();", self.glue)
        self.assertIn("type.tp_iter = wrpPye_bltp_iterable_iter;", self.glue)

    def test_validity_builds_on_the_base_then_the_collection_and_enumerable_hosts(self):
        self.assertIn("builds_on[] = {wrpPye_is_not_valid_rocolbase, wrpPye_is_not_valid_icollection, "
                      "wrpPye_is_not_valid_iterable};", self.glue)

    def test_the_protocol_members_come_before_the_own_ones(self):
        table = self.glue[self.glue.index("PyMethodDef wrpPy_tymd_Names[]"):]
        self.assertEqual(re.findall(r'^    \{"(\w+)"', table[:table.index("};")], re.M)[:5],
                         ["contains", "count", "copy", "index_of", "get_type"])
        properties = self.glue[self.glue.index("PyGetSetDef wrpPy_typd_Names[]"):]
        self.assertEqual(re.findall(r'^    \{"(\w+)"', properties[:properties.index("};")], re.M),
                         ["length", "extra"])

    def test_the_sequence_and_mapping_tables_join_the_protocol_slots_and_the_indexer(self):
        sequence = self.glue[self.glue.index("PySequenceMethods wrpPy_tysd_Names"):]
        self.assertEqual(re.findall(r"methods\.(\w+) = ", sequence[:sequence.index("}();")]),
                         ["sq_length", "sq_concat", "sq_repeat", "sq_item", "sq_contains"])
        self.assertIn("PyMappingMethods wrpPy_tygd_Names = {wrpPye_bltp_icollection_length, "
                      "wrpPy_bltp_mp_subscript_sizable, nullptr};", self.glue)

    def test_a_collection_without_an_indexer_has_the_protocol_slots_alone(self):
        module = parse(HEAD + NAMES.replace("  indexer str sizable\n", ""))
        glue = TypeEmitter(module, module.find("Names")).emit()
        self.assertIn("methods.sq_contains = wrpPye_bltp_icollection_sq_contains;", glue)
        self.assertNotIn("sq_item", glue)
        self.assertNotIn("tp_as_mapping", glue)

    def test_the_set_up_readies_the_protocol_base_by_name_after_the_interfaces(self):
        setup = emit_setup(self.module, "sample_glue.hpp")
        readied = re.findall(r'wrpPye_ready_named_type\(\w+\(\), "[\w.]+", "(\w+)"\)', setup)
        self.assertEqual(readied, ["_IColWrapper", "_IterableWrapper", "_RoColBaseWrapper"])

    def test_the_glue_includes_the_protocol_headers(self):
        includes = glue_generated_includes(self.module)
        self.assertTrue({"protocol_types.hpp", "protocol_wrappers.hpp"} <= set(includes))

    def test_the_standin_type_table_names_the_managed_base(self):
        assembly = side_text(self.module, "standin")
        self.assertIn('register_type("Brevon.Sample.Names", "System.Collections.ReadOnlyCollectionBase", '
                      '"System.Collections.ICollection;System.Collections.IEnumerable");', assembly)

    def test_the_checker_refuses_a_base_that_is_no_class_of_the_module_nor_a_protocol_base(self):
        cases = {
            NAMES.replace("base=_RoColBaseWrapper", "base=_IterableWrapper"):
                "_IterableWrapper is a protocol type no class derives from",
            NAMES.replace("base=_RoColBaseWrapper", "base=Missing"): "unknown base Missing",
        }
        for text, expected in cases.items():
            with self.subTest(expected):
                found = problems(parse(HEAD + text))
                self.assertTrue(any(expected in p for p in found), found)


class WaitingInstantiations(unittest.TestCase):
    TYPES = "namespace Brevon.Sample\nclass Node 11110002/F44BC945 noctor\n"

    def module(self, lines):
        return parse("module brevon.sample assembly=WrpInterop.Brevon.Sample id=0000AAAA\n" + lines +
                     "\n" + self.TYPES)

    def test_a_waiting_line_generates_nothing_and_keeps_its_place_in_the_order(self):
        module = self.module("generic int32 array iter\ngeneric Mesh id=12345678 array iter later\n"
                             "generic-order _ArrayWrapper_A4A29720 later:_ArrayWrapper_12345678\n"
                             "  _IterWrapper_A4A29720 later:_IterWrapper_12345678")
        self.assertEqual([i.element for i in module.generics.instantiations], ["Int32"])
        self.assertEqual([i.id for i in module.generics.waiting], ["12345678"])
        source = side_text(module, "module")
        self.assertNotIn("12345678", source)
        self.assertEqual(re.findall(r'"(_\w+Wrapper_\w+)", PyShGenericType', source),
                         ["_ArrayWrapper_A4A29720", "_IterWrapper_A4A29720"])

    def test_errors_name_the_problem_and_its_line(self):
        cases = {
            "generic Mesh array iter later": "needs its element id",
            "generic Node id=F44BC945 array iter later": "'Node' is built: drop 'later'",
            "generic int32 array iter\ngeneric-callbacks later:list:int32": "list:int32 has its "
                                                                          "instantiation: drop 'later:'",
            "generic int32 array iter\ngeneric-order _ArrayWrapper_A4A29720 _IterWrapper_A4A29720 "
            "later:_ArrayWrapper_12345678": "which no waiting instantiation has",
        }
        for lines, expected in cases.items():
            with self.subTest(expected):
                with self.assertRaisesRegex(DescriptionError, re.escape(expected)):
                    self.module(lines)


if __name__ == "__main__":
    unittest.main()
