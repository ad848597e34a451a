"""The set-up of brevon.quorvel.entities: a plain submodule of the 3D module, its thirteen
enumerations with the values fetched from the managed side, and the import of the 3D module failing
when one of them cannot be built (each failure in a fresh interpreter, tried twice)."""
import enum
import json
import sys
import types
from pathlib import Path

import pytest

import brevon.quorvel as quorvel
from module_startup import enumeration_failure, missing_entry_message
from test_quorvel_startup import ASSEMBLY, import_twice, start_failure

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "codegen"))
from brevon_codegen.parse import parse  # noqa: E402

entities = quorvel.entities
OWN_ATTRIBUTES = {"__name__", "__doc__", "__package__", "__loader__", "__spec__"}

# What the stand-in's getsa_ entries answer: the values of the namespace's description.
DESCRIPTION = {t.name: t.enum_members for t in
               parse((ROOT / "modules/quorvel/entities/entities.api").read_text()).types
               if t.kind == "enum"}

MEMBERS = {
    "ApertureMode": ["HORIZ_AND_VERT", "HORIZONTAL", "VERTICAL", "FOCAL_LENGTH"],
    "CurveDimension": ["TWO_DIMENSIONAL", "THREE_DIMENSIONAL"],
    "LightType": ["POINT", "DIRECTIONAL", "SPOT", "AREA", "VOLUME"],
    "MappingMode": ["CONTROL_POINT", "POLYGON_VERTEX", "POLYGON", "EDGE", "ALL_SAME"],
    "NurbsType": ["OPEN", "CLOSED", "PERIODIC"],
    "PatchDirectionType": ["BEZIER", "QUADRATIC_BEZIER", "CARDINAL_SPLINE", "BASIS_SPLINE",
                           "LINEAR"],
    "ProjectionType": ["PERSPECTIVE", "ORTHOGRAPHIC"],
    "ReferenceMode": ["DIRECT", "INDEX", "INDEX_TO_DIRECT"],
    "RotationMode": ["FIXED_TARGET", "FIXED_DIRECTION"],
    "SkeletonType": ["SKELETON", "BONE"],
    "SplitMeshPolicy": ["CLONE_DATA", "COMPACT_DATA"],
    "TextureMapping": ["AMBIENT", "EMISSIVE", "DIFFUSE", "OPACITY", "BUMP", "NORMAL", "SPECULAR",
                       "GLOW", "REFLECTION", "SHADOW", "SHININESS", "DISPLACEMENT"],
    "VertexElementType": ["BINORMAL", "NORMAL", "TANGENT", "MATERIAL", "POLYGON_GROUP", "UV",
                          "VERTEX_COLOR", "SMOOTHING_GROUP", "VERTEX_CREASE", "EDGE_CREASE",
                          "USER_DATA", "VISIBILITY", "SPECULAR", "WEIGHT", "HOLE"],
}
WRAPPERS = {
    "ApertureMode": "WrpNs_Brevon.WrpNs_Quorvel.WrpNs_Entities.WrpCs_Aperture_2472B57E",
    "VertexElementType": "WrpNs_Brevon.WrpNs_Quorvel.WrpNs_Entities.WrpCs_VertexEl_011E1A1A",
}


def test_a_plain_submodule_reachable_only_as_an_attribute():
    assert isinstance(entities, types.ModuleType)
    assert entities.__name__ == "brevon.quorvel.entities" and entities.__doc__ is None
    assert "brevon.quorvel.entities" not in sys.modules
    assert not [name for name, value in vars(entities).items()
                if name not in OWN_ATTRIBUTES and callable(value) and not isinstance(value, type)]


def test_the_root_adds_it_third():
    submodules = [name for name, value in vars(quorvel).items() if isinstance(value, types.ModuleType)]
    assert submodules[:4] == ["animation", "deformers", "entities", "formats"]


def test_the_enumerations_come_first_in_their_order():
    names = [name for name in vars(entities) if name not in OWN_ATTRIBUTES]
    assert names[:13] == list(MEMBERS) and list(DESCRIPTION) == list(MEMBERS)


@pytest.mark.parametrize("name", MEMBERS)
def test_an_int_enum_with_the_managed_values(name):
    enumeration = getattr(entities, name)
    assert issubclass(enumeration, enum.IntEnum) and enumeration.__name__ == name
    assert list(enumeration.__members__) == MEMBERS[name]
    assert [int(m) for m in enumeration.__members__.values()] == [v for _, v in DESCRIPTION[name]]
    assert vars(enumeration)["_brevon_clr_castable_obj"] is Ellipsis
    assert enumeration._type_of().full_name == f"Brevon.Quorvel.Entities.{name}"
    assert "_cast_to" not in enumeration.__members__


@pytest.mark.parametrize("enumeration, entry", [("ApertureMode", "btp_GetType"),
                                                ("VertexElementType", "getsa_Hole")])
def test_an_enumeration_without_an_entry_fails_the_import(run_python, enumeration, entry):
    first, second, _, run = import_twice(
        run_python, BREVON_STANDIN_UNBOUND=f"{ASSEMBLY}|{WRAPPERS[enumeration]}::{entry}")
    full_name = f"brevon.quorvel.entities.{enumeration}"
    assert first == [
        start_failure(-1006),
        *enumeration_failure(
            full_name, ["TypeError", missing_entry_message(WRAPPERS[enumeration], ASSEMBLY, entry)]),
    ]
    assert second == first


# ---- the classes ------------------------------------------------------------------------------

# The classes built so far, in the order the set-up readies and adds them.
CLASSES = [
    "Box", "Camera", "Circle", "CompositeCurve", "Curve", "Cylinder", "Dish", "Ellipse", "EndPoint",
    "Frustum", "Geometry", "IIndexedVertexElement", "IMeshConvertible", "IOrientable", "Light",
    "Line", "LinearExtrusion", "Mesh", "NurbsCurve", "NurbsDirection", "NurbsSurface", "Patch",
    "PatchDirection", "Plane", "PointCloud", "PolygonBuilder", "PolygonModifier", "Primitive",
    "Pyramid", "RectangularTorus", "RevolvedAreaSolid", "Shape", "Skeleton", "Sphere",
    "SweptAreaSolid", "Torus", "TransformedCurve", "TriMesh", "TrimmedCurve", "VertexElement",
    "VertexElementBinormal",
    "VertexElementDoublesTemplate", "VertexElementEdgeCrease", "VertexElementHole",
    "VertexElementIntsTemplate", "VertexElementMaterial", "VertexElementNormal",
    "VertexElementPolygonGroup", "VertexElementSmoothingGroup", "VertexElementSpecular",
    "VertexElementTangent", "VertexElementUV", "VertexElementUserData", "VertexElementVector4",
    "VertexElementVertexColor", "VertexElementVertexCrease", "VertexElementVisibility",
    "VertexElementWeight",
]
PRIMITIVES = ["Box", "Cylinder", "Dish", "Plane", "Primitive", "Pyramid", "RectangularTorus",
              "Sphere", "Torus"]
CURVES = ["Circle", "CompositeCurve", "Curve", "Ellipse", "Line", "NurbsCurve", "TransformedCurve",
          "TrimmedCurve"]
INTERFACE_MARKS = {
    "Geometry": {"INamedObject"}, "PointCloud": {"INamedObject"}, "Shape": {"INamedObject"},
    "Mesh": {"INamedObject", "IMeshConvertible", "_IterableWrapper"},
    "TriMesh": {"INamedObject", "_IterableWrapper"},
    "Skeleton": {"INamedObject"}, "Patch": {"INamedObject"},
    "NurbsSurface": {"INamedObject", "IMeshConvertible"},
    **{name: {"INamedObject", "IOrientable"} for name in ("Frustum", "Camera", "Light")},
    **{name: {"INamedObject", "IMeshConvertible"} for name in PRIMITIVES},
    **{name: {"INamedObject"} for name in CURVES},
    **{name: {"INamedObject", "IMeshConvertible"}
       for name in ("LinearExtrusion", "RevolvedAreaSolid", "SweptAreaSolid")},
    **{name: {"IIndexedVertexElement"} for name in CLASSES if name.startswith("VertexElement")},
}
# The one value type of the namespace.
STRUCTS = {"EndPoint"}


def test_the_classes_follow_the_enumerations_in_byte_wise_order():
    names = [name for name in vars(entities) if name not in OWN_ATTRIBUTES]
    assert names[13:] == CLASSES and CLASSES == sorted(CLASSES)
    assert "INamedObject" not in names and "_IterableWrapper" not in names
    assert "Segment" not in names


def test_the_segment_class_lives_in_its_composite_curve():
    segment = vars(entities.CompositeCurve)["Segment"]
    assert segment.__name__ == "Segment" and segment.__module__ == "brevon.quorvel.entities.CompositeCurve"
    marks = vars(segment)
    assert marks["_brevon_clr_host"] is None and "_implicit_interfaces" not in marks
    assert segment._type_of().full_name == "Brevon.Quorvel.Entities.CompositeCurve+Segment"


@pytest.mark.parametrize("name", CLASSES)
def test_each_class_is_marked(name):
    kind = getattr(entities, name)
    marks = vars(kind)
    assert kind.__name__ == name and kind.__module__ == "brevon.quorvel.entities"
    assert marks["_brevon_clr_host"] is (Ellipsis if name in STRUCTS else None)
    assert marks["_brevon_clr_castable_obj"] is None
    if name in INTERFACE_MARKS:
        assert marks["_implicit_interfaces"] == marks["_additional_interfaces"]
        assert {t.__name__ for t in marks["_implicit_interfaces"]} == INTERFACE_MARKS[name]
    else:
        assert "_implicit_interfaces" not in marks and "_additional_interfaces" not in marks
    assert kind._type_of().full_name == f"Brevon.Quorvel.Entities.{name}"


def test_a_managed_object_of_a_class_comes_back_as_its_registered_type():
    # The interface result conversion looks the actual class up in the registry.
    mesh = entities.Mesh()
    convertible = entities.IMeshConvertible._cast_as(mesh).item
    assert type(convertible) is entities.IMeshConvertible
    node = quorvel.Scene().root_node.create_child_node("n", mesh)
    assert type(node.entity) is quorvel.Entity  # a class result: exactly the declared type


def test_bases_follow_the_class_table():
    assert entities.Mesh.__base__ is entities.Geometry and entities.Geometry.__base__ is quorvel.Entity
    assert entities.TriMesh.__base__ is quorvel.Entity and entities.VertexElement.__base__ is object
    assert entities.VertexElementUV.__base__ is entities.VertexElementVector4
    assert entities.VertexElementWeight.__base__ is entities.VertexElementDoublesTemplate
    assert entities.VertexElementSmoothingGroup.__base__ is entities.VertexElementIntsTemplate
    assert entities.PolygonModifier.__base__ is object and entities.PolygonBuilder.__base__ is object


ITERABLE = "Brevon.Tamblo.Generic.SiApiEnumerable_DAF680C1"
MESH_HOST = "WrpNs_Brevon.WrpNs_Quorvel.WrpNs_Entities.WrpCs_Mesh_8CFAC268"


@pytest.mark.parametrize("wrapper, entry, inherited", [(ITERABLE, "GetEnumerator", True),
                                                       (MESH_HOST, "call_000_ToMesh", False)])
def test_a_mesh_cannot_be_made_when_its_host_or_its_iteration_did_not_bind(run_python, wrapper, entry, inherited):
    run = run_python("""
        import json
        import brevon.quorvel as quorvel
        e = quorvel.entities
        found = []
        for make in (e.Mesh, lambda: e.Mesh._cast_to(None), lambda: e.PolygonBuilder(quorvel.Scene())):
            try:
                make()
                found.append(None)
            except TypeError as error:
                cause = error.__cause__
                found.append([str(error), str(cause) if cause is not None else None])
        found.append(type(e.Geometry("still usable")).__name__)
        print(json.dumps(found))
    """, BREVON_STANDIN_UNBOUND=f"{ASSEMBLY}|{wrapper}::{entry}")
    assert run.returncode == 0, run.stderr
    mesh, cast, converter, geometry = json.loads(run.stdout.splitlines()[-1])
    message = missing_entry_message(wrapper, ASSEMBLY, entry)
    expected = ["one or more refereced type is not initialized", message] if inherited else [message, None]
    assert mesh == expected and cast == expected and converter == expected
    assert geometry == "Geometry"
