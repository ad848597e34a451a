"""Several namespaces of one module described together, nested classes, indexers and protocol
types among a class's interfaces: how they read, what the checker says of them and what the
emitters make of them."""
import tempfile
import unittest
from pathlib import Path

from brevon_codegen import grouping
from brevon_codegen.generated import generated_files, side_text
from brevon_codegen.check import check
from brevon_codegen.emit_module import TypeEmitter, emit_glue_header
from brevon_codegen.emit_setup import emit_setup
from brevon_codegen.emit_standin import emit_standin_type
from brevon_codegen.layout import entries
from brevon_codegen.parse import DescriptionError, parse, parse_run

ROOT = """\
module brevon.sample assembly=WrpInterop.Brevon.Sample id=0000AAAA naming={naming}
{submodules}generic Box array iter
namespace Brevon.Sample

interface INamed 11110001/22220001
  prop str Name
class Entity 11110002/22220002 implements=INamed,_IterableWrapper
  ctor()
  method Scale(double factor) -> double
"""

SHAPES = """\
module brevon.sample.shapes assembly=WrpInterop.Brevon.Sample id=0000BBBB naming={naming}
namespace Brevon.Sample.Shapes

class Box 11120001/22230001 base=Entity implements=_IDisposableWrapper,INamed,_IterableWrapper capsule
  ctor()
  method Scale(double factor, int32 times) -> double
  method Owner() -> Entity
  indexer double settable
class Box+Side 11120002/22230002 capsule
  indexer Entity
class Open 11120003/22230003
  method Sides() -> Box[]
"""

LINES = """\
module brevon.sample.lines assembly=WrpInterop.Brevon.Sample id=0000CCCC naming={naming}
namespace Brevon.Sample.Lines

class Line 11130001/22240001 base=Entity
"""


def run_of(naming="ids", root=ROOT, shapes=SHAPES, lines=LINES, **files):
    """The run of a root description naming shapes.api and lines.api, written to a folder."""
    folder = Path(tempfile.mkdtemp())
    texts = {"shapes.api": shapes, "lines.api": lines, **files}
    submodules = "".join(f"submodule {name}\n" for name in texts if texts[name] is not None)
    (folder / "root.api").write_text(root.format(naming=naming, submodules=submodules))
    for name, text in texts.items():
        if text is not None:
            (folder / name).write_text(text.format(naming=naming))
    return parse_run(folder / "root.api")


def namespace(run, short):
    return next(ns for ns in run.namespaces() if ns.short_name == short)


def problems(module):
    return [p for p in check(module) if not p.startswith("note:")]


def type_glue(run, short, name):
    ns = namespace(run, short)
    return TypeEmitter(ns, ns.find(name)).emit()


class Runs(unittest.TestCase):
    def test_each_namespace_sees_the_types_of_the_others(self):
        run = run_of()
        shapes = namespace(run, "shapes")
        self.assertEqual([ns.python_module for ns in run.namespaces()],
                         ["brevon.sample", "brevon.sample.shapes", "brevon.sample.lines"])
        self.assertIs(shapes.find("Entity"), run.find("Entity"))
        self.assertIs(run.find("shapes.Box"), shapes.find("Box"))
        self.assertIs(namespace(run, "lines").generics, run.generics)  # one generic submodule
        for ns in run.namespaces():
            self.assertEqual(problems(ns), [], ns.python_module)

    def test_files_per_namespace_and_once_per_module(self):
        run = run_of()
        files = generated_files(run)
        module_files, standin_files = list(files["module"]), list(files["standin"])
        self.assertEqual([f for f in module_files if "generic" in f],
                         ["sample_generic.hpp", "sample_generic.cpp", "sample_generic_0.cpp"])
        groups = {ns.short_name: [g.stem + ".cpp" for g in grouping.type_groups(ns)] for ns in run.namespaces()}
        for short, stems in groups.items():
            with self.subTest(short):
                self.assertTrue(stems and all(stem.startswith(short + "_") for stem in stems))
                self.assertTrue(set(stems) <= set(module_files) and set(stems) <= set(standin_files))
                self.assertIn(f"{short}_setup.cpp", module_files)
        self.assertEqual([f for f in standin_files if not any(f in stems for stems in groups.values())
                          and "generic_adapters" not in f],
                         ["sample_generic_forms.hpp", "sample_adapter_names.hpp", "sample_assembly.cpp"])

    def test_glue_header_includes_the_namespaces_whose_types_it_names(self):
        run = run_of()
        self.assertIn('#include "sample_glue.hpp"', emit_glue_header(namespace(run, "shapes")))
        root_glue = emit_glue_header(run)
        self.assertNotIn('#include "shapes_glue.hpp"', root_glue)
        self.assertIn('#include "sample_generic.hpp"', emit_glue_header(namespace(run, "lines")))
        # The root declares the submodule set-ups that it calls.
        self.assertIn("PyObject* wrpPy_mlit_0000BBBB_shapes();", root_glue)
        # A base of the root that another namespace derives from exports its overload tails.
        self.assertIn("int wrpPy_htgn_11110002_Entity_000_scale(", root_glue)

    def test_root_setup_adds_the_submodules_in_order(self):
        setup = emit_setup(run_of(), "glue.hpp")
        self.assertIn('{"shapes", wrpPy_mlit_0000BBBB_shapes},\n    {"lines", wrpPy_mlit_0000CCCC_lines},',
                      setup)
        self.assertIn("/*root=*/true, kSubmodules, 2,", setup)
        self.assertIn("/*root=*/false, nullptr, 0,", emit_setup(namespace(run_of(), "lines"), "g.hpp"))

    def test_derived_class_of_another_namespace_builds_on_its_base(self):
        glue = type_glue(run_of(), "shapes", "Box")
        self.assertIn("type.tp_base = &wrpPy_tyds_11110002_Entity;", glue)
        # Then on the disposable and enumerable protocols, which the box implements.
        self.assertIn("builds_on[] = {wrpPy_is_not_valid_11110002_Entity, wrpPye_is_not_valid_idisposable, "
                      "wrpPye_is_not_valid_iterable}", glue)
        self.assertIn("{overload_000_Scale, 2, kAccepts_overload_000_Scale},\n"
                      "    {wrpPy_htgn_11110002_Entity_000_scale, -1, nullptr},", glue)  # the base's last

    def test_assembly_registers_every_namespace(self):
        assembly = side_text(run_of(), "standin")
        for line in ['register_type("Brevon.Sample.Entity", "", "Brevon.Sample.INamed;'
                     'System.Collections.IEnumerable")',
                     'register_type("Brevon.Sample.Shapes.Box", "Brevon.Sample.Entity", '
                     '"System.IDisposable;Brevon.Sample.INamed;System.Collections.IEnumerable")',
                     'register_type("Brevon.Sample.Shapes.Box+Side", "", "")',
                     'register_type("Brevon.Sample.Lines.Line", "Brevon.Sample.Entity", "")',
                     "&class_22240001,"]:
            self.assertIn(line, assembly)

    def test_description_errors(self):
        cases = [
            (dict(lines=LINES + "generic Line array iter\n"), "generic instantiations belong"),
            (dict(lines=LINES.replace("Brevon.Sample id", "Brevon.Other id")), "the module's is"),
            (dict(lines=LINES.replace("namespace", "submodule x.api\nnamespace")),
             "'submodule' lines belong to the root description"),
            (dict(lines=LINES + "submodule x.api\n"), "comes before the namespace line"),
        ]
        for files, text in cases:
            with self.subTest(text):
                with self.assertRaisesRegex(DescriptionError, text):
                    run_of(**files)
        with self.assertRaisesRegex(DescriptionError, "no description missing.api"):
            run_of(root=ROOT.replace("{submodules}", "{submodules}submodule missing.api\n"))

    def test_a_name_of_two_other_namespaces_needs_its_submodule(self):
        twice = LINES + "class Side 11130002/22240002\n"
        run = run_of(lines=twice, root=ROOT + "class Corner 11110003/22220003\n  method Take(Side s)\n",
                     shapes=SHAPES + "class Side 11120004/22230004\n")
        self.assertTrue(any("'Side' names a type of shapes and lines: write '<submodule>.Side'" in p
                            for p in problems(run)))
        qualified = run_of(lines=twice, shapes=SHAPES + "class Side 11120004/22230004\n",
                           root=ROOT + "class Corner 11110003/22220003\n  method Take(lines.Side s)\n")
        self.assertEqual(problems(qualified), [])


class Nested(unittest.TestCase):
    def test_names_of_a_nested_class(self):
        side = namespace(run_of(), "shapes").find("Box+Side")
        self.assertEqual((side.name, side.outer, side.full_name, side.python_name),
                         ("Side", "Box", "Brevon.Sample.Shapes.Box+Side", "brevon.sample.shapes.Box.Side"))
        glue = type_glue(run_of(), "shapes", "Box+Side")
        self.assertIn('"WrpNs_Brevon.WrpNs_Sample.WrpNs_Shapes.WrpCs_Side_22230002"', glue)
        self.assertIn('type.tp_name = "brevon.sample.shapes.Box.Side";', glue)

    def test_setup_stores_it_in_its_enclosing_class_with_its_plus_capsule(self):
        setup = emit_setup(namespace(run_of(), "shapes"), "glue.hpp")
        self.assertIn('{&wrpPy_tyds_11120002_Side, u"Brevon.Sample.Shapes.Box+Side", "Side", '
                      'PyShHostMarker::none, nullptr, 0, nullptr, '
                      '"brevon.sample.shapes._C_APIT_Box+Side", "_C_APIT_Box+Side", g_capsule_11120002, ',
                      setup)
        self.assertIn(", &wrpPy_tyds_11120001_Box},", setup)

    def test_checker_wants_it_right_after_its_enclosing_class(self):
        cases = {
            "class A+B 33330001/44440001\n": "needs its enclosing class in this namespace",
            "class Entity+B 33330001/44440001\n": "needs its enclosing class in this namespace",
            "enum Box+E 33330001/44440001: X\n": "needs its enclosing class in this namespace",
            "class Box+Late 33330001/44440001\n": "follows its enclosing class directly",
        }
        for extra, text in cases.items():
            with self.subTest(extra):
                found = problems(namespace(run_of(shapes=SHAPES + extra), "shapes"))
                self.assertTrue(any(text in p for p in found), found)


class Indexers(unittest.TestCase):
    def test_entries_come_after_the_static_members_before_the_built_ins(self):
        cases = [("indexer int32", ["btp_SqGetItem"]),
                 ("indexer int32 settable", ["btp_SqGetItem", "btp_SqSetItem"]),
                 ("indexer str sizable", ["btp_SqGetItem", "btp_SqGetItemNoCheck"]),
                 ("indexer Entity settable sizable",
                  ["btp_SqGetItem", "btp_SqGetItemNoCheck", "btp_SqSetItem"])]
        for line, expected in cases:
            with self.subTest(line):
                module = parse(ROOT.format(naming="ids", submodules="").replace("generic Box array iter\n", "") +
                               f"class Bag 33330001/44440001\n  {line}\n  static-prop int32 Max\n  prop int32 Count\n")
                names = [e.name for e in entries(module.find("Bag"), module)]
                self.assertEqual(names, ["get_Count", "getsa_Max", *expected, "btp_TypeOf", "btp_CastTo",
                                         "btp_ReInterpretObj", "btp_CastAs", "btp_IsAssignable"])

    def test_slots_and_tables_by_naming(self):
        for naming, suffix in (("ids", "_11120001"), ("local", "")):
            with self.subTest(naming):
                glue = type_glue(run_of(naming), "shapes", "Box")
                self.assertIn(f"PyObject* wrpPy_bltp_sq_item{suffix}(PyObject* self, Py_ssize_t index)", glue)
                self.assertIn(f"methods.sq_ass_item = wrpPy_bltp_sq_ssitem{suffix};", glue)
                self.assertIn(f"type.tp_as_sequence = &wrpPy_tysd_Box{suffix};", glue)
                self.assertNotIn("tp_as_mapping", glue)
        sizable = type_glue(run_of(shapes=SHAPES.replace("indexer double settable", "indexer str sizable")),
                            "shapes", "Box")
        self.assertIn("PyMappingMethods wrpPy_tygd_Box_11120001 = {nullptr, "
                      "wrpPy_bltp_mp_subscript_sizable_11120001, nullptr};", sizable)
        self.assertNotIn("sq_ass_item", sizable)

    def test_a_collection_takes_the_collection_protocol_as_its_own(self):
        bag = SHAPES.replace("class Open", "class Bag 11120004/22230004 implements=_IColWrapper,_IterableWrapper\n"
                                           "  method Add(str value) -> int32\n  indexer str sizable\nclass Open")
        glue = type_glue(run_of(shapes=bag), "shapes", "Bag")
        self.assertIn("builds_on[] = {wrpPye_is_not_valid_icollection, wrpPye_is_not_valid_iterable}", glue)
        methods = glue[glue.index("PyMethodDef wrpPy_tymd_Bag"):]
        order = ['"contains", wrpPye_bltp_icollection_contains', '"count", wrpPye_bltp_icollection_count',
                 '"copy", wrpPye_bltp_icollection_copy', '"add"', '"get_type"']
        self.assertEqual([methods.index(m) for m in order], sorted(methods.index(m) for m in order))
        self.assertIn('{"length", wrpPye_bltp_icollection_get_length, nullptr, nullptr, nullptr},', glue)
        for slot in ("sq_length = wrpPye_bltp_icollection_length", "sq_concat = wrpPye_bltp_icollection_concat",
                     "sq_repeat = wrpPye_bltp_icollection_repeat", "sq_item = wrpPy_bltp_sq_item_11120004",
                     "sq_contains = wrpPye_bltp_icollection_sq_contains"):
            self.assertIn(f"methods.{slot};", glue)
        self.assertIn("PyMappingMethods wrpPy_tygd_Bag_11120004 = {wrpPye_bltp_icollection_length, "
                      "wrpPy_bltp_mp_subscript_sizable_11120004, nullptr};", glue)
        self.assertIn("type.tp_iter = wrpPye_bltp_iterable_iter;", glue)
        # A class that only iterates through a generic element keeps that iteration.
        self.assertNotIn("icollection", type_glue(run_of(), "shapes", "Open"))

    def test_standin_items_are_the_ones_set(self):
        shapes = namespace(run_of(), "shapes")
        box = emit_standin_type(shapes, shapes.find("Box"))
        self.assertIn("if (!si::generic::has_item(a0, a1)) return 2;\n"
                      "    *a2 = si::generic::get_scalar<double>(a0, si::generic::item_key(a1).c_str(), 0);",
                      box)
        self.assertIn("if (a1 < 0) return 2;\n    si::generic::set_scalar<double>(a0, "
                      "si::generic::item_key(a1).c_str(), a2);\n    return 0;", box)

    def test_a_namespace_includes_the_forms_header_of_its_module(self):
        from brevon_codegen.emit_generic_standin import forms_header_name
        shapes = namespace(run_of(), "shapes")
        self.assertEqual(forms_header_name(shapes), "sample_generic_forms.hpp")

    def test_checker_and_parser_refuse(self):
        for line, text in [("indexer guid", "'guid' items are not supported"),
                           ("indexer object", "'object' items are not supported"),
                           ("indexer INamed", "'INamed' items are not supported"),
                           ("indexer Nothing", "unknown item type 'Nothing'")]:
            with self.subTest(line):
                module = namespace(run_of(shapes=SHAPES + f"class Bag 33330001/44440001\n  {line}\n"), "shapes")
                self.assertTrue(any(text in p for p in problems(module)), problems(module))
        for lines in ["  indexer int32\n  indexer int32\n", "  indexer int32 writable\n"]:
            with self.subTest(lines), self.assertRaisesRegex(DescriptionError, "one 'indexer <type>"):
                run_of(shapes=SHAPES + "class Bag 33330001/44440001\n" + lines)


class ProtocolInterfaces(unittest.TestCase):
    def test_readied_first_in_order_of_first_appearance_under_the_interop_name(self):
        setup = emit_setup(namespace(run_of(), "shapes"), "glue.hpp")
        step = setup[setup.index("int ready_named_types()"):]
        self.assertLess(step.index("wrpPye_idisposable_wrapper_type()"), step.index("wrp_ready_type(&wrpPy_tyds_11110001_INamed)"))
        self.assertLess(step.index("wrp_ready_type(&wrpPy_tyds_11110001_INamed)"), step.index("wrpPye_iterable_wrapper_type()"))
        self.assertIn('"brevon.sample._tamblo._interop", "_IterableWrapper"', step)
        self.assertIn("kInterfaces_11120001[] = {wrpPye_idisposable_wrapper_type(), "
                      "&wrpPy_tyds_11110001_INamed, wrpPye_iterable_wrapper_type()};", setup)
        self.assertIn('#include "protocol_types.hpp"', setup)
        # The lines namespace names no interface: nothing to ready first.
        self.assertNotIn("ready_named_types", emit_setup(namespace(run_of(), "lines"), "glue.hpp"))

    def test_unknown_protocol_name_is_refused(self):
        module = namespace(run_of(lines=LINES.replace("base=Entity", "implements=_Bogus")), "lines")
        self.assertTrue(any("'_Bogus' is no interface of the module and no protocol type" in p
                            for p in problems(module)))


if __name__ == "__main__":
    unittest.main()
