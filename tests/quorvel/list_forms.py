"""The element forms of the 3D module's list kinds that the typed list cases run over (the Array
kind's cases, array_cases.py, and the growing cases of test_quorvel_lists.py): a form names the
generic type, its element id and four values (the first equal to the last), as array_forms.py
describes."""
import brevon.quorvel as quorvel

from managed_3d_lists import ManagedList, generic


class Form:
    values_are_items = True

    @staticmethod
    def item(value):
        return value

    @staticmethod
    def plain(item):
        return item

    @classmethod
    def make(cls, values):
        return ManagedList(cls.wrapper, cls.element_id, [cls.item(v) for v in values])


class Int32IList(Form):
    name = "IList Int32"
    wrapper, element_id = generic._IListWrapper_A4A29720, "A4A29720"
    values = [7, -3, 2, 7]
    sorted_values = [-3, 2, 7, 7]
    other, absent = 11, 5
    wrong, wrong_text = "x", "can't build 'Int32' from 'str'"


class DoubleIList(Form):
    name = "IList Double"
    wrapper, element_id = generic._IListWrapper_1BA766B5, "1BA766B5"
    values = [2.5, -1.0, 0.5, 2.5]
    sorted_values = [-1.0, 0.5, 2.5, 2.5]
    other, absent = 9.75, 4.0
    wrong, wrong_text = "x", "can't build 'Double' from 'str'"


class StringIList(Form):
    name = "IList String"
    wrapper, element_id = generic._IListWrapper_CBE911FC, "CBE911FC"
    values = ["b", None, "a", "b"]
    sorted_values = [None, "a", "b", "b"]
    other, absent = "z", "q"
    wrong, wrong_text = 5, "can't build String from 'int'"


class StringList(StringIList):
    name = "List String"
    wrapper, element_id = generic._ListWrapper_CBE911FC, "CBE911FC"


class BytesList(Form):
    name = "List byte[]"
    wrapper, element_id = generic._ListWrapper_8A028265, "8A028265"
    values = [b"bb", None, b"a", b"bb"]
    sorted_values = None  # an array has no default comparison
    other, absent = b"zz", b"q"
    wrong, wrong_text = 5, "can't build byte[] from 'int'"

    @staticmethod
    def plain(item):
        return None if item is None else bytes(item)


# CustomObject wrappers stand for their names; one managed object per name, so that equal names
# are equal elements (kept until release_objects).
_OBJECTS = {}


def release_objects():
    _OBJECTS.clear()


class CustomObjectIList(Form):
    name = "IList CustomObject"
    wrapper, element_id = generic._IListWrapper_8A107839, "8A107839"
    values = ["b", "c", "a", "b"]
    sorted_values = None  # the class has no default comparison
    other, absent = "z", "q"
    wrong, wrong_text = 5, "can't build CustomObject value from 'int'"

    @staticmethod
    def item(value):
        if value not in _OBJECTS:
            obj = quorvel.CustomObject()
            obj.name = value
            _OBJECTS[value] = obj
        return _OBJECTS[value]

    @staticmethod
    def plain(item):
        return None if item is None else item.name


FORMS = [Int32IList, DoubleIList, StringIList, StringList, BytesList, CustomObjectIList]
