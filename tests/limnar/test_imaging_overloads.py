"""Which managed overload a call of an imaging class reaches: the sixteen constructors of
EncoderParameter chosen by the ranges and kinds of their arguments, the overload groups of
ImageAttributes, Metafile and EncoderParameters, and keyword selection. One child process runs
every call with the journal on."""
import pytest

from values_support import assert_reached, assert_refused, run_steps, wrapper_calls

WRAPPERS = {
    "EncoderParameter": "WrpCs_EncoderP_91E140D8", "EncoderParameters": "WrpCs_EncoderP_B25906EE",
    "ImageAttributes": "WrpCs_ImageAtt_0C843815", "Metafile": "WrpCs_Metafile_BFDACD80",
    "ColorMatrix": "WrpCs_ColorMat_42325840", "Image": "WrpCs_Image_E71BF8B3",
}

SETUP = """
import array, io
from decimal import Decimal
im = values.imaging
EncoderParameter, EncoderParameters, Encoder = im.EncoderParameter, im.EncoderParameters, im.Encoder
quality = Encoder.QUALITY
attributes = im.ImageAttributes()
m = im.ColorMatrix()
Metafile = im.Metafile
int16s = EncoderParameter(quality, [1, 2]).__class__  # warms the host
"""

P = "EncoderParameter(quality, {})"

# expression: (class, entry it reaches)
CHOSEN = {
    P.format("75"): ("EncoderParameter", "ctor_000_EncoderParameter"),
    P.format("1000"): ("EncoderParameter", "ctor_002_EncoderParameter"),
    P.format("-1"): ("EncoderParameter", "ctor_002_EncoderParameter"),
    P.format("100000"): ("EncoderParameter", "ctor_003_EncoderParameter"),
    P.format("75.9"): ("EncoderParameter", "ctor_000_EncoderParameter"),
    # A float outside a form's range is refused there (no low bits kept): the Int64 form takes it.
    P.format("-1e6"): ("EncoderParameter", "ctor_003_EncoderParameter"),
    P.format("300.5"): ("EncoderParameter", "ctor_002_EncoderParameter"),
    P.format("Decimal(200)"): ("EncoderParameter", "ctor_000_EncoderParameter"),
    P.format("Decimal(-5)"): ("EncoderParameter", "ctor_002_EncoderParameter"),
    P.format("im.PixelFormat.FORMAT_24BPP_RGB"): ("EncoderParameter", "ctor_003_EncoderParameter"),
    P.format("im.ColorAdjustType.TEXT"): ("EncoderParameter", "ctor_000_EncoderParameter"),
    P.format("5, True"): ("EncoderParameter", "ctor_001_EncoderParameter"),
    P.format("5, 1"): ("EncoderParameter", "ctor_004_EncoderParameter"),
    P.format("1, 2"): ("EncoderParameter", "ctor_004_EncoderParameter"),
    P.format("2**40, 1"): ("EncoderParameter", "ctor_005_EncoderParameter"),
    P.format("rangebegin=1, rangeend=2"): ("EncoderParameter", "ctor_005_EncoderParameter"),
    P.format("1, 2, 3, 4"): ("EncoderParameter", "ctor_006_EncoderParameter"),
    P.format("numerator1=1, demoninator1=2, numerator2=3, demoninator2=4"):
        ("EncoderParameter", "ctor_006_EncoderParameter"),
    P.format("None"): ("EncoderParameter", "ctor_007_EncoderParameter"),
    P.format("'text'"): ("EncoderParameter", "ctor_007_EncoderParameter"),
    P.format("b'abc'"): ("EncoderParameter", "ctor_008_EncoderParameter"),
    P.format("bytearray(2)"): ("EncoderParameter", "ctor_008_EncoderParameter"),
    P.format("memoryview(b'ab')"): ("EncoderParameter", "ctor_008_EncoderParameter"),
    P.format("array.array('i', [1, 2])"): ("EncoderParameter", "ctor_008_EncoderParameter"),
    P.format("None, True"): ("EncoderParameter", "ctor_009_EncoderParameter"),
    P.format("b'ab', False"): ("EncoderParameter", "ctor_009_EncoderParameter"),
    P.format("[1, 2, 3]"): ("EncoderParameter", "ctor_010_EncoderParameter"),
    P.format("(1, 2)"): ("EncoderParameter", "ctor_010_EncoderParameter"),
    P.format("range(3)"): ("EncoderParameter", "ctor_010_EncoderParameter"),
    P.format("[1, 70000]"): ("EncoderParameter", "ctor_010_EncoderParameter"),
    P.format("None, None"): ("EncoderParameter", "ctor_012_EncoderParameter"),
    P.format("[1], [2]"): ("EncoderParameter", "ctor_012_EncoderParameter"),
    P.format("'ab', 'cd'"): ("EncoderParameter", "ctor_012_EncoderParameter"),
    P.format("[1], [2], [3], [4]"): ("EncoderParameter", "ctor_014_EncoderParameter"),
    P.format("numerator1=[1], denominator1=[2], numerator2=[3], denominator2=[4]"):
        ("EncoderParameter", "ctor_014_EncoderParameter"),
    P.format("1, 2, 3"): ("EncoderParameter", "ctor_015_EncoderParameter"),
    "EncoderParameter(None, 5)": ("EncoderParameter", "ctor_000_EncoderParameter"),
    "EncoderParameters()": ("EncoderParameters", "ctor_001_EncoderParameters"),
    "EncoderParameters(3)": ("EncoderParameters", "ctor_000_EncoderParameters"),
    "EncoderParameters(count=3)": ("EncoderParameters", "ctor_000_EncoderParameters"),
    "attributes.set_threshold(0.5)": ("ImageAttributes", "call_000_SetThreshold"),
    "attributes.set_threshold(1)": ("ImageAttributes", "call_000_SetThreshold"),
    "attributes.set_threshold(0.5, 1)": ("ImageAttributes", "call_001_SetThreshold"),
    "attributes.set_threshold(threshold=0.5, type=1)": ("ImageAttributes", "call_001_SetThreshold"),
    "attributes.set_color_matrix(None)": ("ImageAttributes", "call_000_SetColorMatrix"),
    "attributes.set_color_matrix(m, flags=1)": ("ImageAttributes", "call_001_SetColorMatrix"),
    "attributes.set_color_matrix(m, 0, 1)": ("ImageAttributes", "call_002_SetColorMatrix"),
    "attributes.set_color_matrices(m, m, mode=0, type=1)": ("ImageAttributes", "call_002_SetColorMatrices"),
    "attributes.set_wrap_mode(1, values.Color.red, True)": ("ImageAttributes", "call_002_SetWrapMode"),
    "attributes.set_remap_table([])": ("ImageAttributes", "call_000_SetRemapTable"),
    "attributes.set_remap_table(map=(im.ColorMap(),), type=2)": ("ImageAttributes", "call_001_SetRemapTable"),
    "attributes.clear_output_channel(im.ColorAdjustType.PEN)": ("ImageAttributes", "call_001_ClearOutputChannel"),
    "Metafile(None)": ("Metafile", "ctor_000_Metafile"),
    "Metafile(io.BytesIO())": ("Metafile", "ctor_001_Metafile"),
    "Metafile(stream=io.BytesIO())": ("Metafile", "ctor_001_Metafile"),
    "Metafile.get_metafile_header(None)": ("Metafile", "call_001_GetMetafileHeader"),
    "Metafile.get_metafile_header('a.wmf')": ("Metafile", "call_002_GetMetafileHeader"),
    "Metafile.get_metafile_header(file_name=None)": ("Metafile", "call_002_GetMetafileHeader"),
    "Metafile('a.wmf').get_metafile_header()": ("Metafile", "call_000_GetMetafileHeader"),
    "Metafile('a.wmf').play_record(im.EmfPlusRecordType.HEADER, 0, 0, None)": ("Metafile", "call_000_PlayRecord"),
    "im.ColorMatrix(None)": ("ColorMatrix", "ctor_001_ColorMatrix"),
}

# expression: (class whose members it calls, the number of texts its TypeError lists)
REFUSED = {
    P.format("True"): ("EncoderParameter", 16),
    P.format("2**64"): ("EncoderParameter", 16),
    P.format("object()"): ("EncoderParameter", 16),
    P.format("300, True"): ("EncoderParameter", 16),
    P.format("True, 1"): ("EncoderParameter", 16),
    P.format("numerator1=1, denominator1=2, numerator2=3, denominator2=4"): ("EncoderParameter", 16),
    "EncoderParameters('3')": ("EncoderParameters", 2),
    "attributes.set_wrap_mode(1, None)": ("ImageAttributes", 3),
    "attributes.clear_threshold(True)": ("ImageAttributes", 2),
    "attributes.set_color_matrix(m, mode=1)": ("ImageAttributes", 3),
    "Metafile(5)": ("Metafile", 2),
    "Metafile.get_metafile_header(5)": ("Metafile", 2),
}

# expression: the class and the text of the single form's own error
SINGLE = {
    "Metafile(None).get_metafile_header(1)": ("Metafile", "get_metafile_header() takes no arguments (1 given)"),
    "Metafile(None).play_record(1, 0, 0, 'abc')": ("Metafile", "can't build byte[] from 'str'"),
    "Metafile(None).play_record(1, 0, 0, memoryview(b'abcd')[::2])": ("Metafile", "buffer is not contiguous"),
    "attributes.get_adjusted_palette(5, 0)": ("ImageAttributes", "can't build ColorPalette value from 'int'"),
}


@pytest.fixture(scope="module")
def outcomes():
    steps = {e: e for e in [*CHOSEN, *REFUSED, *SINGLE]}
    return run_steps(steps, SETUP)


def calls(outcome, name):
    return wrapper_calls(outcome, WRAPPERS[name])


@pytest.mark.parametrize("expression", CHOSEN)
def test_the_first_form_that_converts_is_called(outcomes, expression):
    name, entry = CHOSEN[expression]
    assert_reached(outcomes[expression], WRAPPERS[name], entry)


@pytest.mark.parametrize("expression", REFUSED)
def test_a_call_that_fits_no_form_lists_every_forms_error_before_any_managed_call(outcomes, expression):
    name, count = REFUSED[expression]
    outcome = outcomes[expression]
    assert_refused(outcome, count)
    assert [call for call in calls(outcome, name) if call.startswith(("ctor_", "call_"))] == []


@pytest.mark.parametrize("expression", SINGLE)
def test_a_single_form_raises_its_own_error_before_any_managed_call(outcomes, expression):
    name, text = SINGLE[expression]
    outcome = outcomes[expression]
    assert outcome["text"] == text
    assert "call_000_PlayRecord" not in calls(outcome, name)


def test_a_failing_item_of_the_chosen_form_tries_no_other_form(outcomes):
    outcome = outcomes[P.format("[1, 70000]")]
    assert outcome["error"] == "OverflowError"
    assert [c for c in calls(outcome, "EncoderParameter") if c.startswith("ctor_")] == ["ctor_010_EncoderParameter"]
