"""Scenarios in a fresh process (binding results and the stand-in's controls last for the process):
a value class whose entry does not bind, managed exceptions inside members that change a value in
place, and which operations reach the managed side at all."""
import pytest

from values_support import binding_message, calls, run_steps, throwing, unbound


def test_an_invalid_table_refuses_managed_members_but_keeps_native_ones():
    message = binding_message("Point", "btp_GetType")
    steps = {
        "construct": "Point(1, 2)",
        "static": "Point.add(Point.empty(), Size(1, 1))",
        "type_of": "Point._type_of()",
        "cast_to": "Point._cast_to(None)",
        "cast_as": "Point._cast_as(None)",
        "is_assignable": "Point._is_assignable(None)",
        "reinterpret": "Point._reinterpret_obj(Size(1, 1)._as_uni_obj())",
        "is_empty": "Point.empty().is_empty",
        "offset": "Point.empty().offset(1, 1)",
        "cast_from": "Point.empty()._cast_from(Point)",
        "as_uni_obj": "Point.empty()._as_uni_obj()",
        "get_type": "Point.empty().get_type()",
        # What never reaches the table keeps working.
        "empty": "(Point.empty().x, Point.empty().y)",
        "fields": "[setattr(p, 'x', 5) or p.x for p in [Point.empty()]]",
        "equality": "Point.empty() == Point.empty()",
        "converter": "Rectangle(Point.empty(), Size(1, 1)) == Rectangle(0, 0, 1, 1)",
        "as_argument": "PointF.add(PointF(), Size()) == PointF()",
        "other_type": "Size(1, 2).is_empty",
    }
    results = run_steps(steps, **unbound("Point", "btp_GetType"))
    for name in ("construct", "static", "type_of", "cast_to", "cast_as", "is_assignable",
                 "reinterpret", "is_empty", "offset", "cast_from", "as_uni_obj", "get_type"):
        assert results[name].get("error") == "TypeError", name
        assert results[name]["text"] == message, name
        assert calls(results[name], "Point") == [], name
    assert results["empty"]["value"] == "(0, 0)"
    assert results["fields"]["value"] == "[5]"
    for name in ("equality", "converter", "as_argument"):
        assert results[name]["value"] == "True", name
    assert results["other_type"]["value"] == "False"


def test_an_invalid_colour_table_keeps_empty_channels_and_cast_from():
    message = binding_message("Color", "getsa_Red")
    results = run_steps({
        "named": "Color.red",
        "through_object": "Color.empty().blue",
        "factory": "Color.from_argb(1, 2, 3)",
        "name": "Color.empty().name",
        "construct": "Color()",
        "empty": "(Color.empty().a, Color.empty() == Color.empty())",
        "cast_from": "Color.empty()._cast_from(5).success",
        "capsule": "values._C_APITV1_Color is not None",
    }, **unbound("Color", "getsa_Red"))
    for name in ("named", "through_object", "factory", "name", "construct"):
        assert (results[name].get("error"), results[name].get("text")) == ("TypeError", message), name
    assert results["empty"]["value"] == "(0, True)"
    assert results["cast_from"]["value"] == "False"
    assert results["capsule"]["value"] == "True"


@pytest.mark.parametrize("type_name, entry, setup, expression, unchanged", [
    ("Point", "call_000_Offset", "value = Point(1, 2)", "value.offset(5, 5)", "(value.x, value.y)"),
    ("Point", "call_001_Offset", "value = Point(1, 2)", "value.offset(Point(5, 5))",
     "(value.x, value.y)"),
    ("Rectangle", "call_000_Inflate", "value = Rectangle(1, 2, 3, 4)", "value.inflate(1, 1)",
     "(value.x, value.y, value.width, value.height)"),
    ("Rectangle", "call_000_Intersect", "value = Rectangle(1, 2, 3, 4)",
     "value.intersect(Rectangle(0, 0, 2, 2))", "(value.x, value.y, value.width, value.height)"),
    ("RectangleF", "call_001_Offset", "value = RectangleF(1, 2, 3, 4)", "value.offset(1, 1)",
     "(value.x, value.y, value.width, value.height)"),
])
def test_a_failed_in_place_call_leaves_the_value(type_name, entry, setup, expression, unchanged):
    results = run_steps({"before": unchanged, "call": expression, "after": unchanged}, setup,
                        **throwing(type_name, entry))
    assert results["call"]["error"] == "RuntimeError"
    assert results["call"]["text"] == "Proxy error(System.InvalidOperationException): stand-in failure"
    assert calls(results["call"], type_name) == [entry]
    assert results["after"]["value"] == results["before"]["value"]


@pytest.mark.parametrize("type_name, entry, expression", [
    ("Color", "get_Name", "Color.red.name"),
    ("Color", "call_000_GetHue", "Color.red.get_hue()"),
    ("SizeF", "call_000_ToSize", "SizeF(1, 2).to_size()"),
    ("Point", "btp_AsUniObj", "Point(1, 2)._as_uni_obj()"),
    ("Size", "btp_CastFrom", "Size(1, 2)._cast_from(Point._type_of())"),
    ("Rectangle", "btp_TypeOf", "Rectangle._type_of()"),
    ("RectangleF", "btp_IsAssignable", "RectangleF._is_assignable(Point()._as_uni_obj())"),
])
def test_a_managed_exception_reaches_python(type_name, entry, expression):
    results = run_steps({"call": expression}, **throwing(type_name, entry))
    assert results["call"]["error"] == "RuntimeError"
    assert "stand-in failure" in results["call"]["text"]


def test_native_operations_make_no_managed_calls():
    results = run_steps({
        "construct": "[Point(1, 2), PointF(1, 2), Size(Point(1, 2)), SizeF(1, 2), "
                     "Rectangle(1, 2, 3, 4), RectangleF(1, 2, 3, 4), Color(1, 2, 3), Color()]",
        "empty": "[cls.empty() for cls in (Point, PointF, Size, SizeF, Rectangle, RectangleF, Color)]",
        "fields": "[Rectangle(1, 2, 3, 4).right, Rectangle().location, Color(1, 2, 3).g, "
                  "setattr(Point(), 'x', 1)]",
        "equality": "[Point() == Point(), Color() != Color(1, 2, 3), RectangleF() == Rectangle()]",
        "named_colours_installed": "'red' in Color.__dict__",
    })
    for name, outcome in results.items():
        assert "error" not in outcome, name
        assert calls(outcome) == [], name


def test_members_call_their_entry_once_and_named_colours_on_every_read():
    results = run_steps({
        "named": "(Color.red, Color().red)",
        "static": "Point.add(Point(), Size())",
        "group": "Color.from_argb(1, 2, 3)",
        "property": "Rectangle().is_empty",
        "in_place": "Rectangle().inflate(Size(1, 1))",
        "as_uni_obj": "Size()._as_uni_obj()",
    })
    assert calls(results["named"], "Color") == ["getsa_Red", "getsa_Red"]
    assert calls(results["static"]) == ["call_000_Add"]
    assert calls(results["group"]) == ["call_003_FromArgb"]  # only the form that converted
    assert calls(results["property"]) == ["get_IsEmpty"]
    assert calls(results["in_place"]) == ["call_001_Inflate"]
    assert calls(results["as_uni_obj"]) == ["btp_AsUniObj"]
