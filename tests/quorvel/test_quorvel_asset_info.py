"""Asset information: its two constructors, its texts and scale, and its nullable date-times and
enumeration values, which read None when absent and plain ints when present."""
from datetime import datetime

import pytest

import brevon.quorvel as quorvel

import case_paths  # noqa: F401  (before the shared helpers)
from live_handles import handles_return_to_baseline  # noqa: F401  (fails the module on leaks)

TEXTS = ["url", "application_vendor", "copyright", "application_name", "application_version",
         "title", "subject", "author", "keywords", "revision", "comment", "unit_name"]
NULLABLE = {"creation_time": datetime(2021, 5, 6, 7, 8, 9),
            "modification_time": datetime(1999, 12, 31, 23, 59, 59),
            "coordinated_system": quorvel.CoordinatedSystem.LEFT_HANDED,
            "up_vector": quorvel.Axis.Z_AXIS}


def test_markers_and_base():
    marks = vars(quorvel.AssetInfo)
    assert quorvel.AssetInfo.__base__ is quorvel.OrvoObject
    assert marks["_additional_interfaces"] == marks["_implicit_interfaces"] == {quorvel.INamedObject}


def test_the_properties_in_their_order():
    own = [name for name, value in vars(quorvel.AssetInfo).items() if type(value).__name__ == "getset_descriptor"]
    assert own == ["creation_time", "modification_time", "ambient"] + TEXTS + [
        "unit_scale_factor", "coordinated_system", "up_vector"]


@pytest.mark.parametrize("args, kwargs", [((), {}), (("asset",), {}), ((), {"name": "asset"}), ((None,), {})])
def test_constructors(args, kwargs):
    assert type(quorvel.AssetInfo(*args, **kwargs)) is quorvel.AssetInfo


def test_a_constructor_that_matches_no_overload_lists_both_texts():
    with pytest.raises(TypeError) as caught:
        quorvel.AssetInfo(1)
    texts = caught.value.args[0]
    assert "1 given" in texts[0] and texts[1] == "can't build String from 'int'"


@pytest.mark.parametrize("name", TEXTS)
def test_texts_round_trip_and_take_none(name):
    info = quorvel.AssetInfo()
    setattr(info, name, "value")
    assert getattr(info, name) == "value"
    setattr(info, name, None)
    assert getattr(info, name) is None
    with pytest.raises(TypeError, match="can't build String from 'int'"):
        setattr(info, name, 1)
    with pytest.raises(AttributeError):
        delattr(info, name)


def test_unit_scale_factor_is_a_double():
    info = quorvel.AssetInfo()
    info.unit_scale_factor = 2
    assert info.unit_scale_factor == 2.0 and type(info.unit_scale_factor) is float
    with pytest.raises(TypeError):
        info.unit_scale_factor = "2"


@pytest.mark.parametrize("name, value", NULLABLE.items())
def test_nullable_values_are_absent_until_set(name, value):
    info = quorvel.AssetInfo()
    assert getattr(info, name) is None
    setattr(info, name, value)
    assert getattr(info, name) == value
    if isinstance(value, int):
        assert type(getattr(info, name)) is int
    setattr(info, name, None)
    assert getattr(info, name) is None


@pytest.mark.parametrize("name, value", [("creation_time", "2020"), ("coordinated_system", "1"),
                                         ("up_vector", "x"), ("up_vector", 2**31)])
def test_a_refused_value_leaves_the_property_unchanged(name, value):
    info = quorvel.AssetInfo()
    setattr(info, name, NULLABLE[name])
    with pytest.raises((TypeError, OverflowError)):
        setattr(info, name, value)
    assert getattr(info, name) == NULLABLE[name]
