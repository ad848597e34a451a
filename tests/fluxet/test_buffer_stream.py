"""brevon.fluxet: BufferStream over buffer-protocol objects (io.BytesIO is the oracle where the
behaviour is the same), the enumerations and the module's attributes."""
import array
import enum
import io
import pickle
import re
import subprocess
import sys

import pytest

import brevon.fluxet as fluxet
from brevon.fluxet import BufferStream

DATA = b"ab\ncd\n\nlast"
CLOSED = "I/O operation on closed stream"
NO_READING = "Stream does not support reading"
NO_WRITING = "Stream does not support writing"


def exactly(text):
    return "^" + re.escape(text) + "$"


# Objects exposing DATA through the buffer protocol, read-only and writable, of several item sizes.
READABLE_BUFFERS = {
    "bytes": lambda: DATA,
    "bytearray": lambda: bytearray(DATA),
    "memoryview": lambda: memoryview(bytearray(DATA)),
    "readonly-memoryview": lambda: memoryview(DATA),
    "array-B": lambda: array.array("B", DATA),
    "array-h": lambda: array.array("h", DATA + b"\0"),
}


def data_of(buffer):
    return bytes(memoryview(buffer).cast("B"))


class TestModule:
    def test_attributes_and_version(self):
        public = {name for name in dir(fluxet) if not name.startswith("__")}
        assert public == {"BufferStream", "FileAccess", "FileMode", "SeekOrigin",
                          "_ModuleVersionType", "VERSION"}
        assert fluxet.__doc__ is None
        assert type(fluxet.VERSION) is fluxet._ModuleVersionType
        assert repr(fluxet.VERSION) == "<brevon.fluxet._ModuleVersionType: 22.11.0.0>"
        assert BufferStream.__module__ == "brevon.fluxet" and BufferStream.__name__ == "BufferStream"
        with pytest.raises(TypeError):
            type("Derived", (BufferStream,), {})

    @pytest.mark.parametrize("name, members", [
        ("FileAccess", [("READ", 1), ("WRITE", 2), ("READ_WRITE", 3)]),
        ("FileMode", [("CREATE_NEW", 1), ("CREATE", 2), ("OPEN", 3), ("OPEN_OR_CREATE", 4),
                      ("TRUNCATE", 5), ("APPEND", 6)]),
        ("SeekOrigin", [("BEGIN", 0), ("CURRENT", 1), ("END", 2)]),
    ])
    def test_enumerations(self, name, members):
        enumeration = getattr(fluxet, name)
        assert issubclass(enumeration, enum.IntEnum) and enumeration.__name__ == name
        assert [(member.name, member.value) for member in enumeration] == members
        assert enumeration.__module__ == "brevon.fluxet"
        last = list(enumeration)[-1]
        assert pickle.loads(pickle.dumps(last)) is last

    def test_exports_only_its_initialiser(self):
        # No host: neither of the two host constants that every hosting module exports.
        lines = subprocess.run(["nm", "-D", "--defined-only", fluxet.__file__],
                               capture_output=True, text=True, check=True).stdout.splitlines()
        assert [line.split()[-1] for line in lines if line.strip()] == ["PyInit_fluxet"]

    def test_import_starts_no_runtime(self, run_python):
        run = run_python("""
            import sys, brevon.fluxet
            maps = open("/proc/self/maps").read()
            print(sorted(name for name in sys.modules if name.startswith("brevon")),
                  "clrgate" in maps or "coreclr" in maps)
        """)
        assert run.returncode == 0, run.stderr
        assert run.stdout.split("\n")[0] == "['brevon', 'brevon.fluxet'] False"


class TestConstruction:
    @pytest.mark.parametrize("args, readable, writable", [
        ((), True, False),
        ((None,), True, False),
        (("r",), True, False),
        (("w",), False, True),
        (("rw",), True, True),
        (("wr",), True, True),
    ])
    def test_modes(self, args, readable, writable):
        stream = BufferStream(bytearray(4), *args)
        assert (stream.readable(), stream.writable()) == (readable, writable)
        assert stream.seekable() is True and stream.isatty() is False and stream.closed is False

    def test_keyword_arguments_are_ignored(self):
        assert BufferStream(bytearray(4), mode="w").writable() is False

    @pytest.mark.parametrize("mode", ["rr", "ww", "rb", "a", "", "rwr", "R"])
    def test_invalid_modes(self, mode):
        with pytest.raises(ValueError, match=exactly(f"invalid mode: '{mode}'")):
            BufferStream(bytearray(4), mode)

    @pytest.mark.parametrize("args, error, text", [
        ((bytearray(1), 5), TypeError, "BufferStream() argument 'mode' must be str, not 'int'"),
        ((bytearray(1), b"r"), TypeError, "BufferStream() argument 'mode' must be str, not 'bytes'"),
        ((bytearray(1), "r\0"), ValueError, "embedded null character"),
        ((), TypeError, "BufferStream() takes at least 1 argument (0 given)"),
        ((bytearray(1), "r", 1), TypeError, "BufferStream() takes at most 2 arguments (3 given)"),
        ((b"x", "w"), TypeError,
         "BufferStream() argument must be read-write bytes-like object, not 'bytes'"),
        ((memoryview(b"x"), "rw"), TypeError,
         "BufferStream() argument must be read-write bytes-like object, not 'memoryview'"),
        ((None,), TypeError, "BufferStream() argument must be read-write bytes-like object, not 'None'"),
        (("text",), TypeError, "BufferStream() argument must be read-write bytes-like object, not 'str'"),
    ])
    def test_rejected_arguments(self, args, error, text):
        with pytest.raises(error, match=exactly(text)):
            BufferStream(*args)

    @pytest.mark.parametrize("mode", [None, "rw"])
    def test_non_contiguous_buffer_is_refused_and_released(self, mode):
        view = memoryview(bytearray(8))[::2]
        with pytest.raises(TypeError, match=exactly(
                "BufferStream() argument must be read-write contiguous buffer, not 'memoryview'")):
            BufferStream(view, mode)
        view.release()  # raises BufferError while any view of it is still held

    @pytest.mark.parametrize("kind", READABLE_BUFFERS)
    def test_reads_any_buffer_as_bytes(self, kind):
        buffer = READABLE_BUFFERS[kind]()
        assert BufferStream(buffer).read() == data_of(buffer)


def run_script(stream, script):
    results = []
    for name, *args in script:
        results.append(getattr(stream, name)(*args))
    return results


class TestReading:
    @pytest.mark.parametrize("script", [
        [("read", 2), ("tell",), ("read", 0), ("read",), ("read",), ("tell",)],
        [("read", None), ("read", 1)],
        [("read", 100), ("read", -1)],
        [("readline",), ("readline", 1), ("readline", 0), ("readline", -1), ("readline", 100),
         ("readline",), ("readline",)],
        [("seek", 3), ("read", 2), ("seek", -2, 1), ("read",), ("seek", -4, 2), ("readline",),
         ("seek", 0, 2), ("read",), ("tell",)],
        [("readlines",)],
        [("readlines", 0)],
        [("readlines", None)],
        [("read", 1), ("readlines", -1)],
    ], ids=lambda script: ",".join(step[0] for step in script))
    @pytest.mark.parametrize("kind", READABLE_BUFFERS)
    def test_matches_bytes_io(self, kind, script):
        buffer = READABLE_BUFFERS[kind]()
        assert run_script(BufferStream(buffer), script) == \
            run_script(io.BytesIO(data_of(buffer)), script)

    def test_readall_and_readline_examples(self):
        stream = BufferStream(b"ab\ncd")
        assert stream.readline(1) == b"a"
        assert stream.readall() == b"b\ncd" and stream.readall() == b""

    @pytest.mark.parametrize("data", [b"", b"ab\ncd", b"\n\n", b"x\n", DATA])
    def test_iteration_yields_lines(self, data):
        stream = BufferStream(data)
        assert iter(stream) is stream
        assert list(stream) == list(io.BytesIO(data))
        with pytest.raises(StopIteration):
            next(stream)

    @pytest.mark.parametrize("hint, count", [
        (1, 1), (2, 1), (3, 2), (4, 2), (5, 2), (6, 3), (9, 4), (12, 4), (100, 4), (0, 4), (-1, 4),
    ])
    def test_readlines_hint_includes_the_line_that_exceeds_it(self, hint, count):
        # Reading continues while the total equals the hint (unlike io, which stops there).
        assert BufferStream(b"ab\n" * 4).readlines(hint) == [b"ab\n"] * count

    @pytest.mark.parametrize("size", [0, 2, 3, 20])
    @pytest.mark.parametrize("target", [bytearray, lambda n: array.array("B", bytes(n)),
                                        lambda n: memoryview(bytearray(n))],
                             ids=["bytearray", "array", "memoryview"])
    def test_readinto_matches_bytes_io(self, target, size):
        ours, theirs = target(size), target(size)
        stream, oracle = BufferStream(DATA), io.BytesIO(DATA)
        stream.read(9), oracle.read(9)
        assert stream.readinto(ours) == oracle.readinto(theirs)
        assert bytes(ours) == bytes(theirs) and stream.tell() == oracle.tell()

    @pytest.mark.parametrize("target, text", [
        (b"xyz", "readinto argument must be read-write bytes-like object, not 'bytes'"),
        (None, "readinto argument must be read-write bytes-like object, not 'None'"),
        ("text", "readinto argument must be read-write bytes-like object, not 'str'"),
    ])
    def test_readinto_refuses_read_only_targets(self, target, text):
        with pytest.raises(TypeError, match=exactly(text)):
            BufferStream(DATA).readinto(target)

    def test_readinto_releases_a_non_contiguous_target(self):
        view = memoryview(bytearray(8))[::2]
        stream = BufferStream(DATA)
        with pytest.raises(TypeError, match=exactly(
                "readinto argument must be read-write contiguous buffer, not 'memoryview'")):
            stream.readinto(view)
        view.release()
        assert stream.tell() == 0

    @pytest.mark.parametrize("name, args, error, text", [
        ("read", (1, 2), TypeError, "read() takes at most 1 argument (2 given)"),
        ("readline", (1, 2), TypeError, "readline() takes at most 1 argument (2 given)"),
        ("readlines", (1, 2), TypeError, "readlines() takes at most 1 argument (2 given)"),
        ("read", (1.5,), TypeError, "argument should be integer or None, not 'float'"),
        ("readline", ("1",), TypeError, "argument should be integer or None, not 'str'"),
        ("readlines", (b"",), TypeError, "argument should be integer or None, not 'bytes'"),
        ("read", (2**63,), OverflowError, None),
        ("readlines", (-2**63 - 1,), OverflowError, None),
    ])
    def test_size_arguments(self, name, args, error, text):
        stream = BufferStream(DATA)
        with pytest.raises(error, match=exactly(text) if text else None):
            getattr(stream, name)(*args)
        assert stream.tell() == 0


WRITE_SOURCES = {
    "bytes": b"xyz",
    "bytearray": bytearray(b"xyz"),
    "memoryview": memoryview(b"xyz"),
    "array-B": array.array("B", b"xyz"),
    "array-H": array.array("H", [0x0102, 0x0304]),
}


class TestWriting:
    @pytest.mark.parametrize("kind", WRITE_SOURCES)
    @pytest.mark.parametrize("target", [bytearray, lambda data: array.array("B", data),
                                        lambda data: memoryview(bytearray(data))],
                             ids=["bytearray", "array", "memoryview"])
    def test_write_within_the_buffer_matches_bytes_io(self, target, kind):
        buffer, oracle = target(b"0123456789"), io.BytesIO(b"0123456789")
        stream = BufferStream(buffer, "rw")
        for step in (lambda s: s.seek(2), lambda s: s.write(WRITE_SOURCES[kind]), lambda s: s.tell(),
                     lambda s: s.seek(-1, 2), lambda s: s.write(b"!"), lambda s: s.seek(0)):
            assert step(stream) == step(oracle)
        assert bytes(buffer) == oracle.getvalue() and stream.read() == oracle.read()

    def test_writing_never_grows_the_stream(self):
        buffer = bytearray(4)
        stream = BufferStream(buffer, "rw")
        assert stream.write(b"abcdef") == 4 and buffer == b"abcd"
        assert stream.write(b"x") == 0
        assert stream.seek(0) == 0 and stream.read() == b"abcd"

    def test_write_only_stream(self):
        buffer = bytearray(3)
        stream = BufferStream(buffer, "w")
        assert stream.write(b"abc") == 3 and buffer == b"abc" and stream.flush() is None
        for read in (lambda: stream.read(), lambda: stream.readall(), lambda: stream.readline(),
                     lambda: stream.readlines(), lambda: stream.readinto(bytearray(1)),
                     lambda: iter(stream), lambda: next(stream)):
            with pytest.raises(ValueError, match=exactly(NO_READING)):
                read()

    @pytest.mark.parametrize("operation", [
        lambda s: s.write(b"x"), lambda s: s.writelines([b"x"]), lambda s: s.flush(),
    ], ids=["write", "writelines", "flush"])
    def test_read_only_stream_refuses_writing(self, operation):
        buffer = bytearray(b"abc")
        with pytest.raises(ValueError, match=exactly(NO_WRITING)):
            operation(BufferStream(buffer, "r"))
        assert buffer == b"abc"

    def test_writing_the_stream_onto_itself(self):
        buffer = bytearray(b"abcd")
        stream = BufferStream(buffer, "rw")
        stream.seek(1)
        assert stream.write(buffer) == 3 and buffer == b"aabc"

    @pytest.mark.parametrize("source, text", [
        ("text", "write argument must be bytes-like object, not 'str'"),
        (None, "write argument must be bytes-like object, not 'None'"),
        (5, "write argument must be bytes-like object, not 'int'"),
    ])
    def test_write_refuses_non_buffers(self, source, text):
        with pytest.raises(TypeError, match=exactly(text)):
            BufferStream(bytearray(4), "w").write(source)

    def test_write_releases_a_non_contiguous_source(self):
        view = memoryview(b"abcd")[::2]
        stream = BufferStream(bytearray(4), "w")
        with pytest.raises(TypeError, match=exactly(
                "write argument must be contiguous buffer, not 'memoryview'")):
            stream.write(view)
        view.release()
        assert stream.tell() == 0

    def test_writelines(self):
        buffer = bytearray(6)
        stream = BufferStream(buffer, "w")
        assert stream.writelines(iter([b"ab", bytearray(b"c"), memoryview(b"d")])) is None
        assert buffer == b"abcd\0\0"
        with pytest.raises(TypeError, match=exactly("write argument must be bytes-like object, not 'int'")):
            stream.writelines([b"e", 5, b"never"])
        assert buffer == b"abcde\0"
        with pytest.raises(TypeError):
            stream.writelines(5)

    def test_writelines_stops_when_the_iteration_fails_or_closes_the_stream(self):
        buffer = bytearray(4)
        stream = BufferStream(buffer, "w")

        def failing():
            yield b"a"
            raise LookupError("iteration failed")

        with pytest.raises(LookupError):
            stream.writelines(failing())

        def closing():
            yield b"b"
            stream.close()
            yield b"c"

        with pytest.raises(ValueError, match=exactly(CLOSED)):
            stream.writelines(closing())
        assert buffer == b"ab\0\0"


class TestPositioning:
    @pytest.mark.parametrize("args, expected", [
        ((0,), 0), ((5,), 5), ((1, 1), 3), ((-2, 1), 0), ((3, 1), 5), ((0, 2), 5), ((-5, 2), 0),
        ((0, fluxet.SeekOrigin.END), 5),
    ])
    def test_seek_in_range_matches_bytes_io(self, args, expected):
        stream, oracle = BufferStream(b"01234"), io.BytesIO(b"01234")
        stream.read(2), oracle.read(2)
        assert stream.seek(*args) == oracle.seek(*args) == expected == stream.tell()

    @pytest.mark.parametrize("args, error, text", [
        ((-1,), ValueError, "Seeking is attempted before the beginning of the stream -1"),
        ((-3, 1), ValueError, "Seeking is attempted before the beginning of the stream -1"),
        ((-6, 2), ValueError, "Seeking is attempted before the beginning of the stream -1"),
        ((6,), ValueError, "Seeking is attempted after the ending of the stream 6"),
        ((4, 1), ValueError, "Seeking is attempted after the ending of the stream 6"),
        ((1, 2), ValueError, "Seeking is attempted after the ending of the stream 6"),
        ((0, 3), ValueError, "invalid whence (3, should be 0, 1 or 2)"),
        ((0, -1), ValueError, "invalid whence (-1, should be 0, 1 or 2)"),
        ((sys.maxsize, 1), OverflowError, None),
        ((sys.maxsize, 2), OverflowError, None),
        ((2**63,), OverflowError, None),
        ((0, 2**31), OverflowError, None),
        ((1.5,), TypeError, None),
        ((), TypeError, None),
    ])
    def test_seek_errors_keep_the_position(self, args, error, text):
        stream = BufferStream(b"01234")
        stream.read(2)
        with pytest.raises(error, match=exactly(text) if text else None):
            stream.seek(*args)
        assert stream.tell() == 2


CLOSED_OPERATIONS = {
    "readable": lambda s: s.readable(),
    "writable": lambda s: s.writable(),
    "seekable": lambda s: s.seekable(),
    "isatty": lambda s: s.isatty(),
    "read": lambda s: s.read(),
    "readall": lambda s: s.readall(),
    "readline": lambda s: s.readline(),
    "readlines": lambda s: s.readlines(),
    "readinto": lambda s: s.readinto(bytearray(1)),
    "write": lambda s: s.write(b"x"),
    "writelines": lambda s: s.writelines([]),
    "seek": lambda s: s.seek(0),
    "tell": lambda s: s.tell(),
    "flush": lambda s: s.flush(),
    "iter": lambda s: iter(s),
    "next": lambda s: next(s),
}


class TestClosing:
    @pytest.mark.parametrize("name", CLOSED_OPERATIONS)
    def test_operations_on_a_closed_stream(self, name):
        stream = BufferStream(bytearray(4), "rw")
        assert stream.close() is None and stream.closed is True
        with pytest.raises(ValueError, match=exactly(CLOSED)):
            CLOSED_OPERATIONS[name](stream)

    @pytest.mark.parametrize("closed", [False, True])
    def test_fileno_and_truncate_are_never_supported(self, closed):
        stream = BufferStream(bytearray(4), "rw")
        if closed:
            stream.close()
        with pytest.raises(ValueError, match=exactly("fileno method is not supported")):
            stream.fileno()
        for args in ((), (0,), (1, 2)):
            with pytest.raises(ValueError, match=exactly("truncate method is not supported")):
                stream.truncate(*args)

    def test_whence_is_checked_before_closed(self):
        stream = BufferStream(b"abc")
        stream.close()
        with pytest.raises(ValueError, match=exactly("invalid whence (3, should be 0, 1 or 2)")):
            stream.seek(0, 3)

    def test_close_releases_the_view_once(self):
        buffer = bytearray(b"abc")
        stream = BufferStream(buffer, "rw")
        with pytest.raises(BufferError):
            buffer.append(1)  # pinned while the stream holds its view
        stream.close()
        buffer.append(1)
        assert stream.close() is None and stream.__exit__(None, None, None) is None
        assert stream.__enter__() is stream and stream.closed

    def test_context_manager_closes_even_on_error(self):
        buffer = bytearray(b"abc")
        with BufferStream(buffer) as stream:
            assert stream.read() == b"abc"
        assert stream.closed
        with pytest.raises(KeyError):
            with BufferStream(buffer) as other:
                raise KeyError
        assert other.closed
        buffer.extend(b"more")

    def test_release_of_the_stream_releases_the_view(self):
        buffer = bytearray(b"abc")
        stream = BufferStream(buffer, "w")
        del stream
        buffer.clear()


class TestReinitialisation:
    def test_init_again_releases_the_previous_view(self):
        first, second = bytearray(b"first"), bytearray(b"second")
        stream = BufferStream(first, "rw")
        stream.read(2)
        stream.__init__(second)
        first.clear()
        assert (stream.readable(), stream.writable(), stream.tell()) == (True, False, 0)
        assert stream.read() == b"second"
        with pytest.raises(BufferError):
            second.clear()

    def test_init_reopens_a_closed_stream(self):
        buffer = bytearray(b"xy")
        stream = BufferStream(b"abc")
        stream.close()
        stream.__init__(buffer, "w")
        assert stream.closed is False and stream.write(b"z") == 1 and buffer == b"zy"

    @pytest.mark.parametrize("args", [(b"x", "w"), (bytearray(1), "q"), ()])
    def test_failed_init_leaves_an_empty_stream(self, args):
        buffer = bytearray(b"abc")
        stream = BufferStream(buffer, "rw")
        with pytest.raises((TypeError, ValueError)):
            stream.__init__(*args)
        buffer.clear()
        assert (stream.closed, stream.readable(), stream.writable(), stream.tell()) == \
            (False, False, False, 0)
        with pytest.raises(ValueError, match=exactly(NO_READING)):
            stream.read()

    def test_an_uninitialised_stream_is_empty(self):
        stream = BufferStream.__new__(BufferStream)
        assert (stream.closed, stream.readable(), stream.writable(), stream.seek(0, 2)) == \
            (False, False, False, 0)
        with pytest.raises(ValueError, match=exactly(NO_WRITING)):
            stream.write(b"x")

    def test_failures_leak_no_reference(self):
        buffer, text = bytearray(b"abc"), "text"
        counts = sys.getrefcount(buffer), sys.getrefcount(text)
        for _ in range(100):
            stream = BufferStream(buffer, "rw")
            for failing in (lambda: stream.write(text), lambda: stream.readinto(text),
                            lambda: stream.writelines([buffer, text]),
                            lambda: stream.__init__(text)):
                with pytest.raises(TypeError):
                    failing()
            del stream
        assert (sys.getrefcount(buffer), sys.getrefcount(text)) == counts


class TestOverLentMemory:
    """A BufferStream made over the buffer managed code lends to a Python stream's readinto or write
    (a buffer view that owns its copy of the lent bytes). Kept after the call, it fails the transfer
    as before and goes on reading and writing the view's own bytes, never the managed buffer, which
    is freed by then (the sanitizer build reports any access to it)."""

    KEPT = "BufferError: a buffer of lent memory was kept after the call that lent it"

    @staticmethod
    def lend(stream, entry, count):
        import _brevon_probe as probe
        probe.streams_setup()
        code, product, error = probe.call(stream, entry, count, 0, None)
        return code, product, error.rstrip("\n").splitlines()[-1] if error is not None else None

    def test_a_stream_over_a_readinto_buffer_kept_after_the_call(self):
        from python_doubles import KeepingStream

        def keep(buffer):
            kept = BufferStream(buffer, "rw")
            kept.seek(0, 2)
            return kept

        stream = KeepingStream(keep, fill=b"data")
        assert self.lend(stream, "rawio.read", 6) == (-1, None, self.KEPT)
        kept = stream.kept[0]
        assert kept.tell() == 6
        kept.seek(0)
        assert kept.read() == b"data\0\0"
        kept.seek(4)
        assert kept.write(b"!?") == 2
        kept.seek(0)
        assert kept.read() == b"data!?"
        kept.close()

    def test_a_stream_over_a_write_buffer_kept_after_the_call(self):
        from python_doubles import KeepingStream

        stream = KeepingStream(BufferStream)
        assert self.lend(stream, "rawio.write", 5) == (-1, None, self.KEPT)
        kept = stream.kept[0]
        assert kept.read() == b"abcde"
        assert kept.readline() == b""
        with pytest.raises(ValueError, match=exactly(NO_WRITING)):
            kept.write(b"x")

    def test_a_stream_over_a_lent_buffer_closed_in_the_call_leaves_the_transfer_as_it_was(self):
        # The well-behaved form: made, used and closed during the call.
        class Filling(io.RawIOBase):
            def readable(self):
                return True

            def readinto(self, buffer):
                with BufferStream(buffer, "w") as target:
                    return target.write(b"filled")

        assert self.lend(Filling(), "rawio.read", 4) == (4, b"fill", None)
