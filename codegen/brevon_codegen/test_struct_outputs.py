"""Structs of the module passed by reference (their outputs come back as handles of new boxed
values, with one release slot each) and nullable struct properties."""
import unittest

from brevon_codegen.check import check
from brevon_codegen.emit_module import TypeEmitter
from brevon_codegen.emit_standin import emit_standin_type
from brevon_codegen.layout import entries, signature
from brevon_codegen.parse import parse

TEXT = """\
module brevon.sample assembly=WrpInterop.Brevon.Sample id=0000AAAA
namespace Brevon.Sample
struct Axis 11111111/22222222 no-cast-from
  ctor(double x)
struct Turn 33333333/44444444 no-cast-from
  ctor()
  method ToAngleAxis(ref double angle, ref Axis axis)
  method Split(ref Axis first, ref Axis second, ref Turn turn) -> bool
  method Widen(ref double factor)
class Holder 55555555/66666666
  ctor()
  prop Axis? Ambient settable
"""


def module():
    return parse(TEXT)


def natives(type_name):
    sample = module()
    return {e.name: (e.result, signature(e)) for e in entries(sample.find(type_name), sample)}


def member_code(type_name, start, end):
    """The emitted C++ of one type from the line holding `start` up to `end`."""
    sample = module()
    code = TypeEmitter(sample, sample.find(type_name)).emit()
    begin = code.index(start)
    return code[begin:code.index(end, begin)]


class StructOutputsByReference(unittest.TestCase):
    def test_each_struct_output_is_a_handle_and_the_release_slots_come_last(self):
        found = natives("Turn")
        self.assertEqual([], [p for p in check(module()) if not p.startswith("note")])
        self.assertEqual(found["call_000_ToAngleAxis"],
                         ("void", ["void*", "double", "double*", "VariantArg*", "void**", "void**"]))
        self.assertEqual(found["call_000_Split"], ("bool", ["void*"] + ["VariantArg*", "void**"] * 3 + ["void**"]))
        # Without a struct output there is no buffer of release slots.
        self.assertEqual(found["call_000_Widen"], ("void", ["void*", "double", "double*"]))
        self.assertNotIn("pins", member_code("Turn", "overload_000_Widen", "kOverloads_widen"))

    def test_a_failed_call_releases_every_slot(self):
        code = member_code("Turn", "overload_000_Split", "kOverloads_split")
        self.assertIn("void* pins[3] = {};", code)
        self.assertIn("(clr_handle(self), &v0, &value0, &v1, &value1, &v2, &value2, pins);", code)
        failed = code[code.index("if (PyErr_Occurred()) {"):code.index("std::size_t wrapped")]
        self.assertIn("wrp_release_pins(pins, 0, 3);", failed)

    def test_outputs_are_wrapped_in_order_and_the_unwrapped_ones_released(self):
        code = member_code("Turn", "overload_000_Split", "kOverloads_split")
        made = [line.strip() for line in code.splitlines() if line.strip().startswith("PyObject* made")]
        self.assertEqual(made[:3], [
            "PyObject* made0 = converted != nullptr ? (++wrapped, "
            "wrp_handle_result(value0, wrpPy_conv_clr_to_py_11111111_Axis)) : nullptr;",
            "PyObject* made1 = made0 != nullptr ? (++wrapped, "
            "wrp_handle_result(value1, wrpPy_conv_clr_to_py_11111111_Axis)) : nullptr;",
            "PyObject* made2 = made1 != nullptr ? (++wrapped, "
            "wrp_handle_result(value2, wrpPy_conv_clr_to_py_33333333_Turn)) : nullptr;"])
        # The slots are released before any early return, and the lists are written only after.
        release = code.index("wrp_release_pins(pins, wrapped, 3);")
        self.assertLess(release, code.index("if (converted == nullptr) return 1;"))
        self.assertLess(release, code.index("wrp_push_by_ref_values(lists, made, 3)"))

    def test_a_number_beside_a_struct_is_made_before_the_struct_is_wrapped(self):
        code = member_code("Turn", "overload_000_ToAngleAxis", "kOverloads_to_angle_axis")
        self.assertIn("PyObject* made0 = converted != nullptr ? fn_write_py_double(value0) : nullptr;", code)
        self.assertIn("PyObject* made1 = made0 != nullptr ? (++wrapped, ", code)
        self.assertIn("wrp_release_pins(pins, wrapped, 1);", code)

    def test_the_standin_default_hands_back_no_handles(self):
        standin = emit_standin_type(module(), module().find("Turn"))
        split = standin[standin.index("si_entry_44444444_call_000_Split"):]
        split = split[:split.index("\n}\n")]
        self.assertEqual([line.strip() for line in split.splitlines() if line.strip().startswith("*a")],
                         ["*a2 = nullptr;", "*a4 = nullptr;", "*a6 = nullptr;"])


class NullableStructProperties(unittest.TestCase):
    def test_the_value_crosses_as_its_variant_and_comes_back_as_a_handle(self):
        found = natives("Holder")
        self.assertEqual(found["get_Ambient"], ("void*", ["void*", "int32_t*"]))
        self.assertEqual(found["set_Ambient"], ("void", ["void*", "int32_t", "VariantArg*"]))

    def test_none_stands_for_an_absent_value_and_no_handle_is_kept(self):
        getter = member_code("Holder", "wrpPy_pafn_000_get_ambient", "int wrpPy_pafn_000_set_ambient")
        self.assertIn("if (PyErr_Occurred() || has == 0) {", getter)
        self.assertIn("if (r != nullptr) fn_free_clr_handle(r);", getter)
        self.assertIn("return wrp_handle_result(r, wrpPy_conv_clr_to_py_11111111_Axis);", getter)
        setter = member_code("Holder", "int wrpPy_pafn_000_set_ambient", "\n}\n")
        self.assertIn('wrp_refuse_deletion("ambient", PyExc_AttributeError)', setter)
        self.assertIn("if (value != Py_None) {", setter)
        self.assertIn("set_Ambient(clr_handle(self), has, &v0);", setter)

    def test_the_standin_keeps_the_value_or_its_absence(self):
        standin = emit_standin_type(module(), module().find("Holder"))
        self.assertIn('*a1 = si::generic::has_value(a0, "Ambient") ? 1 : 0;', standin)
        self.assertIn('return si::generic::get_object(a0, "Ambient");', standin)
        self.assertIn('if (a1 == 0) { si::generic::clear_value(a0, "Ambient"); return; }', standin)


if __name__ == "__main__":
    unittest.main()
