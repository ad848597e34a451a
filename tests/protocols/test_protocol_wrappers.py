"""_IDisposableWrapper, _IterWrapper and _IterableWrapper of brevon.speculo over managed lists and
their enumerators: the context-manager and iteration protocols, comparison and the cast built-ins.
Every test leaves the managed handles as it found them."""
import pytest

import brevon.speculo as speculo

from managed_lists import ManagedList, handles_at_baseline, interop  # noqa: F401

pytestmark = pytest.mark.usefixtures("handles_at_baseline")

Disposable, Iter, Iterable = interop._IDisposableWrapper, interop._IterWrapper, interop._IterableWrapper
PROTOCOLS = [(Disposable, "System.IDisposable"), (Iter, "System.Collections.IEnumerator"),
             (Iterable, "System.Collections.IEnumerable")]


def disposable_of(enumerator):
    result = Disposable._cast_to(enumerator)
    assert result.success
    return result.item


class TestContextManager:
    def test_with_binds_the_wrapper_and_disposes_once_on_leaving(self):
        managed = ManagedList(2)
        disposable = disposable_of(iter(managed.iterable()))
        with disposable as target:
            assert target is disposable
            assert managed.disposals == 0
        assert managed.disposals == 1

    def test_an_error_in_the_block_propagates_after_disposal(self):
        managed = ManagedList(2)
        disposable = disposable_of(iter(managed.iterable()))
        with pytest.raises(KeyError, match="inside"):
            with disposable:
                raise KeyError("inside")
        assert managed.disposals == 1

    def test_exit_ignores_its_arguments_and_disposes_each_time(self):
        managed = ManagedList(1)
        disposable = disposable_of(iter(managed.iterable()))
        assert disposable.__exit__() is None
        assert disposable.__exit__(ValueError, ValueError("x"), None) is None
        assert managed.disposals == 2

    def test_a_disposed_enumerator_is_at_its_end(self):
        managed = ManagedList(3)
        enumerator = iter(managed.iterable())
        assert next(enumerator) == 0
        with disposable_of(enumerator):
            pass
        assert list(enumerator) == []


class TestIteration:
    def test_an_enumerator_is_its_own_iterator_and_ends_with_stop_iteration(self):
        managed = ManagedList(3)
        enumerator = iter(managed.iterable())
        assert type(enumerator) is Iter
        assert iter(enumerator) is enumerator
        assert [next(enumerator) for _ in range(3)] == [0, 1, 2]
        for _ in range(2):  # the managed side is asked again after the end
            with pytest.raises(StopIteration):
                next(enumerator)
        # Iterating never disposes: only the disposable protocol does.
        assert managed.disposals == 0

    @pytest.mark.parametrize("count", [0, 1, 5])
    def test_each_iteration_walks_a_fresh_enumerator(self, count):
        iterable = ManagedList(count).iterable()
        assert list(iterable) == list(range(count))
        assert list(iterable) == list(range(count))
        assert iter(iterable) is not iter(iterable)

    def test_two_enumerators_keep_their_own_positions(self):
        iterable = ManagedList(3).iterable()
        first, second = iter(iterable), iter(iterable)
        assert next(first) == 0 and next(first) == 1
        assert next(second) == 0
        assert list(first) == [2] and list(second) == [1, 2]


class TestComparison:
    def test_wrappers_of_one_object_and_protocol_are_equal(self):
        managed = ManagedList(1)
        first, second = managed.iterable(), managed.iterable()
        assert first is not second
        assert first == second and not first != second
        assert hash(first) == hash(second)

    def test_wrappers_of_different_objects_differ(self):
        assert ManagedList(1).iterable() != ManagedList(1).iterable()

    def test_other_protocols_and_plain_objects_fall_back_to_identity(self):
        managed = ManagedList(1)
        iterable = managed.iterable()
        enumerator = iter(iterable)
        for other in (managed.obj, enumerator, 5, "text", None):
            assert iterable != other and not iterable == other
        assert iterable == iterable

    def test_ordering_is_not_supported(self):
        managed = ManagedList(1)
        with pytest.raises(TypeError):
            managed.iterable() < managed.iterable()

    def test_a_python_class_posing_as_the_protocol_is_never_read_as_a_wrapper(self):
        managed = ManagedList(1)

        class Pose:
            _brevon_clr_host = None
            _brevon_clr_castable_obj = None

            @staticmethod
            def _type_of():
                return Iterable._type_of()

        assert managed.iterable() != Pose()

    def test_an_error_of_the_other_operands_type_of_propagates(self):
        class Failing:
            _brevon_clr_castable_obj = None

            @classmethod
            def _type_of(cls):
                raise LookupError("no type")

        with pytest.raises(LookupError, match="no type"):
            ManagedList(1).iterable() == Failing()


class TestCastBuiltins:
    @pytest.mark.parametrize("wrapper, type_name", PROTOCOLS)
    def test_type_of_is_the_managed_protocol_type(self, wrapper, type_name):
        managed_type = wrapper._type_of()
        assert type(managed_type) is speculo.Type
        assert str(managed_type) == type_name

    def test_get_type_is_the_type_of_the_wrapped_object(self):
        managed = ManagedList(1)
        assert str(managed.iterable().get_type()) == "System.Collections.Generic.List`1[System.Int32]"
        assert str(iter(managed.iterable()).get_type()) == (
            "System.Collections.Generic.List`1+Enumerator[System.Int32]")

    @pytest.mark.parametrize("cast", ["_cast_to", "_cast_as"])
    def test_casts_wrap_exactly_the_protocol_type(self, cast):
        managed = ManagedList(2)
        result = getattr(Iterable, cast)(managed.obj)
        assert result.success and type(result.item) is Iterable
        assert list(result.item) == [0, 1]
        enumerator = iter(result.item)
        assert type(getattr(Disposable, cast)(enumerator).item) is Disposable
        assert type(getattr(Iter, cast)(enumerator).item) is Iter

    @pytest.mark.parametrize("cast", ["_cast_to", "_cast_as"])
    @pytest.mark.parametrize("wrapper", [Disposable, Iter, Iterable])
    def test_casts_fail_for_objects_without_the_protocol_or_no_wrapper(self, cast, wrapper):
        managed = ManagedList(1)
        unrelated = speculo.Object()
        for candidate in (unrelated, 5, "text", [1]):
            result = getattr(wrapper, cast)(candidate)
            assert (result.success, result.item) == (False, None)
        if wrapper is not Iterable:
            assert getattr(wrapper, cast)(managed.obj).success is False

    def test_none_casts_to_none(self):
        result = Iterable._cast_to(None)
        assert result.success and result.item is None

    def test_is_assignable_asks_the_managed_side_for_wrappers_only(self):
        managed = ManagedList(1)
        enumerator = iter(managed.iterable())
        assert Iterable._is_assignable(managed.obj) is True
        assert Iter._is_assignable(enumerator) is True
        assert Disposable._is_assignable(enumerator) is True
        assert Iter._is_assignable(managed.obj) is False
        for candidate in (None, 1, [1], speculo.Object):
            assert Iterable._is_assignable(candidate) is False

    def test_cast_from_always_fails(self):
        enumerator = iter(ManagedList(1).iterable())
        result = enumerator._cast_from(enumerator)
        assert (result.success, result.item) == (False, None)

    @pytest.mark.parametrize("wrapper", [Disposable, Iter, Iterable])
    def test_reinterpret_is_refused_by_the_interface_kinds(self, wrapper):
        expected = f"cannot convert from  'int' to 'brevon.speculo._tamblo._interop.{wrapper.__name__}'"
        with pytest.raises(TypeError) as raised:
            wrapper._reinterpret_obj(1)
        assert str(raised.value) == expected

    def test_init_again_on_a_live_wrapper_keeps_its_object(self):
        iterable = ManagedList(2).iterable()
        with pytest.raises(TypeError, match="type has no available constructor"):
            iterable.__init__()
        assert list(iterable) == [0, 1]
