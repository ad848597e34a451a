"""_StreamWrapper: the Python file protocol for bytes over a managed stream (a scripted memory
stream of the stand-in that logs the calls it serves), its cast built-ins and validity, and the
stream converter."""
import io
import re
import sys
from pathlib import Path

import pytest

import _brevon_probe as probe
import brevon.speculo as speculo

from python_doubles import KeepingStream

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "convert"))
from live_handles import handles_return_to_baseline, new_managed_object  # noqa: E402,F401

StreamWrapper = probe.streams_setup()._StreamWrapper
READ, WRITE, SEEK = 1, 2, 4
ALL = READ | WRITE | SEEK
CLOSED = "I/O operation on closed stream"
NOT_SEEKABLE = ("the operation supported only for seekable inner streams. the inner stream is not "
                "seekable")


def stream(contents=b"", capabilities=ALL, chunk=0):
    """A managed memory stream; `chunk` caps the bytes one Read delivers (0: no cap)."""
    return probe.new_stream(contents, capabilities, chunk)


def served(wrapper):
    """The managed calls the stream served since the last look, one per line."""
    return probe.stream_log(wrapper).splitlines()


def exactly(text):
    return "^" + re.escape(text) + "$"


def echo_object():
    return probe.wrap(new_managed_object("Brevon.Tamblo.Testing.EchoObject"))


# ---- the io conventions -------------------------------------------------------------------------

CONTENTS = b"first line\nsecond\n\nlast"
SCRIPTS = {
    "reads": [("read", 3), ("tell",), ("read",), ("read",), ("tell",), ("read", 0)],
    "lines": [("readline",), ("readline", 2), ("readline",), ("readlines",), ("readline",)],
    "iteration": [("readline",), ("lines",)],
    "readlines-hint": [("readlines", 12), ("readlines",)],
    "overwrite": [("seek", 2), ("write", b"XY"), ("tell",), ("seek", 0), ("read",)],
    "past-the-end": [("seek", 30), ("write", b"!"), ("seek", 0), ("read",)],
    "truncate": [("seek", 4), ("truncate",), ("tell",), ("seek", 0, 2), ("truncate", 2), ("tell",),
                 ("seek", 0), ("read",)],
    "readinto": [("readinto", 4), ("readinto", 100), ("readinto", 4)],
    "seek": [("seek", -3, 2), ("read",), ("seek", -5, 1), ("read", 2)],
}


def perform(target, operation, *args):
    if operation == "readinto":
        buffer = bytearray(args[0])
        count = target.readinto(buffer)
        return count, bytes(buffer[:count])
    if operation == "lines":
        return list(target)
    return getattr(target, operation)(*args)


@pytest.mark.parametrize("script", SCRIPTS.values(), ids=SCRIPTS.keys())
def test_behaves_as_an_in_memory_python_stream(script):
    wrapper, reference = stream(CONTENTS), io.BytesIO(CONTENTS)
    assert [perform(wrapper, *step) for step in script] == [
        perform(reference, *step) for step in script]
    assert probe.stream_contents(wrapper) == reference.getvalue()


# ---- reading lines ------------------------------------------------------------------------------


@pytest.mark.parametrize("contents, chunk, limit, line, calls", [
    # Reads ahead and gives back what lies past the newline by one relative seek.
    (b"ab\ncdef", 0, -1, b"ab\n", ["Read 1024", "Seek -4 1"]),
    # The limit caps the first read; nothing to give back.
    (b"abcdefgh\n", 0, 5, b"abcde", ["Read 5"]),
    (b"abc", 0, 0, b"", ["Read 0"]),
    (b"", 0, None, b"", ["Read 1024"]),
    # Short reads: each new chunk is scanned for the newline.
    (b"abcdefgh\nij", 4, -1, b"abcdefgh\n", ["Read 1024", "Read 1020", "Read 1016", "Seek -2 1"]),
    # Growth: by 4096 up to 8 KiB, tripling up to 64 KiB, then by at least 64 KiB.
    (b"a" * 5000, 0, -1, b"a" * 5000, ["Read 1024", "Read 4096", "Read 120"]),
    (b"b" * 100000, 0, -1, b"b" * 100000,
     ["Read 1024", "Read 4096", "Read 4096", "Read 18432", "Read 55296", "Read 65536",
      "Read 48480"]),
])
def test_readline_reads_ahead_and_gives_back_the_excess(contents, chunk, limit, line, calls):
    wrapper = stream(contents, chunk=chunk)
    assert wrapper.readline(limit) == line
    assert served(wrapper) == ["CanSeek"] + calls
    assert wrapper.tell() == len(line)


def test_the_next_line_starts_where_the_last_one_ended():
    wrapper = stream(b"ab\ncdef")
    assert wrapper.readline() == b"ab\n"
    served(wrapper)
    assert wrapper.readline() == b"cdef"
    assert served(wrapper) == ["CanSeek", "Read 1024", "Read 1020"]
    assert wrapper.readline() == b""


def test_iteration_gives_lines_until_an_empty_one():
    assert list(stream(b"a\nbb\n\nc")) == [b"a\n", b"bb\n", b"\n", b"c"]


@pytest.mark.parametrize("hint, count", [(-1, 4), (0, 4), (None, 4), (1, 1), (2, 1), (3, 2), (7, 4),
                                         (100, 4)])
def test_readlines_stops_once_the_lengths_reach_the_hint(hint, count):
    lines = [b"a\n", b"bb\n", b"\n", b"c"]
    assert stream(b"".join(lines)).readlines(hint) == lines[:count]


@pytest.mark.parametrize("operation", [
    lambda s: s.readline(), lambda s: s.readlines(), iter,
], ids=["readline", "readlines", "iter"])
def test_line_reading_needs_a_seekable_stream(operation):
    wrapper = stream(b"a\nb", READ)
    with pytest.raises(TypeError, match=exactly(NOT_SEEKABLE)):
        operation(wrapper)
    assert served(wrapper) == ["CanSeek"]


# ---- reading ------------------------------------------------------------------------------------


@pytest.mark.parametrize("operation, data, calls", [
    (lambda s: s.read(10), b"0123", ["Read 10"]),
    (lambda s: s.read(0), b"", ["Read 0"]),
    (lambda s: s.read(), b"0123456789", ["Read 1024", "Read 1020", "Read 1016", "Read 1014"]),
    (lambda s: s.read(None), b"0123456789", ["Read 1024", "Read 1020", "Read 1016", "Read 1014"]),
    (lambda s: s.read(-5), b"0123456789", ["Read 1024", "Read 1020", "Read 1016", "Read 1014"]),
    (lambda s: s.readall(), b"0123456789", ["Read 1024", "Read 1020", "Read 1016", "Read 1014"]),
], ids=["sized", "zero", "all", "none", "negative", "readall"])
def test_read_in_place(operation, data, calls):
    wrapper = stream(b"0123456789", chunk=4)
    assert operation(wrapper) == data
    assert served(wrapper) == calls


def test_read_to_the_end_grows_its_buffer():
    wrapper = stream(b"z" * 5000)
    assert wrapper.read() == b"z" * 5000
    assert served(wrapper) == ["Read 1024", "Read 4096", "Read 120"]


@pytest.mark.parametrize("size, chunk, result, calls", [
    (8, 0, 8, ["Read 8"]),
    (8, 3, 3, ["Read 8"]),  # a short answer ends the call
    (0, 0, 0, ["Read 0"]),
])
def test_readinto_fills_the_callers_buffer(size, chunk, result, calls):
    wrapper = stream(b"0123456789", chunk=chunk)
    target = bytearray(size)
    assert wrapper.readinto(target) == result
    assert bytes(target[:result]) == b"0123456789"[:result]
    assert served(wrapper) == calls


@pytest.mark.parametrize("target, text", [
    (b"abc", "readinto argument must be read-write bytes-like object, not 'bytes'"),
    ("abc", "readinto argument must be read-write bytes-like object, not 'str'"),
    (None, "readinto argument must be read-write bytes-like object, not 'None'"),
    (memoryview(bytearray(8))[::2],
     "readinto argument must be read-write contiguous buffer, not 'memoryview'"),
])
def test_readinto_refuses_what_it_cannot_fill(target, text):
    wrapper = stream(b"0123")
    with pytest.raises(TypeError, match=exactly(text)):
        wrapper.readinto(target)
    assert served(wrapper) == []


# ---- writing ------------------------------------------------------------------------------------


def test_write_lends_any_contiguous_buffer():
    wrapper = stream()
    assert wrapper.write(b"abc") == 3
    assert wrapper.write(bytearray(b"de")) == 2
    assert wrapper.write(memoryview(b"xfgx")[1:3]) == 2
    assert wrapper.write(b"") == 0
    assert served(wrapper) == ["Write 3", "Write 2", "Write 2", "Write 0"]
    assert probe.stream_contents(wrapper) == b"abcdefg"


@pytest.mark.parametrize("data, text", [
    ("abc", "write argument must be bytes-like object, not 'str'"),
    (None, "write argument must be bytes-like object, not 'None'"),
    (memoryview(b"abcdef")[::2], "write argument must be contiguous buffer, not 'memoryview'"),
])
def test_write_refuses_what_is_no_contiguous_buffer(data, text):
    wrapper = stream()
    with pytest.raises(TypeError, match=exactly(text)):
        wrapper.write(data)
    assert served(wrapper) == []


def test_writelines_stops_at_the_first_failure():
    wrapper = stream()
    with pytest.raises(TypeError, match="not 'int'"):
        wrapper.writelines([b"a", bytearray(b"b"), 1, b"c"])
    assert probe.stream_contents(wrapper) == b"ab"


# ---- positions ----------------------------------------------------------------------------------


@pytest.mark.parametrize("args, position, call", [
    ((3,), 3, "Seek 3 0"), ((-2, 2), 8, "Seek -2 2"), ((1, 1), 1, "Seek 1 1"),
])
def test_seek(args, position, call):
    wrapper = stream(b"0123456789")
    assert wrapper.seek(*args) == position
    assert wrapper.tell() == position
    assert served(wrapper) == [call, "Position"]


@pytest.mark.parametrize("args, error, text", [
    ((-1,), ValueError, "negative seek value -1"),
    ((0, 3), ValueError, "invalid whence (3, should be 0, 1 or 2)"),
    ((0, -1), ValueError, "invalid whence (-1, should be 0, 1 or 2)"),
    ((1.5,), TypeError, None),
    ((), TypeError, "function takes at least 1 argument (0 given)"),
])
@pytest.mark.parametrize("closed", [False, True])
def test_seek_checks_its_arguments_first(args, error, text, closed):
    wrapper = stream(b"0123")
    if closed:
        wrapper.close()
    with pytest.raises(error, match=exactly(text) if text else None):
        wrapper.seek(*args)


@pytest.mark.parametrize("args, length, call", [
    ((), 4, "SetLength 1 0"), ((None,), 4, "SetLength 1 0"), ((6,), 6, "SetLength 0 6"),
])
def test_truncate(args, length, call):
    wrapper = stream(b"0123456789")
    wrapper.seek(4)
    served(wrapper)
    assert wrapper.truncate(*args) == length
    assert served(wrapper) == [call]
    assert probe.stream_contents(wrapper) == b"0123456789"[:length]


@pytest.mark.parametrize("operation, text", [
    (lambda s: s.truncate("x"), "argument should be integer or None, not 'str'"),
    (lambda s: s.truncate(1, 2), "truncate() takes at most 1 argument (2 given)"),
    (lambda s: s.read(1, 2), "read() takes at most 1 argument (2 given)"),
    (lambda s: s.readline(b"1"), "argument should be integer or None, not 'bytes'"),
    (lambda s: s.readlines(1, 2), "readlines() takes at most 1 argument (2 given)"),
])
@pytest.mark.parametrize("closed", [False, True])
def test_size_arguments_are_checked_before_the_closed_state(operation, text, closed):
    wrapper = stream(b"0123")
    if closed:
        wrapper.close()
    with pytest.raises(TypeError, match=exactly(text)):
        operation(wrapper)


# ---- capabilities, closing, disposal ----------------------------------------------------------


@pytest.mark.parametrize("capabilities, readable, writable, seekable", [
    (READ, True, False, False), (WRITE, False, True, False), (READ | SEEK, True, False, True),
    (ALL, True, True, True),
])
def test_capabilities_are_the_managed_streams(capabilities, readable, writable, seekable):
    wrapper = stream(capabilities=capabilities)
    assert (wrapper.readable(), wrapper.writable(), wrapper.seekable()) == (
        readable, writable, seekable)
    assert wrapper.isatty() is False


def test_a_managed_exception_becomes_the_error():
    with pytest.raises(RuntimeError, match=exactly(
            "Proxy error(System.NotSupportedException): Stream does not support writing.")):
        stream(capabilities=READ).write(b"x")


CLOSED_CHECKED = {
    "flush": lambda s: s.flush(), "readable": lambda s: s.readable(),
    "seekable": lambda s: s.seekable(), "writable": lambda s: s.writable(),
    "tell": lambda s: s.tell(), "seek": lambda s: s.seek(0), "truncate": lambda s: s.truncate(),
    "write": lambda s: s.write(b""), "writelines": lambda s: s.writelines([]),
    "readline": lambda s: s.readline(), "readlines": lambda s: s.readlines(),
    "readinto": lambda s: s.readinto(bytearray(1)), "read": lambda s: s.read(),
    "readall": lambda s: s.readall(), "isatty": lambda s: s.isatty(), "iter": iter,
}


@pytest.mark.parametrize("operation", CLOSED_CHECKED.values(), ids=CLOSED_CHECKED.keys())
def test_a_closed_wrapper_refuses_before_any_managed_call(operation):
    wrapper = stream(b"abc")
    wrapper.close()
    served(wrapper)
    with pytest.raises(ValueError, match=exactly(CLOSED)):
        operation(wrapper)
    assert served(wrapper) == []


def test_close_closes_the_managed_stream_once():
    wrapper = stream(b"abc")
    assert wrapper.closed is False
    assert wrapper.close() is None
    assert wrapper.close() is None
    assert wrapper.closed is True
    assert served(wrapper) == ["Close"]


def test_fileno_is_not_supported():
    with pytest.raises(ValueError, match=exactly("fileno method is not supported")):
        stream().fileno()


def test_an_iterator_taken_before_close_reaches_the_managed_stream():
    wrapper = stream(b"a\nb\n")
    lines = iter(wrapper)
    wrapper.close()
    with pytest.raises(RuntimeError, match=r"^Proxy error\(System.ObjectDisposedException\)"):
        next(lines)


def test_a_stream_closed_by_managed_code_leaves_the_wrapper_open():
    wrapper = stream(b"abc")
    probe.close_managed(wrapper)
    assert wrapper.closed is False
    with pytest.raises(RuntimeError, match=exactly(
            "Proxy error(System.ObjectDisposedException): Cannot access a closed Stream.")):
        wrapper.read()


def test_with_disposes_the_managed_stream_and_closes_the_wrapper():
    wrapper = stream(b"abc")
    with pytest.raises(KeyError):
        with wrapper as bound:
            assert bound is wrapper
            raise KeyError("the block's error propagates")
    assert wrapper.closed is True
    assert served(wrapper) == ["Close"]  # the memory stream's Dispose closes it
    wrapper.__exit__(None, None, None)
    assert served(wrapper) == ["Close"]  # disposed again


THROWING = {
    "CanSeek": ("Brevon.Tamblo.Interop.SiApiStream::CanSeek", """
        check(s.readline)
        check(lambda: iter(s))
        print(served(s))"""),
    "Close": ("Brevon.Tamblo.Interop.SiApiStream::Close", """
        check(s.close)
        print(s.closed)
        check(s.close)"""),
    "Dispose": ("Brevon.Tamblo.Interop.ObjectHost::Dispose", """
        check(lambda: s.__exit__(None, None, None))
        print(s.closed)"""),
    "Seek": ("Brevon.Tamblo.Interop.SiApiStream::Seek", """
        check(s.readline)
        print(served(s))"""),
}
EXPECTED = {
    "CanSeek": [
        "TypeError: the operation supported only for seekable inner streams. an exception was "
        "thrown during 'CanSeek' check <- RuntimeError: Proxy error(System.IO.IOException): thrown",
        "TypeError: the operation supported only for seekable inner streams. an exception was "
        "thrown during 'CanSeek' check <- RuntimeError: Proxy error(System.IO.IOException): thrown",
        "[]"],  # nothing was read
    "Close": ["RuntimeError: Proxy error(System.IO.IOException): thrown <- NoneType: None", "True",
              "ok"],
    "Dispose": ["RuntimeError: Proxy error(System.IO.IOException): thrown <- NoneType: None",
                "True"],
    # The line was read past its end and cannot be given back: no line, the position stays.
    "Seek": ["RuntimeError: Proxy error(System.IO.IOException): thrown <- NoneType: None",
             "['CanSeek', 'Read 1024']"],
}


@pytest.mark.parametrize("case", THROWING)
def test_managed_exceptions_of_the_stream_entries(run_python, case):
    entry, steps = THROWING[case]
    run = run_python("""
        import _brevon_probe as probe
        probe.streams_setup()
        def check(operation):
            try:
                operation()
                print("ok")
            except Exception as error:
                cause = error.__cause__
                print(f"{type(error).__name__}: {error} <- {type(cause).__name__}: {cause}")
        def served(s):
            return [line for line in probe.stream_log(s).splitlines() if line != "Close"]
        s = probe.new_stream(b"ab\\ncd")
        """ + steps, BREVON_STANDIN_THROW=f"{entry}=System.IO.IOException:thrown")
    assert run.returncode == 0, run.stderr
    assert run.stdout.splitlines() == EXPECTED[case]


# ---- built-ins and comparison -------------------------------------------------------------------


def test_type_of_is_the_managed_stream_type():
    assert str(StreamWrapper._type_of()) == "System.IO.Stream"
    assert str(stream().get_type()) == "System.IO.MemoryStream"


@pytest.mark.parametrize("method", ["_cast_to", "_cast_as"])
def test_casts_make_open_wrappers_of_the_same_object(method):
    wrapper = stream(b"abc")
    wrapper.close()
    result = getattr(StreamWrapper, method)(wrapper)
    assert result.success and type(result.item) is StreamWrapper
    assert result.item.closed is False and result.item == wrapper
    assert getattr(StreamWrapper, method)(None).item is None


@pytest.mark.parametrize("method", ["_cast_to", "_cast_as"])
@pytest.mark.parametrize("other", [1, "s", io.BytesIO()])
def test_casts_of_objects_that_are_no_wrappers_fail(method, other):
    result = getattr(StreamWrapper, method)(other)
    assert (result.success, result.item) == (False, None)


def test_cast_from_always_fails():
    result = stream()._cast_from(stream())
    assert (result.success, result.item) == (False, None)


def test_is_assignable_asks_the_managed_class():
    wrapper = stream()
    assert StreamWrapper._is_assignable(wrapper) is True
    assert StreamWrapper._is_assignable(speculo.Object._cast_to(wrapper).item) is True
    assert StreamWrapper._is_assignable(echo_object()) is False
    assert StreamWrapper._is_assignable(io.BytesIO()) is False


def test_reinterpret_obj():
    wrapper = stream(b"abc")
    reinterpreted = StreamWrapper._reinterpret_obj(speculo.Object._cast_to(wrapper).item)
    assert type(reinterpreted) is StreamWrapper and reinterpreted.read() == b"abc"
    with pytest.raises(TypeError, match=exactly(
            "_reinterpret_obj() expects a .Net Object argument, got a int object")):
        StreamWrapper._reinterpret_obj(1)
    with pytest.raises(RuntimeError, match=r"^Proxy error\(System.InvalidCastException\)"):
        StreamWrapper._reinterpret_obj(speculo.Object())


def test_comparison_by_managed_identity():
    wrapper = stream()
    same = StreamWrapper._cast_to(wrapper).item
    assert wrapper == same and not wrapper != same and hash(wrapper) == hash(same)
    assert wrapper != stream()
    assert (wrapper == b"") is False  # no castable marker: identity
    with pytest.raises(TypeError):
        wrapper < same  # noqa: B015


def test_python_cannot_construct_it():
    with pytest.raises(TypeError, match=exactly("type has no available constructor")):
        StreamWrapper()


def test_an_unbound_entry_makes_the_wrapper_unusable(run_python):
    run = run_python("""
        import io
        import _brevon_probe as probe
        import brevon.speculo as speculo
        Stream = probe.streams_setup()._StreamWrapper
        message = probe.stream_validity()
        print("Length" in message)
        for operation in (lambda: probe.new_stream(b""), Stream._type_of,
                          lambda: Stream._is_assignable(1),
                          lambda: probe.convert_stream(speculo.Object())):
            try:
                operation()
            except TypeError as error:
                print(str(error) == message, error.__cause__)
        print(probe.convert_stream(io.BytesIO()))
        """, BREVON_STANDIN_UNBOUND="Brevon.Tamblo.Interop.SiApiStream::Length")
    assert run.returncode == 0, run.stderr
    assert run.stdout.splitlines() == ["True"] + ["True None"] * 4 + ["(2, 'object')"]


# ---- memory lent to a Python stream ------------------------------------------------------------
# Managed code lends the bytes of its buffer to a Python stream's readinto and write through a
# buffer view that owns its copy of them. A stream that keeps what it was lent fails the transfer
# as before; what it kept goes on reading and writing the view's own bytes, never the managed
# buffer, which is freed after the call (the sanitizer build reports any access to it).

KEPT = "BufferError: a buffer of lent memory was kept after the call that lent it"
RETURNED = "the memory of this buffer view was lent for a call that has returned"


def lend(stream, entry, count):
    """Managed code runs one raw-stream entry on the stream: (code, product, the error's last line).
    A read lends a buffer of `count` zero bytes; a write lends the letters "abc..."."""
    code, product, error = probe.call(stream, entry, count, 0, None)
    return code, product, error.rstrip("\n").splitlines()[-1] if error is not None else None


class Kept:
    """How a test reads back, and writes through, what a stream kept of a lent buffer."""

    @staticmethod
    def read(kept):
        if hasattr(kept, "seek"):  # a BufferStream
            kept.seek(0)
            return kept.read()
        return kept.tobytes()

    @staticmethod
    def write(kept, data):
        if hasattr(kept, "seek"):
            kept.seek(0)
            kept.write(data)
        elif kept.format == "c":
            for index, byte in enumerate(data):
                kept[index] = bytes([byte])
        else:
            kept[:len(data)] = data


def buffer_stream(*args):
    from brevon.fluxet import BufferStream
    return BufferStream(*args)


# What a stream keeps of a lent buffer, and where in the lent bytes what it kept starts.
WRITABLE_KEEPERS = {
    "memoryview": (memoryview, 0),
    "slice": (lambda buffer: memoryview(buffer)[1:], 1),
    "slice-of-a-slice": (lambda buffer: memoryview(buffer)[1:][1:], 2),
    "cast": (lambda buffer: memoryview(buffer).cast("c"), 0),
    "buffer-stream": (lambda buffer: buffer_stream(buffer, "rw"), 0),
}


@pytest.mark.parametrize("keep, start", WRITABLE_KEEPERS.values(), ids=WRITABLE_KEEPERS.keys())
def test_a_readinto_buffer_kept_after_the_call_holds_its_own_bytes(keep, start):
    stream = KeepingStream(keep, fill=b"data")
    assert lend(stream, "rawio.read", 6) == (-1, None, KEPT)
    kept = stream.kept[0]
    # What the stream wrote stays readable: the view's own bytes, not the freed managed buffer.
    assert Kept.read(kept) == b"data\0\0"[start:]
    # Writes through it land in those bytes, never in managed memory.
    Kept.write(kept, b"XY")
    assert Kept.read(kept) == b"XY" + b"data\0\0"[start + 2:]


READ_ONLY_KEEPERS = {
    "memoryview": (memoryview, b"abcd", TypeError),
    "slice": (lambda buffer: memoryview(buffer)[1:3], b"bc", TypeError),
    "cast": (lambda buffer: memoryview(buffer).cast("c"), b"abcd", TypeError),
    "buffer-stream": (buffer_stream, b"abcd", ValueError),
}


@pytest.mark.parametrize("keep, seen, refusal", READ_ONLY_KEEPERS.values(),
                         ids=READ_ONLY_KEEPERS.keys())
def test_a_write_buffer_kept_after_the_call_holds_its_own_bytes(keep, seen, refusal):
    stream = KeepingStream(keep)
    assert lend(stream, "rawio.write", 4) == (-1, None, KEPT)
    assert stream.written == [b"abcd"]
    kept = stream.kept[0]
    assert Kept.read(kept) == seen
    # The view is read-only: nothing can be written through what was kept.
    with pytest.raises(refusal):
        Kept.write(kept, b"X")
    assert Kept.read(kept) == seen


def test_a_kept_write_buffer_does_not_follow_the_managed_bytes_after_the_call():
    # The managed side writes from the Python bytearray's own memory; once the call has returned,
    # the bytearray changes, and the kept buffer still holds the bytes lent at the time.
    data = bytearray(b"lent")
    stream = KeepingStream(memoryview)
    with pytest.raises(RuntimeError, match="a buffer of lent memory was kept"):
        probe.write_stream(stream, data, 4)
    data[:] = b"LATE"
    assert stream.kept[0].tobytes() == b"lent"


@pytest.mark.parametrize("entry, count, outcome", [
    ("rawio.read", 6, (4, b"data", None)),
    ("rawio.write", 4, (4, None, None)),
])
def test_a_kept_view_object_leaves_the_transfer_as_it_was_and_exports_nothing(entry, count,
                                                                             outcome):
    stream = KeepingStream(lambda buffer: buffer)
    code, product, error = lend(stream, entry, count)
    assert (code, bytes(product) if product is not None else None, error) == outcome
    view = stream.kept[0]
    for use in (bytes, bytearray, memoryview):
        with pytest.raises(BufferError, match=exactly(RETURNED)):
            use(view)
    with pytest.raises(TypeError, match="^BufferStream\\(\\) argument must be read-write bytes-like"):
        buffer_stream(view)


def test_copies_made_during_the_call_are_the_streams_own():
    stream = KeepingStream(lambda buffer: (bytes(buffer), bytearray(buffer)))
    code, product, error = lend(stream, "rawio.read", 5)
    assert (code, bytes(product), error) == (4, b"data", None)
    assert stream.kept == [(b"data\0", bytearray(b"data\0"))]


def test_a_python_stream_read_and_written_by_managed_code_moves_every_byte():
    # The copy into and out of the view changes nothing for a well-behaved stream.
    data = bytes(range(256)) * 40
    assert probe.read_stream(io.BytesIO(data), 1000) == data
    target = io.BytesIO()
    assert probe.write_stream(target, data, 1000) == len(data)
    assert target.getvalue() == data


# ---- the stream converter -----------------------------------------------------------------------


@pytest.fixture
def data_file(tmp_path):
    path = tmp_path / "data.bin"
    path.write_bytes(b"0123")
    return path


@pytest.mark.parametrize("make, record", [
    (lambda path: None, (0, "null")),
    (lambda path: stream(), (0, "handle")),
    (lambda path: speculo.Object._cast_to(stream()).item, (0, "handle")),
    (lambda path: io.BytesIO(b"x"), (2, "object")),
    (lambda path: open(path, "rb"), (2, "object")),
    (lambda path: open(path, "rb", buffering=0), (2, "object")),
    (lambda path: __import__("brevon.fluxet").fluxet.BufferStream(bytearray(4)), (2, "object")),
], ids=["none", "wrapper", "class-wrapper", "bytesio", "buffered-file", "raw-file",
        "buffer-stream"])
def test_converter_accepts_streams(make, record, data_file):
    target = make(data_file)
    try:
        assert probe.convert_stream(target) == record
    finally:
        if hasattr(target, "close") and not isinstance(target, StreamWrapper):
            target.close()


@pytest.mark.parametrize("make, name", [
    (lambda: io.StringIO(), "_io.StringIO"),
    (lambda: 1, "int"),
    (lambda: b"bytes", "bytes"),
    (lambda: speculo.Object(), "brevon.speculo.Object"),
    (echo_object, "_brevon_probe.EchoObject"),
])
def test_converter_refuses_other_objects(make, name):
    with pytest.raises(TypeError, match=exactly(f"can't build Stream from '{name}'")):
        probe.convert_stream(make())


def test_converter_keeps_the_error_of_a_failed_instance_test():
    class Unclassifiable:
        @property
        def __class__(self):
            raise KeyError("no class")

    with pytest.raises(KeyError):
        probe.convert_stream(Unclassifiable())


def test_converter_imports_the_io_module_only_when_needed(run_python):
    run = run_python("""
        import io, sys
        import _brevon_probe as probe
        probe.streams_setup()
        print(probe.convert_stream(io.BytesIO()), "brevon.fluxet" in sys.modules)
        try:
            probe.convert_stream(1)
        except TypeError:
            pass
        print("brevon.fluxet" in sys.modules)
        """)
    assert run.returncode == 0, run.stderr
    assert run.stdout.splitlines() == ["(2, 'object') False", "True"]
