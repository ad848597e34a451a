"""Member descriptors and method objects, through a probe class that holds one descriptor of each
kind over small C functions that report what they received: (self or None[, argument(s)])."""
import gc
import re
import sys
import weakref

import pytest

import _brevon_probe as probe

HOST_NAME = "_brevon_probe.DescriptorHost"
NO_ARGS = "{}() takes no arguments ({} given)"
ONE_ARG = "{}() takes exactly one argument ({} given)"
NO_KEYWORDS = "{}() takes no keyword arguments"


@pytest.fixture(scope="module")
def host():
    return probe.descriptor_host()


@pytest.fixture(scope="module")
def sub(host):
    class Sub(host):
        pass

    return Sub


def raises_type_error(text):
    return pytest.raises(TypeError, match="^" + re.escape(text) + "$")


def not_applicable(name, got):
    return f"descriptor '{name}' for '{HOST_NAME}' objects doesn't apply to a '{got}' object"


def needs_type(name, got):
    return f"descriptor '{name}' needs a type, not '{got}', as arg 2"


KIND_OF = {
    "_FieldDescrType": lambda host: type(host.__dict__["answer"]),
    "_MixMethodDescrType": lambda host: type(host.__dict__["mixed"]),
    "_InstanceMethodDescrType": lambda host: type(host.__dict__["inst_one"]),
    "_StaticMethodDescrType": lambda host: type(host.__dict__["static_one"]),
    "_MethodObjectType": lambda host: type(host.static_one),
}


class TestTypes:
    @pytest.mark.parametrize("name", KIND_OF)
    def test_named_after_the_module_neither_callable_nor_subclassable(self, host, name):
        kind = KIND_OF[name](host)
        assert kind.__name__ == name and kind.__module__ == "_brevon_probe"
        with pytest.raises(TypeError, match="cannot create"):
            kind()
        with pytest.raises(TypeError):
            type("Derived", (kind,), {})

    def test_the_published_types_are_the_field_and_mixed_descriptors(self, host):
        published = probe.published_descriptor_types()
        assert published == (KIND_OF["_FieldDescrType"](host), KIND_OF["_MixMethodDescrType"](host))


class TestStaticField:
    def test_reads_the_same_through_class_instance_and_subclass(self, host, sub):
        assert host.answer == host().answer == sub.answer == sub().answer == "forty-two"

    @pytest.mark.parametrize("change", [
        lambda obj: setattr(obj, "answer", "other"),
        lambda obj: delattr(obj, "answer"),
    ], ids=["set", "delete"])
    def test_assignment_and_deletion_through_an_instance_never_reach_the_setter(self, host, change):
        calls = probe.field_setter_calls()
        with pytest.raises(AttributeError):
            change(host())
        assert probe.field_setter_calls() == calls
        assert host.answer == "forty-two"

    def test_a_failing_getter_raises_its_error(self, host):
        with pytest.raises(LookupError, match="the field has no value"):
            host.broken
        with pytest.raises(LookupError):
            host().broken

    def test_get_needs_a_type(self, host):
        descriptor = host.__dict__["answer"]
        with raises_type_error(needs_type("answer", "int")):
            descriptor.__get__(None, 5)
        # Without a type argument the instance's own type serves.
        assert descriptor.__get__(host()) == "forty-two"

    def test_repr_and_doc(self, host):
        descriptor = host.__dict__["answer"]
        assert repr(descriptor) == f"<attribute 'answer' of '{HOST_NAME}' objects>"
        assert descriptor.__doc__ == "The answer."
        assert host.__dict__["quiet"].__doc__ is None  # an empty doc text reads as None
        with pytest.raises(AttributeError):
            descriptor.__doc__ = "changed"


class TestStaticMethod:
    def test_one_prebuilt_object_through_class_and_instance(self, host, sub):
        method = host.static_none
        assert host.static_none is method and host().static_none is method
        assert sub().static_none is method
        assert method() == (None,)

    @pytest.mark.parametrize("name, args, kwargs, expected", [
        ("static_none", (), {}, (None,)),
        ("static_one", (7,), {}, (None, 7)),
        ("static_any", (1, 2), {"k": 3}, (None, (1, 2), {"k": 3})),
    ])
    def test_calls_pass_no_object(self, host, name, args, kwargs, expected):
        assert getattr(host, name)(*args, **kwargs) == expected

    def test_any_arguments_without_keywords(self, host):
        result = host.static_any()
        assert result[:2] == (None, ()) and result[2] in (None, {})

    @pytest.mark.parametrize("name, args, kwargs, text", [
        ("static_none", (1,), {}, NO_ARGS.format("static_none", 1)),
        ("static_none", (1, 2), {}, NO_ARGS.format("static_none", 2)),
        ("static_none", (), {"k": 1}, NO_KEYWORDS.format("static_none")),
        ("static_one", (), {}, ONE_ARG.format("static_one", 0)),
        ("static_one", (1, 2), {}, ONE_ARG.format("static_one", 2)),
        ("static_one", (1,), {"k": 1}, NO_KEYWORDS.format("static_one")),
    ])
    def test_count_and_keyword_errors(self, host, name, args, kwargs, text):
        with raises_type_error(text):
            getattr(host, name)(*args, **kwargs)

    def test_get_needs_a_type(self, host):
        with raises_type_error(needs_type("static_one", "str")):
            host.__dict__["static_one"].__get__(None, "text")

    def test_reprs_and_docs(self, host):
        assert repr(host.__dict__["static_none"]) == f"<method 'static_none' of '{HOST_NAME}' objects>"
        assert repr(host.static_none) == f"<extension method static_none of {HOST_NAME} objects>"
        assert host.__dict__["static_none"].__doc__ == host.static_none.__doc__ == "A static method."
        assert host.static_one.__doc__ is None and host.static_any.__doc__ is None


class TestInstanceMethod:
    @pytest.mark.parametrize("name, args, kwargs, tail", [
        ("inst_none", (), {}, ()),
        ("inst_one", (7,), {}, (7,)),
        ("inst_any", (1, 2), {"k": 3}, ((1, 2), {"k": 3})),
    ])
    def test_bound_and_unbound_calls_receive_the_instance(self, host, sub, name, args, kwargs, tail):
        for instance in (host(), sub()):
            assert getattr(instance, name)(*args, **kwargs) == (instance, *tail)
            assert getattr(host, name)(instance, *args, **kwargs) == (instance, *tail)

    def test_unbound_without_flags_passes_exactly_the_further_arguments(self, host):
        instance = host()
        result = host.inst_any(instance, "a", "b")
        assert result[:2] == (instance, ("a", "b")) and result[2] in (None, {})

    @pytest.mark.parametrize("name, args, kwargs, text", [
        ("inst_none", (1,), {}, NO_ARGS.format("inst_none", 1)),
        ("inst_none", (), {"k": 1}, NO_KEYWORDS.format("inst_none")),
        ("inst_one", (), {}, ONE_ARG.format("inst_one", 0)),
        ("inst_one", (1, 2), {}, ONE_ARG.format("inst_one", 2)),
        ("inst_one", (1,), {"k": 1}, NO_KEYWORDS.format("inst_one")),
    ])
    def test_count_and_keyword_errors_bound_and_unbound(self, host, name, args, kwargs, text):
        instance = host()
        with raises_type_error(text):
            getattr(instance, name)(*args, **kwargs)
        # Unbound, the counts leave out the object.
        with raises_type_error(text):
            getattr(host, name)(instance, *args, **kwargs)

    @pytest.mark.parametrize("name", ["inst_none", "inst_one", "inst_any"])
    def test_unbound_needs_an_object_of_the_owner_type(self, host, name):
        with raises_type_error(f"unbound method {name}() needs a 'self' argument"):
            getattr(host, name)()
        with raises_type_error(not_applicable(name, "int")):
            getattr(host, name)(5, 1)

    def test_get_checks_instance_and_type(self, host):
        descriptor = host.__dict__["inst_one"]
        with raises_type_error(not_applicable("inst_one", "int")):
            descriptor.__get__(5, int)
        with raises_type_error(needs_type("inst_one", "int")):
            descriptor.__get__(None, 5)
        instance = host()
        assert descriptor.__get__(instance)(1) == (instance, 1)

    def test_each_read_is_a_new_equal_bound_method(self, host, sub):
        instance = host()
        first, second = instance.inst_one, instance.inst_one
        assert first is not second and first == second and hash(first) == hash(second)
        assert first != host().inst_one
        assert first != host.inst_one  # the unbound method holds no object
        address = hex(id(instance))
        assert repr(first) == f"<extension method inst_one of {HOST_NAME} object at {address}>"
        other = sub()
        assert repr(other.inst_one) == f"<extension method inst_one of Sub object at {hex(id(other))}>"
        assert repr(host.inst_one) == f"<extension method inst_one of {HOST_NAME} objects>"
        assert repr(host.__dict__["inst_one"]) == f"<method 'inst_one' of '{HOST_NAME}' objects>"
        assert host.__dict__["inst_none"].__doc__ == instance.inst_none.__doc__ == "An instance method."


class TestMixedMethod:
    def test_class_access_gives_the_prebuilt_static_form(self, host, sub):
        assert host.mixed is host.mixed and sub.mixed is host.mixed
        assert host.mixed(3) == (None, 3)
        assert host.mixed.__doc__ == "Class form."

    def test_instance_access_gives_a_new_bound_instance_form(self, host, sub):
        instance = sub()
        first = instance.mixed
        assert first is not instance.mixed and first == instance.mixed
        assert first() == (instance,)
        assert repr(first) == f"<extension method mixed of Sub object at {hex(id(instance))}>"

    def test_descriptor_repr_doc_and_checks(self, host):
        descriptor = host.__dict__["mixed"]
        assert repr(descriptor) == f"<method 'mixed' of '{HOST_NAME}' objects>"
        assert descriptor.__doc__ == "Instance form."
        with raises_type_error(not_applicable("mixed", "str")):
            descriptor.__get__("x", str)
        with raises_type_error(needs_type("mixed", "int")):
            descriptor.__get__(None, 1)


def rotated(address):
    """The pointer hash: the address rotated right by 4 bits, as a signed 64-bit value."""
    bits = ((address >> 4) | (address << 60)) & (2**64 - 1)
    value = bits - 2**64 if bits >= 2**63 else bits
    return -2 if value == -1 else value


class TestMethodObject:
    @pytest.mark.parametrize("name", ["inst_one", "static_none", "mixed_instance"])
    def test_hash_combines_object_and_function(self, host, name):
        instance = host()
        bound = probe.method_object(host, name, instance)
        function = probe.function_address(name)
        expected = (0 if name.startswith("static") else rotated(id(instance))) ^ rotated(function)
        assert hash(bound) == (-2 if expected == -1 else expected)

    def test_equality_needs_same_object_and_function(self, host):
        instance = host()
        made = probe.method_object(host, "inst_one", instance)
        assert made == instance.inst_one and not made != instance.inst_one
        assert made != probe.method_object(host, "inst_none", instance)
        # Linked static methods compare by function alone.
        assert probe.method_object(host, "static_one") == host.static_one
        assert made.__eq__(5) is NotImplemented and (made == 5) is False
        with pytest.raises(TypeError):
            made < made

    def test_a_static_definition_is_linked_without_object(self, host):
        method = probe.method_object(host, "static_one", host())
        assert method(1) == (None, 1)
        assert repr(method) == f"<extension method static_one of {HOST_NAME} objects>"

    def test_weak_references_and_collection(self, sub):
        instance = sub()
        method = instance.inst_none
        reference = weakref.ref(method)
        instance.cycle = method  # the instance and its bound method refer to each other
        del instance, method
        gc.collect()
        assert reference() is None

    def test_calls_and_failures_leak_no_reference(self, host):
        instance = host()
        before = sys.getrefcount(instance)
        for _ in range(100):
            instance.inst_one(1)
            host.inst_any(instance, 1, k=2)
            for call in (lambda: instance.inst_one(), lambda: host.inst_none(instance, 1),
                         lambda: host.__dict__["mixed"].__get__(5, int)):
                with pytest.raises(TypeError):
                    call()
        assert sys.getrefcount(instance) == before


# How a test calls a method object: a plain call (the vector form directly), a call that unpacks a
# tuple and a dictionary (the interpreter's tuple call), and the type's tp_call through __call__.
CALL_WAYS = {
    "plain": lambda method, args, kwargs: eval("method(*args, **kwargs)" if kwargs else "method(*args)"),
    "unpacked": lambda method, args, kwargs: method(*tuple(args), **dict(kwargs)),
    "tp_call": lambda method, args, kwargs: type(method).__call__(method, *args, **kwargs),
}


class TestVectorForms:
    """Definitions of the vector form (METH_FASTCALL | METH_KEYWORDS) through every descriptor kind:
    each receives the object it should and the arguments as given, however it is called."""

    @staticmethod
    def routes(host, instance):
        """(label, method object, leading arguments, the object the function should receive)."""
        return [
            ("static through the class", host.static_vector, (), None),
            ("static through an instance", instance.static_vector, (), None),
            ("bound instance method", instance.inst_vector, (), instance),
            ("unbound instance method", host.inst_vector, (instance,), instance),
            ("mixed through the class", host.mixed_vector, (), None),
            ("mixed through an instance", instance.mixed_vector, (), instance),
        ]

    @pytest.mark.parametrize("way", CALL_WAYS)
    @pytest.mark.parametrize("args, kwargs", [
        ((), {}), ((1, "two"), {}), ((1,), {"k": 3}), ((), {"a": 1, "b": None}),
    ], ids=["none", "positional", "mixed", "keywords"])
    def test_every_route_passes_object_and_arguments(self, host, sub, way, args, kwargs):
        for instance in (host(), sub()):
            for label, method, leading, received in self.routes(host, instance):
                result = CALL_WAYS[way](method, leading + args, kwargs)
                assert result == (received, args, kwargs or None), label

    @pytest.mark.parametrize("way", CALL_WAYS)
    def test_unbound_needs_an_object_of_the_owner_type(self, host, way):
        with raises_type_error("unbound method inst_vector() needs a 'self' argument"):
            CALL_WAYS[way](host.inst_vector, (), {"k": 1})
        with raises_type_error(not_applicable("inst_vector", "int")):
            CALL_WAYS[way](host.inst_vector, (5, 1), {})

    def test_calls_leak_no_reference(self, host):
        def call_every_route():
            for way in CALL_WAYS.values():
                for _label, method, leading, _received in self.routes(host, instance):
                    way(method, leading + (argument,), {"k": value})
            with pytest.raises(TypeError):
                host.inst_vector(argument, k=value)

        instance, argument, value = host(), object(), object()
        counts = [sys.getrefcount(x) for x in (instance, argument, value)]
        for _ in range(1000):
            call_every_route()
        assert [sys.getrefcount(x) for x in (instance, argument, value)] == counts
