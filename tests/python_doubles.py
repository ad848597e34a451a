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


class KeepingStream(io.RawIOBase):
    """A raw stream that keeps hold of the buffer each readinto and write was lent, in the form
    `keep` makes of it (the buffer itself, a memoryview, a slice or cast of one, a
    brevon.fluxet.BufferStream over it, ...): it fills a readinto buffer with `fill` first and
    notes the bytes of a write. What it kept is in `kept`, one per call."""

    def __init__(self, keep, fill=b"data"):
        super().__init__()
        self.keep = keep
        self.fill = fill
        self.kept = []
        self.written = []

    def readable(self):
        return True

    def writable(self):
        return True

    def readinto(self, buffer):
        with memoryview(buffer) as memory:
            count = min(len(memory), len(self.fill))
            memory[:count] = self.fill[:count]
        self.kept.append(self.keep(buffer))
        return count

    def write(self, buffer):
        with memoryview(buffer) as memory:
            self.written.append(bytes(memory))
            count = len(memory)
        self.kept.append(self.keep(buffer))
        return count
