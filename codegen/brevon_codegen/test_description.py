"""The parser, the binding order it leads to, and the checker, on small descriptions and on the
module descriptions of the tree."""
import contextlib
import io
import tempfile
import unittest
from pathlib import Path

from brevon_codegen.__main__ import main
from brevon_codegen.check import check
from brevon_codegen.layout import entries
from brevon_codegen.parse import DescriptionError, parse, parse_run

ROOT = Path(__file__).resolve().parents[2]

HEAD = """\
module brevon.sample assembly=WrpInterop.Brevon.Sample id=0000AAAA
namespace Brevon.Sample
"""

# Members declared out of binding order on purpose.
WIDGET = HEAD + """\
class Widget 11111111/22222222 entries=17
  static-prop int32 Limit
  prop str Title settable      # a comment
  method Draw(int32 x) -> bool
  ctor()
  method Resize(int32 width, int32 height)
  static Draw() -> bool
  prop bool Enabled
  ctor(str title)
  static Create(str title, ref object state) -> Widget
  method Draw(int32 x, int32 y) -> bool
  static-prop str DefaultTitle as DEFAULT
"""


def entry_names(text, type_name):
    module = parse(text)
    return [e.name for e in entries(module.find(type_name), module)]


def problems(text):
    return [p for p in check(parse(text)) if not p.startswith("note:")]


class Parser(unittest.TestCase):
    def test_class_entries_in_binding_order(self):
        self.assertEqual(entry_names(WIDGET, "Widget"), [
            "ctor_000_Widget", "ctor_001_Widget",
            "call_000_Draw", "call_001_Draw", "call_002_Draw",  # grouped at the name's first place
            "call_000_Resize", "call_000_Create",
            "get_Title", "set_Title", "get_Enabled",
            "getsa_Limit", "getsa_DefaultTitle",
            "btp_TypeOf", "btp_CastTo", "btp_ReInterpretObj", "btp_CastAs", "btp_IsAssignable"])

    def test_overload_numbers_count_static_and_instance_alike(self):
        widget = parse(WIDGET).find("Widget")
        draws = [(m.kind, m.overload) for m in widget.members if m.managed == "Draw"]
        self.assertEqual(draws, [("method", 0), ("static", 1), ("method", 2)])
        ctors = [m.overload for m in widget.members if m.kind == "ctor"]
        self.assertEqual(ctors, [0, 1])

    def test_parameters_keywords_and_options(self):
        widget = parse(WIDGET).find("Widget")
        members = {(m.kind, m.managed, m.overload): m for m in widget.members}
        create = members[("static", "Create", 0)]
        self.assertEqual([(p.type, p.keyword, p.by_ref) for p in create.params],
                         [("str", "title", False), ("object", "state", True)])
        self.assertEqual(create.result, "Widget")
        self.assertEqual(members[("method", "Resize", 0)].result, "void")
        self.assertEqual(members[("static-prop", "DefaultTitle", 0)].python, "DEFAULT")
        self.assertFalse(members[("prop", "Title", 0)].readonly)
        self.assertTrue(members[("prop", "Enabled", 0)].readonly)
        self.assertEqual(widget.expected_entries, 17)
        self.assertEqual(widget.full_name, "Brevon.Sample.Widget")
        self.assertEqual(widget.python_name, "brevon.sample.Widget")

    def test_type_options(self):
        module = parse(HEAD + """\
class Base 11111111/22222222 noctor
class Derived 33333333/44444444 base=Base
  ctor()
struct Point 55555555/66666666
interface IShape 77777777/88888888
""")
        base, derived, point, shape = module.types
        self.assertFalse(base.constructible)
        self.assertTrue(derived.constructible)
        self.assertEqual(derived.base, "Base")
        self.assertTrue(point.variant_casts and shape.variant_casts)
        self.assertFalse(base.variant_casts)
        self.assertFalse(shape.constructible)

    def test_builtins_by_kind(self):
        text = HEAD + """\
struct Point 55555555/66666666
  ctor()
interface IShape 77777777/88888888
  prop int32 Size
static Helpers 99999999/AAAAAAAA
  static Run() -> int32
  static-prop int32 Level
enum Axis BBBBBBBB/CCCCCCCC: XAxis, YAxis=5, ZAxis
"""
        self.assertEqual(entry_names(text, "Point"), [
            "ctor_000_Point", "btp_TypeOf", "btp_CastTo", "btp_CastFrom", "btp_ReInterpretObj",
            "btp_CastAs", "btp_IsAssignable"])
        self.assertEqual(entry_names(text, "IShape"), [
            "get_Size", "btp_TypeOf", "btp_CastTo", "btp_CastAs", "btp_IsAssignable"])
        self.assertEqual(entry_names(text, "Helpers"), ["call_000_Run", "getsa_Level", "btp_TypeOf"])
        self.assertEqual(entry_names(text, "Axis"), [
            "getsa_XAxis", "getsa_YAxis", "getsa_ZAxis", "btp_TypeOf", "btp_CastTo",
            "btp_ReInterpretObj", "btp_AsUniEnum", "btp_CastAs", "btp_IsAssignable", "btp_GetType"])
        self.assertEqual(parse(text).find("Axis").enum_members,
                         [("XAxis", 0), ("YAxis", 5), ("ZAxis", 6)])

    def test_enumeration_members_with_given_python_names(self):
        # The naming rule joins trailing digits to the word before them; "as" sets them apart.
        text = HEAD + """\
enum Format BBBBBBBB/CCCCCCCC: Rgb555=5 as RGB_555, Argb1555 as ARGB_1555,
  Gray16
"""
        from brevon_codegen.emit_setup import emit_enum
        module = parse(text)
        decl = module.find("Format")
        self.assertEqual(decl.enum_members, [("Rgb555", 5), ("Argb1555", 6), ("Gray16", 7)])
        self.assertIn('kMemberNames[] = {"RGB_555", "ARGB_1555", "GRAY16"}', emit_enum(module, decl))
        self.assertEqual(entry_names(text, "Format")[:3], ["getsa_Rgb555", "getsa_Argb1555", "getsa_Gray16"])
        with self.assertRaises(DescriptionError):
            parse(HEAD + "enum Format BBBBBBBB/CCCCCCCC: Rgb555 as 5RGB\n")

    def test_malformed_descriptions(self):
        cases = {
            "no module line": "namespace A\nclass X 11111111/22222222\n",
            "member before a type": HEAD + "  method Run()\n",
            "type before a namespace": "module m assembly=A id=0000AAAA\nclass X 11111111/22222222\n",
            "id not eight hex digits": HEAD + "class X 1111/22222222\n",
            "lower-case id": HEAD + "class X 1111111a/22222222\n",
            "parameter without keyword": HEAD + "class X 11111111/22222222\n  method Run(int32)\n",
            "unknown member line": HEAD + "class X 11111111/22222222\n  field int32 Y\n",
            "empty": "# nothing\n",
        }
        for label, text in cases.items():
            with self.subTest(label), self.assertRaises(DescriptionError):
                parse(text)

    def test_truncated_lines_are_description_errors(self):
        # "as" without a name and a module line without its assembly raise IndexError and KeyError
        # from inside the parser instead of a DescriptionError that names the line.
        for text in (HEAD + "class X 11111111/22222222\n  method Run() as\n",
                     "module m id=0000AAAA\n"):
            with self.subTest(text), self.assertRaises(DescriptionError):
                parse(text)


class Checker(unittest.TestCase):
    def test_clean_description(self):
        self.assertEqual(problems(WIDGET), [])

    def test_wrong_entry_count(self):
        found = problems(WIDGET.replace("entries=17", "entries=16"))
        self.assertEqual(found, ["line 3: Widget binds 17 entries, the description states 16"])

    def test_unknown_kinds(self):
        text = HEAD + """\
class X 11111111/22222222
  method Run(Gadget gadget) -> int32
  prop float128 Size
  method Later() -> Gadget  later
"""
        found = problems(text)
        self.assertTrue(any("unsupported kind 'Gadget'" in p and "X.Run" in p for p in found), found)
        self.assertTrue(any("unsupported kind 'float128'" in p and "X.Size" in p for p in found), found)
        self.assertFalse(any("X.Later" in p for p in found), found)

    def test_a_later_member_of_a_type_not_built_binds_a_handle_or_a_collection_record(self):
        module = parse(HEAD + """\
class X 11111111/22222222
  method Find(Gadget gadget) -> Gadget  later
  prop List<Gadget> Gadgets  later
""")
        self.assertEqual([p for p in check(module) if not p.startswith("note:")], [])
        by_name = {e.name: e for e in entries(module.find("X"), module)}
        self.assertEqual((by_name["call_000_Find"].params, by_name["call_000_Find"].result),
                         (["void*", "void*"], "void*"))
        self.assertEqual(by_name["get_Gadgets"].out_type, "PyCollectionArg")

    def test_unknown_base(self):
        found = problems(HEAD + "class X 11111111/22222222 base=Missing\n")
        self.assertTrue(any("unknown base Missing" in p for p in found), found)

    def test_a_given_name_that_differs_from_the_rule_is_a_note(self):
        module = parse(HEAD + "class X 11111111/22222222\n  method ReadFVector4() as read_vector\n")
        self.assertEqual([p for p in check(module) if p.startswith("note:")], [
            "note: line 4: X.ReadFVector4 is named 'read_vector', the rule gives 'read_f_vector4'"])

    def test_a_given_static_member_name_that_differs_from_the_rule_is_a_note(self):
        # Only methods and properties are compared with the rule; static members are not.
        module = parse(HEAD + "class X 11111111/22222222\n  static-prop int32 AliceBlue as alice_blue\n")
        self.assertEqual([p for p in check(module) if p.startswith("note:")], [
            "note: line 4: X.AliceBlue is named 'alice_blue', the rule gives 'ALICE_BLUE'"])

    def test_enumeration_entry_count(self):
        # The checker skips enumerations, so a wrong entries= of an enumeration goes unnoticed.
        self.assertNotEqual(problems(HEAD + "enum Axis BBBBBBBB/CCCCCCCC entries=3: XAxis, YAxis\n"), [])

    def test_generator_refuses_a_description_with_problems(self):
        with tempfile.TemporaryDirectory() as folder:
            description = Path(folder) / "bad.api"
            description.write_text(WIDGET.replace("entries=17", "entries=3"))
            stderr = io.StringIO()
            with contextlib.redirect_stderr(stderr):
                status = main([str(description), "--module-dir", f"{folder}/m",
                               "--standin-dir", f"{folder}/s"])
            self.assertEqual(status, 1)
            self.assertIn("Widget binds 17 entries, the description states 3", stderr.getvalue())
            self.assertFalse((Path(folder) / "m").exists())


class TreeDescriptions(unittest.TestCase):
    def test_speculo_binds_105_27_6(self):
        module = parse((ROOT / "modules/speculo/speculo.api").read_text())
        counts = {t.name: len(entries(t, module)) for t in module.types}
        self.assertEqual(counts, {"Type": 105, "Enum": 27, "Object": 6})
        self.assertEqual(problems((ROOT / "modules/speculo/speculo.api").read_text()), [])

    def test_speculo_type_table_order(self):
        module = parse((ROOT / "modules/speculo/speculo.api").read_text())
        names = [e.name for e in entries(module.find("Type"), module)]
        self.assertEqual(names[:4], [f"call_00{i}_GetType" for i in range(4)])
        self.assertEqual(names[41:43], ["get_IsInterface", "get_Namespace"])
        self.assertEqual(names[97:], ["getsa_Delimiter", "getsa_EmptyTypes", "getsa_Missing",
                                      "btp_TypeOf", "btp_CastTo", "btp_ReInterpretObj", "btp_CastAs",
                                      "btp_IsAssignable"])
        self.assertEqual([e.name for e in entries(module.find("Object"), module)], [
            "ctor_000_Object", "btp_TypeOf", "btp_CastTo", "btp_ReInterpretObj", "btp_CastAs",
            "btp_IsAssignable"])

    def test_every_description_in_the_tree_checks_clean(self):
        """Each with the namespaces of its module: a root description with those that its
        "submodule" lines name."""
        descriptions = sorted(ROOT.glob("modules/**/*.api")) + sorted(ROOT.glob("tests/**/*.api"))
        self.assertTrue(descriptions)
        runs = [parse_run(d) for d in descriptions]
        named = {(d.parent / relative).resolve() for d, run in zip(descriptions, runs)
                 for relative, _ in run.submodule_files}
        for description, run in zip(descriptions, runs):
            if description.resolve() in named:
                continue
            for namespace in run.namespaces():
                with self.subTest(f"{description.relative_to(ROOT)}: {namespace.python_module}"):
                    self.assertEqual([p for p in check(namespace) if not p.startswith("note:")], [])


if __name__ == "__main__":
    unittest.main()
