"""The listing of what still waits (--list-waiting): every kind of waiting mark, in the root and in a
namespace, by file and line; nothing for a complete module; and the generator writes nothing."""
import contextlib
import io
import tempfile
import unittest
from pathlib import Path

from brevon_codegen.__main__ import main

ROOT = """\
module brevon.sample assembly=WrpInterop.Brevon.Sample id=0000AAAA
submodule shapes.api
generic int32 array iter
generic Mesh array iter id=12345678 later
generic-callbacks list:int32 later:iterator:Mesh
generic-order _ArrayWrapper_A4A29720 later:_ArrayWrapper_12345678
  _IterWrapper_A4A29720 later:_IterWrapper_12345678
namespace Brevon.Sample

class Node 11110001/22220001
  ctor()
  method Attach(pending:Mesh mesh)
"""

SHAPES = """\
module brevon.sample.shapes assembly=WrpInterop.Brevon.Sample id=0000BBBB
namespace Brevon.Sample.Shapes

class Box 11120001/22230001
  ctor()
  method Owner() -> Mesh  later
  prop Mesh Surface settable  later
"""

COMPLETE = """\
module brevon.sample assembly=WrpInterop.Brevon.Sample id=0000AAAA
generic int32 array iter
namespace Brevon.Sample

class Node 11110001/22220001
  ctor()
"""


class ListWaiting(unittest.TestCase):
    def listing(self, files):
        with tempfile.TemporaryDirectory() as folder:
            folder = Path(folder)
            for name, text in files.items():
                (folder / name).write_text(text)
            out = io.StringIO()
            with contextlib.redirect_stdout(out):
                status = main([str(folder / "sample.api"), "--list-waiting"])
            self.assertEqual(len(list(folder.iterdir())), len(files), "it writes nothing")
            return status, out.getvalue().replace(str(folder) + "/", "")

    def test_every_mark_is_listed_with_its_file_and_line(self):
        status, text = self.listing({"sample.api": ROOT, "shapes.api": SHAPES})
        self.assertEqual(status, 0)
        self.assertEqual(text.splitlines(), [
            "sample.api:4: generic Mesh array iter id=12345678 marked later",
            "sample.api:5: generic-callbacks later:iterator:Mesh",
            "sample.api:6: generic-order later:_ArrayWrapper_12345678",
            "sample.api:6: generic-order later:_IterWrapper_12345678",
            "sample.api:12: Node.Attach: parameter mesh is pending:Mesh",
            "shapes.api:6: Box.Owner: method marked later",
            "shapes.api:7: Box.Surface: prop marked later",
        ])

    def test_a_complete_module_lists_nothing(self):
        self.assertEqual(self.listing({"sample.api": COMPLETE}), (0, ""))


if __name__ == "__main__":
    unittest.main()
