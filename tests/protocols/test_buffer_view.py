"""_ShlBufferView: native bytes lent to Python for one call through a view that owns its copy of
them, so that nothing Python keeps ever reaches the native memory; a writable view's bytes go back
to the lender when the lending ends. The probe module lends a native copy of some bytes to a
callable, takes back every byte of a writable view and answers the callable's result and the native
bytes after the call."""
import io

import pytest

import _brevon_probe as probe


def test_a_read_only_view_reads_the_memory_as_unsigned_bytes():
    def read(view):
        with memoryview(view) as memory:
            return (memory.readonly, memory.format, memory.ndim, memory.c_contiguous,
                    memory.nbytes, bytes(view), memory[1])

    result, after = probe.lend_buffer(b"\x00\xffab", True, read)
    assert result == (True, "B", 1, True, 4, b"\x00\xffab", 255)
    assert after == b"\x00\xffab"


def test_a_read_only_view_refuses_writable_requests():
    def write(view):
        with pytest.raises(TypeError):
            io.BytesIO(b"xy").readinto(view)
        with pytest.raises(TypeError):
            memoryview(view)[0] = 0x78
        return "refused"

    assert probe.lend_buffer(b"ab", True, write) == ("refused", b"ab")


def test_writes_through_a_writable_view_reach_the_native_memory_when_the_lending_ends():
    def fill(view):
        with memoryview(view) as memory:
            assert not memory.readonly
            memory[1:3] = b"XY"
            memory[0] = 0x7A
        return bytes(view)

    result, after = probe.lend_buffer(b"abcd", False, fill)
    assert result == after == b"zXYd"


@pytest.mark.parametrize("readonly", [True, False])
def test_a_zero_length_view_is_a_valid_empty_buffer(readonly):
    def read(view):
        with memoryview(view) as memory:
            return memory.nbytes, bytes(view)

    assert probe.lend_buffer(b"", readonly, read) == ((0, b""), b"")


@pytest.mark.parametrize("use", [bytes, memoryview, bytearray],
                         ids=["bytes", "memoryview", "bytearray"])
def test_a_view_kept_after_the_call_reaches_no_memory(use):
    kept = []
    probe.lend_buffer(b"secret", True, kept.append)
    with pytest.raises(BufferError, match="lent for a call that has returned"):
        use(kept[0])


def test_a_buffer_still_held_when_the_call_returns_fails_the_lending():
    held = []
    with pytest.raises(BufferError, match="kept after the call that lent it"):
        probe.lend_buffer(b"abcd", False, lambda view: held.append((view, memoryview(view))))
    view, memory = held[0]
    # The native memory is gone; the kept buffer reads and writes the view's own copy.
    assert memory.tobytes() == b"abcd"
    memory[0:2] = b"XY"
    assert memory.tobytes() == b"XYcd"
    memory.release()
    with pytest.raises(BufferError):
        memoryview(view)


@pytest.mark.parametrize("readonly", [True, False])
def test_kept_buffers_keep_the_views_copy_alive(readonly):
    held = []

    def keep(view):
        memory = memoryview(view)
        held.extend([memory[1:], memory.cast("c"), memory[::2]])

    with pytest.raises(BufferError, match="kept after the call that lent it"):
        probe.lend_buffer(b"abcdef", readonly, keep)
    del keep  # nothing but the kept buffers holds the view now
    tail, letters, every_other = held
    assert (tail.tobytes(), letters.tobytes(), every_other.tobytes()) == (b"bcdef", b"abcdef",
                                                                         b"ace")
    assert tail.readonly is readonly
    if not readonly:
        tail[0:1] = b"B"
        assert letters[1] == b"B" and every_other.tobytes() == b"ace"


def test_changes_made_after_a_failed_lending_never_reach_the_native_memory():
    # A writable view whose buffer was kept: the lending fails, nothing is taken back, and later
    # writes land in the view's own copy only.
    held = []

    def fill_and_keep(view):
        memory = memoryview(view)
        memory[0:1] = b"z"
        held.append(memory)

    with pytest.raises(BufferError):
        probe.lend_buffer(b"abcd", False, fill_and_keep)
    held[0][1:2] = b"y"
    assert held[0].tobytes() == b"zycd"


def test_buffers_released_during_the_call_leave_the_lending_clean():
    def use_and_release(view):
        memory = memoryview(view)
        copy = bytes(memory[::2])
        memory.release()
        return copy

    assert probe.lend_buffer(b"abcdef", True, use_and_release) == (b"ace", b"abcdef")


def test_an_error_of_the_callable_propagates_and_ends_the_lending():
    kept = []

    def fail(view):
        kept.append(view)
        raise ValueError("from python")

    with pytest.raises(ValueError, match="from python"):
        probe.lend_buffer(b"ab", False, fail)
    with pytest.raises(BufferError):
        bytes(kept[0])
