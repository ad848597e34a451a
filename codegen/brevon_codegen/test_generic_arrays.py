"""Arrays of elements that a module instantiates in its generic scheme: results and parameters of
type <element>[] convert through the generic array types (`generic <element> array`), parameters
only through the argument-only converters (`generic <element> argument-array`); other arrays stay
unsupported."""
import unittest

from brevon_codegen import kinds
from brevon_codegen.check import check
from brevon_codegen.parse import parse

HEAD = """\
module brevon.sample assembly=WrpInterop.Brevon.Sample id=0000AAAA
{options}
namespace System.Sample
class Type 11111111/C6480AB9 noctor converter=interim-type
class Box 33333333/22222222 noctor entries=9
  method Names() -> String[]{later}
  method Take(Type[] types) -> Type[]{later}
  static Pack(Object[] items) -> bool{later}
  static Unpack() -> Object[]{later}
"""

BOTH = "generic Type array iter\ngeneric String array iter\ngeneric Object argument-array"


def module_of(options, later=""):
    return parse(HEAD.format(options=options, later=later))


def problems(options, later=""):
    return [p for p in check(module_of(options, later)) if not p.startswith("note:")]


class GenericArrayKinds(unittest.TestCase):
    CASES = [
        # (word, option set, param converter or None, result conversion or None)
        ("Type[]", BOTH, "wrpPygn_conv_py_to_clr_array_C6480AB9",
         "wrp_handle_result(r, wrpPygn_conv_clr_to_py_array_C6480AB9)"),
        ("String[]", BOTH, "wrpPygn_conv_py_to_clr_array_CBE911FC",
         "wrp_handle_result(r, wrpPygn_conv_clr_to_py_array_CBE911FC)"),
        ("Object[]", BOTH, "wrpPygn_conv_py_to_clr_array_F372CE9B", None),
        ("Type[]", "", None, None),
        ("Int32[]", BOTH, None, None),
    ]

    def test_kinds_by_element_and_option(self):
        for word, options, converter, result in self.CASES:
            with self.subTest(word=word, options=options):
                module = module_of(options)
                param = kinds.param_kind(word, module)
                if converter is None:
                    self.assertEqual(param.converter, "unsupported")
                else:
                    self.assertEqual((param.native, param.converter, param.argument),
                                     ("VariantArg*", converter, "&{v}"))
                made = kinds.result_kind(word, module)
                if result is None:
                    self.assertEqual(made.out_type, "PyCollectionArg")
                else:
                    self.assertEqual((made.native, made.convert, made.neutral),
                                     ("void*", result, "nullptr"))

    def test_an_argument_only_array_cannot_be_a_result(self):
        found = problems(BOTH)
        self.assertEqual(len(found), 1, found)
        self.assertIn("Box.Unpack", found[0])
        self.assertIn("cannot be a result", found[0])

    def test_without_instantiations_the_arrays_must_wait(self):
        self.assertTrue(any("unsupported kind 'Type[]'" in p for p in problems("")))
        self.assertEqual(problems("", later="  later"), [])
