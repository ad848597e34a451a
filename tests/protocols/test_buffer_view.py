"""_ShlBufferView: native memory lent to Python for one call, without a copy, and unreachable once
the call returned. The probe module lends a native copy of some bytes to a callable and answers
the callable's result and the native bytes after the call."""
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


def test_writes_through_a_writable_view_change_the_native_memory_in_place():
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
    memory.release()  # never read: the memory is gone
    with pytest.raises(BufferError):
        memoryview(view)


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
