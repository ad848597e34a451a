"""Dynamic properties of 3D objects: the collection an object keeps (found, set, removed, read by
index and iterated), the Property objects in it, and the collection's protocol slots."""
import datetime
import decimal
import uuid

import pytest

import brevon.quorvel as quorvel
import brevon.speculo as speculo

import case_paths  # noqa: F401  (before the shared helpers)
from live_handles import handles_return_to_baseline  # noqa: F401  (fails the module on leaks)

generic = quorvel._tamblo._generic


def holder(**values):
    obj = quorvel.CustomObject("holder")
    for name, value in values.items():
        obj.set_property(name, value)
    return obj


def test_the_collection_type_and_its_markers():
    marks = vars(quorvel.PropertyCollection)
    assert marks["_additional_interfaces"] == marks["_implicit_interfaces"] == {
        quorvel._tamblo._interop._IterableWrapper}
    assert quorvel.PropertyCollection.__base__ is object
    with pytest.raises(TypeError, match="type has no available constructor"):
        quorvel.PropertyCollection()


def test_properties_is_the_objects_own_collection():
    obj = holder(weight=3, label="box")
    properties = obj.properties
    assert type(properties) is quorvel.PropertyCollection and properties.count == 2
    obj.set_property("extra", 1.5)
    assert properties.count == 3 and obj.properties == properties


@pytest.mark.parametrize("value", [3, 2.5, "text", True, None, -2**40])
def test_values_round_trip(value):
    obj = holder(key=value)
    assert obj.get_property("key") == value and type(obj.get_property("key")) is type(value)
    prop = obj.find_property("key")
    assert type(prop) is quorvel.Property and prop.value == value


def test_a_wrapped_object_value_comes_back_as_its_own_wrapper():
    inner = quorvel.CustomObject("inner")
    value = holder(key=inner).get_property("key")
    assert type(value) is quorvel.CustomObject and value is not inner and value == inner


def test_setting_an_existing_name_keeps_one_property():
    obj = holder(key=1)
    obj.set_property("key", "two")
    assert obj.properties.count == 1 and obj.get_property("key") == "two"


def test_a_property_changes_through_its_own_members():
    obj = holder(key=1)
    prop = obj.find_property("key")
    prop.value = "changed"
    assert obj.get_property("key") == "changed"
    prop.name = "renamed"
    assert obj.find_property("key") is None and obj.get_property("renamed") == "changed"
    with pytest.raises(TypeError, match="unknown variant type"):
        prop.value = {}
    assert prop.value == "changed"


@pytest.mark.parametrize("value, type_name", [
    (1, "System.Int32"), (2**40, "System.Int64"), (1.0, "System.Double"), ("a", "System.String"),
    (False, "System.Boolean"),
])
def test_value_type_names_the_managed_type_of_the_value(value, type_name):
    prop = holder(key=value).find_property("key")
    assert type(prop.value_type) is speculo.Type and prop.value_type.full_name == type_name


def test_a_property_without_a_value_has_no_value_type():
    assert holder(key=None).find_property("key").value_type is None


@pytest.mark.parametrize("owner", ["object", "collection"])
def test_remove_property_by_object_and_by_name(owner):
    obj = holder(a=1, b=2, c=3)
    target = obj if owner == "object" else obj.properties
    assert target.remove_property(obj.find_property("a")) is True
    assert target.remove_property("b") is True
    assert target.remove_property("b") is False and target.remove_property(None) is False
    assert [p.name for p in obj.properties] == ["c"]


def test_remove_property_refuses_other_objects_with_both_texts():
    with pytest.raises(TypeError) as caught:
        holder().properties.remove_property(1)
    assert caught.value.args[0] == ["can't build Property value from 'int'",
                                    "can't build String from 'int'"]


@pytest.mark.parametrize("name", ["missing", None])
def test_find_property_of_no_such_name_is_none(name):
    obj = holder(key=1)
    assert obj.find_property(name) is None and obj.properties.find_property(name) is None
    assert obj.properties.find_property(property="key") == obj.find_property("key")


def test_set_property_with_no_name_raises_the_managed_error():
    with pytest.raises(RuntimeError, match="ArgumentNullException"):
        holder().set_property(None, 1)


# ---- Item access and iteration ------------------------------------------------------------------

def test_items_by_index_do_not_count_from_the_end():
    properties = holder(a=1, b=2).properties
    assert [properties[0].name, properties[1].name] == ["a", "b"]
    for index in (2, -1):
        with pytest.raises(IndexError, match="list index out of range"):
            properties[index]


@pytest.mark.parametrize("operation, error", [
    (len, TypeError),
    (lambda properties: properties[0:1], TypeError),
    (lambda properties: properties[2**40], IndexError),
])
def test_the_collection_has_no_length_nor_slices(operation, error):
    with pytest.raises(error):
        operation(holder(a=1).properties)


def test_iteration_yields_the_properties_in_order():
    obj = holder(a=1, b="x")
    iterator = iter(obj.properties)
    assert type(iterator) is generic._IterWrapper_ABC6A3BD
    items = list(iterator)
    assert [type(p) for p in items] == [quorvel.Property] * 2
    assert [(p.name, p.value) for p in items] == [("a", 1), ("b", "x")]
    assert obj.find_property("b") in obj.properties
    assert list(holder().properties) == []


def test_a_change_during_iteration_fails_the_next_step():
    obj = holder(a=1, b=2)
    iterator = iter(obj.properties)
    next(iterator)
    obj.set_property("c", 3)
    with pytest.raises(RuntimeError, match="InvalidOperationException"):
        next(iterator)


# ---- Every value kind, and failures that change nothing -----------------------------------------

U = quorvel.utilities
UTC2 = datetime.timezone(datetime.timedelta(hours=2))

# (value, what reads back)
KINDS = [
    (datetime.datetime(2020, 1, 2, 3, 4, 5, 6), datetime.datetime(2020, 1, 2, 3, 4, 5, 6)),
    (datetime.datetime(2020, 1, 2, 3, 4, tzinfo=UTC2), datetime.datetime(2020, 1, 2, 3, 4, tzinfo=UTC2)),
    (datetime.date(2020, 1, 2), datetime.datetime(2020, 1, 2)),
    (datetime.time(3, 4, 5), datetime.datetime(1, 1, 1, 3, 4, 5)),
    (datetime.timedelta(days=-1, microseconds=7), datetime.timedelta(days=-1, microseconds=7)),
    (b"\x00bytes", b"\x00bytes"),
    (bytearray(b""), b""),
    (decimal.Decimal("-1.50"), decimal.Decimal("-1.50")),
    (decimal.Decimal("1.50").as_tuple(), decimal.Decimal("1.50")),
    (uuid.UUID("12345678-1234-5678-1234-567812345678"), uuid.UUID("12345678-1234-5678-1234-567812345678")),
    (U.Vector3(1, 2, 3), U.Vector3(1, 2, 3)),
    (U.Quaternion(0.5, 0.5, 0.5, 0.5), U.Quaternion(0.5, 0.5, 0.5, 0.5)),
]
KIND_IDS = ["datetime", "aware", "date", "time", "timedelta", "bytes", "bytearray", "Decimal",
            "DecimalTuple", "UUID", "Vector3", "Quaternion"]


@pytest.mark.parametrize("value, expected", KINDS, ids=KIND_IDS)
def test_every_variant_kind_is_kept(value, expected):
    obj = holder(key=value)
    got = obj.get_property("key")
    assert got == expected and type(got) is type(expected) or (
        isinstance(expected, bytes) and bytes(got) == expected)
    assert obj.find_property("key").value == got
    obj.find_property("key").value = value
    assert obj.get_property("key") == got


@pytest.mark.parametrize("value", [[1, 2], (1, "x"), []], ids=["list", "tuple", "empty"])
def test_lists_and_tuples_are_refused_not_lost(value):
    obj = holder(key=1)
    with pytest.raises(RuntimeError, match="NotSupportedException"):
        obj.set_property("key", value)
    with pytest.raises(RuntimeError, match="NotSupportedException"):
        obj.set_property("new", value)
    assert obj.get_property("key") == 1 and obj.find_property("new") is None


class UnreadableUuid(uuid.UUID):
    @property
    def bytes_le(self):
        raise ValueError("no bytes")


@pytest.mark.parametrize("value, error", [
    (2**70, TypeError),
    (datetime.timedelta(days=10675200), OverflowError),
    (decimal.Decimal("1E+29"), OverflowError),
    (UnreadableUuid(int=5), ValueError),  # its read callback answers nothing
])
def test_a_value_that_fails_to_convert_changes_nothing(value, error):
    obj = holder(kept="old")
    with pytest.raises(error):
        obj.set_property("new", value)
    with pytest.raises(error):
        obj.set_property("kept", value)
    with pytest.raises(error):
        obj.find_property("kept").value = value
    assert obj.find_property("new") is None and obj.properties.count == 1
    assert obj.get_property("kept") == "old"


@pytest.mark.parametrize("store", [
    lambda obj, value: obj.set_property("key", value),
    lambda obj, value: setattr(obj.find_property("key"), "value", value),
], ids=["set_property", "Property.value"])
def test_struct_values_are_kept_and_handed_out_as_copies(store):
    obj = holder(key=None)
    vector = U.Vector3(1, 2, 3)
    store(obj, vector)
    vector.x = 100
    read = obj.get_property("key")
    assert read == U.Vector3(1, 2, 3)
    read.y = 200
    assert obj.get_property("key") == U.Vector3(1, 2, 3) == obj.find_property("key").value
