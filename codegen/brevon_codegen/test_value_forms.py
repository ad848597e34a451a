"""Value forms that the 3D root classes need: byte-based enumerations, nullable properties, a class
that iterates over the generic iterable of an element, and System.Type results."""
import unittest

from brevon_codegen.check import check
from brevon_codegen.emit_module import TypeEmitter
from brevon_codegen.emit_setup import emit_enum
from brevon_codegen.emit_standin import emit_standin_type
from brevon_codegen.layout import entries, signature
from brevon_codegen.parse import parse

TEXT = """\
module brevon.sample assembly=WrpInterop.Brevon.Sample id=0000AAAA
generic Item iterable iter
namespace Brevon.Sample
enum Flags 11111111/22222222 values=byte entries=10: None=0, Hidden=16, Last=255
enum Mode 33333333/44444444: A, B
class Item 55555555/66666666 noctor entries=6
  prop Type ValueType
class Holder 77777777/88888888 implements=_IterableWrapper iterates=Item entries=15
  ctor()
  prop datetime? Stamp settable
  prop Mode? Mode settable
  prop bool? Flag settable
  prop Vector4? Waiting settable  later
  indexer Item
"""


def module():
    return parse(TEXT)


def natives(type_name):
    sample = module()
    return {e.name: (e.result, signature(e)) for e in entries(sample.find(type_name), sample)}


class ByteEnumerations(unittest.TestCase):
    def test_members_and_value_slots_are_bytes(self):
        found = natives("Flags")
        self.assertEqual(found["getsa_Hidden"], ("uint8_t", []))
        layout = {e.name: e.builtin_type for e in entries(module().find("Flags"), module())}
        self.assertEqual(layout["btp_CastTo"], "Btp_ByteEnumCastTo")
        self.assertEqual(layout["btp_GetType"], "Btp_ByteEnumToHandle")
        self.assertEqual(natives("Mode")["getsa_A"], ("int32_t", []))

    def test_both_sides_know_the_width(self):
        sample = module()
        self.assertIn("kMemberNames, {", emit_enum(sample, sample.find("Flags")))
        self.assertTrue(emit_enum(sample, sample.find("Flags")).rstrip().count(", true};") == 1)
        standin = emit_standin_type(sample, sample.find("Flags"))
        self.assertIn("uint8_t si_entry_22222222_getsa_Last() {", standin)
        self.assertIn("int32_t si_entry_22222222_btp_CastAs(void* a0, uint8_t* a1)", standin)

    def test_a_value_beyond_a_byte_is_refused(self):
        sample = parse(TEXT.replace("Last=255", "Last=256"))
        self.assertTrue(any("does not fit a byte" in p for p in check(sample)))


class NullableProperties(unittest.TestCase):
    def test_a_has_value_flag_crosses_beside_the_value(self):
        found = natives("Holder")
        self.assertEqual(found["get_Stamp"], ("void", ["void*", "int32_t*", "DateTime*"]))
        self.assertEqual(found["set_Stamp"], ("void", ["void*", "int32_t", "int64_t"]))
        self.assertEqual(found["get_Mode"], ("int32_t", ["void*", "int32_t*"]))
        self.assertEqual(found["set_Mode"], ("void", ["void*", "int32_t", "int32_t"]))
        self.assertEqual(found["get_Flag"], ("bool", ["void*", "int32_t*"]))
        self.assertEqual(found["set_Flag"], ("void", ["void*", "int32_t", "bool"]))

    def test_none_stands_for_an_absent_value(self):
        sample = module()
        code = TypeEmitter(sample, sample.find("Holder")).emit()
        self.assertIn("if (has == 0) Py_RETURN_NONE;", code)
        self.assertIn("if (value != Py_None) {", code)
        self.assertNotIn('"waiting"', code)

    def test_an_unknown_nullable_is_refused_unless_it_waits(self):
        self.assertEqual([p for p in check(module()) if not p.startswith("note")], [])
        sample = parse(TEXT.replace("Waiting settable  later", "Waiting settable"))
        self.assertTrue(any("Vector4?" in p for p in check(sample)))


class IterationAndTypes(unittest.TestCase):
    def test_the_class_iterates_through_the_generic_iterable_and_builds_on_its_host(self):
        sample = module()
        code = TypeEmitter(sample, sample.find("Holder")).emit()
        self.assertIn("type.tp_iter = wrpPygn_bltp_iterable_66666666_iter;", code)
        self.assertIn("wrpPygn_is_not_valid_iterable_66666666(", code)

    def test_iterates_needs_the_iterable_piece(self):
        sample = parse(TEXT.replace("generic Item iterable iter", "generic Item iter"))
        self.assertTrue(any("'iterates=Item' needs" in p for p in check(sample)))

    def test_a_type_result_is_wrapped_by_the_reflection_converter(self):
        sample = module()
        self.assertIn("wrpPyl_convcaps_clr_to_py_C08ECFAB_Type", TypeEmitter(sample, sample.find("Item")).emit())


if __name__ == "__main__":
    unittest.main()
