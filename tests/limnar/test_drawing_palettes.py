"""The palettes of brevon.limnar (named and system brushes, pens, colours, fonts and icons): their
static-field descriptors in binding order, what each read gives, their static-class built-ins, the
registration of the root classes, and a class whose managed wrapper lacks one entry."""
import json
import textwrap

import pytest

import brevon.limnar as limnar
from brevon.limnar import (Brush, Brushes, Color, Pen, Pens, SolidBrush, SystemBrushes, SystemColors,
                           SystemFonts, SystemIcons, SystemPens)

STATIC_CLASSES = [Brushes, Pens, SystemColors, SystemBrushes, SystemPens, SystemFonts, SystemIcons,
                  limnar.BufferedGraphicsManager, limnar.ColorTranslator]
ASSEMBLY = "WrpInterop.Brevon.Limnar"
PENS = "WrpNs_System.WrpNs_Drawing.WrpCs_Pens_409718E3"


def static_fields(cls):
    return [name for name, value in vars(cls).items() if type(value) is limnar._FieldDescrType]


class TestOrders:
    def test_brushes_and_pens_share_the_named_colours(self):
        names = static_fields(Brushes)
        assert names == static_fields(Pens)
        assert (len(names), names[0], names[-1]) == (141, "transparent", "yellow_green")
        assert names.index("light_green") == names.index("light_gray") - 1

    @pytest.mark.parametrize("cls, run", [
        (SystemColors, ["control", "control_dark", "control_dark_dark", "control_light",
                        "control_light_light", "control_text"]),
        (SystemBrushes, ["control", "control_light_light", "control_light", "control_dark",
                         "control_dark_dark", "control_text"]),
        (SystemPens, ["control", "control_text", "control_dark", "control_dark_dark", "control_light",
                      "control_light_light"]),
    ])
    def test_each_system_palette_has_its_own_order(self, cls, run):
        names = static_fields(cls)
        assert len(names) == 33
        start = names.index("control")
        assert names[start:start + 6] == run
        inactive = [n for n in names if n in ("inactive_border", "inactive_caption")]
        assert inactive == (["inactive_caption", "inactive_border"] if cls is SystemBrushes
                            else ["inactive_border", "inactive_caption"])

    def test_fonts_and_icons(self):
        assert static_fields(SystemFonts) == [
            "caption_font", "default_font", "dialog_font", "icon_title_font", "menu_font",
            "message_box_font", "small_caption_font", "status_font"]
        assert static_fields(SystemIcons)[-2:] == ["win_logo", "shield"]

    def test_the_methods_come_before_the_fields(self):
        for cls in (SystemBrushes, SystemPens):
            own = list(vars(cls))
            assert own.index("from_system_color") < own.index("get_type") < own.index("active_border")


class TestReads:
    @pytest.mark.parametrize("name", static_fields(Brushes))
    def test_every_named_brush_and_pen_has_its_colour(self, name):
        brush, pen = getattr(Brushes, name), getattr(Pens, name)
        assert type(brush) is Brush and type(pen) is Pen
        assert SolidBrush._cast_to(brush).item.color == getattr(Color, name)
        assert pen.color == getattr(Color, name)

    def test_system_members(self):
        assert SystemColors.control == SystemColors.control
        assert SystemColors.control is not SystemColors.control
        assert SystemPens.window_text.color == SystemColors.window_text
        assert SystemPens.from_system_color(c=SystemColors.menu).color == SystemColors.menu
        assert type(SystemBrushes.from_system_color(SystemColors.menu)) is Brush

    @pytest.mark.parametrize("call, error", [
        (lambda: SystemBrushes.from_system_color(None), "argument should be Color, not 'NoneType'"),
        (lambda: SystemPens.from_system_color(), None),
        (lambda: SystemPens.from_system_color(color=Color.red), None),
        (lambda: SystemFonts.get_font_by_name(5), "can't build String from 'int'"),
        (lambda: SystemFonts.get_font_by_name(name="MenuFont"), None),
        (lambda: Brushes(), "type has no available constructor"),
        (lambda: Brushes._reinterpret_obj(1), "cannot convert from  'int' to 'brevon.limnar.Brushes'"),
    ])
    def test_refusals(self, call, error):
        with pytest.raises(TypeError) as raised:
            call()
        if error is not None:
            assert str(raised.value) == error

    def test_descriptors_are_read_only(self):
        descriptor = vars(Brushes)["red"]
        assert repr(descriptor) == "<attribute 'red' of 'brevon.limnar.Brushes' objects>"
        with pytest.raises(TypeError):
            Brushes.red = 1
        with pytest.raises(TypeError):
            del Pens.red
        assert not hasattr(Brushes, "AliceBlue")

    @pytest.mark.parametrize("cls", STATIC_CLASSES)
    def test_static_class_built_ins(self, cls):
        assert cls._is_assignable(Brushes.red) is False
        for cast in (cls._cast_to, cls._cast_as):
            result = cast(None)
            assert (result.success, result.item) == (False, None)
        assert cls._type_of().full_name == "System.Drawing." + cls.__name__


class TestRegistration:
    def test_classes_join_the_module_in_registration_order_with_their_capsules(self):
        classes = [name for name, value in vars(limnar).items()
                   if isinstance(value, type) and "_brevon_clr_host" in vars(value)]
        assert classes == [
            "Bitmap", "BitmapSuffixInSameAssemblyAttribute", "BitmapSuffixInSatelliteAssemblyAttribute",
            "BufferedGraphics", "BufferedGraphicsContext", "Brushes", "CharacterRange", "IDeviceContext",
            "Graphics", "IconConverter", "Image", "ImageConverter", "ImageFormatConverter", "Pen", "Pens",
            "StringFormat", "SystemFonts", "SystemPens", "Region", "Brush", "Font", "FontConverter",
            "FontFamily", "SolidBrush", "SystemBrushes", "TextureBrush", "Icon", "BufferedGraphicsManager",
            "ImageAnimator", "SystemIcons", "ToolboxBitmapAttribute", "ColorTranslator", "SystemColors"]
        statics = {cls.__name__ for cls in STATIC_CLASSES}
        for name in classes:
            assert hasattr(limnar, "_C_APIT_" + name) == (name not in statics), name
        assert vars(limnar.CharacterRange)["_brevon_clr_host"] is Ellipsis

    @pytest.mark.parametrize("inner, interfaces", [
        ("FontNameConverter", {limnar._tamblo._interop._IDisposableWrapper}), ("FontUnitConverter", None)])
    def test_the_nested_converters_live_in_their_outer_class(self, inner, interfaces):
        nested = getattr(limnar.FontConverter, inner)
        assert repr(nested) == f"<class 'brevon.limnar.FontConverter.{inner}'>"
        assert not hasattr(limnar, inner)
        assert hasattr(limnar, f"_C_APIT_FontConverter+{inner}")
        assert vars(nested).get("_additional_interfaces") == interfaces
        assert str(nested()) == f"System.Drawing.FontConverter+{inner}"


CHILD = """
import json
import brevon.limnar as limnar
outcomes = {}
for name, step in STEPS.items():
    try:
        outcomes[name] = ["value", repr(eval(step))]
    except Exception as error:
        context = error.__cause__ or error.__context__
        outcomes[name] = [type(error).__name__, str(error), str(context) if context else None]
print(json.dumps(outcomes))
"""


def run_steps(run_python, steps, unbound):
    run = run_python(f"STEPS = {steps!r}\n" + textwrap.dedent(CHILD), BREVON_STANDIN_UNBOUND=unbound)
    assert run.returncode == 0, run.stderr
    return json.loads(run.stdout.splitlines()[-1])


def test_a_palette_without_one_entry_fails_alone_and_names_it(run_python):
    outcomes = run_steps(run_python, {
        "first": "limnar.Pens.transparent", "wheat": "limnar.Pens.wheat",
        "type-of": "limnar.Pens._type_of()", "assignable": "limnar.Pens._is_assignable(1)",
        "brushes": "type(limnar.Brushes.wheat).__name__", "pen": "type(limnar.Pen(limnar.Color.red)).__name__",
    }, f"{ASSEMBLY}|{PENS}::getsa_Wheat")
    for step in ("first", "wheat", "type-of"):
        error, text, _ = outcomes[step]
        assert error == "TypeError" and "'getsa_Wheat' not found" in text and PENS in text
    assert outcomes["assignable"] == ["value", "False"]
    assert outcomes["brushes"] == ["value", "'Brush'"]
    assert outcomes["pen"] == ["value", "'Pen'"]


def test_a_missing_disposable_protocol_fails_every_disposable_class(run_python):
    outcomes = run_steps(run_python, {
        "pen": "limnar.Pen(limnar.Color.red)", "bitmap": "limnar.Bitmap(1, 1)",
        "range": "limnar.CharacterRange(1, 2).first", "brushes": "limnar.Brushes.red",
    }, f"{ASSEMBLY}|Brevon.Tamblo.Interop.SiApiDisposable::btp_CastAs")
    for step in ("pen", "bitmap", "brushes"):
        error, text, cause = outcomes[step]
        assert (error, text) == ("TypeError", "one or more refereced type is not initialized")
        assert "'btp_CastAs' not found" in cause, outcomes[step]
    assert outcomes["range"] == ["value", "1"]
