"""Vertex elements against what the stand-in keeps: name, modes, indices and values set, copied and
cleared; the value lists as the 3D list kinds; add_data of UV elements; the boolean, double and
integer kinds; user data through the variant classification; constructors, the abstract templates
and the interface; comparisons only between wrappers of one type."""
import datetime
import decimal

import pytest

import brevon.quorvel as quorvel

import case_paths  # noqa: F401  (before the shared helpers)
from live_handles import handles_return_to_baseline  # noqa: F401  (leak check)

e, u = quorvel.entities, quorvel.utilities
generic = quorvel._tamblo._generic
VET = e.VertexElementType

VECTOR_KINDS = {e.VertexElementBinormal: VET.BINORMAL, e.VertexElementNormal: VET.NORMAL,
                e.VertexElementSpecular: VET.SPECULAR, e.VertexElementTangent: VET.TANGENT,
                e.VertexElementUV: VET.UV, e.VertexElementVertexColor: VET.VERTEX_COLOR}
DOUBLE_KINDS = {e.VertexElementEdgeCrease: VET.EDGE_CREASE, e.VertexElementVertexCrease: VET.VERTEX_CREASE,
                e.VertexElementWeight: VET.WEIGHT}
INT_KINDS = {e.VertexElementPolygonGroup: VET.POLYGON_GROUP, e.VertexElementSmoothingGroup: VET.SMOOTHING_GROUP}
OWN_KINDS = {e.VertexElementHole: VET.HOLE, e.VertexElementMaterial: VET.MATERIAL,
             e.VertexElementUserData: VET.USER_DATA, e.VertexElementVisibility: VET.VISIBILITY}
ALL_KINDS = {**VECTOR_KINDS, **DOUBLE_KINDS, **INT_KINDS, **OWN_KINDS}


def xyzw(vector):
    return (vector.x, vector.y, vector.z, vector.w)


@pytest.mark.parametrize("kind", ALL_KINDS, ids=lambda k: k.__name__)
def test_each_kind_is_made_without_arguments_and_knows_its_type(kind):
    element = kind()
    assert type(element.vertex_element_type) is int and element.vertex_element_type == ALL_KINDS[kind]
    assert isinstance(element, e.VertexElement) and not isinstance(element, e.IIndexedVertexElement)
    assert vars(kind)["_implicit_interfaces"] == {e.IIndexedVertexElement}
    with pytest.raises(TypeError):
        kind(1) if kind is not e.VertexElementUV else kind(1, 2)
    with pytest.raises(TypeError):
        kind(name="x")


@pytest.mark.parametrize("kind", [e.VertexElement, e.VertexElementVector4, e.VertexElementDoublesTemplate,
                                  e.VertexElementIntsTemplate, e.IIndexedVertexElement])
def test_abstract_kinds_have_no_constructor(kind):
    with pytest.raises(TypeError, match="type has no available constructor"):
        kind()


def test_name_modes_and_indices_are_kept():
    element = e.VertexElementNormal()
    element.name = "normals"
    element.mapping_mode = e.MappingMode.POLYGON_VERTEX
    element.reference_mode = 2.9  # truncated toward zero
    assert element.name == "normals"
    assert type(element.mapping_mode) is int and element.mapping_mode == e.MappingMode.POLYGON_VERTEX
    assert element.reference_mode == e.ReferenceMode.INDEX_TO_DIRECT
    element.name = None
    assert element.name is None  # a null string
    with pytest.raises(TypeError, match="can't build 'Int32' from 'bool'"):
        element.mapping_mode = True
    with pytest.raises(AttributeError):
        del element.mapping_mode
    mesh = e.Mesh()
    mesh.create_polygon(3, 4, 5)
    array = next(iter(mesh))
    assert type(array) is generic._ArrayWrapper_A4A29720
    for indices in ([0, 1, 2], array, (3, 4)):
        element.set_indices(indices)
    assert type(element.indices) is generic._IListWrapper_A4A29720 and list(element.indices) == [3, 4]
    with pytest.raises(TypeError, match="can't build Array value from "
                                        "'brevon.quorvel._tamblo._generic._IListWrapper_A4A29720'"):
        element.set_indices(element.indices)  # a managed list is no array
    element.indices.append(5)
    assert list(element.indices) == [3, 4, 5]
    element.set_indices(None)
    assert list(element.indices) == []
    with pytest.raises(TypeError, match="can't build Array value from 'int'"):
        element.set_indices(1)


def test_vector_values_set_copied_and_cleared():
    normal, uv = e.VertexElementNormal(), e.VertexElementUV()
    assert normal.set_data((u.Vector4(0, 0, 1, 0), u.Vector4(0, 1, 0, 0))) is None
    data = normal.data
    assert type(data) is generic._IListWrapper_29B75A02 and data is not normal.data
    assert [xyzw(v) for v in data] == [(0, 0, 1, 0), (0, 1, 0, 0)]
    normal.set_indices([1, 0])
    normal.copy_to(uv)  # both are vector elements
    assert [xyzw(v) for v in uv.data] == [(0, 0, 1, 0), (0, 1, 0, 0)] and list(uv.indices) == [1, 0]
    uv.clear()  # the template's own clear empties the values and the indices
    assert len(uv.data) == 0 and len(uv.indices) == 0 and len(normal.data) == 2
    with pytest.raises(AttributeError):
        normal.data = []
    with pytest.raises(TypeError, match="can't build VertexElementVector4 value from "
                                        "'brevon.quorvel.entities.VertexElementWeight'"):
        normal.copy_to(e.VertexElementWeight())
    with pytest.raises(RuntimeError, match=r"System.ArgumentNullException"):
        normal.copy_to(None)


@pytest.mark.parametrize("data, message", [
    ((v for v in []), "can't build Array value from 'generator'"),
    ([1, 2], "can't build Vector4 value from 'int'"),
    ([u.Vector4(), None], "can't build Vector4 value from 'NoneType'"),
])
def test_vector_values_that_do_not_convert(data, message):
    normal = e.VertexElementNormal()
    normal.set_data([u.Vector4(1, 1, 1, 1)])
    with pytest.raises(TypeError, match=message):
        normal.set_data(data)
    assert [xyzw(v) for v in normal.data] == [(1, 1, 1, 1)]  # a failed call changes nothing


def test_uv_add_data_widens_vector2_and_vector3_values():
    uv = e.VertexElementUV(e.TextureMapping.DIFFUSE)
    uv.add_data([u.Vector2(0.5, 0.25)])
    uv.add_data(v for v in [u.Vector2(1, 1)])
    uv.add_data(None)
    assert [xyzw(v) for v in uv.data] == [(0.5, 0.25, 0, 1), (1, 1, 0, 1)]
    # A list of Vector3 values takes the Vector2 form and fails on its first item.
    with pytest.raises(TypeError, match="can't build Vector2 value from"):
        uv.add_data([u.Vector3(1, 2, 3)])
    assert len(uv.data) == 2


def test_double_values_have_no_list_and_copy_within_their_template():
    weight, crease = e.VertexElementWeight(), e.VertexElementEdgeCrease()
    weight.set_data([0.5, 1, 2.5])
    weight.copy_to(crease)
    with pytest.raises(AttributeError):
        weight.data
    with pytest.raises(TypeError, match="can't build VertexElementDoublesTemplate value from "
                                        "'brevon.quorvel.entities.VertexElementPolygonGroup'"):
        weight.copy_to(e.VertexElementPolygonGroup())
    for item, message in [(True, "can't build 'Double' from 'bool'"), ("1", "can't build 'Double' from 'str'")]:
        with pytest.raises(TypeError, match=message):
            weight.set_data([0.5, item])
    weight.clear()


def test_int_values_are_a_list_kept_by_the_element():
    group = e.VertexElementSmoothingGroup()
    group.set_data((1, 2.9, 3))
    data = group.data
    assert type(data) is generic._IListWrapper_A4A29720 and list(data) == [1, 2, 3]
    data.append(4)
    assert list(group.data) == [1, 2, 3, 4] and group.data is not data
    other = e.VertexElementPolygonGroup()
    group.copy_to(other)
    assert list(other.data) == [1, 2, 3, 4]
    with pytest.raises(OverflowError):
        group.set_data([2 ** 31])
    assert list(group.data) == [1, 2, 3, 4]
    group.clear()
    assert list(group.data) == [] and list(other.data) == [1, 2, 3, 4]


@pytest.mark.parametrize("kind", [e.VertexElementHole, e.VertexElementVisibility])
def test_boolean_values_take_exact_bools(kind):
    element = kind()
    for data in ([True, False], (False,), None):
        assert element.set_data(data) is None
    with pytest.raises(TypeError, match="can't build bool from 'int'"):
        element.set_data([True, 1])
    with pytest.raises(TypeError, match="can't build Array value from 'list_iterator'"):
        element.set_data(iter([True]))
    element.clear()


class Items(list):
    pass


@pytest.mark.parametrize("value", [None, True, 7, 2.5, "text"])
def test_user_data_keeps_what_the_variant_classifies(value):
    element = e.VertexElementUserData()
    element.data = value
    kept = element.data
    assert kept == value and type(kept) is type(value)
    element.clear()
    assert element.data is None


@pytest.mark.parametrize("value", [{}, {1}, Items([1]), object()])
def test_user_data_refuses_what_no_variant_kind_takes(value):
    element = e.VertexElementUserData()
    with pytest.raises(TypeError, match="unknown variant type"):
        element.data = value
    with pytest.raises(AttributeError):
        del element.data


@pytest.mark.parametrize("value", [decimal.Decimal("1.5"), datetime.datetime(2020, 1, 2), b"raw"])
def test_user_data_keeps_the_other_classified_kinds(value):
    element = e.VertexElementUserData()
    element.data = value
    assert element.data == value


@pytest.mark.parametrize("value", [[1, "a"], (1, 2)])
def test_user_data_refuses_python_sequences_it_cannot_keep(value):
    element = e.VertexElementUserData()
    with pytest.raises(RuntimeError, match="NotSupportedException"):
        element.data = value
    assert element.data is None


def test_comparison_only_between_wrappers_of_one_type():
    mesh = e.Mesh()
    element = mesh.create_element(VET.NORMAL)
    again = mesh.get_element(VET.NORMAL)
    normal = e.VertexElementNormal._cast_to(element).item
    assert element == again and not (element != again)
    assert (normal == element) is False and normal.__eq__(element) is NotImplemented
    assert e.VertexElementNormal().__eq__(e.VertexElementUV()) is NotImplemented


def test_the_indexed_interface_reads_the_indices_of_any_element():
    element = e.VertexElementMaterial()
    element.set_indices([4, 5])
    indexed = e.IIndexedVertexElement._cast_as(element)
    assert indexed.success and type(indexed.item) is e.IIndexedVertexElement
    assert list(indexed.item.indices) == [4, 5]
    with pytest.raises(TypeError, match="cannot convert from  'int'"):
        e.IIndexedVertexElement._reinterpret_obj(1)
    element.clear()
    assert list(element.indices) == []


def test_uv_add_data_asks_the_vector2_enumerable_host_of_a_wrapped_object(run_python):
    # The Vector2 enumerable host has no Python type and binds only its assignability test, on the
    # first wrapped managed object given: one that is no enumerable of Vector2 is refused, not
    # iterated from Python.
    run = run_python("""
        import brevon.quorvel as quorvel
        uv = quorvel.entities.VertexElementUV(quorvel.entities.TextureMapping.DIFFUSE)
        try:
            uv.add_data(quorvel.Scene())
        except TypeError as error:
            print(error.args[0][0])  # the text of the first form, the Vector2 one
    """)
    assert run.returncode == 0, run.stderr
    assert run.stdout == "can't build IEnumerable value from 'brevon.quorvel.Scene'\n"
    assert [line.split(" ", 2)[2] for line in run.journal_lines("bind WrpInterop.Brevon.Quorvel")
            if "SiApiEnumerable_9F9569E6" in line] == ["Brevon.Tamblo.Generic.SiApiEnumerable_9F9569E6::btp_IsAssignable 0"]
