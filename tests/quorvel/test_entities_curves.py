"""Curves: a composite curve's segments as a managed list of the nested Segment type, curves read
back as exactly Curve, the end-point value type, the NURBS curve's settings, and the converters'
refusals."""
import pytest

import brevon.quorvel as quorvel

import case_paths  # noqa: F401  (before the shared helpers)
from live_handles import handles_return_to_baseline  # noqa: F401  (leak check)

e, u = quorvel.entities, quorvel.utilities
generic = quorvel._tamblo._generic
Segment = e.CompositeCurve.Segment


def test_a_composite_curve_keeps_its_segments():
    composite = e.CompositeCurve()
    circle, line = e.Circle(1.0), e.Line()
    composite.add_segment(circle, True)
    composite.add_segment(same_direction=False, curve=line)
    segments = composite.segments
    assert type(segments) is generic._ListWrapper_40FCDDB9 and len(segments) == 2
    first = segments[0]
    assert type(first) is Segment and first.same_direction is True
    # A curve reads back as exactly Curve; its own class is reached through the casts.
    assert type(first.curve) is e.Curve and e.Circle._cast_to(first.curve).item == circle
    assert [s.same_direction for s in composite.segments] == [True, False]


def test_the_segment_list_is_live_and_typed():
    composite = e.CompositeCurve()
    segments = composite.segments
    segments.append(Segment())
    assert len(composite.segments) == 1
    with pytest.raises(TypeError,
                       match="can't build Segment value from 'brevon.quorvel.entities.Circle'"):
        segments.append(e.Circle())
    assert len(composite.segments) == 1


def test_a_null_curve_passes_as_none():
    composite = e.CompositeCurve()
    composite.add_segment(None, False)
    assert composite.segments[0].curve is None


@pytest.mark.parametrize("owner, prop, value, message", [
    (Segment, "curve", 1, "can't build Curve value from 'int'"),
    (Segment, "same_direction", 1, "can't build bool from 'int'"),
    (e.TransformedCurve, "basis_curve", e.Mesh(),
     "can't build Curve value from 'brevon.quorvel.entities.Mesh'"),
    (e.TransformedCurve, "transform_matrix", None, "can't build Matrix4 value from 'NoneType'"),
    (e.TrimmedCurve, "first", 0.5, "can't build EndPoint value from 'float'"),
    (e.TrimmedCurve, "second", u.Vector3(),
     "can't build EndPoint value from 'brevon.quorvel.utilities.Vector3'"),
    (e.Circle, "color", (1, 2, 3), "can't build Vector3 value from 'tuple'"),
    (e.Line, "visible", 1, "can't build bool from 'int'"),
])
def test_refused_values(owner, prop, value, message):
    with pytest.raises(TypeError, match=message):
        setattr(owner(), prop, value)


def test_curve_properties_are_kept():
    segment = Segment()
    segment.curve = e.Circle(2.0)
    segment.same_direction = True
    assert type(segment.curve) is e.Curve and segment.same_direction is True
    segment.curve = None
    assert segment.curve is None
    trimmed = e.TrimmedCurve()
    trimmed.basis_curve = e.Ellipse(1.0, 2.0)
    trimmed.first = e.EndPoint(0.5)
    assert type(trimmed.basis_curve) is e.Curve
    assert type(trimmed.first) is e.EndPoint and trimmed.first is not trimmed.first
    circle = e.Circle()
    circle.color = u.Vector3(1, 0, 0)
    color = circle.color
    color.x = 9
    assert circle.color.x == 1
    with pytest.raises(AttributeError):
        e.Line().segments = None


def test_an_end_point_is_a_value():
    point = e.EndPoint(u.Vector3(1, 2, 3))
    assert vars(e.EndPoint)["_brevon_clr_host"] is Ellipsis
    assert point == e.EndPoint(u.Vector3(1, 2, 3)) and hash(point) == hash(point)
    assert point.__eq__(1) is NotImplemented
    with pytest.raises(AttributeError):
        point.as_value = 1.0


def test_nurbs_curve_settings_are_plain_values():
    curve = e.NurbsCurve()
    curve.curve_type = e.NurbsType.CLOSED
    curve.dimension, curve.order, curve.rational = e.CurveDimension.THREE_DIMENSIONAL, 3.7, True
    assert e.NurbsType(curve.curve_type) is e.NurbsType.CLOSED and type(curve.curve_type) is int
    assert (curve.dimension, curve.order, curve.rational) == (1, 3, True)
    with pytest.raises(TypeError, match="can't build bool from 'int'"):
        curve.rational = 1
    assert curve.rational is True
