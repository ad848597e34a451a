"""Reference (c): plain Python doing the same with a Python object, as a user would write it: an
attribute for the property, a method that takes the string, and one method that picks its form by
the argument's type, testing (int), (bool), (str) in that order."""


class Target:
    def __init__(self):
        self.flag = False

    def touch(self, text):
        pass

    def pick(self, value):
        if type(value) is int:
            return None
        if type(value) is bool:
            return None
        if value is None or isinstance(value, str):
            return None
        raise TypeError(f"pick() cannot take a {type(value).__name__}")
