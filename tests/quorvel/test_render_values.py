"""What render state, shader sources and sets, renderer variables and the other render classes keep,
the conversions of their values (enumeration values as plain ints, unsigned masks, single
precision, drawing and utilities values, lent byte buffers), their constructors' overload lists,
and the exception classes as plain wrappers."""
import array

import pytest

from render_support import limnar, managed, quorvel, render  # noqa: I001  (first: the paths)
from live_handles import handles_return_to_baseline  # noqa: F401  (no handle leaks)

utilities = quorvel.utilities


def variables():
    return render.Renderer.create_renderer().variables


def texture_unit():
    return render.Renderer.create_renderer().render_factory.create_texture_unit()


# (make the object, property, value set, value read back)
ROUND_TRIPS = [
    (render.RenderState, "blend", True, True),
    (render.RenderState, "source_blend_factor", render.BlendFactor.ONE_MINUS_SRC_ALPHA,
     int(render.BlendFactor.ONE_MINUS_SRC_ALPHA)),
    (render.RenderState, "depth_function", 1234, 1234),  # no membership check
    (render.RenderState, "stencil_mask", 4294967295, 4294967295),
    (render.RenderState, "stencil_reference", -5, -5),
    (render.RenderState, "polygon_mode", 2.7, 2),
    (lambda: render.RenderState().stencil_back_face, "fail_action", render.StencilAction.INVERT,
     int(render.StencilAction.INVERT)),
    (render.GLSLSource, "vertex_shader", "void main() {}", "void main() {}"),
    (render.SPIRVSource, "maximum_descriptor_sets", 4, 4),
    (variables, "depth_bias", 0.1, 0.10000000149011612),
    (variables, "depth_bias", 3, 3.0),
    (texture_unit, "u_wrap", 2.7, 2),
]


@pytest.mark.parametrize("make, name, value, expected", ROUND_TRIPS)
def test_values_come_back_as_plain_values(make, name, value, expected):
    obj = make()
    setattr(obj, name, value)
    read = getattr(obj, name)
    assert read == expected and type(read) is type(expected)


# (make the object, property, value, error, message)
REFUSED = [
    (render.RenderState, "blend", 1, TypeError, "can't build bool from 'int'"),
    (render.RenderState, "stencil_mask", -1, OverflowError, None),
    (render.RenderState, "stencil_mask", 2**32, OverflowError, None),
    (render.RenderState, "scissor_box", None, TypeError, "argument should be Rectangle, not 'NoneType'"),
    (render.RenderState, "scissor_box", (0, 0, 1, 1), TypeError, "argument should be Rectangle, not 'tuple'"),
    (render.RenderState, "blend_color", None, TypeError, "can't build FVector4 value from 'NoneType'"),
    (render.RenderState, "source_blend_factor", 2**31, OverflowError, None),
    (render.SPIRVSource, "maximum_descriptor_sets", True, TypeError, "can't build 'Int32' from 'bool'"),
    (render.SPIRVSource, "vertex_shader", "text", TypeError, "can't build byte[] from 'str'"),
    (render.SPIRVSource, "vertex_shader", memoryview(b"abcd")[::2], BufferError, "buffer is not contiguous"),
    (variables, "depth_bias", True, TypeError, "can't build 'Single' from 'bool'"),
    (variables, "matrix_view", None, TypeError, "can't build FMatrix4 value from 'NoneType'"),
    (variables, "camera_position", utilities.Vector3(), TypeError,
     "can't build FVector3 value from 'brevon.quorvel.utilities.Vector3'"),
    (variables, "world_time", 1.0, AttributeError, None),
    (variables, "matrix_world", utilities.FMatrix4(), AttributeError, None),
    (lambda: render.ShaderVariable("v"), "name", "w", AttributeError, None),
    (lambda: render.ShaderSet(), "lambert", render.GLSLSource(), TypeError,
     "can't build ShaderProgram value from 'brevon.quorvel.render.GLSLSource'"),
    (texture_unit, "scroll", None, TypeError,
     "can't build Vector2 value from 'NoneType'"),
]


@pytest.mark.parametrize("make, name, value, error, message", REFUSED)
def test_refused_values_change_nothing(make, name, value, error, message):
    obj = make()
    before = getattr(obj, name)
    with pytest.raises(error) as refused:
        setattr(obj, name, value)
    if message is not None:
        assert str(refused.value) == message
    assert getattr(obj, name) == before


def test_drawing_and_utilities_values_cross_by_value():
    state = render.RenderState()
    box = limnar.Rectangle(1, 2, 30, 40)
    state.scissor_box = box
    read = state.scissor_box
    assert type(read) is limnar.Rectangle and (read.x, read.y, read.width, read.height) == (1, 2, 30, 40)
    read.x = 99
    assert state.scissor_box.x == 1
    state.blend_color = utilities.FVector4(0.5, 0.25, 1, 1)
    assert type(state.blend_color) is utilities.FVector4 and state.blend_color.y == 0.25
    unit = texture_unit()
    unit.scale = utilities.Vector2(2, 3)
    assert type(unit.scale) is utilities.Vector2 and (unit.scale.x, unit.scale.y) == (2, 3)
    sink = variables()
    sink.matrix_view = utilities.FMatrix4.identity if hasattr(utilities.FMatrix4, "identity") \
        else utilities.FMatrix4.IDENTITY
    assert type(sink.matrix_view) is utilities.FMatrix4 and sink.matrix_view.m00 == 1


@pytest.mark.parametrize("value", [b"\x03\x02\x07", bytearray(b"\x03\x02\x07"), memoryview(b"\x03\x02\x07"),
                                   array.array("B", [3, 2, 7])])
def test_byte_code_is_lent_and_comes_back_as_bytearray_copies(value):
    source = render.SPIRVSource()
    source.fragment_shader = value
    first, second = source.fragment_shader, source.fragment_shader
    assert type(first) is bytearray and first == b"\x03\x02\x07" and first is not second
    first[0] = 0
    assert source.fragment_shader == b"\x03\x02\x07"
    source.fragment_shader = None
    assert source.fragment_shader is None
    source.fragment_shader = b""
    assert source.fragment_shader == bytearray()


def test_text_sources_and_includes():
    source = render.GLSLSource()
    assert isinstance(source, render.ShaderSource) and not isinstance(source, render.SPIRVSource)
    source.compute_shader = None
    source.define_include(file_name="common.glsl", content=None)
    assert source != render.SPIRVSource()


def test_shader_sets_hold_programs():
    shaders = render.ShaderSet()
    program = managed(render.ShaderProgram)
    shaders.phong = program
    assert shaders.phong == program and shaders.phong is not shaders.phong
    shaders.phong = None
    assert shaders.phong is None
    with shaders as entered:
        assert entered is shaders


# constructor call: the number of overload texts it lists when every overload refuses it
CONSTRUCTORS_REFUSED = [
    ("render.ShaderVariable()", 2), ("render.ShaderVariable('v', True)", 2),
    ("render.EntityRenderer()", 2), ("render.EntityRenderer('key', 256)", 2),
    ("render.InitializationException(1)", 2),
    ("render.TextureData(1, 2)", 3),
]


@pytest.mark.parametrize("call, count", CONSTRUCTORS_REFUSED)
def test_constructor_overloads_list_every_error(call, count):
    with pytest.raises(TypeError) as refused:
        eval(call)
    texts = refused.value.args[0]
    assert isinstance(texts, list) and len(texts) == count
    if call == "render.InitializationException(1)":
        assert texts[1] == "can't build String from 'int'"
    if call == "render.TextureData(1, 2)":
        assert texts[0] == texts[1]


@pytest.mark.parametrize("call", [
    "render.ShaderVariable('v')", "render.ShaderVariable(name='v', shader_stage=render.ShaderStage.COMPUTE_SHADER)",
    "render.EntityRenderer(key=None)", "render.EntityRenderer('key', render.EntityRendererFeatures.SHADOWMAP)",
    "render.EntityRendererKey(None)", "render.InitializationException()", "render.InitializationException(msg=None)",
    "render.ShaderException(message=None)", "render.DriverException(4294967295, None)",
    "render.TextureData()", "render.TextureData(1, 1, 4, 4, 0, None)", "render.PushConstant()",
])
def test_constructors_accepted(call):
    assert type(eval(call)).__module__ == "brevon.quorvel.render"


@pytest.mark.parametrize("call, error", [
    ("render.DriverException(-1, None)", OverflowError), ("render.DriverException(2**32, None)", OverflowError),
    ("render.DriverException(1)", TypeError), ("render.ShaderException()", TypeError),
    ("render.PushConstant(1)", TypeError), ("render.EntityRendererKey()", TypeError),
    ("render.TextureData(1, 1, 4, 4, 0, 'pixels')", TypeError),
])
def test_constructor_argument_errors(call, error):
    with pytest.raises(error):
        eval(call)


def test_exceptions_are_plain_wrappers_not_python_exceptions():
    error = render.DriverException(7, "lost")
    assert error.error_code >= 0 and error == error and hash(error) == hash(error)
    with pytest.raises(TypeError, match="exceptions must derive from BaseException"):
        raise error
    assert render.ShaderException("x") != render.InitializationException("x")


def test_written_values_chain_as_new_wrappers():
    push = render.PushConstant()
    chained = push.write(2.5)
    assert type(chained) is render.PushConstant or chained is None
    assert render.PushConstant().write(f=1.5) is not push


def test_post_processing_is_a_named_object():
    effect = managed(render.PostProcessing)
    assert isinstance(effect, quorvel.OrvoObject)
    assert quorvel.INamedObject in vars(render.PostProcessing)["_additional_interfaces"]
    effect.input = None  # a null texture unit
    assert render.Renderer.create_renderer().get_post_processing("bloom") is None


def test_stencil_states_are_new_wrappers_of_the_states_own_objects():
    state = render.RenderState()
    front = state.stencil_front_face
    assert type(front) is render.StencilState and front == state.stencil_front_face
    assert front is not state.stencil_front_face and front != state.stencil_back_face
    front.compare = render.CompareFunction.G_EQUAL
    assert state.stencil_front_face.compare == render.CompareFunction.G_EQUAL
    with pytest.raises(AttributeError):
        state.stencil_front_face = front


def test_entities_report_their_renderer_key():
    entity = quorvel.Entity._cast_to(managed(render.WindowHandle)).item  # no entity: refused
    assert entity is None
    import managed_3d_objects
    entity = managed_3d_objects.managed(quorvel.Entity)
    assert entity.get_entity_renderer_key() is None  # the generic stand-in's null key


def test_render_state_orders_only_through_compare_to():
    state = render.RenderState()
    assert type(state.compare_to(None)) is int and type(state.compare_to(other=render.RenderState())) is int
    with pytest.raises(TypeError, match="^can't build RenderState value from 'int'$"):
        state.compare_to(1)
    with pytest.raises(TypeError):
        state < render.RenderState()  # noqa: B015
    assert (state == managed(render.StencilState)) is False
