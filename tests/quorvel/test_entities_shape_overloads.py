"""Which managed overload a call reaches for the cameras, lights, skeletons, primitives, curves,
NURBS surfaces, patches and end points; keyword selection; and the per-form error lists when no
form parses (a single form gives its parser's own error). One child process runs every call with
the journal on."""
import pytest

from entity_steps import assert_every_form_listed, assert_reaches, run_steps

CAMERA, LIGHT, SKELETON = "WrpCs_Camera_664169EC", "WrpCs_Light_49616FCC", "WrpCs_Skeleton_EEF8C1F7"
BOX, DISH, PLANE = "WrpCs_Box_1A3CEE21", "WrpCs_Dish_F92DF2B2", "WrpCs_Plane_690B79E2"
PYRAMID, CYLINDER = "WrpCs_Pyramid_0D2F4947", "WrpCs_Cylinder_45F5AAB9"
SPHERE, TORUS, RTORUS = "WrpCs_Sphere_0E00D2CD", "WrpCs_Torus_F87D6364", "WrpCs_Rectangu_DA954B21"
CIRCLE, ELLIPSE, LINE = "WrpCs_Circle_FDB3961D", "WrpCs_Ellipse_35C9A618", "WrpCs_Line_F96465B9"
NCURVE, NSURFACE = "WrpCs_NurbsCur_4078E388", "WrpCs_NurbsSur_4A3367D8"
PATCH = "WrpCs_Patch_F1308C6A"
TRANSFORMED, TRIMMED = "WrpCs_Transfor_B5CFEA11", "WrpCs_TrimmedC_3E811145"
COMPOSITE, SEGMENT = "WrpCs_Composit_B51475D0", "WrpCs_Segment_F5EAE214"
END = "WrpCs_EndPoint_5C0B1B93"
NDIRECTION, PDIRECTION = "WrpCs_NurbsDir_5273BEB0", "WrpCs_PatchDir_8C83385A"

SETUP = """
circle = e.Circle(1.0)
composite = e.CompositeCurve()
matrix = u.Matrix4()
point = u.Vector3(1, 2, 3)
curve = e.NurbsCurve()
"""

# expression: (managed wrapper class, the one entry of the method it reaches)
CHOSEN = {
    "e.Camera()": (CAMERA, "ctor_000_Camera"),
    "e.Camera(1)": (CAMERA, "ctor_001_Camera"),
    "e.Camera(e.ProjectionType.ORTHOGRAPHIC)": (CAMERA, "ctor_001_Camera"),
    # The Int32 converter truncates a float: a projection type, never a name.
    "e.Camera(1.5)": (CAMERA, "ctor_001_Camera"),
    "e.Camera(projection_type=0)": (CAMERA, "ctor_001_Camera"),
    "e.Camera('cam')": (CAMERA, "ctor_002_Camera"),
    "e.Camera(None)": (CAMERA, "ctor_002_Camera"),
    "e.Camera(name='cam')": (CAMERA, "ctor_002_Camera"),
    "e.Camera('cam', 1)": (CAMERA, "ctor_003_Camera"),
    "e.Camera(projection_type=1, name='cam')": (CAMERA, "ctor_003_Camera"),
    "e.Light()": (LIGHT, "ctor_000_Light"),
    "e.Light('sun')": (LIGHT, "ctor_001_Light"),
    "e.Light(None)": (LIGHT, "ctor_001_Light"),
    "e.Light('sun', e.LightType.SPOT)": (LIGHT, "ctor_002_Light"),
    "e.Light(name='sun', type=1)": (LIGHT, "ctor_002_Light"),
    "e.Skeleton()": (SKELETON, "ctor_000_Skeleton"),
    "e.Skeleton(None)": (SKELETON, "ctor_001_Skeleton"),
    "e.Skeleton(name='bones')": (SKELETON, "ctor_001_Skeleton"),
    "e.Box()": (BOX, "ctor_000_Box"),
    "e.Box(1, 2, 3)": (BOX, "ctor_001_Box"),
    "e.Box(height=3, width=2, length=1)": (BOX, "ctor_001_Box"),
    "e.Box(None, 1, 2, 3, 4, 5, 6)": (BOX, "ctor_002_Box"),
    "e.Dish(1, 2)": (DISH, "ctor_001_Dish"),
    "e.Dish('d', 1, 2, 3, 4)": (DISH, "ctor_002_Dish"),
    "e.Plane(length=1, width=2)": (PLANE, "ctor_001_Plane"),
    "e.Plane('p', 1, 2, 3, 4)": (PLANE, "ctor_002_Plane"),
    "e.Pyramid()": (PYRAMID, "ctor_000_Pyramid"),
    "e.Pyramid(1, 2, 3)": (PYRAMID, "ctor_001_Pyramid"),
    "e.Pyramid(1, 2, 3, 4, 5)": (PYRAMID, "ctor_002_Pyramid"),
    "e.Pyramid('p', 1, 2, 3, 4, 5)": (PYRAMID, "ctor_003_Pyramid"),
    "e.Cylinder(1, 2)": (CYLINDER, "ctor_001_Cylinder"),
    "e.Cylinder(radius=1, height=2)": (CYLINDER, "ctor_001_Cylinder"),
    "e.Cylinder(1, 2, 3)": (CYLINDER, "ctor_002_Cylinder"),
    "e.Cylinder(radius_top=1, radius_bottom=2, height=3)": (CYLINDER, "ctor_002_Cylinder"),
    "e.Cylinder(1, 2, 3, 4.9, 5, False)": (CYLINDER, "ctor_003_Cylinder"),
    "e.Cylinder(None, 1, 2, 3, 4, 5, True, 0.0, 6.28)": (CYLINDER, "ctor_004_Cylinder"),
    "e.Sphere(2)": (SPHERE, "ctor_001_Sphere"),
    "e.Sphere(radius=2.0)": (SPHERE, "ctor_001_Sphere"),
    "e.Sphere(1.0, 16.9, 8)": (SPHERE, "ctor_002_Sphere"),
    "e.Sphere(radius=1.0, width_segments=16, height_segments=8)": (SPHERE, "ctor_002_Sphere"),
    "e.Sphere(None, 1, 2, 3, 4, 5, 6, 7)": (SPHERE, "ctor_003_Sphere"),
    "e.Torus(1, 0.25)": (TORUS, "ctor_001_Torus"),
    "e.Torus(1.0, 0.25, 3.14)": (TORUS, "ctor_002_Torus"),
    "e.Torus(None, 1.0, 0.25, 24, 12, 6.28)": (TORUS, "ctor_003_Torus"),
    "e.RectangularTorus()": (RTORUS, "ctor_000_RectangularTorus"),
    "e.RectangularTorus('r')": (RTORUS, "ctor_001_RectangularTorus"),
    "e.Circle()": (CIRCLE, "ctor_000_Circle"),
    "e.Circle(2)": (CIRCLE, "ctor_001_Circle"),
    "e.Circle(radius=1.5)": (CIRCLE, "ctor_001_Circle"),
    "e.Ellipse(semi_axis2=2.0, semi_axis1=1.0)": (ELLIPSE, "ctor_001_Ellipse"),
    "e.Line(None)": (LINE, "ctor_001_Line"),
    "e.Line.from_points([point, point, point])": (LINE, "call_000_FromPoints"),
    "e.Line.from_points((point, point))": (LINE, "call_000_FromPoints"),
    "e.Line.from_points(points=None)": (LINE, "call_000_FromPoints"),
    "e.NurbsCurve(None)": (NCURVE, "ctor_001_NurbsCurve"),
    "curve.evaluate(steps=10)": (NCURVE, "call_000_Evaluate"),
    "curve.evaluate_at(0)": (NCURVE, "call_000_EvaluateAt"),
    "e.NurbsSurface(None)": (NSURFACE, "ctor_001_NurbsSurface"),
    "e.Patch('patch')": (PATCH, "ctor_001_Patch"),
    "e.NurbsDirection()": (NDIRECTION, "ctor_000_NurbsDirection"),
    "e.PatchDirection()": (PDIRECTION, "ctor_000_PatchDirection"),
    "e.CompositeCurve.Segment()": (SEGMENT, "ctor_000_Segment"),
    "composite.add_segment(same_direction=True, curve=circle)": (COMPOSITE, "call_000_AddSegment"),
    "e.TransformedCurve()": (TRANSFORMED, "ctor_000_TransformedCurve"),
    "e.TransformedCurve(circle, matrix)": (TRANSFORMED, "ctor_001_TransformedCurve"),
    "e.TransformedCurve(None, transformation=matrix)": (TRANSFORMED, "ctor_001_TransformedCurve"),
    "e.EndPoint(point)": (END, "ctor_000_EndPoint"),
    "e.EndPoint(0.5)": (END, "ctor_001_EndPoint"),
    "e.EndPoint(2)": (END, "ctor_001_EndPoint"),
    "e.EndPoint()": (END, "ctor_002_EndPoint"),
    "e.EndPoint.from_degree(90)": (END, "call_000_FromDegree"),
    "e.EndPoint.from_radian(degree=1.0)": (END, "call_000_FromRadian"),
}

# expression: (managed wrapper class, the number of forms whose texts the TypeError lists)
REFUSED = {
    "e.Camera(True)": (CAMERA, 4),
    "e.Camera('cam', 1, 2)": (CAMERA, 4),
    "e.Camera(kind=1)": (CAMERA, 4),
    "e.Light(1)": (LIGHT, 3),
    "e.Light('sun', light_type=1)": (LIGHT, 3),
    "e.Skeleton(1)": (SKELETON, 2),
    "e.Box(1.0, 2.0)": (BOX, 3),
    "e.Box(True, 1, 1)": (BOX, 3),
    "e.Pyramid(1, 2, 3, 4)": (PYRAMID, 4),
    "e.Cylinder(1.0, 2.0, 3.0, 4, 5, 1)": (CYLINDER, 5),
    "e.Cylinder(1, 2, 3, 4)": (CYLINDER, 5),
    "e.Sphere(1.0, 16)": (SPHERE, 4),
    "e.Sphere(radius=1.0, name='s')": (SPHERE, 4),
    "e.Sphere(1, 2, 3, 4, 5, 6, 7, 8)": (SPHERE, 4),
    "e.Sphere(True)": (SPHERE, 4),
    "e.Torus(1.0)": (TORUS, 4),
    "e.RectangularTorus(1.0)": (RTORUS, 2),
    "e.Circle(True)": (CIRCLE, 2),
    "e.Circle('1')": (CIRCLE, 2),
    "e.Ellipse(1.0)": (ELLIPSE, 2),
    "e.Line(1)": (LINE, 2),
    "e.NurbsCurve(1)": (NCURVE, 2),
    "e.Patch(1)": (PATCH, 2),
    "e.TransformedCurve(circle, None)": (TRANSFORMED, 2),
    "e.TransformedCurve(circle, transform_matrix=matrix)": (TRANSFORMED, 2),
    "e.EndPoint(True)": (END, 3),
    "e.EndPoint(None)": (END, 3),
}

# expression: the start of the single TypeError text of a member with one form
SINGLE = {
    "e.CompositeCurve(1)": "function takes at most 0 arguments (1 given)",
    "e.CompositeCurve.Segment(curve=None)": "function takes at most 0 keyword arguments (1 given)",
    "e.TrimmedCurve(None)": "function takes at most 0 arguments (1 given)",
    "e.NurbsDirection(1)": "function takes at most 0 arguments (1 given)",
    "e.PatchDirection(order=1)": "function takes at most 0 keyword arguments (1 given)",
    "composite.add_segment(circle)": "missing required argument 'same_direction' (pos 2)",
    "composite.add_segment(circle, 1)": "can't build bool from 'int'",
    "curve.evaluate()": "missing required argument 'steps' (pos 1)",
    "curve.evaluate(True)": "can't build 'Int32' from 'bool'",
    "curve.evaluate_at(True)": "can't build 'Double' from 'bool'",
    "e.Line.from_points(5)": "can't build Array value from 'int'",
    "e.Line.from_points()": "missing required argument 'points' (pos 1)",
    "e.EndPoint.from_radian(radian=1.0)": "missing required argument 'degree' (pos 1)",
}


@pytest.fixture(scope="module")
def outcomes():
    return run_steps({expression: expression for expression in [*CHOSEN, *REFUSED, *SINGLE]}, SETUP)


@pytest.mark.parametrize("expression", CHOSEN)
def test_the_call_reaches_its_overload(outcomes, expression):
    assert "error" not in outcomes[expression], outcomes[expression]
    assert_reaches(outcomes[expression], *CHOSEN[expression])


@pytest.mark.parametrize("expression", REFUSED)
def test_no_form_parses_and_every_text_is_listed(outcomes, expression):
    assert_every_form_listed(outcomes[expression], *REFUSED[expression])


@pytest.mark.parametrize("expression", SINGLE)
def test_a_single_form_raises_its_own_error(outcomes, expression):
    outcome = outcomes[expression]
    assert outcome["error"] == "TypeError", outcome
    assert isinstance(outcome["args"][0], str) and SINGLE[expression] in outcome["text"], outcome


@pytest.mark.parametrize("expression, position, text", [
    # Each form's own complaint: arity from the parser, the refused argument from its converter.
    ("e.Cylinder(1.0, 2.0, 3.0, 4, 5, 1)", 3, "can't build bool from 'int'"),
    ("e.Cylinder(1.0, 2.0, 3.0, 4, 5, 1)", 4, "can't build String from 'float'"),
    ("e.Sphere(1, 2, 3, 4, 5, 6, 7, 8)", 3, "can't build String from 'int'"),
    ("e.Skeleton(1)", 1, "can't build String from 'int'"),
    ("e.RectangularTorus(1.0)", 1, "can't build String from 'float'"),
    ("e.Camera(True)", 1, "can't build 'Int32' from 'bool'"),
    ("e.TransformedCurve(circle, None)", 1, "can't build Matrix4 value from 'NoneType'"),
    ("e.EndPoint(None)", 0, "can't build Vector3 value from 'NoneType'"),
    ("e.EndPoint(True)", 1, "can't build 'Double' from 'bool'"),
])
def test_the_listed_text_of_a_form(outcomes, expression, position, text):
    assert outcomes[expression]["args"][0][position] == text
