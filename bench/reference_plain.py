"""Reference (c): plain Python doing the same with a Python object, as a user would write it: an
attribute for the property, a method that takes the string, and one method that picks its form by
the argument's type, testing (int), (bool), (str) in that order; and a vector of three floats."""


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


class Vector3:
    """The 3D module's Vector3 as a plain Python value: three components and nothing else."""

    __slots__ = ("x", "y", "z")

    def __init__(self, x, y, z):
        self.x, self.y, self.z = float(x), float(y), float(z)
