"""Strings, characters and byte buffers lent to managed code, and the bytes that come back."""
import array
import mmap

import pytest

import _brevon_probe as probe


class Text(str):
    pass


class TestLendString:
    @pytest.mark.parametrize(
        "text, unit_size",
        [
            ("", 1),
            ("plain", 1),
            ("caf\u00e9", 1),  # Latin-1
            ("\u4e2d\u6587", 2),  # UCS-2
            ("a\u20acb", 2),
            ("\U0001F600", 4),  # outside the BMP: one code point of four bytes
            ("x\U0001F600\u00e9", 4),
            (Text("sub\u00e9"), 1),
        ],
    )
    @pytest.mark.parametrize("lend", [probe.lend_string, probe.read_string])
    def test_view_of_the_canonical_storage(self, lend, text, unit_size):
        length, size, read_back, own_storage = lend(text)
        assert (length, size, read_back) == (len(text), unit_size, str(text))
        assert own_storage, "the view must point into the str itself, not a copy"

    def test_none_lends_length_minus_one(self):
        length, _, read_back, _ = probe.lend_string(None)
        assert (length, read_back) == (-1, None)

    @pytest.mark.parametrize(
        "lend, value, name",
        [
            (probe.lend_string, 5, "int"),
            (probe.lend_string, b"bytes", "bytes"),
            (probe.read_string, None, "NoneType"),  # the read callback has no None form
            (probe.read_string, 1.5, "float"),
        ],
    )
    def test_other_types_are_refused(self, lend, value, name):
        with pytest.raises(TypeError, match=rf"^can't build String from '{name}'$"):
            lend(value)

    def test_length_beyond_32_bits_is_refused(self):
        try:
            huge = "a" * 2**31
        except MemoryError:
            pytest.skip("no memory for a 2 GiB str")
        try:
            with pytest.raises(OverflowError, match="^string is too long$"):
                probe.string_length(huge)
        finally:
            del huge


class TestChar:
    @pytest.mark.parametrize(
        "text, unit",
        [("A", 0x41), ("\u00e9", 0xE9), ("\u4e2d", 0x4E2D), ("\ud7ff", 0xD7FF),
         ("\ue000", 0xE000), ("\uffff", 0xFFFF), (Text("z"), 0x7A)],
    )
    def test_one_code_unit(self, text, unit):
        assert probe.to_char(text) == unit

    @pytest.mark.parametrize("text", ["", "ab", "\U0001F600", "\U00010000"])
    def test_not_exactly_one_code_unit(self, text):
        with pytest.raises(TypeError, match="^string must contain one UTF-16 code unit$"):
            probe.to_char(text)

    @pytest.mark.parametrize("text", ["\ud800", "\udfff", "a\udc00"])
    def test_lone_surrogate_fails_in_the_encoder(self, text):
        with pytest.raises(UnicodeEncodeError):
            probe.to_char(text)

    @pytest.mark.parametrize("value, name", [(65, "int"), (b"A", "bytes"), (None, "NoneType")])
    def test_not_a_str(self, value, name):
        with pytest.raises(TypeError, match=rf"^can't build Char from '{name}'$"):
            probe.to_char(value)

    @pytest.mark.parametrize("unit", [0, 0x41, 0xFF, 0x100, 0xD7FF, 0xE000, 0xFFFF])
    def test_write_char_round_trip(self, unit):
        text = probe.write_char(unit)
        assert text == chr(unit)
        assert probe.to_char(text) == unit

    @pytest.mark.parametrize("unit", [0xD800, 0xDBFF, 0xDC00, 0xDFFF])
    def test_write_char_gives_a_lone_surrogate_as_its_code_point(self, unit):
        # A managed character may be a lone surrogate; it reaches Python as the same code point
        # (the way in still refuses it: the Char converter encodes strictly).
        assert probe.write_char(unit) == chr(unit)


def resizable(buffer):
    """True when no buffer view of the bytearray is held any more."""
    try:
        buffer.append(0)
        del buffer[-1]
    except BufferError:
        return False
    return True


# Each reader: a function of the object giving (held, length, bytes), whichever way it lends.
READERS = {
    "converter": probe.lend_bytes,
    "read_buffer_view": lambda obj: probe.read_buffer(obj)[2],
    "read_buffer": lambda obj: probe.read_buffer(obj, True)[2],
}


@pytest.fixture(params=sorted(READERS))
def read(request):
    return READERS[request.param]


class TestLendBytes:
    @pytest.mark.parametrize(
        "make, expected",
        [
            (lambda: b"", b""),
            (lambda: b"abc", b"abc"),
            (lambda: bytearray(b"\x00\xff\x10"), b"\x00\xff\x10"),
            (lambda: memoryview(b"abcdef")[1:4], b"bcd"),
            (lambda: memoryview(bytearray(b"ro")).toreadonly(), b"ro"),
            (lambda: memoryview(bytes(range(6))).cast("B", (2, 3)), bytes(range(6))),
            (lambda: array.array("i", [1, -2]), array.array("i", [1, -2]).tobytes()),
            (lambda: array.array("d", [0.5]), array.array("d", [0.5]).tobytes()),
        ],
    )
    def test_buffers_are_lent_as_their_bytes(self, read, make, expected):
        assert read(make()) == (1, len(expected), expected)

    def test_view_is_released_after_the_call(self, read):
        buffer = bytearray(b"data")
        assert read(buffer) == (1, 4, b"data")
        assert resizable(buffer)

    def test_none_lends_length_minus_one(self):
        assert probe.lend_bytes(None) == (0, -1, None)

    @pytest.mark.parametrize("value, name", [("text", "str"), (5, "int"), ([1], "list")])
    def test_objects_without_buffer_protocol(self, value, name):
        with pytest.raises(TypeError, match=rf"^can't build byte\[\] from '{name}'$"):
            probe.lend_bytes(value)

    def test_non_contiguous_view_fails_and_holds_nothing(self, read):
        buffer = bytearray(b"abcdefgh")
        every_other = memoryview(buffer)[::2]
        with pytest.raises(BufferError, match="^buffer is not contiguous$"):
            read(every_other)
        every_other.release()  # raises BufferError while a view of it is still held
        assert resizable(buffer)

    def test_refused_view_replaces_the_error(self, read):
        released = memoryview(b"abc")
        released.release()
        with pytest.raises(BufferError, match="^can't get internal buffer$"):
            read(released)

    def test_two_gibibytes_are_too_long(self, read):
        try:
            mapping = mmap.mmap(-1, 2**31)  # address space only, never touched
        except (OSError, OverflowError):
            pytest.skip("no 2 GiB mapping here")
        with pytest.raises(BufferError, match="^buffer is too long$"):
            read(mapping)
        mapping.close()  # fails while a view of the mapping is still held

    def test_buffer_callbacks_size_and_zero_fill(self):
        size, zeroed, _ = probe.read_buffer(b"x")
        assert (size, zeroed) == (80, True)


def test_managed_bytes_come_back_as_a_bytearray_copy():
    result = probe.build_bytes(b"\x01\x02\x03")
    assert type(result) is bytearray and result == b"\x01\x02\x03"
    assert probe.build_bytes(b"") == bytearray()
