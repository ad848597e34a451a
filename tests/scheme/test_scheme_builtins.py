"""The cast built-ins of each kind of generated type, comparison, hash and string form, get_type,
and the release of every managed handle that the wrappers take."""
import gc
import inspect

import pytest

import brevon.speculo as speculo
from _brevon_scheme import INamed, Node, Registry, Scene, SpecialNode, Vector3
from conftest import standin_runtime

NODE = "Brevon.Scheme.Node"


def made(value):
    """A table entry: wrappers are written as factories, so that nothing managed is made while the
    tests are collected."""
    return value() if inspect.isfunction(value) else value


def pair(result):
    return result.success, result.item


@pytest.fixture
def node():
    return Node("n")


@pytest.fixture
def special_as_node():
    """A SpecialNode object behind a wrapper of the declared type Node."""
    return Node("root").make_special("s")


class TestTypeOf:
    @pytest.mark.parametrize("cls, full_name", [
        (Node, NODE), (SpecialNode, "Brevon.Scheme.SpecialNode"), (Vector3, "Brevon.Scheme.Vector3"),
        (INamed, "Brevon.Scheme.INamed"), (Scene, "Brevon.Scheme.Scene"),
        (Registry, "Brevon.Scheme.Registry")])
    def test_type_of_every_kind(self, cls, full_name):
        managed_type = cls._type_of()
        assert type(managed_type) is speculo.Type
        assert managed_type.full_name == full_name

    @pytest.mark.parametrize("make, full_name", [
        (lambda: Node(), NODE), (lambda: SpecialNode("s"), "Brevon.Scheme.SpecialNode"),
        (lambda: Vector3(), "Brevon.Scheme.Vector3"),
        (lambda: Node().get_scene(), "Brevon.Scheme.Scene"), (lambda: Node().as_named(), NODE)])
    def test_get_type_is_the_actual_type(self, make, full_name):
        assert make().get_type().full_name == full_name


class TestCastTo:
    def test_not_a_wrapper(self):
        assert pair(Node._cast_to(5)) == (False, None)
        assert pair(Node._cast_to(Node)) == (False, None)

    def test_none_asks_with_a_null_handle(self):
        # The managed side casts a null reference to any class.
        assert pair(Node._cast_to(None)) == (True, None)

    def test_success_wraps_with_the_type_itself(self, special_as_node):
        success, item = pair(SpecialNode._cast_to(special_as_node))
        assert success and type(item) is SpecialNode and item.name == "s"
        success, item = pair(Node._cast_to(SpecialNode("t")))
        assert success and type(item) is Node and item.name == "t"

    @pytest.mark.parametrize("cls, make", [
        (SpecialNode, lambda: Node()), (Node, lambda: Vector3()), (Vector3, lambda: Node()),
        (INamed, lambda: speculo.Object())])
    def test_managed_side_refuses(self, cls, make):
        assert pair(cls._cast_to(make())) == (False, None)

    def test_static_class_never_casts(self, node):
        assert pair(Registry._cast_to(node)) == (False, None)
        assert pair(Registry._cast_as(node)) == (False, None)
        assert Registry._is_assignable(node) is False


class TestCastAs:
    @pytest.mark.parametrize("cls, value", [
        (Node, None), (Node, 5), (Node, lambda: Vector3()), (SpecialNode, lambda: Node()),
        (Vector3, None)])
    def test_refused(self, cls, value):
        assert pair(cls._cast_as(made(value))) == (False, None)

    def test_class_form(self, special_as_node):
        success, item = pair(SpecialNode._cast_as(special_as_node))
        assert success and type(item) is SpecialNode and item.parent.name == "root"

    def test_struct_form_takes_any_wrapper(self):
        success, item = pair(Vector3._cast_as(Vector3(1, 2, 3)))
        assert success and type(item) is Vector3 and item.y == 2.0
        assert pair(Vector3._cast_as(Node())) == (False, None)


class TestIsAssignable:
    @pytest.mark.parametrize("cls, make, expected", [
        (Node, lambda: SpecialNode("s"), True),
        (Node, lambda: Node(), True),
        (SpecialNode, lambda: Node(), False),
        (Node, lambda: speculo.Object(), False),
        (Node, lambda: Vector3(), False),  # a struct wrapper never reaches a class's entry
        (Node, lambda: 5, False),
        (Node, lambda: None, False),
        (Vector3, lambda: Vector3(), True),
        (Vector3, lambda: Node(), False),
        (speculo.Object, lambda: Vector3(), True),
        (speculo.Object, lambda: Node(), True),
    ])
    def test_answers(self, cls, make, expected):
        assert cls._is_assignable(make()) is expected


class TestCastFrom:
    @pytest.mark.parametrize("argument", [5, None, lambda: Node._type_of(), Node])
    def test_class_instance_always_refuses(self, node, argument):
        assert pair(node._cast_from(made(argument))) == (False, None)

    def test_struct_gives_an_object(self):
        success, item = pair(Vector3(1, 2, 3)._cast_from(Vector3._type_of()))
        assert success and type(item) is speculo.Object
        assert item.get_type().full_name == "Brevon.Scheme.Vector3"

    def test_struct_refused_by_the_managed_side(self):
        assert pair(Vector3()._cast_from(Node._type_of())) == (False, None)

    @pytest.mark.parametrize("argument, type_name", [
        (5, "int"), (Vector3, "type"), (lambda: Node(), "_brevon_scheme.Node")])
    def test_struct_needs_a_type_object(self, argument, type_name):
        with pytest.raises(TypeError) as raised:
            Vector3()._cast_from(made(argument))
        assert str(raised.value) == \
            f"_cast_from() expects a .Net Type argument, got a {type_name} object"


class TestReinterpretObj:
    @pytest.mark.parametrize("argument, type_name", [
        (5, "int"), (lambda: Node("x"), "_brevon_scheme.Node"),
        (lambda: Node._type_of(), "brevon.speculo.Type")])
    def test_needs_exactly_an_object(self, argument, type_name):
        with pytest.raises(TypeError) as raised:
            Node._reinterpret_obj(made(argument))
        assert str(raised.value) == \
            f"_reinterpret_obj() expects a .Net Object argument, got a {type_name} object"

    def test_gives_the_wrapper_itself_not_a_cast_result(self, node):
        as_object = speculo.Object._cast_to(node).item
        again = Node._reinterpret_obj(as_object)
        assert type(again) is Node and again.name == "n"
        vector = Vector3._reinterpret_obj(Vector3(4, 0, 0)._cast_from(Vector3._type_of()).item)
        assert type(vector) is Vector3 and vector.x == 4.0

    @pytest.mark.parametrize("cls, argument, type_name", [
        (INamed, 5, "int"), (INamed, lambda: speculo.Object(), "brevon.speculo.Object"),
        (Registry, lambda: Node(), "_brevon_scheme.Node")])
    def test_interfaces_and_static_classes_refuse(self, cls, argument, type_name):
        with pytest.raises(TypeError) as raised:
            cls._reinterpret_obj(made(argument))
        assert str(raised.value) == \
            f"cannot convert from  '{type_name}' to '{cls.__module__}.{cls.__name__}'"


class TestComparison:
    def test_same_wrapper(self, node):
        assert node == node and not node != node

    def test_two_wrappers_of_one_object_compare_on_the_managed_side(self, node):
        child = node.create_child_node()
        first, second = child.parent, child.parent
        assert first is not second and first == second and not first != second
        assert hash(first) == hash(second)
        assert Node() != node

    def test_struct_wrappers(self):
        holder = Node()
        holder.position = Vector3(1, 2, 3)
        assert holder.position == holder.position
        # Distinct boxes compare by the managed equality, which for a struct is by value.
        assert Vector3(1, 2, 3) == Vector3(1, 2, 3)
        assert Vector3(1, 2, 3) != Vector3(1, 2, 4)

    def test_other_python_type_is_not_implemented(self, special_as_node):
        special = SpecialNode._cast_to(special_as_node).item  # the same managed object
        assert special_as_node.__eq__(special) is NotImplemented
        assert special.__eq__(special_as_node) is NotImplemented
        assert special_as_node != special
        assert Node().__eq__(5) is NotImplemented

    @pytest.mark.parametrize("op", ["__lt__", "__le__", "__gt__", "__ge__"])
    def test_ordering_is_not_supported(self, node, op):
        assert getattr(node, op)(node) is NotImplemented
        with pytest.raises(TypeError):
            node < node

    def test_string_form_is_the_managed_one(self, node):
        assert repr(node) == str(node) == NODE
        assert repr(Vector3()) == "Brevon.Scheme.Vector3"


class TestHandles:
    @pytest.fixture
    def live(self):
        runtime = standin_runtime()

        def count():
            gc.collect()
            return runtime.standin_live_handles()
        return count

    def test_every_handle_is_released(self, live):
        baseline = live()
        root = Node("r")
        child = root.create_child_node("c", Node())
        root.position = Vector3(1, 2, 3)
        keep = [child.parent, root.position, root.as_named(), root.get_scene(), Node._type_of(),
                Node._cast_to(child), Vector3()._cast_from(Vector3._type_of()),
                Node._reinterpret_obj(speculo.Object._cast_to(root).item), root.get_type(),
                Registry.lookup("x"), root.make_special("s"), Node.find_root(child)]
        assert live() > baseline
        del root, child, keep
        assert live() == baseline

    def test_failures_release_what_they_took(self, live):
        baseline = live()
        root = Node("r")
        for call in [lambda: Node(5), lambda: root.create_child_node("c", None),
                     lambda: root.move_to(None), lambda: Vector3()._cast_from(5),
                     lambda: Node._reinterpret_obj(5), lambda: Vector3(1, 2)]:
            with pytest.raises((TypeError, RuntimeError)):
                call()
        root = None
        assert live() == baseline

    def test_reinit_releases_the_previous_object(self, live):
        node = Node("a")
        before = live()
        node.__init__("b")
        node.__init__()
        assert live() == before and node.name is None

    def test_wrapper_without_handle(self, live):
        baseline = live()
        raw = Node.__new__(Node)  # tp_new only: no managed object yet
        assert raw == raw  # same (null) handle: no managed call
        with pytest.raises(RuntimeError, match=r"^Proxy error\(System.NullReferenceException\)"):
            raw.name
        del raw
        assert live() == baseline
