"""Print documents, the print controllers and their preview pages, the print event arguments and
InvalidPrinterException of brevon.limnar.printing: constructors and their keywords, the
controllers' steps and which host each reaches, results of exactly the declared type, and the
converters' errors."""
import sys
from pathlib import Path

import pytest

import brevon.limnar as limnar
from brevon.limnar import Rectangle, Size

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "convert"))
from live_handles import handles_return_to_baseline  # noqa: E402,F401  (fails the module on leaks)
from values_support import run_steps  # noqa: E402

printing = limnar.printing
PAGES = limnar._tamblo._generic._ArrayWrapper_B0C6ACAA
CONTROLLERS = [printing.StandardPrintController, printing.PreviewPrintController]


def page_arguments(**changes):
    arguments = dict(graphics=None, margin_bounds=Rectangle(1, 2, 3, 4),
                     page_bounds=Rectangle(0, 0, 10, 10), page_settings=None)
    arguments.update(changes)
    return arguments


@pytest.mark.parametrize("cls", [printing.PrintDocument, *CONTROLLERS, printing.PrintEventArgs,
                                 printing.MarginsConverter])
def test_a_constructor_without_parameters_refuses_any_argument(cls):
    assert type(cls()) is cls
    with pytest.raises(TypeError):
        cls(1)
    with pytest.raises(TypeError):
        cls(name=1)


def test_a_print_controller_has_no_constructor():
    with pytest.raises(TypeError, match="^type has no available constructor$"):
        printing.PrintController()


def test_document_properties():
    document = printing.PrintDocument()
    document.document_name = "report"
    assert document.document_name == "report"
    document.document_name = None
    assert document.document_name is None
    document.origin_at_margins = True
    assert document.origin_at_margins is True
    settings, page = printing.PrinterSettings(), printing.PageSettings()
    document.printer_settings, document.default_page_settings = settings, page
    assert document.printer_settings == settings and type(document.default_page_settings) is printing.PageSettings


@pytest.mark.parametrize("name, value, text", [
    ("origin_at_margins", 1, "can't build bool from 'int'"),
    ("document_name", b"x", "can't build String from 'bytes'"),
    ("print_controller", printing.PrintDocument(),
     "can't build PrintController value from 'brevon.limnar.printing.PrintDocument'"),
    ("default_page_settings", 3, "can't build PageSettings value from 'int'"),
])
def test_document_setters_refuse_other_types(name, value, text):
    with pytest.raises(TypeError, match=f"^{text}$"):
        setattr(printing.PrintDocument(), name, value)


def test_a_controller_reads_back_as_the_base_type():
    document = printing.PrintDocument()
    assigned = printing.StandardPrintController()
    document.print_controller = assigned
    read = document.print_controller
    assert type(read) is printing.PrintController
    assert read != assigned and read == document.print_controller


def test_a_document_is_a_context_manager_that_disposes_once():
    outcome = run_steps({"with": "run()"}, """
printing = values.printing
def run():
    try:
        with printing.PrintDocument() as document:
            assert type(document) is printing.PrintDocument
            raise KeyError("inside")
    except KeyError:
        return "propagated"
""")["with"]
    assert outcome["value"] == "'propagated'"
    assert len([line for line in outcome["journal"] if "Dispose" in line and line.startswith("call ")]) == 1


@pytest.mark.parametrize("cls", CONTROLLERS)
def test_the_steps_take_a_document_and_its_event_arguments(cls):
    controller, document = cls(), printing.PrintDocument()
    page = printing.PrintPageEventArgs(**page_arguments())
    assert controller.on_start_print(document, printing.PrintEventArgs()) is None
    assert controller.on_start_print(document, e=printing.QueryPageSettingsEventArgs(None)) is None
    assert controller.on_start_page(document=document, e=page) is None  # no surface in the stand-in
    assert controller.on_end_page(document, e=page) is None
    assert controller.on_end_print(None, None) is None
    with pytest.raises(TypeError, match="^can't build PrintEventArgs value from "
                                        "'brevon.limnar.printing.PrintPageEventArgs'$"):
        controller.on_start_print(document, page)
    with pytest.raises(TypeError):
        controller.on_end_page(document, page, None)


# (expression, the wrapper whose entry it calls)
HOSTS = {
    "standard.is_preview": ("WrpCs_PrintCon_A295A969", "get_IsPreview"),
    "preview.is_preview": ("WrpCs_PreviewP_585F5C14", "get_IsPreview"),
    "standard.on_start_page(None, None)": ("WrpCs_Standard_B906A70F", "call_000_OnStartPage"),
    "preview.on_end_print(None, None)": ("WrpCs_PreviewP_585F5C14", "call_000_OnEndPrint"),
    "document.print()": ("WrpCs_PrintDoc_49C28745", "call_000_Print"),
}


def test_each_type_calls_its_own_host():
    outcomes = run_steps({e: e for e in HOSTS}, """
printing = values.printing
standard, preview = printing.StandardPrintController(), printing.PreviewPrintController()
document = printing.PrintDocument()
""")
    for expression, (wrapper, entry) in HOSTS.items():
        made = [line.split("::")[1] for line in outcomes[expression]["journal"]
                if line.startswith("call ") and "::btp_" not in line]
        assert made == [entry] and any(f".{wrapper}::{entry}" in line for line in outcomes[expression]["journal"])


def test_print_refuses_arguments():
    with pytest.raises(TypeError):
        printing.PrintDocument().print(1)


def test_preview_pages_come_as_a_generic_array():
    controller = printing.PreviewPrintController()
    assert controller.is_preview is True and printing.StandardPrintController().is_preview is False
    assert len(controller.get_preview_page_info()) == 0
    for _ in range(2):
        controller.on_end_page(None, None)
    pages = controller.get_preview_page_info()
    assert type(pages) is PAGES and [type(page) for page in pages] == [printing.PreviewPageInfo] * 2


def test_use_anti_alias_takes_only_a_bool():
    controller = printing.PreviewPrintController()
    controller.use_anti_alias = True
    assert controller.use_anti_alias is True
    with pytest.raises(TypeError, match="^can't build bool from 'int'$"):
        controller.use_anti_alias = 0
    with pytest.raises(TypeError):
        del controller.use_anti_alias


def test_a_preview_page_takes_an_image_and_a_size():
    page = printing.PreviewPageInfo(limnar.Bitmap(2, 2), Size(3, 4))
    assert type(page) is printing.PreviewPageInfo
    assert printing.PreviewPageInfo(physical_size=Size(1, 1), image=None) is not None
    with pytest.raises(TypeError, match="^argument should be Size, not 'NoneType'$"):
        printing.PreviewPageInfo(None, None)


def test_print_event_arguments():
    action = printing.PrintEventArgs().print_action
    assert type(action) is int and not isinstance(action, printing.PrintAction)
    query = printing.QueryPageSettingsEventArgs(page_settings=printing.PageSettings())
    assert isinstance(query, printing.PrintEventArgs) and type(query.print_action) is int
    assert type(query.page_settings) is printing.PageSettings
    query.page_settings = None
    assert query.page_settings is None
    assert not isinstance(printing.PrintPageEventArgs(**page_arguments()), printing.PrintEventArgs)


def test_page_event_arguments_by_keyword_in_any_order():
    page = printing.PrintPageEventArgs(**dict(reversed(list(page_arguments().items()))))
    page.cancel, page.has_more_pages = True, False
    assert (page.cancel, page.has_more_pages) == (True, False)
    assert type(page.margin_bounds) is Rectangle and type(page.page_bounds) is Rectangle
    for name in ("margin_bounds", "page_bounds", "graphics", "page_settings"):
        with pytest.raises(AttributeError):
            setattr(page, name, getattr(page, name))
    with pytest.raises(TypeError, match="^can't build bool from 'int'$"):
        page.cancel = 1


@pytest.mark.parametrize("call, text", [
    (lambda: printing.PrintPageEventArgs(**page_arguments(margin_bounds=None)),
     "argument should be Rectangle, not 'NoneType'"),
    (lambda: printing.PrintPageEventArgs(**page_arguments(graphics=1)), "can't build Graphics value from 'int'"),
    (lambda: printing.PrintPageEventArgs(None, None, None, None, None), None),
    (lambda: printing.QueryPageSettingsEventArgs(printing.PrinterSettings()),
     "can't build PageSettings value from 'brevon.limnar.printing.PrinterSettings'"),
    (lambda: printing.InvalidPrinterException(), None),
    (lambda: printing.InvalidPrinterException(settings=1), "can't build PrinterSettings value from 'int'"),
])
def test_constructors_refuse_other_arguments(call, text):
    with pytest.raises(TypeError, match=None if text is None else f"^{text}$"):
        call()


def test_invalid_printer_exception_is_a_plain_wrapper():
    error = printing.InvalidPrinterException(printing.PrinterSettings())
    assert not isinstance(error, BaseException)
    assert str(error) == "System.Drawing.Printing.InvalidPrinterException"
    assert error == error and hash(error) == hash(error)
    with pytest.raises(TypeError, match="exceptions must derive from BaseException"):
        raise error
