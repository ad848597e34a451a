"""Python objects that fail where managed code calls back into them, shared by the tests of the
callbacks into Python."""
import io


class BrokenStream(io.RawIOBase):
    """A raw stream whose every read and write raises ValueError."""

    def readable(self):
        return True

    def writable(self):
        return True

    def readinto(self, buffer):
        raise ValueError("no reading today")

    def write(self, buffer):
        raise ValueError("no writing today")


class FailingIterator:
    """An iterator whose next item raises KeyError."""

    def __iter__(self):
        return self

    def __next__(self):
        raise KeyError("nothing next")
