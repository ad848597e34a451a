"""The seven enumerations of brevon.limnar.printing: IntEnum classes whose member names are fixed
(the paper kinds' names included), whose values come from the managed side at import, with the
eight built-ins; and the members of printing classes typed with them, which are plain ints."""
import enum
import sys
from pathlib import Path

import pytest

import brevon.limnar as limnar
import brevon.speculo as speculo
from test_drawing2d_enumerations import BUILTINS
from values_support import run_steps

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "codegen"))
from brevon_codegen.parse import parse  # noqa: E402

printing = limnar.printing

DESCRIPTION = {t.name: t.enum_members for t in parse(
    (ROOT / "modules/limnar/printing/printing.api").read_text(), resolve=False).types
    if t.kind == "enum"}

MEMBERS = {
    "PrinterUnit": ["DISPLAY", "THOUSANDTHS_OF_AN_INCH", "HUNDREDTHS_OF_A_MILLIMETER",
                    "TENTHS_OF_A_MILLIMETER"],
    "PrintAction": ["PRINT_TO_FILE", "PRINT_TO_PREVIEW", "PRINT_TO_PRINTER"],
    "Duplex": ["DEFAULT", "SIMPLEX", "HORIZONTAL", "VERTICAL"],
    "PaperKind": None,  # 117 members, spot-checked below
    "PaperSourceKind": ("UPPER LOWER MIDDLE MANUAL ENVELOPE MANUAL_FEED AUTOMATIC_FEED TRACTOR_FEED "
                        "SMALL_FORMAT LARGE_FORMAT LARGE_CAPACITY CASSETTE FORM_SOURCE CUSTOM").split(),
    "PrinterResolutionKind": ["HIGH", "MEDIUM", "LOW", "DRAFT", "CUSTOM"],
    "PrintRange": ["ALL_PAGES", "SOME_PAGES", "SELECTION", "CURRENT_PAGE"],
}

# Paper kinds where the naming rule shows: (position, Python name).
PAPER_KINDS = [
    (0, "CUSTOM"), (4, "C_SHEET"), (13, "A4_SMALL"), (19, "STANDARD_10X14"), (22, "NUMBER_9_ENVELOPE"),
    (27, "DL_ENVELOPE"), (32, "C65_ENVELOPE"), (39, "US_STANDARD_FANFOLD"), (42, "ISO_B4"),
    (55, "A_PLUS"), (69, "JAPANESE_ENVELOPE_KAKU_NUMBER2"), (77, "B4_JIS_ROTATED"),
    (82, "JAPANESE_ENVELOPE_KAKU_NUMBER_2_ROTATED"), (86, "B6_JIS"),
    (89, "JAPANESE_ENVELOPE_YOU_NUMBER4"), (91, "PRC_16K"), (93, "PRC_32K_BIG"),
    (103, "PRC_ENVELOPE_NUMBER10"), (106, "PRC_32K_BIG_ROTATED"),
    (116, "PRC_ENVELOPE_NUMBER_10_ROTATED"),
]


def test_the_module_adds_the_enumerations_in_the_set_up_order():
    enumerations = [name for name, value in vars(printing).items()
                    if isinstance(value, type) and issubclass(value, enum.IntEnum)]
    assert enumerations == list(MEMBERS) == list(DESCRIPTION)


@pytest.mark.parametrize("name", MEMBERS)
def test_names_in_binding_order_with_the_values_the_managed_side_answered(name):
    enumeration = getattr(printing, name)
    assert issubclass(enumeration, enum.IntEnum) and enumeration.__name__ == name
    own = vars(enumeration)
    assert own["_brevon_clr_castable_obj"] is Ellipsis
    assert [entry for entry in own if entry in BUILTINS] == BUILTINS
    members = enumeration.__members__
    if MEMBERS[name] is not None:
        assert list(members) == MEMBERS[name]
    assert [int(member) for member in members.values()] == [v for _, v in DESCRIPTION[name]]


@pytest.mark.parametrize("position, python", PAPER_KINDS)
def test_paper_kind_names(position, python):
    members = list(printing.PaperKind.__members__)
    assert len(members) == 117 and members[position] == python


def test_a_negative_value_keeps_its_sign():
    assert printing.PrinterResolutionKind.HIGH == -4 and printing.Duplex.DEFAULT == -1


def test_type_queries_and_casts():
    kind = printing.PaperKind
    assert type(kind._type_of()) is speculo.Type
    assert kind._type_of().full_name == "System.Drawing.Printing.PaperKind"
    assert kind.A4.get_type().full_name == "System.Drawing.Printing.PaperKind"
    assert kind._cast_to(kind.A4._as_uni_enum()).item is kind.A4
    with pytest.raises(TypeError, match=r"^_reinterpret_obj\(\) expects a .Net Object argument, got a str object$"):
        kind._reinterpret_obj("A4")


def test_built_ins_that_answer_without_a_managed_call():
    outcomes = run_steps({
        "from": "(lambda r: (r.success, r.item))(printing.Duplex.SIMPLEX._cast_from(1))",
        "assignable": "printing.PrintRange._is_assignable(5)",
        "as": "(lambda r: (r.success, r.item))(printing.PrintRange._cast_as(None))",
    }, "printing = values.printing")
    for step in ("from", "as"):
        assert outcomes[step]["value"] == "(False, None)"
    assert outcomes["assignable"]["value"] == "False"
    assert not [line for outcome in outcomes.values() for line in outcome["journal"]
                if line.startswith("call ") and "Printing" in line]


# (class, property, enumeration member): a property typed with an enumeration takes a member and
# gives back a plain int equal to it.
ENUMERATION_PROPERTIES = [
    (printing.PrinterSettings, "duplex", printing.Duplex.VERTICAL),
    (printing.PrinterSettings, "print_range", printing.PrintRange.SOME_PAGES),
    (printing.PrinterResolution, "kind", printing.PrinterResolutionKind.DRAFT),
]


@pytest.mark.parametrize("cls, name, member", ENUMERATION_PROPERTIES)
def test_an_enumeration_typed_property_is_a_plain_int(cls, name, member):
    target = cls()
    setattr(target, name, member)
    value = getattr(target, name)
    assert type(value) is int and value == member
    setattr(target, name, 12345)  # any integer passes
    assert getattr(target, name) == 12345


@pytest.mark.parametrize("read", [
    lambda: printing.PrintEventArgs().print_action,
    lambda: printing.PaperSize().kind,
    lambda: printing.PaperSource().kind,
])
def test_read_only_enumeration_values_are_plain_ints(read):
    assert type(read()) is int
