"""Printer settings, page settings and the paper, margins and resolution values of
brevon.limnar.printing: values kept and read back, the converters' errors, the overloads each call
reaches (with their keyword spellings), the static installed_printers and the unit conversions."""
import sys
from decimal import Decimal
from pathlib import Path

import pytest

import brevon.limnar as limnar
from brevon.limnar import Point, Rectangle, RectangleF, Size

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "convert"))
from live_handles import handles_return_to_baseline  # noqa: E402,F401  (fails the module on leaks)
from values_support import run_steps  # noqa: E402

printing = limnar.printing
Units = printing.PrinterUnit

# (class, property, value): a settable property keeps what it is given.
KEPT = [
    (printing.PrinterSettings, "collate", True),
    (printing.PrinterSettings, "copies", -32768),
    (printing.PrinterSettings, "copies", 32767),
    (printing.PrinterSettings, "from_page", 3),
    (printing.PrinterSettings, "to_page", -7),
    (printing.PrinterSettings, "maximum_page", 9999),
    (printing.PrinterSettings, "minimum_page", 1),
    (printing.PrinterSettings, "print_file_name", "out.prn"),
    (printing.PrinterSettings, "printer_name", "Stand-in Printer"),
    (printing.PrinterSettings, "print_to_file", True),
    (printing.PageSettings, "color", True),
    (printing.PageSettings, "landscape", False),
    (printing.PaperSize, "paper_name", "Half Letter"),
    (printing.PaperSize, "height", 550),
    (printing.PaperSize, "raw_kind", 256),
    (printing.PaperSource, "source_name", "Tray 2"),
    (printing.PaperSource, "raw_kind", 7),
    (printing.PrinterResolution, "y", 300),
    (printing.Margins, "bottom", -5),
]


@pytest.mark.parametrize("cls, name, value", KEPT)
def test_a_settable_property_keeps_its_value(cls, name, value):
    target = cls()
    setattr(target, name, value)
    assert getattr(target, name) == value and type(getattr(target, name)) is type(value)


@pytest.mark.parametrize("cls, name", [(printing.PrinterSettings, "printer_name"),
                                       (printing.PaperSize, "paper_name")])
def test_a_string_property_takes_none(cls, name):
    target = cls()
    setattr(target, name, None)
    assert getattr(target, name) is None


# (class, property, refused value, error type, text)
REFUSED = [
    (printing.PrinterSettings, "copies", 40000, OverflowError, "value too big to convert to 'Int16'"),
    (printing.PrinterSettings, "copies", -40000, OverflowError, "value too small to convert to 'Int16'"),
    (printing.PrinterSettings, "copies", True, TypeError, "can't build 'Int16' from 'bool'"),
    (printing.PrinterSettings, "collate", 1, TypeError, "can't build bool from 'int'"),
    (printing.PrinterSettings, "printer_name", b"x", TypeError, "can't build String from 'bytes'"),
    (printing.PageSettings, "landscape", 0, TypeError, "can't build bool from 'int'"),
    (printing.PageSettings, "margins", printing.PaperSize(), TypeError,
     "can't build Margins value from 'brevon.limnar.printing.PaperSize'"),
    (printing.PageSettings, "printer_settings", 1, TypeError, "can't build PrinterSettings value from 'int'"),
]


@pytest.mark.parametrize("cls, name, value, error, text", REFUSED)
def test_a_value_the_converter_refuses_leaves_the_property_alone(cls, name, value, error, text):
    target = cls()
    before = getattr(target, name)
    with pytest.raises(error, match=f"^{text}$"):
        setattr(target, name, value)
    assert getattr(target, name) == before


@pytest.mark.parametrize("cls, name", [(printing.PrinterSettings, "collate"),
                                       (printing.PageSettings, "margins"),
                                       (printing.PaperSize, "width")])
def test_deleting_a_settable_property_is_refused(cls, name):
    with pytest.raises(TypeError):
        delattr(cls(), name)


@pytest.mark.parametrize("cls, name", [
    (printing.PrinterSettings, "can_duplex"), (printing.PrinterSettings, "paper_sizes"),
    (printing.PageSettings, "bounds"), (printing.PageSettings, "printable_area"),
    (printing.PaperSize, "kind"), (printing.PaperSource, "kind")])
def test_a_read_only_property_refuses_assignment(cls, name):
    with pytest.raises(AttributeError):
        setattr(cls(), name, getattr(cls(), name))


@pytest.mark.parametrize("name, cls", [("margins", printing.Margins), ("paper_size", printing.PaperSize),
                                       ("paper_source", printing.PaperSource),
                                       ("printer_resolution", printing.PrinterResolution),
                                       ("printer_settings", printing.PrinterSettings)])
def test_page_settings_hold_their_objects(name, cls):
    page = printing.PageSettings()
    value = cls()
    setattr(page, name, value)
    read = getattr(page, name)
    assert type(read) is cls and read == value and read is not value
    setattr(page, name, None)
    assert getattr(page, name) is None


def test_page_geometry_comes_as_value_copies():
    page = printing.PageSettings()
    bounds, area = page.bounds, page.printable_area
    assert type(bounds) is Rectangle and type(area) is RectangleF
    assert type(page.hard_margin_x) is float and type(page.hard_margin_y) is float
    bounds.x = 40
    assert page.bounds.x != 40


def test_installed_printers_is_a_read_only_static():
    names = printing.PrinterSettings.installed_printers
    assert type(names) is printing.PrinterSettings.StringCollection and len(names) == 2
    with pytest.raises(AttributeError):
        printing.PrinterSettings().installed_printers = names
    with pytest.raises(TypeError):
        printing.PrinterSettings.installed_printers = names


@pytest.mark.parametrize("cls", [printing.Margins, printing.PageSettings, printing.PrinterSettings])
def test_clone_is_a_new_object_with_the_same_values(cls):
    original = cls()
    copy = original.clone()
    assert type(copy) is cls and copy != original


def test_margins_made_with_four_sides_by_keyword_in_any_order():
    margins = printing.Margins(bottom=4, top=3, right=2, left=1)
    assert (margins.left, margins.right, margins.top, margins.bottom) == (1, 2, 3, 4)
    assert margins.clone().bottom == 4
    assert margins != 4 and not (margins == 4)


def test_a_paper_size_made_with_a_null_name():
    size = printing.PaperSize(None, 10, 20)
    assert (size.paper_name, size.width, size.height) == (None, 10, 20)
    assert printing.PaperSize(name="A5", width=583, height=827).paper_name == "A5"


# The overloads a call reaches: (expression, class wrapper id, entry)
SETTINGS = "WrpCs_PrinterS_5C215277"
CHOSEN = {
    "settings.create_measurement_graphics()": (SETTINGS, "call_000_CreateMeasurementGraphics"),
    "settings.create_measurement_graphics(True)": (SETTINGS, "call_001_CreateMeasurementGraphics"),
    "settings.create_measurement_graphics(None)": (SETTINGS, "call_002_CreateMeasurementGraphics"),
    "settings.create_measurement_graphics(page_settings=page, honor_origin_at_margins=False)":
        (SETTINGS, "call_003_CreateMeasurementGraphics"),
    "settings.is_direct_printing_supported(None)": (SETTINGS, "call_000_IsDirectPrintingSupported"),
    "settings.is_direct_printing_supported(image=None)": (SETTINGS, "call_000_IsDirectPrintingSupported"),
    "printing.PageSettings()": ("WrpCs_PageSett_A9316D9D", "ctor_000_PageSettings"),
    "printing.PageSettings(None)": ("WrpCs_PageSett_A9316D9D", "ctor_001_PageSettings"),
    "printing.PageSettings(printer_settings=settings)": ("WrpCs_PageSett_A9316D9D", "ctor_001_PageSettings"),
    "printing.Margins()": ("WrpCs_Margins_52C8E7D5", "ctor_000_Margins"),
    "printing.PaperSize(None, 1, 2)": ("WrpCs_PaperSiz_64F1E5C1", "ctor_001_PaperSize"),
    "Convert.convert(1, 0, 1)": ("WrpCs_PrinterU_A0C2CDC5", "call_000_Convert"),
    "Convert.convert(Decimal(1), from_unit=0, to_unit=1)": ("WrpCs_PrinterU_A0C2CDC5", "call_001_Convert"),
    "Convert.convert(value=Point(1, 2), from_unit=0, to_unit=1)": ("WrpCs_PrinterU_A0C2CDC5", "call_002_Convert"),
    "Convert.convert(Size(1, 2), 0, 1)": ("WrpCs_PrinterU_A0C2CDC5", "call_003_Convert"),
    "Convert.convert(Rectangle(1, 2, 3, 4), 0, 1)": ("WrpCs_PrinterU_A0C2CDC5", "call_004_Convert"),
    "Convert.convert(None, 0, 1)": ("WrpCs_PrinterU_A0C2CDC5", "call_005_Convert"),
}
# A call that fits no overload: the number of texts in its error list.
UNFIT = {
    "settings.create_measurement_graphics(5)": 4,
    "printing.PageSettings(5)": 2,
    "printing.Margins(1, 2, 3)": 2,
    "Convert.convert(True, 0, 1)": 6,
}
SETUP = """
from decimal import Decimal
printing = values.printing
Convert = printing.PrinterUnitConvert
settings = printing.PrinterSettings()
page = printing.PageSettings()
"""


@pytest.fixture(scope="module")
def outcomes():
    return run_steps({e: e for e in [*CHOSEN, *UNFIT]}, SETUP)


def calls(outcome, wrapper):
    return [line.split("::")[1] for line in outcome["journal"]
            if line.startswith("call ") and f".{wrapper}::" in line and "::btp_" not in line]


@pytest.mark.parametrize("expression", CHOSEN)
def test_the_first_overload_that_converts_is_called(outcomes, expression):
    wrapper, entry = CHOSEN[expression]
    assert "error" not in outcomes[expression], outcomes[expression]
    assert calls(outcomes[expression], wrapper) == [entry]


@pytest.mark.parametrize("expression", UNFIT)
def test_a_call_that_fits_no_overload_lists_every_error(outcomes, expression):
    outcome = outcomes[expression]
    assert outcome["error"] == "TypeError"
    texts = eval(outcome["text"])
    assert isinstance(texts, list) and len(texts) == UNFIT[expression]
    assert not [line for line in outcome["journal"] if line.startswith("call ") and "::btp_" not in line]


@pytest.mark.parametrize("value, result", [
    (100, 1000.0), (2.5, 25.0), (Decimal(3), 30), (Point(1, 2), Point(10, 20)), (Size(3, 4), Size(30, 40)),
    (Rectangle(1, 2, 3, 4), Rectangle(10, 20, 30, 40))])
def test_unit_conversion_results_and_their_types(value, result):
    converted = printing.PrinterUnitConvert.convert(value, Units.DISPLAY, Units.THOUSANDTHS_OF_AN_INCH)
    assert type(converted) is type(result) and converted == result


def test_a_converted_record_or_margins_is_a_new_object():
    point = Point(1, 2)
    assert printing.PrinterUnitConvert.convert(point, 0, 1) is not point and point == Point(1, 2)
    margins = printing.Margins(1, 2, 3, 4)
    converted = printing.PrinterUnitConvert.convert(margins, to_unit=Units.DISPLAY,
                                                    from_unit=Units.TENTHS_OF_A_MILLIMETER)
    assert type(converted) is printing.Margins and converted.left == 0 and converted.bottom == 2
    assert printing.PrinterUnitConvert.convert(None, 0, 1) is None


def test_an_unknown_unit_is_the_managed_side_s_error():
    with pytest.raises(RuntimeError, match=r"^Proxy error\(System.ComponentModel.InvalidEnumArgumentException\)"):
        printing.PrinterUnitConvert.convert(1.0, 0, 9)


@pytest.mark.parametrize("cls", [printing.PrinterUnitConvert])
def test_no_constructor(cls):
    with pytest.raises(TypeError, match="^type has no available constructor$"):
        cls()


@pytest.mark.parametrize("call", [lambda: printing.PrinterSettings(1), lambda: printing.MarginsConverter(1)])
def test_a_single_constructor_refuses_arguments_with_the_parser_s_error(call):
    with pytest.raises(TypeError, match="takes at most 0 arguments"):
        call()
