"""Textures: the constructors of TextureBase and Texture, the UV setters that need both
coordinates, enumeration-valued members that read back as plain ints, the UV transform as
Vector3 and Vector2 values, a texture's file name, and the bytes of a texture's content and of a
shader technique's program."""
import pytest

import brevon.quorvel as q
import case_paths  # noqa: F401  (before the shared helpers)
from live_handles import handles_return_to_baseline  # noqa: F401  (fails the module on leaks)

s = q.shading
utilities = q.utilities


@pytest.mark.parametrize("call, cls, name", [
    (lambda: s.TextureBase("b"), s.TextureBase, "b"),
    (lambda: s.TextureBase(name=None), s.TextureBase, None),
    (lambda: s.Texture(), s.Texture, None),
    (lambda: s.Texture("t"), s.Texture, "t"),
    (lambda: s.Texture(name="t"), s.Texture, "t"),
])
def test_constructor_forms(call, cls, name):
    made = call()
    assert type(made) is cls and made.name == name
    assert isinstance(made, s.TextureBase) and isinstance(made, q.OrvoObject)


@pytest.mark.parametrize("call, texts", [
    # The single form of TextureBase raises its own error, not a list.
    (lambda: s.TextureBase(), "function missing required argument 'name' (pos 1)"),
    (lambda: s.Texture(1), ["function takes at most 0 arguments (1 given)", "can't build String from 'int'"]),
])
def test_refused_constructions(call, texts):
    with pytest.raises(TypeError) as caught:
        call()
    assert caught.value.args[0] == texts


@pytest.mark.parametrize("method", ["set_translation", "set_scale", "set_rotation"])
def test_uv_setters_need_both_coordinates(method):
    texture = s.Texture()
    assert getattr(texture, method)(0.5, 2) is None
    assert getattr(texture, method)(u=1, v=-1) is None
    with pytest.raises(TypeError, match=r"missing required argument 'v' \(pos 2\)"):
        getattr(texture, method)(1)
    with pytest.raises(TypeError, match=r"can't build 'Double' from 'str'"):
        getattr(texture, method)("1", 2)


@pytest.mark.parametrize("name, member", [
    ("alpha_source", s.AlphaSource.FIXED_VALUE), ("wrap_mode_u", s.WrapMode.MIRROR),
    ("wrap_mode_v", s.WrapMode.CLAMP), ("wrap_mode_w", s.WrapMode.BORDER),
    ("min_filter", s.TextureFilter.LINEAR), ("mag_filter", s.TextureFilter.POINT),
    ("mip_filter", s.TextureFilter.ANISOTROPIC),
])
def test_enumeration_members_read_back_as_plain_ints(name, member):
    texture = s.Texture()
    setattr(texture, name, member)
    read = getattr(texture, name)
    assert read == member and type(read) is int
    setattr(texture, name, 77)  # no check that a value names a member
    assert getattr(texture, name) == 77
    for value, error in [(True, TypeError), ("1", TypeError), (2 ** 31, OverflowError)]:
        with pytest.raises(error):
            setattr(texture, name, value)
    assert getattr(texture, name) == 77


@pytest.mark.parametrize("name, value_type", [
    ("uv_rotation", utilities.Vector3), ("uv_scale", utilities.Vector2),
    ("uv_translation", utilities.Vector2),
])
def test_the_uv_transform_takes_and_gives_its_value_type(name, value_type):
    texture = s.TextureBase("b")
    assert getattr(texture, name) is None
    setattr(texture, name, value_type(*range(1, 4 if value_type is utilities.Vector3 else 3)))
    read = getattr(texture, name)
    assert type(read) is value_type and read.x == 1 and read.y == 2
    other = utilities.Vector2() if value_type is utilities.Vector3 else utilities.Vector3()
    with pytest.raises(TypeError) as caught:
        setattr(texture, name, other)
    assert str(caught.value) == f"can't build {value_type.__name__} value from '{type(other).__module__}.{type(other).__name__}'"
    assert getattr(texture, name).x == 1


def test_alpha_and_flags():
    texture = s.Texture()
    texture.alpha = 1
    texture.enable_mip_map = True
    assert texture.alpha == 1.0 and texture.enable_mip_map is True
    with pytest.raises(TypeError, match="can't build bool from 'int'"):
        texture.enable_mip_map = 1
    assert texture.enable_mip_map is True


def test_file_name():
    texture = s.Texture("t")
    assert texture.file_name is None
    texture.file_name = "wood.png"
    assert texture.file_name == "wood.png"
    with pytest.raises(TypeError, match="can't build String from 'bytes'"):
        texture.file_name = b"x.png"
    texture.file_name = None
    assert texture.file_name is None


BYTES = [(s.Texture, "content"), (s.ShaderTechnique, "shader_content")]


@pytest.mark.parametrize("cls, name", BYTES)
@pytest.mark.parametrize("value", [b"\x89PNG", bytearray(b"\x89PNG"), memoryview(b"_\x89PNG_")[1:5]])
def test_bytes_are_lent_and_read_back_as_a_new_bytearray(cls, name, value):
    owner = cls()
    assert getattr(owner, name) is None
    setattr(owner, name, value)
    first = getattr(owner, name)
    assert type(first) is bytearray and first == b"\x89PNG"
    first[:] = b""
    assert getattr(owner, name) == b"\x89PNG" and getattr(owner, name) is not first
    setattr(owner, name, None)
    assert getattr(owner, name) is None


@pytest.mark.parametrize("cls, name", BYTES)
@pytest.mark.parametrize("value, error, text", [
    ("png", TypeError, "can't build byte[] from 'str'"),
    (1, TypeError, "can't build byte[] from 'int'"),
    (memoryview(b"abcdef")[::2], BufferError, "buffer is not contiguous"),
])
def test_bytes_refusals_leave_the_bytes(cls, name, value, error, text):
    owner = cls()
    setattr(owner, name, b"kept")
    with pytest.raises(error) as caught:
        setattr(owner, name, value)
    assert str(caught.value) == text and getattr(owner, name) == b"kept"


def test_a_texture_passes_where_a_texture_base_is_expected():
    material, texture = s.LambertMaterial(), s.Texture("t")
    material.set_texture("Diffuse", texture)
    found = material.get_texture("Diffuse")
    assert type(found) is s.TextureBase and found != texture
    assert s.Texture._cast_as(found).item == texture
    assert s.TextureBase._is_assignable(texture) and not s.Texture._is_assignable(material)
