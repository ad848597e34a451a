"""The protocol tables of the static callback list as managed code drives them: Python iterators,
lists, sequences and file objects for bytes read and changed from managed code, the result codes
and reference rules of every entry, and a Python error raised in a callback arriving back as a
managed exception that carries its text.

`probe.call(target, "<table>.<entry>", a, b, item)` has managed code run one entry on the target
and answers [the entry's result, what it produced or None, the Python error's text or None]; an
item is rebuilt by managed code as a new reference before the entry takes it over."""
import io
import sys
from pathlib import Path

import pytest

import _brevon_probe as probe
from python_doubles import BrokenStream, FailingIterator

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "convert"))
from live_handles import (  # noqa: E402,F401
    handles_return_to_baseline, live_handles, new_managed_object)

probe.streams_setup()


def call(target, entry, a=0, b=0, item=None):
    code, product, error = probe.call(target, entry, a, b, item)
    return code, product, last_line(error)


def last_line(text):
    """The error's last line (its type and message); the text may carry a traceback before it."""
    return text.rstrip("\n").splitlines()[-1] if text is not None else None


def fresh(text):
    """A str that no other code holds."""
    return "".join([text, " ", "fresh"])


class FreshItems:
    """A sequence that makes each item anew and notes how often the previous one was referenced
    when the next was asked for."""

    def __init__(self, count):
        self.count = count
        self.made = []
        self.previous_counts = []

    def __len__(self):
        return self.count

    def __getitem__(self, index):
        if index >= self.count:
            raise IndexError(index)
        if self.made:
            self.previous_counts.append(sys.getrefcount(self.made[-1]))
        self.made.append(fresh(str(index)))
        return self.made[-1]


# ---- the managed consumers ----------------------------------------------------------------------


@pytest.mark.parametrize("consume, source, items", [
    (probe.copy_list, [1, "two", 3.5, None, True], [1, "two", 3.5, None, True]),
    (probe.copy_list, [], []),
    (probe.copy_sequence, (1, "two"), [1, "two"]),
    (probe.copy_sequence, range(3), [0, 1, 2]),
    (probe.drain, iter([1, "two"]), [1, "two"]),
    (probe.drain, (x * 2 for x in range(3)), [0, 2, 4]),
    (probe.enumerate, range(3), [0, 1, 2]),
    (probe.enumerate, "ab", ["a", "b"]),
    (probe.enumerate, {"key": 1}, ["key"]),
])
def test_managed_code_reads_python_collections(consume, source, items):
    assert consume(source) == items


def test_items_read_through_a_record_are_held_until_the_call_returns():
    sequence = FreshItems(3)
    assert probe.copy_sequence(sequence) == sequence.made
    # The list, the hold and getrefcount's argument while the managed call ran ...
    assert sequence.previous_counts == [3, 3]
    # ... and only the list afterwards.
    assert [sys.getrefcount(sequence.made[i]) for i in range(3)] == [2, 2, 2]
    assert probe.lent_items() == 0


@pytest.mark.parametrize("consume, make", [
    (probe.copy_list, list), (probe.copy_sequence, tuple), (probe.drain, iter),
    (probe.enumerate, list),
])
def test_reading_leaves_no_reference_behind(consume, make):
    items = [fresh("a"), fresh("b")]
    before = [sys.getrefcount(item) for item in items]
    source = make(items)
    assert consume(source) == items
    del source
    assert [sys.getrefcount(item) for item in items] == before


@pytest.mark.parametrize("data, chunk", [
    (b"", 4), (b"0123456789", 4), (bytes(range(256)) * 40, 1000)])
@pytest.mark.parametrize("make", [
    io.BytesIO,
    lambda data: io.BufferedReader(io.BytesIO(data)),
    lambda data: __import__("brevon.fluxet").fluxet.BufferStream(bytearray(data)),
], ids=["bytesio", "buffered", "buffer-stream"])
def test_managed_code_reads_a_python_stream(make, data, chunk):
    assert probe.read_stream(make(data), chunk) == data


def test_managed_code_reads_a_file(tmp_path):
    path = tmp_path / "data.bin"
    path.write_bytes(b"file contents")
    for buffering in (-1, 0):
        with open(path, "rb", buffering=buffering) as file:
            assert probe.read_stream(file, 5) == b"file contents"


@pytest.mark.parametrize("data, chunk", [(b"", 3), (b"0123456789", 3)])
def test_managed_code_writes_a_python_stream(data, chunk):
    target = io.BytesIO()
    buffered = io.BufferedWriter(target)
    assert probe.write_stream(buffered, data, chunk) == len(data)
    assert target.getvalue() == data  # flushed


@pytest.mark.parametrize("consume, source, exception, error", [
    (lambda s: probe.read_stream(s, 4), BrokenStream(), "System.IO.IOException",
     "ValueError: no reading today"),
    (lambda s: probe.write_stream(s, b"abc", 4), BrokenStream(), "System.IO.IOException",
     "ValueError: no writing today"),
    (probe.copy_list, [1, object()], "System.InvalidOperationException",
     "TypeError: unknown variant type"),
    (probe.drain, FailingIterator(), "System.InvalidOperationException",
     "KeyError: 'nothing next'"),
    (probe.enumerate, 5, "System.InvalidOperationException",
     "TypeError: 'int' object is not iterable"),
])
def test_a_callback_error_arrives_as_a_managed_exception_with_its_text(consume, source, exception,
                                                                      error):
    with pytest.raises(RuntimeError) as raised:
        consume(source)
    prefix = f"Proxy error({exception}): "
    message = str(raised.value)
    assert message.startswith(prefix)
    assert last_line(message[len(prefix):]) == error
    assert probe.lent_items() == 0


# ---- iterator table -----------------------------------------------------------------------------


def raising_generator():
    yield 1
    raise ValueError("generator failed")


def test_iterator_next():
    iterator = raising_generator()
    assert call(iterator, "iter.next") == (0, 1, None)
    assert call(iterator, "iter.next") == (2, None, "ValueError: generator failed")
    assert call(iterator, "iter.next") == (1, None, None)  # exhausted: the end, no error


@pytest.mark.parametrize("target, error", [
    ([1], "TypeError: 'list' object is not an iterator"),
    (iter([object()]), "TypeError: unknown variant type"),
])
def test_iterator_next_failures(target, error):
    assert call(target, "iter.next") == (2, None, error)


def test_an_item_that_does_not_convert_is_released():
    item = object()
    iterator = iter([item])
    before = sys.getrefcount(item)
    assert call(iterator, "iter.next")[0] == 2
    assert sys.getrefcount(item) == before


# ---- collection table ---------------------------------------------------------------------------


class NotAnIterator:
    def __iter__(self):
        return 5


@pytest.mark.parametrize("target, entry, a, result, error", [
    ([1, 2, 3], "ucol.list_length", 0, 3, None),
    ([1, 2, 3], "ucol.list_longlength", 0, 3, None),
    ((1, 2), "ucol.list_length", 0, -1, "SystemError"),
    (range(5), "ucol.sequence_length", 0, 5, None),
    (range(5), "ucol.sequence_longlength", 0, 5, None),
    ({1: 2}, "ucol.sequence_length", 0, -1, "TypeError"),
    ({1: 2}, "ucol.object_length", 0, 1, None),
    (5, "ucol.object_length", 0, -1, "TypeError"),
    ([1, 2, 3], "ucol.remove_at", 5, -2, "IndexError"),
    ((1, 2), "ucol.remove_at", 0, -1, "AttributeError"),
    (5, "ucol.clear", 0, -1, "AttributeError"),
    (5, "ucol.get_enumerator", 0, -1, "TypeError"),
    (NotAnIterator(), "ucol.get_enumerator", 0, -1, "TypeError"),
    (None, "ucol.create_fast_list", -1, -1, "ValueError"),
    (None, "ucol.create_fast_longlist", -1, -1, "ValueError"),
])
def test_collection_entry_results(target, entry, a, result, error):
    code, _, text = call(target, entry, a)
    assert code == result
    assert (text.split(":")[0] if text else None) == error


def test_collection_entries_change_the_object():
    items = [1, 2, 3]
    assert call(items, "ucol.remove_at", 1) == (0, None, None)
    assert items == [1, 3]
    assert call(items, "ucol.clear") == (0, None, None)
    assert items == []
    code, iterator, error = call(items, "ucol.get_enumerator")
    assert code == 0 and list(iterator) == [] and error is None


@pytest.mark.parametrize("entry", ["ucol.create_fast_list", "ucol.create_fast_longlist"])
@pytest.mark.parametrize("count", [0, 1, 3])
def test_fast_lists(entry, count):
    assert call(None, entry, count) == (0, list(range(count)), None)


@pytest.mark.parametrize("text, units", [("ab", 2), ("", 0), ("a\U0001F600", 3), ("\xe9t\xe9", 3)])
def test_unicode_loan(text, units):
    assert call(text, "ucol.get_unicode_bytes") == (1, [units, text], None)


def test_unicode_loan_of_no_str():
    assert call(5, "ucol.get_unicode_bytes") == (0, None, "TypeError: can't build Char from 'int'")


# ---- list table ---------------------------------------------------------------------------------


@pytest.mark.parametrize("target, index, result", [
    ([10, 20], 1, (0, 20, None)),
    ([10, 20], 2, (-2, None, "IndexError: list index out of range")),
    ([10, 20], -1, (-2, None, "IndexError: list index out of range")),  # no wrap
])
def test_list_get_item(target, index, result):
    assert call(target, "olist.get_item", index) == result


def test_list_get_item_of_no_list():
    code, _, error = call((1, 2), "olist.get_item", 0)
    assert (code, error.split(":")[0]) == (-1, "SystemError")


class HugeIndex(list):
    def __init__(self, answer):
        super().__init__()
        self.answer = answer

    def index(self, item):
        return self.answer


@pytest.mark.parametrize("items, entry, index, item, result, after", [
    ([1, 2], "olist.set_item", 0, "x", (0, None, None), ["x", 2]),
    ([1, 2], "olist.set_item", 5, "x",
     (-2, None, "IndexError: list assignment index out of range"), [1, 2]),
    ([1, 2, 3], "olist.add", 0, 4, (4, None, None), [1, 2, 3, 4]),
    ([1, 2], "olist.insert", -1, "x", (0, None, None), [1, "x", 2]),
    ([1, 2], "olist.insert", 100, "x", (0, None, None), [1, 2, "x"]),
    ([1, 2], "olist.remove", 0, 2, (0, None, None), [1]),
    ([1, 2], "olist.remove", 0, 3, (-1, None, "ValueError: list.remove(x): x not in list"), [1, 2]),
    ([1, 2], "olist.contains", 0, 2, (1, None, None), [1, 2]),
    ([1, 2], "olist.contains", 0, 3, (0, None, None), [1, 2]),  # not found: no error pending
    ([1, 2], "olist.index_of", 0, 2, (1, None, None), [1, 2]),
    ([1, 2], "olist.index_of", 0, 3, (-1, None, None), [1, 2]),
    (HugeIndex(2**31), "olist.index_of", 0, 1,
     (-2, None, "IndexError: index too big to convert to 'Int32'"), []),
    (HugeIndex(-2**31 - 1), "olist.index_of", 0, 1,
     (-2, None, "IndexError: index too small to convert to 'Int32'"), []),
])
def test_list_entries(items, entry, index, item, result, after):
    assert call(items, entry, index, item=item) == result
    assert items == after


@pytest.mark.parametrize("entry, index", [
    ("olist.set_item", 0), ("olist.set_item", 5), ("olist.add", 0), ("olist.insert", 0),
    ("olist.remove", 0), ("olist.contains", 0), ("olist.index_of", 0), ("oseq.contains", 0),
    ("oseq.index_of", 0),
])
def test_items_passed_in_are_taken_over_exactly_once(entry, index):
    """The item, a wrapper that managed code makes anew, owns a handle: the handle count shows that
    the entry released (or stored) it once, whatever the outcome."""
    item = probe.wrap(new_managed_object("Brevon.Tamblo.Testing.EchoObject"))
    target = [1, 2]
    baseline = live_handles()
    call(target if entry.startswith("olist") else tuple(target), entry, index, item=item)
    target.clear()  # releases an item that was stored
    assert live_handles() == baseline


@pytest.mark.parametrize("entry, adapter, first_entry", [
    ("olist.write_clr_ilist", "SiApiCntList", "SqGetItem"),
    ("olist.write_clr_arrlist", "SiApiArrayList", "SqLength"),
    ("olist.write_clr_array", "SiApiArray", "SqLength"),
])
def test_wrapping_a_list_handle_in_an_unusable_wrapper_type_releases_it(entry, adapter, first_entry):
    """The probe's interop assembly has no collection adapters, so its list wrapper types refuse to
    make objects: the handle is released and the type's validity error reaches managed code."""
    baseline = live_handles()
    assert call([], entry) == (-1, None, (
        f"TypeError: While initializing the host for the 'Brevon.Tamblo.Interop.{adapter} "
        f"(Assembly=WrpInterop.Brevon.Probe)' type, an error occurred - Method '{first_entry}' "
        "not found (error=-2146233069)"))
    assert live_handles() == baseline


# ---- sequence table -----------------------------------------------------------------------------


class RaisingEquality:
    def __eq__(self, other):
        raise ValueError("cannot compare")


@pytest.mark.parametrize("target, entry, a, item, result", [
    ((1, 2, 3), "oseq.get_item", -1, None, (0, 3, None)),  # wraps for a sequence with a length
    (range(3), "oseq.get_item", 5, None, (-2, None, "IndexError: range object index out of range")),
    ((1, 2, 3), "oseq.index_of", 0, 3, (2, None, None)),
    ((1, 2, 3), "oseq.index_of", 0, 4, (-1, None, None)),
    ((1, 2, 3), "oseq.contains", 0, 2, (1, None, None)),
    ((1, 2, 3), "oseq.contains", 0, 4, (0, None, None)),
    ((RaisingEquality(), 3), "oseq.index_of", 0, 3, (-2, None, "ValueError: cannot compare")),
    ((RaisingEquality(), 3), "oseq.contains", 0, 3, (-1, None, "ValueError: cannot compare")),
    (5, "oseq.contains", 0, 3, (-1, None, "TypeError: object of type 'int' has no len()")),
])
def test_sequence_entries(target, entry, a, item, result):
    assert call(target, entry, a, item=item) == result


# ---- raw-stream table ---------------------------------------------------------------------------


class ScriptedRaw(io.RawIOBase):
    """A raw stream whose answers the test sets, recording the methods called."""

    def __init__(self, answer=None, is_seekable=True, closed_value=False, close_error=None):
        super().__init__()
        self.answer = answer
        self.is_seekable = is_seekable
        self.closed_value = closed_value
        self.close_error = close_error
        self.called = []
        self.kept = None

    @property
    def closed(self):
        return self.closed_value

    def readable(self):
        self.called.append("readable")
        return True

    def seekable(self):
        self.called.append("seekable")
        return self.is_seekable

    def readinto(self, buffer):
        self.called.append("readinto")
        return self.answer

    def write(self, buffer):
        self.called.append("write")
        if self.answer == "keep":
            self.kept = memoryview(buffer)
            return len(self.kept)
        if self.answer == "keep-view":
            self.kept = buffer
            return len(memoryview(buffer))
        return self.answer

    def close(self):
        if self.close_error is not None:
            error, self.close_error = self.close_error, None
            raise error


def positioned(data, position):
    stream = io.BytesIO(data)
    stream.seek(position)
    return stream


@pytest.mark.parametrize("make, entry, a, b, result", [
    (lambda: io.BytesIO(b"hello"), "rawio.read", 3, 0, (3, b"hel", None)),
    (lambda: positioned(b"hello", 5), "rawio.read", 3, 0, (0, b"", None)),
    (lambda: ScriptedRaw(None), "rawio.read", 3, 0, (0, b"", None)),
    (lambda: ScriptedRaw(7), "rawio.read", 3, 0,
     (-1, None, "OSError: raw readinto() returned invalid length 7 "
                "(should have been between 0 and 3)")),
    (lambda: io.BytesIO(b"hello"), "rawio.read", -1, 0,
     (-1, None, "ValueError: negative count -1")),
    (lambda: io.BytesIO(b"a"), "rawio.readbyte", 0, 0, (97, None, None)),
    (lambda: io.BytesIO(b""), "rawio.readbyte", 0, 0, (-1, None, None)),
    (lambda: ScriptedRaw(None), "rawio.readbyte", 0, 0,
     (-2, None, "OSError: no bytes are available for reading")),
    (lambda: io.BytesIO(), "rawio.write", 5, 0, (5, None, None)),
    (lambda: io.BytesIO(), "rawio.write", 0, 0, (0, None, None)),
    (lambda: ScriptedRaw(None), "rawio.write", 3, 0, (0, None, None)),
    (lambda: ScriptedRaw(100), "rawio.write", 3, 0,
     (-1, None, "OSError: raw write() returned invalid length 100 "
                "(should have been between 0 and 3)")),
    (lambda: ScriptedRaw("3"), "rawio.write", 3, 0,
     (-1, None, "TypeError: can't build 'Int32' from 'str'")),
    (lambda: io.BytesIO(), "rawio.write_byte", 0x141, 0, (1, None, None)),
    (lambda: io.BytesIO(b"0123456789"), "rawio.seek", 4, 0, (4, None, None)),
    (lambda: io.BytesIO(b"0123456789"), "rawio.seek", -2, 2, (8, None, None)),
    (lambda: io.BytesIO(b"0"), "rawio.seek", -1, 0,
     (-1, None, "ValueError: negative seek value -1")),
    (lambda: positioned(b"0123", 3), "rawio.tell", 0, 0, (3, None, None)),
    (lambda: io.BytesIO(), "rawio.flush", 0, 0, (0, None, None)),
    (lambda: io.BytesIO(), "rawio.readable", 0, 0, (1, None, None)),
    (lambda: io.BytesIO(), "rawio.writable", 0, 0, (1, None, None)),
    (lambda: ScriptedRaw(is_seekable=False), "rawio.seekable", 0, 0, (0, None, None)),
    (lambda: ScriptedRaw(closed_value=True), "rawio.readable", 0, 0, (0, None, None)),
    (lambda: ScriptedRaw(closed_value=1), "rawio.readable", 0, 0,
     (-1, None, "TypeError: An error occurred while checking if the stream is closed")),
])
def test_raw_stream_entries(make, entry, a, b, result):
    code, product, error = call(make(), entry, a, b)
    assert (code, bytes(product) if product is not None else None, error) == result


def test_raw_writes_land_in_the_python_stream():
    target = io.BytesIO()
    call(target, "rawio.write", 3)
    call(target, "rawio.write_byte", 0x141)  # the low eight bits
    assert target.getvalue() == b"abcA"


def test_raw_close_reports_its_failure_as_unraisable(monkeypatch):
    reported = []
    monkeypatch.setattr(sys, "unraisablehook", reported.append)
    stream = ScriptedRaw(close_error=OSError("cannot close"))
    assert call(stream, "rawio.close") == (0, None, None)
    assert len(reported) == 1
    assert reported[0].object is stream and isinstance(reported[0].exc_value, OSError)


@pytest.mark.parametrize("make, result, calls", [
    (lambda: ScriptedRaw(closed_value=True), -3, []),
    (lambda: ScriptedRaw(is_seekable=False), -2, ["seekable"]),
])
def test_raw_length_without_seeking(make, result, calls):
    stream = make()
    assert call(stream, "rawio.length") == (result, None, None)
    assert stream.called == calls


def test_raw_length_seeks_to_the_end_and_back():
    stream = positioned(b"0123456789ab", 5)
    assert call(stream, "rawio.length") == (12, None, None)
    assert stream.tell() == 5


def test_raw_length_failure():
    stream = io.BufferedReader(ScriptedRaw(b""))
    code, _, error = call(stream, "rawio.length")
    assert code == -1
    assert error == "TypeError: While calculating the length of the stream, an error occurred."


@pytest.mark.parametrize("answer", ["keep", "keep-view"])
def test_lent_memory_is_unreachable_after_the_callback(answer):
    stream = ScriptedRaw(answer)
    code, _, error = call(stream, "rawio.write", 4)
    if answer == "keep":
        # A buffer still held when the lending ends fails the transfer.
        assert (code, error) == (-1, "BufferError: a buffer of lent memory was kept after the call "
                                     "that lent it")
        stream.kept.release()
    else:
        assert (code, error) == (4, None)
        with pytest.raises(BufferError):
            memoryview(stream.kept)


# Arguments past the Int32 that the callbacks take, which once went on as their low 32 bits (another
# item, another origin, or a count larger than the buffer made for it). Each runs in a child process,
# where a regression's wrong copy cannot end the run.
@pytest.mark.parametrize("target, entry, a, b", [
    ("[10, 20]", "olist.get_item", 2 ** 32, 0),
    ("(10, 20)", "oseq.get_item", 2 ** 32 + 1, 0),
    ("[10, 20]", "ucol.remove_at", 2 ** 32, 0),
    ("[10, 20]", "ucol.create_fast_list", 2 ** 32 + 1, 0),
    ("io.BytesIO(b'hello')", "rawio.read", -2 ** 32 + 3, 0),
    ("io.BytesIO(b'hello')", "rawio.write", -2 ** 32 + 3, 0),
    ("io.BytesIO(b'hello')", "rawio.seek", 1, 2 ** 32),
])
def test_an_argument_past_the_int32_range_is_refused(run_python, target, entry, a, b):
    result = run_python(f"""
        import io
        import _brevon_probe as probe
        probe.streams_setup()
        target = {target}
        try:
            print(probe.call(target, {entry!r}, {a}, {b}))
        except RuntimeError as error:
            print(error)
        print(target.getvalue() if isinstance(target, io.BytesIO) else target)
    """)
    assert result.returncode == 0, result.stderr
    refusal, kept = result.stdout.splitlines()
    assert refusal == ("Proxy error(System.OverflowException): Value was either too large or too small "
                       "for an Int32.")
    assert kept == ("b'hello'" if "rawio" in entry else target)
