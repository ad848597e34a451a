"""The renderer and what it makes: render textures and windows of the size asked, viewports that
keep their camera, colour and rectangle, rendering into a render texture (flat background pixels
that come back as texture data and bitmaps), textures saved as BMP files, buffers that keep what
is loaded, and the renderer's own members; sizes and counts that the process cannot hold are
refused before anything is made."""
import pytest

from render_support import colour, limnar, managed, quorvel, render, render_texture  # noqa: I001
from live_handles import handles_return_to_baseline  # noqa: F401  (no handle leaks)
from conftest import limits_address_space

utilities = quorvel.utilities
generic = quorvel._tamblo._generic


def test_a_renderer_comes_only_from_create_renderer():
    with render.Renderer.create_renderer() as renderer:
        assert type(renderer) is render.Renderer
        assert type(renderer.render_factory) is render.RenderFactory
        assert type(renderer.variables) is render.RendererVariableManager
        assert renderer.render_factory == renderer.render_factory  # two wrappers, one managed object
        assert renderer.render_factory is not renderer.render_factory
    with pytest.raises(TypeError):
        render.Renderer.create_renderer(1)
    with render.Renderer.create_renderer() as renderer:
        renderer.frustum = quorvel.entities.Camera("eye")
        assert type(renderer.frustum) is quorvel.entities.Frustum and renderer.frustum.name == "eye"
        assert renderer.material is None
        renderer.material = quorvel.shading.PhongMaterial("lit")
        assert type(renderer.material) is quorvel.shading.Material and renderer.material.name == "lit"


@pytest.mark.parametrize("targets, width, height", [(None, 8, 4), (1, 3, 5), (3, 16, 2)])
def test_render_textures_of_the_size_asked(targets, width, height):
    _, texture = render_texture(width, height, targets)
    assert type(texture) is render.IRenderTexture
    assert (texture.size.width, texture.size.height) == (width, height)
    assert type(texture.targets) is generic._IListWrapper_18BDDF85
    assert len(texture.targets) == (1 if targets is None else targets)
    assert all(type(unit) is render.ITextureUnit and (unit.width, unit.height) == (width, height)
               for unit in texture.targets)
    assert type(texture.depth_texture) is render.ITextureUnit
    assert type(texture.viewports) is generic._IListWrapper_F4822066 and len(texture.viewports) == 0


def test_render_windows_and_cube_render_textures():
    renderer = render.Renderer.create_renderer()
    factory = renderer.render_factory
    parameters = render.RenderParameters(double_buffering=False, color_bits=24, depth_bits=16, stencil_bits=0)
    window = factory.create_render_window(parameters, managed(render.WindowHandle))
    assert type(window) is render.IRenderWindow
    window.size = limnar.Size(32, 16)
    assert (window.size.width, window.size.height) == (32, 16)
    with pytest.raises(TypeError, match="^argument should be Size, not 'tuple'$"):
        window.size = (32, 16)
    with pytest.raises(RuntimeError, match=r"^Proxy error\(System.ArgumentNullException\)"):
        factory.create_render_window(parameters, None)
    cube = factory.create_cube_render_texture(parameters, 4, 4)
    assert [unit.type for unit in cube.targets] == [render.TextureType.CUBE_MAP]
    with pytest.raises(TypeError, match="^can't build RenderParameters value from 'int'$"):
        factory.create_cube_render_texture(1, 4, 4)


# Each case runs in a child process under an address-space limit, so a regression fails its case
# (an abort, or memory that grew before the refusal) instead of the whole run.
@limits_address_space
@pytest.mark.parametrize("call", [
    "factory.create_render_texture(parameters, 2 ** 31 - 1, 4, 4)",
    "factory.create_render_texture(parameters, 2 ** 31 - 100, 4, 4)",
    "factory.create_render_texture(parameters, 1, 2 ** 31 - 1, 2 ** 31 - 1)",
    "factory.create_cube_render_texture(parameters, 2 ** 14, 2 ** 14)",
])
def test_a_render_texture_the_process_cannot_hold_is_refused_before_it_is_made(run_python, call):
    result = run_python(f"""
        import resource
        import brevon.quorvel as q
        limit = 2 << 30
        resource.setrlimit(resource.RLIMIT_AS, (limit, limit))
        renderer = q.render.Renderer.create_renderer()
        factory = renderer.render_factory
        parameters = q.render.RenderParameters(True, 32, 24, 8)
        before = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
        try:
            {call}
        except Exception as error:
            print(type(error).__name__, error)
        print("grew", resource.getrusage(resource.RUSAGE_SELF).ru_maxrss - before > 100_000)
        print(factory.create_render_texture(parameters, 2, 4, 4).targets[1].width)
    """)
    assert result.returncode == 0, result.stderr
    refusal, grew, made = result.stdout.splitlines()
    assert refusal.startswith("RuntimeError Proxy error(System.OutOfMemoryException): ")
    assert (grew, made) == ("grew False", "4")


@pytest.mark.parametrize("width, height, refusal", [
    (-1, 2, "ArgumentOutOfRangeException"),
    (2 ** 31 - 1, 2 ** 31 - 1, "OutOfMemoryException"),
])
def test_rendering_refuses_a_target_size_its_textures_cannot_take(width, height, refusal):
    renderer, texture = render_texture(4, 2, targets=2)
    texture.size = limnar.Size(width, height)
    with pytest.raises(RuntimeError, match=rf"^Proxy error\(System.{refusal}\)"):
        renderer.render(texture)
    assert [(unit.width, unit.height) for unit in texture.targets] == [(4, 2), (4, 2)]


def test_texture_data_wider_than_its_stride_is_refused(run_python):
    result = run_python("""
        import brevon.quorvel as q
        data = q.render.TextureData(2 ** 30, 1, 0, 4, q.render.PixelFormat.A8R8G8B8, b"")
        try:
            data.to_bitmap()
        except Exception as error:
            print(type(error).__name__, error)
    """)
    assert result.returncode == 0, result.stderr
    assert result.stdout == ("RuntimeError Proxy error(System.ArgumentException): "
                             "The texture data holds fewer bytes than its size needs.\n")


@pytest.mark.parametrize("arguments, texture_type", [
    ((), render.TextureType.TEXTURE_2D),
    ((render.TextureType.CUBE_MAP,), render.TextureType.CUBE_MAP),
    ((int(render.TextureType.TEXTURE_1D),), render.TextureType.TEXTURE_1D),
])
def test_texture_units_of_the_kind_asked(arguments, texture_type):
    unit = render.Renderer.create_renderer().render_factory.create_texture_unit(*arguments)
    assert type(unit) is render.ITextureUnit
    assert unit.type == texture_type and type(unit.type) is int


def test_create_texture_unit_refusing_lists_both_forms():
    factory = render.Renderer.create_renderer().render_factory
    with pytest.raises(TypeError) as refused:
        factory.create_texture_unit("2d")
    texts = refused.value.args[0]
    assert len(texts) == 2 and "Int32" in texts[0]


def test_viewports_keep_their_camera_colour_and_rectangle():
    _, texture = render_texture()
    rectangle = utilities.RelativeRectangle()
    rectangle.scale_width = 0.5
    viewport = texture.create_viewport(None, colour(255, 10, 20, 30), rectangle)
    assert type(viewport) is render.Viewport
    assert viewport.background_color.to_argb() == colour(255, 10, 20, 30).to_argb()
    assert viewport.area == rectangle and viewport.area.scale_width == 0.5
    assert viewport.enabled is True
    assert texture.viewports[0] == viewport
    assert render.IRenderTarget._cast_to(texture).item == viewport.render_target
    plain = texture.create_viewport(camera=None)
    assert plain.background_color.to_argb() == colour(255, 0, 0, 0).to_argb()
    assert len(texture.viewports) == 2
    camera = quorvel.entities.Camera("eye")
    seen = texture.create_viewport(camera)
    assert type(seen.frustum) is quorvel.entities.Frustum  # the viewport's camera, as its frustum
    assert quorvel.entities.Camera._cast_to(seen.frustum).item == camera
    viewport.z_order, viewport.depth_clear = 3, 0.1
    assert (viewport.z_order, viewport.depth_clear) == (3, pytest.approx(0.1, abs=1e-7))
    with pytest.raises(TypeError, match="^argument should be Color, not 'NoneType'$"):
        viewport.background_color = None


def rendered_texture(argb=(255, 40, 80, 120), width=6, height=3):
    renderer, texture = render_texture(width, height)
    texture.create_viewport(None, colour(*argb), utilities.RelativeRectangle())
    renderer.render(texture)
    return renderer, texture, render.ITexture2D._cast_to(texture.targets[0]).item


def test_rendering_into_a_render_texture_gives_texture_data_python_can_read():
    renderer, texture, surface = rendered_texture()
    assert renderer.render_target == render.IRenderTarget._cast_to(texture).item
    data = render.TextureData.from_bitmap(surface.to_bitmap())
    assert (data.width, data.height, data.stride, data.bytes_per_pixel) == (6, 3, 24, 4)
    assert data.pixel_format == render.PixelFormat.A8R8G8B8 and type(data.pixel_format) is int
    pixels = data.data
    assert type(pixels) is bytearray and pixels == bytes([120, 80, 40, 255]) * 18
    pixels[0] = 0
    assert data.data[0] == 120 and data.data is not data.data


def test_a_texture_loads_texture_data_and_copies_into_bitmaps():
    unit = render.Renderer.create_renderer().render_factory.create_texture_unit()
    surface = render.ITexture2D._cast_to(unit).item
    data = render.TextureData(2, 1, 8, 4, render.PixelFormat.A8R8G8B8, bytes([1, 2, 3, 4, 5, 6, 7, 8]))
    surface.load(bitmap=data)
    assert (unit.width, unit.height) == (2, 1)
    bitmap = limnar.Bitmap(2, 1)
    surface.save(bitmap)
    assert bitmap.get_pixel(1, 0).to_argb() == colour(8, 7, 6, 5).to_argb()
    assert render.TextureData.from_bitmap(surface.to_bitmap()).data == bytearray(range(1, 9))
    with pytest.raises(TypeError, match="^can't build TextureData value from 'brevon.limnar.Bitmap'$"):
        surface.load(bitmap)


def test_textures_save_bmp_files_only(tmp_path):
    _, _, surface = rendered_texture(width=4, height=2)
    path = tmp_path / "surface.bmp"
    surface.save(str(path), limnar.imaging.ImageFormat.bmp)
    image = limnar.Bitmap(str(path))
    assert (image.width, image.height) == (4, 2)
    assert image.get_pixel(3, 1).to_argb() == colour(255, 40, 80, 120).to_argb()
    again = render.TextureData.from_file(str(path))
    assert (again.width, again.height) == (4, 2)
    with open(path, "rb") as stream:
        assert render.TextureData.from_stream(stream).data == again.data
    with pytest.raises(RuntimeError, match=r"^Proxy error\(System.NotSupportedException\)"):
        surface.save(str(tmp_path / "surface.png"), limnar.imaging.ImageFormat.png)
    with pytest.raises(RuntimeError, match=r"^Proxy error\(System.ArgumentNullException\)"):
        surface.save(path=str(path), format=None)


def test_cube_maps_work_face_by_face():
    unit = render.Renderer.create_renderer().render_factory.create_texture_unit(render.TextureType.CUBE_MAP)
    cube = render.ITextureCubemap._cast_to(unit).item
    data = render.TextureData(1, 1, 4, 4, render.PixelFormat.A8R8G8B8, b"\x01\x02\x03\x04")
    cube.load(face=render.CubeFace.NEGATIVE_Y, data=data)
    assert cube.to_bitmap(side=render.CubeFace.NEGATIVE_Y).get_pixel(0, 0).to_argb() == colour(4, 3, 2, 1).to_argb()
    assert cube.to_bitmap(render.CubeFace.POSITIVE_X).get_pixel(0, 0).to_argb() == 0
    with pytest.raises(TypeError):
        cube.save(face=render.CubeFace.NEGATIVE_Y, bitmap=None)


def test_buffers_keep_what_is_loaded_into_them():
    factory = render.Renderer.create_renderer().render_factory
    uniform = factory.create_uniform_buffer(16)
    assert type(uniform) is render.IBuffer and uniform.size == 16
    uniform.load_data(memoryview(b"abc"))
    assert uniform.size == 3
    index = factory.create_index_buffer()
    index.load_data([0, 1, 2, 2, 1, 3])
    assert (index.count, index.size, index.index_data_type) == (6, 24, render.IndexDataType.INT32)
    assert type(index.index_data_type) is int
    index.load_data(data=b"\x00\x01")
    assert index.size == 2
    vertex = factory.create_vertex_buffer(utilities.VertexDeclaration())
    assert type(vertex) is render.IVertexBuffer and type(vertex.vertex_declaration) is utilities.VertexDeclaration


def test_render_parameters_take_bools_and_int32_bit_counts():
    by_position = render.RenderParameters(True, 32, 24, 8)
    render.RenderParameters(stencil_bits=8, depth_bits=24, color_bits=32, double_buffering=True)
    by_position.double_buffering, by_position.color_bits, by_position.stencil_bits = False, 16, -1
    assert (by_position.double_buffering, by_position.color_bits, by_position.stencil_bits) == (False, 16, -1)
    with pytest.raises(OverflowError):
        by_position.depth_bits = 2**31
    with pytest.raises(TypeError, match="^can't build bool from 'int'$"):
        render.RenderParameters(1, 32, 24, 8)
    with pytest.raises(TypeError, match="^can't build 'Int32' from 'bool'$"):
        by_position.color_bits = True
    with pytest.raises(TypeError):
        render.RenderParameters(True, 32, 24)


def test_renderer_members_keep_their_values():
    renderer = render.Renderer.create_renderer()
    renderer.preset_shaders = render.PresetShaders.CUSTOMIZED
    assert renderer.preset_shaders == render.PresetShaders.CUSTOMIZED and type(renderer.preset_shaders) is int
    assert type(renderer.render_stage) is int
    renderer.enable_shadows = True
    assert renderer.enable_shadows is True
    with pytest.raises(TypeError, match="^can't build bool from 'int'$"):
        renderer.enable_shadows = 1
    folders = renderer.asset_directories
    assert type(folders) is generic._ListWrapper_CBE911FC
    folders.append("textures")
    assert list(renderer.asset_directories) == ["textures"]
    node = quorvel.Node("camera rig")
    renderer.node = node
    assert renderer.node == node and renderer.node.name == "camera rig"
    renderer.node = None
    assert renderer.node is None
    key = render.EntityRenderer("mesh", render.EntityRendererFeatures.FRAME_BEGIN)
    renderer.fallback_entity_renderer = key
    assert type(renderer.fallback_entity_renderer) is render.EntityRenderer
    with pytest.raises(RuntimeError, match=r"^Proxy error\(System.ArgumentNullException\)"):
        renderer.render(None)


def test_deleting_a_writable_property_is_refused():
    renderer, texture = render_texture()
    for obj, name in ((renderer, "enable_shadows"), (texture, "size"), (render.RenderState(), "blend")):
        with pytest.raises(AttributeError):
            delattr(obj, name)


# buffer kind: (the factory call that makes one, what the buffer reports, that of a triangulated
# box, that of nothing loaded)
MESH_LOADS = {
    "index": (lambda factory, mesh: factory.create_index_buffer(),
              lambda buffer: (buffer.count, buffer.size, buffer.index_data_type),
              (36, 144, render.IndexDataType.INT32), (0, 0, render.IndexDataType.INT32)),
    "vertex": (lambda factory, mesh: factory.create_vertex_buffer(mesh.vertex_declaration),
               lambda buffer: buffer.size, 96, 0),
}


@pytest.mark.parametrize("make, report, loaded, empty", MESH_LOADS.values(), ids=MESH_LOADS.keys())
def test_a_buffer_loads_what_a_triangle_mesh_holds_and_none_loads_nothing(make, report, loaded, empty):
    mesh = quorvel.entities.TriMesh.from_mesh(quorvel.entities.Box().to_mesh(), True)
    assert (mesh.indices_count, len(mesh.vertices_to_array())) == (36, 96)  # 12 triangles, 8 vertices
    buffer = make(render.Renderer.create_renderer().render_factory, mesh)
    buffer.load_data(mesh)
    assert report(buffer) == loaded
    buffer.load_data(None)
    assert report(buffer) == empty
