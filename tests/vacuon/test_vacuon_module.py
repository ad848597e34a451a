"""brevon.vacuon in this process: its attributes, the version type and the cast-result type."""
import struct

import pytest

import brevon.vacuon as vacuon
import _brevon_probe as probe


def test_the_module_has_exactly_its_attributes_and_imports_once():
    import importlib

    assert importlib.import_module("brevon.vacuon") is vacuon
    public = {name for name in dir(vacuon) if not name.startswith("__")}
    assert public == {"_PyFinalizeTriggerType", "_CastOpResultType", "_C_APIF",
                      "_ModuleVersionType", "VERSION", "_BACKWARD_COMPATIBILITY_THRESHOLD"}
    assert vacuon.__doc__ is None
    assert "brevon.vacuon._C_APIF" in repr(vacuon._C_APIF)


def fnv1a(*numbers):
    value = 2166136261
    for byte in struct.pack("<4i", *numbers):
        value = ((value ^ byte) * 16777619) & 0xFFFFFFFF
    value = value - (1 << 32) if value >= 1 << 31 else value
    return -2 if value == -1 else value


class TestVersionType:
    def test_text_forms_and_fields(self):
        version = vacuon.VERSION
        assert str(version) == "22.11.0.0"
        assert repr(version) == "<brevon.vacuon._ModuleVersionType: 22.11.0.0>"
        assert version.view is version.view and version.view == "22.11.0.0"
        assert (version.major, version.minor, version.patch, version.sub) == (22, 11, 0, 0)
        assert str(vacuon._BACKWARD_COMPATIBILITY_THRESHOLD) == "22.6.0.0"
        assert type(version) is vacuon._ModuleVersionType

    def test_comparison_within_one_module_only(self):
        version, threshold = vacuon.VERSION, vacuon._BACKWARD_COMPATIBILITY_THRESHOLD
        assert version == version and not version != version
        assert version > threshold and threshold < version and version >= threshold
        assert version.__eq__((22, 11, 0, 0)) is NotImplemented
        assert version.__eq__("22.11.0.0") is NotImplemented
        other_module_version = probe.VERSION
        assert str(other_module_version) == str(version)
        assert (version == other_module_version) is False
        with pytest.raises(TypeError):
            version < other_module_version

    def test_hash_is_fnv1a_of_the_four_numbers(self):
        assert hash(vacuon.VERSION) == fnv1a(22, 11, 0, 0)
        assert hash(vacuon._BACKWARD_COMPATIBILITY_THRESHOLD) == fnv1a(22, 6, 0, 0) < 0
        equal = probe.make_version(22, 11, 0, 0, "other text")
        assert hash(equal) == hash(vacuon.VERSION)

    def test_immutable_and_not_constructible(self):
        for name in ("major", "minor", "patch", "sub", "view"):
            with pytest.raises(AttributeError):
                setattr(vacuon.VERSION, name, 1)
        with pytest.raises(TypeError):
            type(vacuon.VERSION)()
        with pytest.raises(TypeError):
            class Derived(vacuon._ModuleVersionType):
                pass


class TestCastResult:
    def test_failed_cast_drops_the_item(self):
        result = probe.cast_result(False, object())
        assert result.success is False and result.item is None
        assert str(result) == "False:None"
        assert type(result) is vacuon._CastOpResultType
        assert probe.is_cast_result(result) and not probe.is_cast_result((False, None))

    def test_successful_cast_keeps_the_item(self):
        item = [1, 2]
        result = probe.cast_result(True, item)
        assert result.success is True and result.item is item
        assert str(result) == "True:[1, 2]"

    @pytest.mark.parametrize("left, right, equal", [
        ((True, 5), (True, 5), True),
        ((True, 5), (True, 6), False),
        ((True, 5), (False, 5), False),
        ((False, 1), (False, 2), True),  # both items are None
    ])
    def test_equality(self, left, right, equal):
        a, b = probe.cast_result(*left), probe.cast_result(*right)
        assert (a == b) is equal
        assert (a != b) is (not equal)

    def test_foreign_operands_and_ordering(self):
        result = probe.cast_result(True, 5)
        assert result.__eq__((True, 5)) is NotImplemented
        assert (result == (True, 5)) is False
        with pytest.raises(TypeError):
            result < result

    def test_hash(self):
        assert hash(probe.cast_result(True, 5)) == hash(True) ^ hash(5)
        assert hash(probe.cast_result(True, -2)) == -2  # hash(True) ^ hash(-2) is -1
        with pytest.raises(TypeError):
            hash(probe.cast_result(True, []))

    def test_properties_are_read_only_and_documented(self):
        result = probe.cast_result(True, 1)
        with pytest.raises(AttributeError):
            result.success = False
        assert vacuon._CastOpResultType.success.__doc__ == "represents the success of a 'cast' operation"
        assert vacuon._CastOpResultType.item.__doc__ == "resulting object of a 'cast' operation"
        assert vacuon._CastOpResultType.__doc__ == "Representation of a 'cast' operation result"

    def test_types_cannot_be_called_from_python(self):
        for type_ in (vacuon._CastOpResultType, vacuon._PyFinalizeTriggerType):
            with pytest.raises(TypeError):
                type_()

    def test_results_take_part_in_garbage_collection(self):
        import gc
        holder = []
        result = probe.cast_result(True, holder)
        holder.append(result)
        del result, holder
        assert gc.collect() >= 2
