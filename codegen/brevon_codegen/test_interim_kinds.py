"""A parameter of a class not built yet that may be None ("pending:"): it binds in its final
native form, takes None until the class is declared, and then takes the class's converter."""
import unittest

from brevon_codegen.check import check
from brevon_codegen.emit_module import TypeEmitter, emit_glue_header
from brevon_codegen.layout import entries, signature
from brevon_codegen.parse import parse

TEXT = """\
module brevon.sample assembly=WrpInterop.Brevon.Sample id=0000AAAA
generic String ilist iter
namespace Brevon.Sample
class Store 11111111/22222222 entries=7
  method Open(str name, pending:Options options) -> Stream
  prop IList<String> Names
{declared}"""

OPTIONS = "class Options 33333333/44444444 entries=5\n"


def module(declared=""):
    return parse(TEXT.format(declared=declared))


def store_entries(sample):
    return {e.name: (e.result, signature(e)) for e in entries(sample.find("Store"), sample)}


class PendingParameters(unittest.TestCase):
    def test_until_the_class_exists_only_none_passes_with_the_handle_form(self):
        sample = module()
        self.assertEqual(check(sample), [])
        self.assertEqual(store_entries(sample)["call_000_Open"][1],
                         ["void*", "PyStringArg*", "void*", "PyCollectionArg*"])
        glue = emit_glue_header(sample)
        self.assertIn('#include "generated_class.hpp"', glue)
        self.assertIn('return wrp_conv_pending_class("Options", object, handle);', glue)
        code = TypeEmitter(sample, sample.find("Store")).emit()
        self.assertIn("wrpPy_conv_py_to_clr_pending_Options", code)

    def test_once_declared_the_class_converter_takes_over(self):
        sample = module(OPTIONS)
        self.assertEqual(check(sample), [])
        self.assertEqual(store_entries(sample)["call_000_Open"][1],
                         ["void*", "PyStringArg*", "void*", "PyCollectionArg*"])
        self.assertNotIn("pending", emit_glue_header(sample))
        self.assertIn("wrpPy_conv_py_to_clr_33333333_Options", TypeEmitter(sample, sample.find("Store")).emit())


if __name__ == "__main__":
    unittest.main()
