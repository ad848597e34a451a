"""Errors between Python and managed code, through a hosting module's own callbacks."""
import sys

import pytest

import _brevon_probe as probe


@pytest.fixture
def unraisable():
    """What reaches the unraisable hook during the test (pytest installs its own hook only around
    the test call, so the fixture swaps it from inside)."""
    class Seen(list):
        def __enter__(self):
            self.saved, sys.unraisablehook = sys.unraisablehook, self.append
            return self

        def __exit__(self, *exc):
            sys.unraisablehook = self.saved

    return Seen()


def raised(exception):
    try:
        raise exception
    except BaseException as error:
        return error


class TestPythonErrorAsText:
    def test_without_traceback_gives_the_one_line_form(self):
        assert probe.format_error(ValueError("bad")) == "ValueError: bad\n"

    def test_with_traceback_gives_the_full_form(self):
        text = probe.format_error(raised(ValueError("bad")))
        assert text.startswith("Traceback (most recent call last):\n")
        assert text.endswith("ValueError: bad\n")
        assert "in raised" in text

    def test_nothing_pending_answers_minus_one(self):
        assert probe.catch_nothing() == -1

    def test_unimportable_traceback_module_falls_back_and_reports(self, monkeypatch, unraisable):
        monkeypatch.setitem(sys.modules, "traceback", None)
        with unraisable:
            assert probe.format_error(ValueError("bad")) == "ValueError: bad"
        assert len(unraisable) == 1
        assert unraisable[0].object == "FormatCallbackException"
        assert isinstance(unraisable[0].exc_value, ImportError)
        assert "Unable to import the specified module traceback." in str(unraisable[0].exc_value)

    def test_fallback_without_message_and_with_failing_str(self, monkeypatch, unraisable):
        monkeypatch.setitem(sys.modules, "traceback", None)

        class Unprintable(Exception):
            def __str__(self):
                raise RuntimeError("no str")

        with unraisable:
            assert probe.format_error(Unprintable()) is None
            assert probe.format_error(KeyError()) == "KeyError: "
        assert len(unraisable) == 2


class TestManagedException:
    @pytest.mark.parametrize("type_name, message, text", [
        ("System.IO.IOException", "disk gone", "Proxy error(System.IO.IOException): disk gone"),
        (None, None, "Proxy error(<unknown>): <unknown>"),
        ("System.Exception", None, "Proxy error(System.Exception): <unknown>"),
    ])
    def test_becomes_runtime_error(self, type_name, message, text):
        with pytest.raises(RuntimeError) as info:
            probe.clr_exception(type_name, message)
        assert str(info.value) == text


class TestStartupErrors:
    def test_module_init_error_chains_onto_the_cause(self):
        cause = TypeError("DynamicLibrary::load")
        with pytest.raises(ImportError) as info:
            probe.module_init_error("brevon.vacuon", -1007, cause)
        error = info.value
        assert str(error) == "One or more errors occurred while loading the module 'brevon.vacuon' (-1007)"
        assert error.__cause__ is cause and error.__context__ is cause

    def test_module_init_error_alone(self):
        with pytest.raises(ImportError) as info:
            probe.module_init_error("brevon.x", -1010, None)
        assert info.value.__cause__ is None

    def test_enum_init_error(self):
        with pytest.raises(ImportError) as info:
            probe.enum_init_error("binding failed", "KnownColor")
        assert str(info.value) == "enum type 'KnownColor' is not initialized"
        assert isinstance(info.value.__cause__, TypeError)
        assert str(info.value.__cause__) == "binding failed"


class TestManagedStrings:
    def test_utf16_text_of_every_plane(self):
        assert probe.build_str([0x41, 0xE9, 0x4E2D, 0xD83D, 0xDE00]) == "A\u00e9\u4e2d\U0001F600"
        assert probe.build_str([]) == ""

    @pytest.mark.parametrize("units, text", [
        ([0x41, 0xD800], "A\ud800"),
        ([0xDC00], "\udc00"),
        ([0xDC00, 0xD800], "\udc00\ud800"),               # a low before a high is no pair
        ([0xD83D, 0x41, 0xDE00], "\ud83d" "A\ude00"),
        ([0xD83D, 0xDE00, 0xD83D], "\U0001F600\ud83d"),   # a pair joins, a lone unit stays
    ])
    def test_unpaired_surrogates_come_back_as_the_same_code_points(self, units, text):
        # A managed string may hold any code units: every one reaches Python.
        assert probe.build_str(units) == text
        assert text.encode("utf-16-le", "surrogatepass") == b"".join(
            unit.to_bytes(2, "little") for unit in units)

    def test_unraisable_form_reports_and_leaves_nothing_pending(self, unraisable):
        with unraisable:
            assert probe.build_unraisable([0x41, 0x42]) == "AB"
            assert probe.build_unraisable([0xDC00]) == "\udc00"
            assert probe.build_unraisable_of_negative_length(-1) is None
        assert len(unraisable) == 1 and unraisable[0].object == "FormatCallbackException"
        assert isinstance(unraisable[0].exc_value, SystemError)
