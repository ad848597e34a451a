"""Dependency import with the version check, standard-type import, type adding and markers."""
import sys
import types

import pytest

import _brevon_probe as probe

PREFIX = "Unable to import module dependencies. Cannot import the fake_dependency module. "


@pytest.fixture
def dependency(monkeypatch):
    """A fake dependency module whose version attributes the test sets."""
    module = types.ModuleType("fake_dependency")
    module.VERSION = probe.make_version(22, 11, 0, 0, "22.11.0.0")
    module._BACKWARD_COMPATIBILITY_THRESHOLD = probe.make_version(22, 6, 0, 0, "22.6.0.0")
    monkeypatch.setitem(sys.modules, "fake_dependency", module)
    return module


@pytest.mark.parametrize("ref", [(22, 11, 0, 0), (22, 10, 0, 0), (22, 6, 0, 0)])
def test_compatible_versions_pass(dependency, ref):
    assert probe.import_ref_module("fake_dependency", *ref) is dependency


@pytest.mark.parametrize("ref", [(22, 11, 0, 1), (22, 12, 0, 0)])
def test_newer_reference_than_installed_fails(dependency, ref):
    with pytest.raises(ImportError) as info:
        probe.import_ref_module("fake_dependency", *ref)
    assert str(info.value) == (
        PREFIX + "The fake_dependency module found has a version ('22.11.0.0') that is lower than "
        "the referenced version of that module ('%d.%d.%d.%d')." % ref)
    assert info.value.__cause__ is None


def test_reference_below_threshold_fails(dependency):
    with pytest.raises(ImportError) as info:
        probe.import_ref_module("fake_dependency", 22, 5, 9, 9)
    assert str(info.value) == (
        PREFIX + "The installed version of the module ('22.11.0.0') is not compatible with the "
        "referenced vesion of the module ('22.5.9.9'). The installed version of the module is not "
        "compatible with the module versions < '22.6.0.0'. Update dendend module '_brevon_probe' "
        "to a latest version.")


@pytest.mark.parametrize("version", ["missing", (22, 11, 0, 0), "22.11.0.0"])
def test_missing_or_foreign_version_fails(dependency, version):
    if version == "missing":
        del dependency.VERSION
    else:
        dependency.VERSION = version
    with pytest.raises(ImportError) as info:
        probe.import_ref_module("fake_dependency", 22, 11, 0, 0)
    assert str(info.value) == (
        PREFIX + "The fake_dependency module found does not have 'VERSION' attribute to check "
        "version compatibility.")


def test_missing_threshold_fails(dependency):
    del dependency._BACKWARD_COMPATIBILITY_THRESHOLD
    with pytest.raises(ImportError) as info:
        probe.import_ref_module("fake_dependency", 22, 11, 0, 0)
    assert str(info.value) == (
        PREFIX + "The fake_dependency module found does not have 'BACKWARD_COMPATIBILITY_THRESHOLD' "
        "attribute to check version compatibility.")


def test_unimportable_dependency_chains_the_import_error():
    with pytest.raises(ImportError) as info:
        probe.import_ref_module("no_such_brevon_dependency", 22, 11, 0, 0)
    assert str(info.value) == (
        "Unable to import module dependencies. Cannot import the no_such_brevon_dependency module. "
        "The module not found or errors occurred while initializing it.")
    assert isinstance(info.value.__cause__, ModuleNotFoundError)


def test_version_compare_orders_all_four_numbers():
    version = probe.make_version(22, 11, 3, 4, "x")
    assert probe.version_compare(22, 11, 3, 4, version) == 0
    assert probe.version_compare(22, 11, 3, 3, version) == -1
    assert probe.version_compare(22, 12, 0, 0, version) == 1
    assert probe.version_compare(-1, 0, 0, 0, version) == -1


class TestImportType:
    def test_found(self):
        import enum
        assert probe.import_type("enum", "IntEnum") is enum.IntEnum

    def test_missing_module(self):
        with pytest.raises(ImportError) as info:
            probe.import_type("no_such_brevon_module", "X")
        assert str(info.value) == (
            "Unable to import the specified module no_such_brevon_module. The module not found or "
            "errors occurred while initializing it.")

    def test_missing_attribute_chains_the_attribute_error(self):
        with pytest.raises(ImportError) as info:
            probe.import_type("enum", "NoSuchEnum")
        assert str(info.value) == (
            "Unable to import the specified type NoSuchEnum from the module enum. The type not "
            "found or errors occurred while initializing it.")
        assert isinstance(info.value.__cause__, AttributeError)


def test_add_type_failure_names_module_and_type():
    with pytest.raises(ImportError) as info:
        probe.add_type(object())
    assert str(info.value) == (
        "Type initialization internal error (-1014) <object,_brevon_probe._ModuleVersionType>")
    assert isinstance(info.value.__cause__, TypeError)


class TestMarkers:
    class Interface:
        pass

    @pytest.mark.parametrize("marker, expected", [
        (None, (True, 0, True)),
        (Ellipsis, (True, 1, False)),
        (True, (False, -1, False)),
    ])
    def test_host_marker_kinds(self, marker, expected):
        wrapper = type("Wrapper", (), {"_brevon_clr_host": marker})
        has_host, kind, is_class, _ = probe.markers(wrapper(), self.Interface)
        assert (has_host, kind, is_class) == expected

    def test_marker_is_read_from_the_type_itself_not_its_bases(self):
        wrapper = type("Wrapper", (), {"_brevon_clr_host": None})
        derived = type("Derived", (wrapper,), {})
        assert probe.markers(derived(), self.Interface)[:3] == (False, -1, False)

    @pytest.mark.parametrize("marker, found", [
        ({Interface}, True), (frozenset({Interface}), False), ([Interface], False), (set(), False),
    ])
    def test_implicit_interfaces_must_be_a_set_holding_the_interface(self, marker, found):
        wrapper = type("Wrapper", (), {"_implicit_interfaces": marker})
        assert probe.markers(wrapper(), self.Interface)[3] is found
