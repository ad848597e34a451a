"""ColorTranslator: the static class of brevon.limnar that converts colours to and from their HTML
text, OLE and Win32 values, with its arguments, results and built-ins."""
import gc
import json
import textwrap

import pytest

import brevon.limnar as limnar
import brevon.speculo as speculo
from brevon.limnar import Color, ColorTranslator, KnownColor
from conftest import standin_runtime

WRAPPER = "WrpNs_System.WrpNs_Drawing.WrpCs_ColorTra_634B8567"
ASSEMBLY = "WrpInterop.Brevon.Limnar"
NOT_FOUND = -2146233069  # 0x80131513
OLE_SYSTEM = -2**31      # the top bit of an OLE system colour


def channels(color):
    return (color.a, color.r, color.g, color.b)


def known(value):
    return Color.from_known_color(value)


class TestTheClass:
    def test_a_static_class_registered_like_a_reference_class(self):
        own = vars(ColorTranslator)
        assert ColorTranslator.__module__ == "brevon.limnar"
        assert own["_brevon_clr_host"] is None and own["_brevon_clr_castable_obj"] is None
        assert "_additional_interfaces" not in own and "_implicit_interfaces" not in own

    def test_methods_in_table_order(self):
        names = [name for name in vars(ColorTranslator) if not name.startswith("__")
                 and callable(getattr(ColorTranslator, name))]
        assert names == ["to_win32", "to_ole", "from_ole", "from_win32", "from_html", "to_html",
                         "get_type", "_type_of", "_cast_to", "_cast_from", "_reinterpret_obj",
                         "_cast_as", "_is_assignable"]

    def test_no_constructor_and_no_subclass(self):
        with pytest.raises(TypeError, match="^type has no available constructor$"):
            ColorTranslator()
        with pytest.raises(TypeError):
            type("Derived", (ColorTranslator,), {})

    def test_type_of_names_the_managed_class(self):
        managed = ColorTranslator._type_of()
        assert type(managed) is speculo.Type
        assert managed.full_name == "System.Drawing.ColorTranslator"

    @pytest.mark.parametrize("argument", [5, None, Color.red, speculo.Object(), ColorTranslator])
    def test_casts_never_succeed(self, argument):
        for result in (ColorTranslator._cast_to(argument), ColorTranslator._cast_as(argument),
                       ColorTranslator.__new__(ColorTranslator)._cast_from(argument)):
            assert (result.success, result.item) == (False, None)
        assert ColorTranslator._is_assignable(argument) is False

    @pytest.mark.parametrize("argument, type_name", [
        (5, "int"), (speculo.Object(), "brevon.speculo.Object"), (None, "NoneType")])
    def test_reinterpret_obj_refuses_everything(self, argument, type_name):
        with pytest.raises(TypeError) as info:
            ColorTranslator._reinterpret_obj(argument)
        assert str(info.value) == \
            f"cannot convert from  '{type_name}' to 'brevon.limnar.ColorTranslator'"


# ---- Conversions ----------------------------------------------------------------------------------

WIN32_AND_OLE = [  # (colour maker, Win32 value, OLE value)
    (lambda: Color(0x12, 0x34, 0x56), 0x563412, 0x563412),
    (lambda: Color(0x80, 0x12, 0x34, 0x56), 0x563412, 0x563412),  # alpha is dropped
    (lambda: Color.red, 0x0000FF, 0x0000FF),
    (lambda: known(KnownColor.WINDOW), 0xFFFFFF, OLE_SYSTEM | 5),
    (lambda: known(KnownColor.SCROLL_BAR), 0xC8C8C8, OLE_SYSTEM | 0),
    (lambda: known(KnownColor.MENU_BAR), 0xF0F0F0, OLE_SYSTEM | 30),
    (lambda: Color.empty(), 0, 0),
]


@pytest.mark.parametrize("make, win32, ole", WIN32_AND_OLE)
def test_to_win32_and_to_ole(make, win32, ole):
    assert ColorTranslator.to_win32(make()) == win32
    assert ColorTranslator.to_ole(c=make()) == ole


def test_system_colours_give_negative_ole_values():
    ole = ColorTranslator.to_ole(known(KnownColor.HIGHLIGHT))
    assert ole < 0 and ole == OLE_SYSTEM | 13


FROM_INT = [  # (method, value, channels, known-colour value or 0)
    ("from_win32", 0x563412, (255, 0x12, 0x34, 0x56), 0),
    ("from_win32", -1, (255, 255, 255, 255), 0),  # the top byte is not looked at
    ("from_ole", 0x563412, (255, 0x12, 0x34, 0x56), 0),
    ("from_ole", OLE_SYSTEM | 5, channels(known(KnownColor.WINDOW)), KnownColor.WINDOW),
    ("from_ole", OLE_SYSTEM | 15, channels(known(KnownColor.CONTROL)), KnownColor.CONTROL),
]


@pytest.mark.parametrize("method, value, expected, known_value", FROM_INT)
def test_from_win32_and_from_ole(method, value, expected, known_value):
    color = getattr(ColorTranslator, method)(value)
    assert type(color) is Color
    assert channels(color) == expected
    assert color.to_known_color() == known_value


def test_a_colour_from_ole_keeps_its_tag_on_the_way_back():
    color = ColorTranslator.from_ole(OLE_SYSTEM | 24)
    assert color == known(KnownColor.INFO) and color.is_system_color
    assert ColorTranslator.to_ole(color) == OLE_SYSTEM | 24


FROM_HTML = [  # (text, channels, known colour's name or None)
    ("#FF8000", (255, 0xFF, 0x80, 0x00), None),
    ("#ff8000", (255, 0xFF, 0x80, 0x00), None),
    ("#f80", (255, 0xFF, 0x88, 0x00), None),
    ("#FF0000", (255, 255, 0, 0), None),  # red by its channels is not the known colour
    ("Red", (255, 255, 0, 0), "Red"),
    ("rED", (255, 255, 0, 0), "Red"),
    ("LightGrey", channels(Color.light_gray), "LightGray"),
    ("lightgray", channels(Color.light_gray), "LightGray"),
    ("background", channels(known(KnownColor.DESKTOP)), "Desktop"),
    ("ActiveBorder", channels(known(KnownColor.ACTIVE_BORDER)), "ActiveBorder"),
    ("Transparent", (0, 255, 255, 255), "Transparent"),
]


@pytest.mark.parametrize("text, expected, name", FROM_HTML)
def test_from_html(text, expected, name):
    color = ColorTranslator.from_html(html_color=text)
    assert channels(color) == expected
    assert color.is_known_color == (name is not None)
    if name is not None:
        assert color.name == name


@pytest.mark.parametrize("text", [None, ""])
def test_from_html_of_nothing_is_the_empty_colour(text):
    color = ColorTranslator.from_html(text)
    assert color.is_empty and color == Color.empty()


TO_HTML = [  # (colour maker, text)
    (lambda: Color.red, "Red"),
    (lambda: Color.light_gray, "LightGrey"),
    (lambda: Color(1, 2, 3), "#010203"),
    (lambda: Color(0, 0xAB, 0xCD, 0xEF), "#ABCDEF"),  # alpha is dropped
    (lambda: Color.from_argb(255, 255, 0, 0), "#FF0000"),  # red by its channels only
    (lambda: known(KnownColor.DESKTOP), "background"),
    (lambda: known(KnownColor.ACTIVE_BORDER), "activeborder"),
    (lambda: Color.from_name("nonesuch"), "nonesuch"),
    (lambda: Color.empty(), ""),
]


@pytest.mark.parametrize("make, text", TO_HTML)
def test_to_html(make, text):
    assert ColorTranslator.to_html(make()) == text


@pytest.mark.parametrize("make", [lambda: Color.red, lambda: Color(1, 2, 3),
                                  lambda: known(KnownColor.INACTIVE_CAPTION_TEXT),
                                  lambda: known(KnownColor.GRADIENT_ACTIVE_CAPTION)])
def test_html_round_trip(make):
    color = make()
    back = ColorTranslator.from_html(ColorTranslator.to_html(color))
    assert channels(back) == channels(color) and back.to_known_color() == color.to_known_color()


# ---- Argument errors ----------------------------------------------------------------------------

ARGUMENT_ERRORS = [  # (call, exception, text)
    (lambda: ColorTranslator.to_html(None), TypeError, "argument should be Color, not 'NoneType'"),
    (lambda: ColorTranslator.to_win32(0xFF), TypeError, "argument should be Color, not 'int'"),
    (lambda: ColorTranslator.to_ole(KnownColor.RED), TypeError,
     "argument should be Color, not 'KnownColor'"),
    (lambda: ColorTranslator.from_html(3), TypeError, "can't build String from 'int'"),
    (lambda: ColorTranslator.to_html(color=Color.red), TypeError, None),
    (lambda: ColorTranslator.from_win32(win32_color=1), TypeError, None),
    (lambda: ColorTranslator.from_ole(color=1), TypeError, None),
    (lambda: ColorTranslator.from_html(text="red"), TypeError, None),
    (lambda: ColorTranslator.to_html(), TypeError, None),
    (lambda: ColorTranslator.from_ole(2**31), OverflowError, None),
    (lambda: ColorTranslator.from_win32("1"), TypeError, None),
]


@pytest.mark.parametrize("call, exception, text", ARGUMENT_ERRORS)
def test_argument_errors(call, exception, text):
    with pytest.raises(exception) as info:
        call()
    if text is not None:
        assert str(info.value) == text


def test_keyword_names():
    assert ColorTranslator.from_win32(win_32_color=0xFF).r == 255
    assert ColorTranslator.from_ole(ole_color=0xFF).r == 255
    assert ColorTranslator.to_win32(c=Color(0, 0, 1)) == 0x010000


@pytest.mark.parametrize("text", ["#12", "#GG0000", "#1234567", "nonesuch", "red ", "#"])
def test_text_that_is_no_colour_raises_the_managed_exception(text):
    with pytest.raises(RuntimeError) as info:
        ColorTranslator.from_html(text)
    assert str(info.value) == \
        f"Proxy error(System.ArgumentException): '{text}' is not a valid HTML colour."


def test_conversions_hold_no_handles():
    runtime = standin_runtime()
    gc.collect()
    before = runtime.standin_live_handles()
    for _ in range(10):
        ColorTranslator.to_html(ColorTranslator.from_html("Red"))
        ColorTranslator.from_ole(ColorTranslator.to_ole(Color.red))
        ColorTranslator._type_of()
    gc.collect()
    assert runtime.standin_live_handles() == before


# ---- A host that failed to bind ---------------------------------------------------------------------

UNBOUND_CHILD = """
import json
from brevon.limnar import Color, ColorTranslator
outcomes = {}
for name, step in STEPS.items():
    try:
        outcomes[name] = ["value", repr(eval(step))]
    except Exception as error:
        outcomes[name] = [type(error).__name__, str(error), error.__cause__ is None]
print(json.dumps(outcomes))
"""
UNBOUND_STEPS = {
    "method": "ColorTranslator.to_html(Color.red)",
    "other-method": "ColorTranslator.from_win32(1)",
    "type-of": "ColorTranslator._type_of()",
    "new": "ColorTranslator.__new__(ColorTranslator)",
}
STILL_CONSTANT = {
    "cast-to": "ColorTranslator._cast_to(None).success",
    "is-assignable": "ColorTranslator._is_assignable(None)",
}


def test_a_host_that_failed_to_bind_refuses_every_method(run_python):
    code = f"STEPS = {dict(UNBOUND_STEPS, **STILL_CONSTANT)!r}\n" + textwrap.dedent(UNBOUND_CHILD)
    run = run_python(code, BREVON_STANDIN_UNBOUND=f"{ASSEMBLY}|{WRAPPER}::call_000_FromHtml")
    assert run.returncode == 0, run.stderr
    outcomes = json.loads(run.stdout.splitlines()[-1])
    message = (f"While initializing the host for the '{WRAPPER} (Assembly={ASSEMBLY})' type, an "
               f"error occurred - Method 'call_000_FromHtml' not found (error={NOT_FOUND})")
    for step in UNBOUND_STEPS:
        assert outcomes[step] == ["TypeError", message, True], step
    assert outcomes["cast-to"] == ["value", "False"]
    assert outcomes["is-assignable"] == ["value", "False"]
    assert not run.journal_lines(f"call {ASSEMBLY} {WRAPPER}::")
