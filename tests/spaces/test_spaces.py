"""A module of two namespaces described together: the root and its submodule, types of one used by
the other (a base class, an interface, parameters and results), a nested class, indexers and a
protocol type among a class's interfaces."""
import ctypes
import json
import sys

import pytest

import _brevon_spaces as root
from _brevon_spaces import Entity, INamed

Curve, Path = root.shapes.Curve, root.shapes.Path  # the submodule is an attribute only
Segment = Curve.Segment
ITERABLE = root._tamblo._interop._IterableWrapper
SHAPES = "_brevon_spaces.shapes"


def capsule_name(capsule):
    get_name = ctypes.pythonapi.PyCapsule_GetName
    get_name.restype = ctypes.c_char_p
    get_name.argtypes = [ctypes.py_object]
    return get_name(capsule).decode()


class TestModules:
    def test_each_namespace_is_a_submodule_with_its_own_types(self):
        assert root.shapes.__name__ == SHAPES
        assert SHAPES not in sys.modules
        assert {"Entity", "INamed", "shapes"} <= set(dir(root))
        assert [n for n in dir(root.shapes) if not n.startswith("__")] == \
            ["Curve", "Path", "_C_APIT_Curve+Segment"]

    def test_nested_class_lives_in_its_enclosing_class(self):
        assert Curve.__dict__["Segment"] is Segment
        assert (Segment.__module__, Segment.__name__) == (f"{SHAPES}.Curve", "Segment")
        assert not hasattr(root.shapes, "Segment")
        capsule = getattr(root.shapes, "_C_APIT_Curve+Segment")
        assert capsule_name(capsule) == f"{SHAPES}._C_APIT_Curve+Segment"

    def test_registry_knows_the_nested_class_by_its_plus_name(self):
        # An interface result takes the registered type of the object's managed type name,
        # "Brevon.Spaces.Shapes.Curve+Segment".
        curve = Curve()
        curve.alias = Segment()
        assert type(curve.alias) is Segment

    @pytest.mark.parametrize("cls, marks", [
        (Entity, {INamed}), (Curve, {INamed, ITERABLE}), (Segment, {INamed}), (Path, None)])
    def test_interface_marks_across_namespaces_and_protocol_types(self, cls, marks):
        assert cls.__dict__.get("_additional_interfaces") == marks
        assert cls.__dict__.get("_implicit_interfaces") == marks
        assert cls.__dict__["_brevon_clr_host"] is None

    def test_generic_instantiation_of_a_submodule_type_is_the_module_s(self):
        assert hasattr(root._tamblo._generic, "_ArrayWrapper_7A5E1001")

    def test_protocol_type_is_named_for_the_interop_submodule_and_not_published_here(self):
        assert ITERABLE.__module__ == "_brevon_spaces._tamblo._interop"
        assert not hasattr(root.shapes, "_IterableWrapper")


class TestAcrossNamespaces:
    def test_base_chain_crosses_namespaces(self):
        assert Path.__mro__ == (Path, Curve, Entity, object)
        path = Path()
        path.name = "p"
        assert path.name == "p"

    def test_types_of_the_submodule_pass_to_and_from_the_root(self):
        curve = Curve()
        curve.parent = Entity()
        assert type(curve.parent) is Entity
        assert Entity().adopt(Path()) is None  # the neutral result of the declared type Curve
        assert Entity().curves() is None  # an array of the submodule's type: its generic array
        with pytest.raises(TypeError, match="can't build Curve value from '_brevon_spaces.Entity'"):
            Entity().adopt(Entity())

    def test_overloads_hidden_across_namespaces_fall_back_to_the_base(self):
        curve = Curve()
        assert curve.scale(2.0, 3) == 0.0 and curve.scale(2.0) == 0.0
        with pytest.raises(TypeError) as raised:
            curve.scale("x")
        assert len(raised.value.args[0]) == 2  # Curve's form, then Entity's


class TestIndexers:
    def test_item_read_and_written(self):
        curve = Curve()
        curve[3] = 2.5
        assert curve[3] == 2.5

    @pytest.mark.parametrize("operation, error, text", [
        (lambda c: c[0], IndexError, "list index out of range"),  # status 2
        (lambda c: c[-1], IndexError, "list index out of range"),  # no length: passed as it is
        (lambda c: c.__setitem__(-1, 1.0), IndexError, "list index out of range"),
        (lambda c: c[2**31], IndexError, "list index out of range"),  # outside 32 bits
        (lambda c: c.__setitem__(-2**31 - 1, 1.0), IndexError, "list index out of range"),
        (lambda c: c.__delitem__(0), ValueError, "elements removing not supported"),
        (lambda c: c.__setitem__(0, "x"), TypeError, "can't build 'Double' from 'str'"),
        (lambda c: c[0:1], TypeError, "sequence index must be integer, not 'slice'"),
        (lambda c: len(c), TypeError, "has no len()"),
    ])
    def test_item_errors(self, operation, error, text):
        with pytest.raises(error, match=text.replace("(", r"\(").replace(")", r"\)")):
            operation(Curve())

    def test_read_only_indexer_refuses_assignment(self):
        segment = Segment()
        with pytest.raises(TypeError, match="does not support item assignment"):
            segment[0] = Entity()
        with pytest.raises(IndexError):
            segment[0]

    @pytest.fixture
    def path(self):
        path = Path()
        path.count = 3
        for index, text in enumerate("abc"):
            path[index] = text
        return path

    @pytest.mark.parametrize("key, expected", [
        (0, "a"), (-1, "c"), (-3, "a"), (slice(None), ["a", "b", "c"]), (slice(None, None, -1), ["c", "b", "a"]),
        (slice(1, 10), ["b", "c"]), (slice(5, 1), [])])
    def test_sizable_indexer_counts_from_the_end_and_slices(self, path, key, expected):
        assert path[key] == expected

    @pytest.mark.parametrize("key, error, text", [
        (3, IndexError, "list index out of range"), (-4, IndexError, "list index out of range"),
        (2**40, IndexError, "list index out of range"),
        (2**70, IndexError, "cannot fit 'int' into an index-sized integer"),
        ("k", TypeError, "list indices must be integers or slices, not str"),
        (slice(0, 2, 0), ValueError, "slice step cannot be zero")])
    def test_sizable_indexer_errors(self, path, key, error, text):
        with pytest.raises(error, match=text):
            path[key]


CHILD = """
import json
import _brevon_spaces
Curve = _brevon_spaces.shapes.Curve
out = {}
for name, step in [("curve", "Curve()"), ("item", "Curve()[0]"), ("assign", "Curve().__setitem__(0, 1.0)")]:
    try:
        eval(step)
        out[name] = None
    except Exception as error:
        out[name] = [type(error).__name__, str(error), error.__cause__ and str(error.__cause__)]
print(json.dumps(out))
"""


@pytest.mark.parametrize("control, expected", [
    # A base of another namespace that fails to bind makes the derived class invalid (inherited).
    ({"BREVON_STANDIN_UNBOUND": "WrpNs_Brevon.WrpNs_Spaces.WrpCs_Entity_7A5E0002::btp_IsAssignable"},
     {"curve": ["TypeError", "one or more refereced type is not initialized", "btp_IsAssignable"]}),
    # Managed exceptions in the item entries.
    ({"BREVON_STANDIN_THROW": "WrpNs_Brevon.WrpNs_Spaces.WrpNs_Shapes.WrpCs_Curve_7A5E1001::btp_SqGetItem="
                              "System.ArgumentException:bad item;"
                              "WrpNs_Brevon.WrpNs_Spaces.WrpNs_Shapes.WrpCs_Curve_7A5E1001::btp_SqSetItem"},
     {"item": ["RuntimeError", "Proxy error(System.ArgumentException): bad item", None],
      "assign": ["RuntimeError", "Proxy error(System.InvalidOperationException): stand-in failure", None]}),
])
def test_failures(run_python, control, expected):
    run = run_python(CHILD, **control)
    assert run.returncode == 0, run.stderr
    outcome = json.loads(run.stdout)
    for step, (error, text, cause) in expected.items():
        assert outcome[step][0] == error and outcome[step][1] == text
        assert cause is None or cause in outcome[step][2]
