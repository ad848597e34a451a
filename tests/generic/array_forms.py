"""The element forms the generic array cases (array_cases.py) run over: String and Type arrays of
the reflection module, made by its stand-in's test controls, and arrays of the generated test
module _brevon_forms, made by passing a Python list to one of its Echo members (so that the list
also crosses through the per-element callbacks)."""
import types
import uuid

import _brevon_forms as forms
from managed_arrays import STRING_ARRAY, TYPE_ARRAY, generic, string_array, type_array, type_named


class Form:
    """An element whose Python items are its values."""

    @staticmethod
    def item(value):
        return value

    @staticmethod
    def plain(item):
        return item


class StringForm(Form):
    name = "String"
    wrapper = STRING_ARRAY
    iterator = generic._IterWrapper_CBE911FC
    values = ["b", None, "a", "b"]
    sorted_values = [None, "a", "b", "b"]
    other = "z"
    absent = "q"
    wrong = 5
    wrong_text = "can't build String from 'int'"

    @staticmethod
    def make(values):
        return string_array(values)


class TypeForm(Form):
    name = "Type"
    wrapper = TYPE_ARRAY
    iterator = generic._IterWrapper_C6480AB9
    values = ["System.String", None, "System.Boolean", "System.String"]
    sorted_values = None  # a Type has no default comparison
    other = "System.Int32"
    absent = "System.Object"
    wrong = 5
    wrong_text = "can't build Type value from 'int'"

    @staticmethod
    def make(values):
        return type_array(values)

    @staticmethod
    def item(value):
        return None if value is None else type_named(value)

    @staticmethod
    def plain(item):
        return None if item is None else item.full_name


class EchoForm(Form):
    """An array of the generated test module, made by its Echo member."""
    echo = None

    @classmethod
    def make(cls, values):
        return types.SimpleNamespace(array=cls.echo([cls.item(v) for v in values]))


class Int32Form(EchoForm):
    name = "Int32"
    echo = forms.Node.echo_int32
    values = [5, 0, 3, 5]
    sorted_values = [0, 3, 5, 5]
    other, absent = 9, 7
    wrong = "x"
    wrong_text = "can't build 'Int32' from 'str'"


class DoubleForm(EchoForm):
    name = "Double"
    echo = forms.Node.echo_double
    values = [2.5, -0.0, -1.0, 2.5]
    sorted_values = [-1.0, -0.0, 2.5, 2.5]
    other, absent = 9.5, 7.25
    wrong = "x"
    wrong_text = "can't build 'Double' from 'str'"


class BytesForm(EchoForm):
    name = "Byte[]"
    echo = forms.Node.echo_bytes
    values = [b"b", None, b"a", b"b"]
    sorted_values = None  # an array has no default comparison
    other, absent = b"zz", b"q"
    wrong = 5
    wrong_text = "can't build byte[] from 'int'"

    @staticmethod
    def plain(item):
        return None if item is None else bytes(item)


# Their first fields are ordered otherwise as numbers than as the little-endian bytes the managed
# side keeps, which is how a managed Guid compares (as the UUIDs' numbers do).
_GUIDS = [uuid.UUID(int=first << 96 | n) for n, first in enumerate([0x100, 0x1, 0x10000, 0x1000000, 0x2])]


class GuidForm(EchoForm):
    name = "Guid"
    echo = forms.Node.echo_guid
    values = [_GUIDS[2], _GUIDS[0], _GUIDS[1], _GUIDS[2]]
    sorted_values = sorted(values)
    other, absent = _GUIDS[3], _GUIDS[4]
    wrong = "x"
    wrong_text = "can't build Guid from 'str'"


class VecForm(EchoForm):
    """A struct element: items are boxes of the value, equal by value."""
    name = "Vec"
    echo = forms.Node.echo_vec
    values = [(2.0, 2.0), (0.0, 0.0), (1.0, 1.0), (2.0, 2.0)]
    sorted_values = None  # the struct has no default comparison
    other, absent = (9.0, 9.0), (7.0, 7.0)
    wrong = 5
    wrong_text = "can't build Vec value from 'int'"

    @staticmethod
    def item(value):
        box = forms.Vec()
        box.x, box.y = value
        return box

    @staticmethod
    def plain(item):
        return (item.x, item.y)


FORMS = [StringForm, TypeForm, Int32Form, DoubleForm, BytesForm, GuidForm, VecForm]
