"""The generated scheme as Python code meets it: constructors and methods with overloads, keyword
names, None for class and struct parameters, properties through the stand-in's store, static
members, results wrapped with their declared type, and the types' fixed shape."""
import inspect
import sys

import pytest

import brevon.speculo as speculo
import _brevon_scheme as scheme
from _brevon_scheme import INamed, Node, Registry, Scene, SpecialNode, Vector3

PARENT = object()  # stands for the parent node in the tables of arguments
NULL_CHILD = "Proxy error(System.ArgumentNullException): Value cannot be null. (Parameter 'child')"


def made(value):
    """A table entry: wrappers are written as factories, so that nothing managed is made while the
    tests are collected."""
    return value() if inspect.isfunction(value) else value


@pytest.fixture
def root():
    return Node("root")


class TestConstructors:
    @pytest.mark.parametrize("args, kwargs, name, has_parent", [
        ((), {}, None, False),
        (("a",), {}, "a", False),
        ((), {"name": "k"}, "k", False),
        (("a", PARENT), {}, "a", True),
        (("a",), {"parent": PARENT}, "a", True),
        ((), {"parent": PARENT, "name": "k"}, "k", True),
        (("a", None), {}, "a", False),  # None for a class parameter: a null handle
    ])
    def test_overload_chosen_by_arguments_and_keywords(self, root, args, kwargs, name, has_parent):
        fill = lambda value: root if value is PARENT else value  # noqa: E731
        node = Node(*map(fill, args), **{key: fill(value) for key, value in kwargs.items()})
        assert node.name == name
        assert node.depth == (1 if has_parent else 0)
        assert node.parent == (root if has_parent else None)

    def test_a_subclass_instance_is_accepted_for_a_class_parameter(self):
        special = SpecialNode("s")
        assert Node("a", special).parent.get_type().full_name == "Brevon.Scheme.SpecialNode"

    @pytest.mark.parametrize("call, messages", [
        (lambda: Node(5), [
            "function takes at most 0 arguments (1 given)",
            "can't build String from 'int'",
            "can't build String from 'int'"]),
        (lambda: Node(nme="x"), [
            "function takes at most 0 keyword arguments (1 given)",
            "function missing required argument 'name' (pos 1)",
            "function missing required argument 'name' (pos 1)"]),
        (lambda: Node("a", 5), [
            "function takes at most 0 arguments (2 given)",
            "function takes at most 1 argument (2 given)",
            "can't build Node value from 'int'"]),
        (lambda: Vector3(1, 2), [
            "function takes at most 0 arguments (2 given)",
            "function missing required argument 'z' (pos 3)"]),
    ], ids=["int", "misspelt-keyword", "int-parent", "vector-two-args"])
    def test_no_overload_fits_lists_every_message_in_order(self, call, messages):
        with pytest.raises(TypeError) as raised:
            call()
        assert raised.value.args == (messages,)

    @pytest.mark.parametrize("cls, args, kwargs", [
        (Node, (), {}), (Node, ("a",), {}), (Node, (), {"name": "k"}), (Node, ("a",), {"parent": None}),
        (Node, (5,), {}), (Node, (), {"nme": "x"}), (Node, ("a", "b", "c"), {}),
        (Node, ("a",), {"name": "b"}), (SpecialNode, ("s",), {}), (SpecialNode, (), {"name": "s"}),
        (SpecialNode, (5,), {}), (SpecialNode, (), {}), (Vector3, (1, 2, 3), {}),
        (Vector3, (1,), {"y": 2, "z": 3}), (Vector3, (1, 2), {}),
    ])
    def test_a_plain_call_equals_the_call_through_new_and_init(self, cls, args, kwargs):
        # type.__call__ always takes tp_new and tp_init with a tuple; a plain call may take the
        # type's own vector path. Both must end the same: the same object state or the same error.
        def outcome(call):
            try:
                made = call()
            except Exception as error:  # noqa: BLE001 - every error is compared
                return type(error), error.args
            state = (made.x, made.y, made.z) if cls is Vector3 else (made.name, made.depth)
            return type(made), state

        assert outcome(lambda: cls(*args, **kwargs)) == outcome(lambda: type.__call__(cls, *args, **kwargs))

    def test_constructor_calls_leak_no_reference(self, root):
        name = "a name"

        def calls():
            Node(name, root)
            Node(name, parent=root)
            Vector3(1.5, 2, z=3)
            for failing in (lambda: Node(root), lambda: Node(name, parent=name),
                            lambda: Node(nme=name)):
                with pytest.raises(TypeError):
                    failing()

        calls()
        counts = [sys.getrefcount(name), sys.getrefcount(root)]
        for _ in range(1000):
            calls()
        assert [sys.getrefcount(name), sys.getrefcount(root)] == counts

    def test_single_constructor_raises_the_parsers_own_error(self):
        with pytest.raises(TypeError) as raised:
            SpecialNode(5)
        assert raised.value.args == ("can't build String from 'int'",)

    def test_reinit_replaces_the_managed_object(self, root):
        child = Node("c", root)
        child.__init__("again")
        assert child.name == "again" and child.parent is None

    @pytest.mark.parametrize("cls", [Scene, Registry, INamed])
    def test_no_public_constructor(self, cls):
        with pytest.raises(TypeError, match="^type has no available constructor$"):
            cls()

    @pytest.mark.parametrize("cls", [Node, SpecialNode, Vector3, INamed, Scene, Registry])
    def test_types_cannot_be_subclassed(self, cls):
        with pytest.raises(TypeError, match="is not an acceptable base type"):
            type("Derived", (cls,), {})

    @pytest.mark.parametrize("cls, host_marker", [
        (Node, None), (SpecialNode, None), (Scene, None), (INamed, None), (Registry, None),
        (Vector3, Ellipsis)])
    def test_wrapper_markers(self, cls, host_marker):
        assert cls._brevon_clr_host is host_marker
        assert hasattr(cls, "_brevon_clr_castable_obj")

    def test_module_layout(self):
        assert {"Node", "SpecialNode", "Vector3", "INamed", "Scene", "Registry"} <= set(dir(scheme))
        assert Node.__module__ == "_brevon_scheme" and Node.__name__ == "Node"
        assert SpecialNode.__base__ is Node
        assert str(scheme.VERSION) == "22.11.0.0"


class TestMethods:
    def test_overloads_chosen_in_declaration_order(self, root):
        plain = root.create_child_node()
        named = root.create_child_node("b")
        adopted = Node("stray")
        again = root.create_child_node("c", adopted)
        assert (plain.name, plain.parent) == (None, root)
        assert (named.name, named.depth) == ("b", 1)
        assert again == adopted and adopted.name == "c" and adopted.parent == root

    def test_keyword_names(self, root):
        other = Node()
        assert root.create_child_node(name="k").name == "k"
        assert root.create_child_node(child=other, name="j") == other
        assert Node.join(second="y", first="x") == "x/y"

    def test_none_for_a_string_is_a_null_string(self, root):
        assert root.create_child_node(name=None).name is None

    def test_every_overload_failing(self, root):
        with pytest.raises(TypeError) as raised:
            root.create_child_node(5, 6, 7)
        assert raised.value.args == ([
            "function takes at most 0 arguments (3 given)",
            "function takes at most 1 argument (3 given)",
            "function takes at most 2 arguments (3 given)"],)

    def test_an_overload_that_parsed_is_final_even_when_its_call_raises(self, root):
        # ("c", None) parses for the third overload; its managed exception is the outcome.
        with pytest.raises(RuntimeError) as raised:
            root.create_child_node("c", None)
        assert str(raised.value) == NULL_CHILD

    @pytest.mark.parametrize("args, result", [(("a",), "a"), (("a", "b"), "a/b")])
    def test_static_group_through_class_and_instance(self, root, args, result):
        assert Node.join(*args) == result
        assert root.join(*args) == result

    def test_null_string_result_without_error_is_none(self):
        assert Node.join(None) is None  # the managed side answers a null string

    def test_static_method_with_class_parameter(self, root):
        leaf = root.create_child_node().create_child_node()
        assert Node.find_root(leaf) == root
        assert Node.find_root(node=root) == root
        assert Registry.depth_of(leaf) == 2
        assert Registry.depth_of(None) == -1  # None reached the managed side as null

    def test_struct_parameter(self, root):
        root.move_to(Vector3(1, 2, 3))  # a method without result
        assert root.move_to(position=Vector3()) is None

    @pytest.mark.parametrize("value, type_name", [
        (None, "NoneType"), (lambda: Node(), "_brevon_scheme.Node"), ((1, 2, 3), "tuple")])
    def test_struct_parameter_refuses_other_values(self, root, value, type_name):
        with pytest.raises(TypeError, match=rf"^can't build Vector3 value from '{type_name}'$"):
            root.move_to(made(value))

    @pytest.mark.parametrize("value, type_name", [
        (lambda: Vector3(), "_brevon_scheme.Vector3"), (5, "int"), ("root", "str")])
    def test_class_parameter_refuses_other_values(self, value, type_name):
        with pytest.raises(TypeError, match=rf"^can't build Node value from '{type_name}'$"):
            Node.find_root(made(value))

    def test_class_parameter_asks_the_managed_side_about_another_modules_wrapper(self):
        # A System.Object is not a Node: btp_IsAssignable answers False.
        with pytest.raises(TypeError, match=r"^can't build Node value from 'brevon.speculo.Object'$"):
            Node.find_root(speculo.Object())

    def test_struct_results_and_methods(self):
        vector = Vector3(2, 3, 6)
        assert (vector.x, vector.y, vector.z) == (2.0, 3.0, 6.0)
        assert vector.length() == 7.0
        assert Vector3().length() == 0.0


class TestDerivedClass:
    def test_inherits_the_base_members_on_its_own_object(self):
        special = SpecialNode("s")
        special.count = 2
        assert special.boost(3) == 5 and special.count == 5
        assert special.name == "s"
        special.weight = 2.5
        assert special.weight == 2.5
        assert SpecialNode.MAX_DEPTH == 64

    def test_own_overload_hides_the_base_group_name(self):
        special = SpecialNode("s")
        child = special.create_child_node("c", 7)
        assert (child.name, child.count) == ("c", 7)

    def test_hidden_base_overloads_are_tried_last(self):
        special = SpecialNode("s")
        assert special.create_child_node().parent.name == "s"
        assert special.create_child_node("b").name == "b"


class TestProperties:
    @pytest.mark.parametrize("name, values", [
        ("name", ["abc", "", "ünï €", "𝄞", None]),
        ("visible", [True, False]),
        ("count", [0, -5, 2**31 - 1, -2**31]),
    ])
    def test_round_trip(self, root, name, values):
        for value in values:
            setattr(root, name, value)
            assert getattr(root, name) == value

    def test_unset_values_are_neutral(self):
        node = Node()
        assert (node.name, node.visible, node.count, node.parent, node.position) == \
            (None, False, 0, None, None)

    def test_object_round_trip(self, root):
        node = Node("n")
        node.parent = root
        assert node.parent == root and node.parent is not root  # a new wrapper, same object
        node.parent = None
        assert node.parent is None

    def test_struct_round_trip(self, root):
        root.position = Vector3(1, 2, 3)
        position = root.position
        assert type(position) is Vector3 and (position.x, position.z) == (1.0, 3.0)
        position.x = 9
        assert root.position.x == 1.0  # a struct crosses by value: the read gave a copy

    def test_interface_round_trip(self):
        node = Node("n")
        # SpecialNode does not list INamed itself, so its interface view stays an INamed wrapper.
        node.alias = SpecialNode("root").as_named()  # exactly the interface's type: no managed question
        alias = node.alias
        assert type(alias) is INamed and alias.name == "root"
        node.alias = None
        assert node.alias is None
        with pytest.raises(TypeError, match=r"^can't build INamed value from 'int'$"):
            node.alias = 5

    def test_float_for_int32_truncates(self, root):
        root.count = 3.9
        assert root.count == 3

    @pytest.mark.parametrize("name, value, error, message", [
        ("count", 2**31, OverflowError, "value too big to convert to 'Int32'"),
        ("count", -2**31 - 1, OverflowError, "value too small to convert to 'Int32'"),
        ("count", float("nan"), OverflowError, "value is not a number"),
        ("count", "1", TypeError, "can't build 'Int32' from 'str'"),
        ("visible", 1, TypeError, "can't build bool from 'int'"),
        ("name", 5, TypeError, "can't build String from 'int'"),
        ("parent", lambda: Vector3(), TypeError, "can't build Node value from '_brevon_scheme.Vector3'"),
        ("position", None, TypeError, "can't build Vector3 value from 'NoneType'"),
    ])
    def test_bad_value_leaves_the_property_unchanged(self, root, name, value, error, message):
        before = getattr(root, name)
        with pytest.raises(error) as raised:
            setattr(root, name, made(value))
        assert str(raised.value) == message
        assert getattr(root, name) == before

    @pytest.mark.parametrize("name, value", [
        ("name", "kept"), ("visible", True), ("count", 4), ("parent", PARENT),
        ("position", lambda: Vector3(1, 1, 1))])
    def test_deleting_a_settable_property(self, root, name, value):
        node = Node()
        value = root if value is PARENT else made(value)
        setattr(node, name, value)
        with pytest.raises(AttributeError, match=f"^can't delete attribute '{name}'$"):
            delattr(node, name)
        assert getattr(node, name) == value  # managed equality for the objects

    @pytest.mark.parametrize("action", [lambda n: setattr(n, "depth", 1), lambda n: delattr(n, "depth")])
    def test_read_only_property(self, root, action):
        with pytest.raises(AttributeError,
                           match="^attribute 'depth' of '_brevon_scheme.Node' objects is not writable$"):
            action(root)
        assert root.depth == 0


class TestStaticMembers:
    @pytest.mark.parametrize("owner, name, value", [
        (Node, "DEFAULT_NAME", "node"), (Node, "MAX_DEPTH", 64), (Registry, "VERSION", "1.0")])
    def test_same_through_the_class_and_an_instance(self, owner, name, value):
        assert getattr(owner, name) == value
        if owner is Node:
            assert getattr(Node("x"), name) == value
            assert getattr(SpecialNode("x"), name) == value

    def test_read_only(self, root):
        with pytest.raises(TypeError):
            Node.MAX_DEPTH = 1
        with pytest.raises(AttributeError):
            root.MAX_DEPTH = 1
        assert Node.MAX_DEPTH == 64


class TestResults:
    def test_class_result_has_the_declared_type(self, root):
        special = root.make_special("s")  # a SpecialNode object, declared as Node
        assert type(special) is Node
        assert special.get_type().full_name == "Brevon.Scheme.SpecialNode"
        assert special.parent == root

    def test_property_result_has_the_declared_type(self):
        special = SpecialNode("s")
        parent = special.create_child_node("c", 0).parent
        assert type(parent) is Node
        assert parent.get_type().full_name == "Brevon.Scheme.SpecialNode"

    def test_result_of_a_class_without_constructor(self, root):
        scene = root.get_scene()
        assert type(scene) is Scene and scene.title is None
        scene.title = "t"
        assert scene.title == "t"

    def test_static_result(self):
        found = Registry.lookup("x")
        assert type(found) is Node and found.name == "x"

    def test_interface_result_falls_back_to_the_interface_type(self):
        named = SpecialNode("root").as_named()  # its own type does not list INamed
        assert type(named) is INamed
        assert named.name == "root"  # the same managed object, through the interface's getter
        assert named.rename("other") is None
        assert Registry.name_of(named) == "root"
        assert Registry.name_of(None) is None

    def test_class_implementing_an_interface(self, root):
        assert Registry.name_of(root) == "root"
        assert type(root.as_named()) is Node


class TestLoneSurrogates:
    """A managed string may hold lone surrogates: a str with them goes in and comes back as the
    same str, through a property, a constructor's argument read back and a method's result."""

    TEXTS = ["\ud800", "a\udc00b", "\U0001F600\ud83d", "\udfff\ud800"]

    @pytest.mark.parametrize("text", TEXTS)
    def test_through_a_property(self, text):
        node = Node()
        node.name = text
        assert node.name == text and type(node.name) is str
        assert Node(text).name == text

    @pytest.mark.parametrize("text", TEXTS)
    def test_through_a_result(self, text):
        assert Node.join(text, "\udc00") == text + "/\udc00"
