"""The adapter-name constants of a module: one constant per class, struct and interface of every
namespace of the run, nested classes and names that two namespaces share told apart, enumerations
left out."""
import unittest

from brevon_codegen.emit_adapter_names import emit_adapter_names_header
from brevon_codegen.test_namespaces import run_of

LINES = """\
module brevon.sample.lines assembly=WrpInterop.Brevon.Sample id=0000CCCC naming={naming}
namespace Brevon.Sample.Lines

class Line 11130001/22240001 base=Entity
class Open 11130002/22240002
enum Style 11130003/22240003: Solid, Dashed
"""


class AdapterNames(unittest.TestCase):
    def test_a_constant_per_adapted_type_of_every_namespace(self):
        header = emit_adapter_names_header(run_of(lines=LINES))
        rows = [line for line in header.splitlines() if line.startswith("inline constexpr")]
        self.assertEqual(rows, [
            'inline constexpr const char* kINamed = "WrpNs_Brevon.WrpNs_Sample.WrpCs_INamed_22220001";',
            'inline constexpr const char* kEntity = "WrpNs_Brevon.WrpNs_Sample.WrpCs_Entity_22220002";',
            'inline constexpr const char* kBox = "WrpNs_Brevon.WrpNs_Sample.WrpNs_Shapes.WrpCs_Box_22230001";',
            'inline constexpr const char* kBoxSide = "WrpNs_Brevon.WrpNs_Sample.WrpNs_Shapes.WrpCs_Side_22230002";',
            'inline constexpr const char* kShapesOpen = "WrpNs_Brevon.WrpNs_Sample.WrpNs_Shapes.WrpCs_Open_22230003";',
            'inline constexpr const char* kLine = "WrpNs_Brevon.WrpNs_Sample.WrpNs_Lines.WrpCs_Line_22240001";',
            'inline constexpr const char* kLinesOpen = "WrpNs_Brevon.WrpNs_Sample.WrpNs_Lines.WrpCs_Open_22240002";',
        ])
        self.assertIn("namespace sample_adapters {", header)


if __name__ == "__main__":
    unittest.main()
