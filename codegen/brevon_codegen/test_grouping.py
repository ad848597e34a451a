"""How the generated code is cut into files: types of one namespace share a translation unit with
their file-local names kept apart, groups are bounded, and a change of one type rewrites only its
group's files."""
import contextlib
import io
import re
import tempfile
import unittest
from pathlib import Path

from brevon_codegen import grouping
from brevon_codegen.__main__ import main
from brevon_codegen.emit_module import emit_group
from brevon_codegen.emit_standin import emit_standin_group
from brevon_codegen.parse import parse


def description(naming, count=3, extra=""):
    """`count` classes in each of two namespaces, all with members of the same names (so that
    without their own namespaces the file-local names would collide), and an enumeration."""
    lines = [f"module brevon.sample assembly=WrpInterop.Brevon.Sample id=0000AAAA naming={naming}"]
    for ns, first in (("Brevon.Sample", 0), ("Brevon.Sample.Other", 100)):
        lines.append(f"namespace {ns}")
        lines.append(f"enum Mode{first} {first + 1:08X}/{first + 2:08X}: On, Off")
        for k in range(first, first + count):
            base = f" base=Shape{k - 1}" if k > first else ""
            lines += [f"class Shape{k} {k + 10:08X}/{k + 1000:08X}{base}", "  ctor()",
                      "  method Run(int32 times)", "  method Run(str text)", "  prop int32 Size settable",
                      "  static-prop str Default", f"  method Near() -> Shape{first}"]
            if k == first and ns == "Brevon.Sample.Other":
                lines.append("  method Cross(Shape0 other)")
        lines.append(extra if ns == "Brevon.Sample" else "")
    return "\n".join(lines) + "\n"


# The unit's scopes: a type's own namespace opens with this line and closes with the matching one.
_OPEN = re.compile(r"^namespace \{ namespace (type_\w+) \{$")
_GLOBAL_DEFINITION = re.compile(r"^(?!namespace|using|\}|//|#|typedef)[^ ].*?\b(\w+)(?:\(|\[\]| =)")


def scopes(unit):
    """{scope: [names defined at its top level]}; scope None is the unit's global scope."""
    found, scope = {None: []}, None
    for line in unit.splitlines():
        opened = _OPEN.match(line)
        if opened:
            scope = opened.group(1)
            found.setdefault(scope, [])
            continue
        if scope and line.startswith("}  }  // namespace " + scope):
            scope = None
            continue
        match = _GLOBAL_DEFINITION.match(line)
        if match:
            found[scope].append(match.group(1))
    return found


class SharedUnits(unittest.TestCase):
    def test_file_local_names_stay_apart_and_global_names_are_unique(self):
        for naming in ("ids", "local"):
            module = parse(description(naming))
            group = grouping.type_groups(module)[0]
            for side, unit in (("module", emit_group(module, group)),
                               ("stand-in", emit_standin_group(module, group))):
                with self.subTest(naming=naming, side=side):
                    found = scopes(unit)
                    own = {grouping.local_namespace(t) for t in group.types}
                    self.assertEqual(set(found) - {None}, own)
                    # Types of one unit define the same file-local names, each in its own namespace.
                    if side == "module":
                        for scope in own - {"type_00000002"}:
                            self.assertIn("kInfo", found[scope])
                    exported = found[None]
                    self.assertEqual(len(exported), len(set(exported)), exported)

    def test_groups_are_bounded_and_even(self):
        module = parse(description("ids", count=2 * grouping.GROUP_SIZE))
        sizes = [(g.namespace, len(g.types)) for g in grouping.type_groups(module)]
        # 2 * GROUP_SIZE classes and an enumeration: three groups of one namespace, as even as can be.
        size = grouping.GROUP_SIZE
        per = [s for ns, s in sizes if ns == "Brevon.Sample"]
        self.assertEqual(len(per), 3)
        self.assertLessEqual(max(per) - min(per), 1)
        self.assertEqual(sum(per), 2 * size + 1)
        self.assertTrue(all(s <= size for _, s in sizes))


class Regeneration(unittest.TestCase):
    def generate(self, text, folder):
        source = Path(folder) / "sample.api"
        source.write_text(text)
        with contextlib.redirect_stderr(io.StringIO()):
            self.assertEqual(main([str(source), "--module-dir", f"{folder}/m", "--standin-dir", f"{folder}/s"]), 0)
        return {str(p.relative_to(folder)): p.read_text() for p in Path(folder).rglob("*.?pp")}

    def test_a_change_of_one_type_rewrites_only_its_group(self):
        before = description("ids")
        after = re.sub(r"(class Shape102 .*\n)", r"\1  prop bool Visible\n", before)
        with tempfile.TemporaryDirectory() as folder:
            first = self.generate(before, folder)
            second = self.generate(after, folder)
        changed = sorted(name for name in second if first.get(name) != second[name])
        self.assertEqual(changed, ["m/sample_Brevon_Sample_Other_0.cpp",
                                   "m/sample_entries_Brevon_Sample_Other_0.hpp",
                                   "s/sample_Brevon_Sample_Other_0.cpp"])


if __name__ == "__main__":
    unittest.main()
