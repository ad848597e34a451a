"""The render interfaces: a derived interface has no Python base but takes its base interface's
members (the base's own managed entries, with the derived wrapper's handle), its groups end with
the base's overloads, interface arguments accept a wrapper whose type carries the interface in its
marks, and the interface built-ins differ from a class's. Which managed entry a call reaches is
read from the stand-in's journal in a child interpreter."""
import pytest

from render_support import managed, render, render_texture, route  # noqa: I001  (first: the paths)
from live_handles import handles_return_to_baseline  # noqa: F401  (no handle leaks)

SETUP = """
renderer = render.Renderer.create_renderer()
factory = renderer.render_factory
parameters = render.RenderParameters(True, 32, 24, 8)
index = factory.create_index_buffer()
vertex = factory.create_vertex_buffer(None)
uniform = factory.create_uniform_buffer(4)
texture = factory.create_texture_unit()
target = factory.create_render_texture(parameters, 4, 2)
updater = managed(render.DescriptorSetUpdater)
commands = managed(render.ICommandList)
push = render.PushConstant()
"""

# expression: the managed entries it reaches, in order (a shared base member calls the base's).
ROUTES = {
    "index.load_data([0, 1, 2])": ["call_001_LoadData"],
    "index.load_data((0, 1, 2))": ["call_001_LoadData"],
    "index.load_data(b'abc')": ["call_001_LoadData"],
    "index.load_data(None)": ["call_000_LoadData"],
    "index.load_data(data=b'abc')": ["call_000_LoadData"],  # IBuffer's byte form, by keyword
    "vertex.load_data(None)": ["call_000_LoadData"],
    "vertex.load_data([1.0, 2.0])": ["call_001_LoadData"],
    "vertex.load_data(data=bytearray(2))": ["call_000_LoadData"],
    "uniform.load_data(None)": ["call_000_LoadData"],
    "index.size": ["get_Size"],
    "index.index_data_type": ["get_IndexDataType"],
    "target.size": ["get_Size"],
    "target.create_viewport(None)": ["call_002_CreateViewport"],
    "target.create_viewport(camera=None, rect=utilities.RelativeRectangle())": ["call_001_CreateViewport"],
    "target.create_viewport(None, colour(255, 1, 2, 3), utilities.RelativeRectangle())":
        ["call_000_CreateViewport"],
    "updater.bind(index)": ["call_001_Bind"],
    # A texture unit carries no IBuffer mark: the buffer forms ask the managed side first.
    "updater.bind(texture)": ["btp_IsAssignable", "btp_IsAssignable", "call_004_Bind"],
    "updater.bind(0, None)": ["call_002_Bind"],
    "updater.bind(vertex, 0, 4)": ["call_000_Bind"],
    "updater.bind(1, uniform, 0, 4)": ["call_003_Bind"],
    "updater.bind(1, texture)": ["btp_IsAssignable", "btp_IsAssignable", "call_005_Bind"],
    "commands.draw()": ["call_001_Draw"],
    "commands.draw(start=0, count=3)": ["call_000_Draw"],
    "commands.draw_index()": ["call_000_DrawIndex"],
    "commands.push_constants(render.ShaderStage.COMPUTE_SHADER, None)": ["call_000_PushConstants"],
    "commands.push_constants(0, b'ab', 2)": ["call_001_PushConstants"],
    "commands.bind_index_buffer(index)": ["call_000_BindIndexBuffer"],
    "push.write(2.5)": ["call_001_Write"],
    "push.write(f=2.5)": ["call_002_Write"],
    "push.write(1, 2, 3, 4)": ["call_005_Write"],
    "push.write(utilities.FVector3(1, 2, 3))": ["call_004_Write"],
    "push.commit(0, commands)": ["call_000_Commit"],
}

# expression: (error, number of the overloads' texts, a text among them)
REFUSED = {
    "index.load_data(42)": ("TypeError", 5, "can't build byte[] from 'int'"),
    "vertex.load_data(42)": ("TypeError", 3, "can't build byte[] from 'int'"),
    "index.load_data(mesh=None, data=b'')": ("TypeError", 5, None),
    "updater.bind()": ("TypeError", 6, None),
    "commands.draw(1)": ("TypeError", 2, None),
    "commands.push_constants(0, memoryview(b'abcd')[::2])": ("TypeError", 2, "buffer is not contiguous"),
    "push.write(True)": ("TypeError", 6, None),
    "push.write(None)": ("TypeError", 6, "can't build FMatrix4 value from 'NoneType'"),
    "target.create_viewport()": ("TypeError", 3, None),
    "target.create_viewport(None, None, utilities.RelativeRectangle())":
        ("TypeError", 3, "argument should be Color, not 'NoneType'"),
}


@pytest.fixture(scope="module")
def outcomes(tmp_path_factory):
    """Every expression run once, in order, in one child interpreter."""
    import subprocess
    import sys

    from conftest import base_environment

    def run_python(code, **env):
        return subprocess.run([sys.executable, "-c", code], env=base_environment(**env),
                              capture_output=True, text=True, timeout=120)

    expressions = list(ROUTES) + list(REFUSED)
    found = route(run_python, tmp_path_factory.mktemp("routing"), SETUP, expressions)
    return dict(zip(expressions, found))


@pytest.mark.parametrize("expression", ROUTES)
def test_overload_choice(outcomes, expression):
    outcome = outcomes[expression]
    assert "error" not in outcome, outcome
    assert outcome["calls"] == ROUTES[expression]


@pytest.mark.parametrize("expression", REFUSED)
def test_refused_calls_list_every_overloads_error(outcomes, expression):
    error, count, text = REFUSED[expression]
    outcome = outcomes[expression]
    assert outcome["calls"] == []
    assert outcome["error"][0] == error
    texts = outcome["error"][1]
    assert isinstance(texts, list) and len(texts) == count and all(isinstance(t, str) for t in texts)
    if text is not None:
        assert any(text in t for t in texts), texts
    if expression == "target.create_viewport()":
        assert all("camera" in t for t in texts)


def test_a_derived_interface_is_no_subclass_but_has_the_base_members():
    _, texture = render_texture()
    buffer = texture  # a render texture is an IRenderTarget through its marks only
    assert not isinstance(buffer, render.IRenderTarget)
    assert render.IRenderTexture.size is not render.IRenderTarget.size  # one descriptor per type ...
    assert {"create_viewport", "size", "viewports"} <= set(vars(render.IRenderWindow))
    assert [name for name in vars(render.ITexture2D) if name in vars(render.ITextureUnit)
            and not name.startswith("_")][-12:] == [
        "type", "width", "height", "depth", "u_wrap", "v_wrap", "w_wrap", "minification",
        "magnification", "mipmap", "scroll", "scale"]


def test_interface_arguments_take_wrappers_marked_with_the_interface():
    renderer, texture = render_texture()
    renderer.render(texture)  # an IRenderTexture where an IRenderTarget is expected
    with pytest.raises(TypeError, match="^can't build IRenderTarget value from 'brevon.quorvel.render.Renderer'$"):
        renderer.render(renderer)
    as_target = render.IRenderTarget._cast_to(texture).item
    assert type(as_target) is render.IRenderTarget
    assert as_target != texture and texture == render.IRenderTexture._cast_to(texture).item


@pytest.mark.parametrize("wrapper", [render.IBuffer, render.IRenderTexture, render.ITextureUnit])
def test_reinterpret_of_an_interface_refuses_without_a_managed_call(wrapper):
    for argument, name in ((5, "int"), (render.RenderState(), "brevon.quorvel.render.RenderState")):
        with pytest.raises(TypeError) as refused:
            wrapper._reinterpret_obj(argument)
        assert str(refused.value) == (f"cannot convert from  '{name}' to "
                                      f"'brevon.quorvel.render.{wrapper.__name__}'")


def test_disposable_interfaces_are_context_managers_the_others_not():
    _, texture = render_texture()
    with texture as entered:
        assert entered is texture
    commands = managed(render.ICommandList)
    with pytest.raises((TypeError, AttributeError)):
        with commands:
            pass
    assert not hasattr(render.IRenderQueue, "__enter__")
