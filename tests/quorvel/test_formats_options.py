"""The load and save options of brevon.quorvel.formats: which constructor each call reaches and the
per-form error lists where none fits, the values each kind of property keeps and the values its
converter refuses (leaving the option as it was), the members every option shares through IOConfig
(the format it belongs to, read only; the file system; the lookup paths as a live list of str),
and the comparison that holds only between wrappers of exactly one type."""
import enum

import pytest

import brevon.quorvel as quorvel

import case_paths  # noqa: F401  (before the shared helpers)
from formats_calls import entries_reached
from live_handles import handles_return_to_baseline  # noqa: F401  (fails the module on leaks)

f = quorvel.formats
u = quorvel.utilities
FileFormat = quorvel.FileFormat
ASCII = quorvel.FileContentType.ASCII

SINGLE_FORM = ["OrvowSaveOptions", "AmfSaveOptions", "ColladaSaveOptions", "Discreet3dsLoadOptions",
               "Discreet3dsSaveOptions", "DracoSaveOptions", "GltfLoadOptions", "Html5SaveOptions",
               "ObjLoadOptions", "ObjSaveOptions", "PdfLoadOptions", "PdfSaveOptions",
               "PlyLoadOptions", "U3dLoadOptions", "U3dSaveOptions"]


@pytest.mark.parametrize("name", SINGLE_FORM)
def test_a_single_form_takes_nothing_and_refuses_with_the_parsers_error(name):
    cls = getattr(f, name)
    options = cls()
    assert type(options) is cls and isinstance(options, (f.LoadOptions, f.SaveOptions))
    for args, kwargs in (((1,), {}), ((), {"flip_coordinate_system": True})):
        with pytest.raises(TypeError) as raised:
            cls(*args, **kwargs)
        assert isinstance(raised.value.args[0], str)  # the parser's own text, not a list


# Arguments that fit no form: the texts of the forms in their declaration order.
NO_FORM_FITS = [
    ("FbxLoadOptions", (5,), {}, ["can't build FileFormat value from 'int'",
                                  "function takes at most 0 arguments (1 given)"]),
    ("FbxSaveOptions", (), {}, ["missing required argument 'format'",
                                "missing required argument 'content_type'"]),
    ("FbxSaveOptions", (True,), {}, ["can't build FileFormat value from 'bool'",
                                     "can't build 'Int32' from 'bool'"]),
    ("GltfSaveOptions", (), {}, ["missing required argument 'content_type'",
                                 "missing required argument 'format'"]),
    ("GltfSaveOptions", (True,), {}, ["can't build 'Int32' from 'bool'",
                                      "can't build FileFormat value from 'bool'"]),
    ("UsdSaveOptions", (5,), {}, ["takes at most 0 arguments (1 given)",
                                  "can't build FileFormat value from 'int'"]),
    ("UsdSaveOptions", (), {"format": FileFormat.USD}, ["takes at most 0 keyword arguments",
                                                        "missing required argument 'file_format'"]),
    ("RvmLoadOptions", (True,), {}, ["can't build 'Int32' from 'bool'", "takes at most 0 arguments"]),
    ("RvmLoadOptions", (None,), {}, ["can't build 'Int32' from 'NoneType'", "takes at most 0 arguments"]),
    ("RvmLoadOptions", (), {"other": 1}, ["missing required argument 'content_type'",
                                          "takes at most 0 keyword arguments"]),
    ("RvmSaveOptions", (1, 2), {}, ["takes at most 0 arguments (2 given)", "takes at most 1 argument"]),
    ("StlLoadOptions", (None,), {}, ["takes at most 0 arguments", "can't build 'Int32' from 'NoneType'"]),
    ("StlSaveOptions", (True,), {}, ["takes at most 0 arguments", "can't build 'Int32' from 'bool'"]),
    ("PlySaveOptions", (), {"other": 1}, ["takes at most 0 keyword arguments",
                                          "missing required argument 'content_type'"]),
]


@pytest.mark.parametrize("name, args, kwargs, texts", NO_FORM_FITS)
def test_arguments_that_fit_no_form_list_each_forms_error(name, args, kwargs, texts):
    with pytest.raises(TypeError) as raised:
        getattr(f, name)(*args, **kwargs)
    listed = raised.value.args[0]
    assert type(listed) is list and len(listed) == len(texts)
    for text, expected in zip(listed, texts):
        assert expected in text


@pytest.mark.parametrize("args, kwargs, error, text", [
    ((), {}, TypeError, "missing required argument 'content_type'"),
    ((True,), {}, TypeError, "can't build 'Int32' from 'bool'"),
    ((FileFormat.X_TEXT,), {}, TypeError, "can't build 'Int32' from 'brevon.quorvel.FileFormat'"),
    ((2 ** 31,), {}, OverflowError, "Int32"),
    ((0, 1), {}, TypeError, "takes at most 1 argument"),
])
def test_x_load_options_needs_one_content_type(args, kwargs, error, text):
    with pytest.raises(error) as raised:
        f.XLoadOptions(*args, **kwargs)
    assert text in str(raised.value) and isinstance(raised.value.args[0], str)


# Each call and the managed constructor it reaches.
CONSTRUCTORS = {
    "f.FbxLoadOptions()": "ctor_001_FbxLoadOptions",
    "f.FbxLoadOptions(None)": "ctor_000_FbxLoadOptions",
    "f.FbxLoadOptions(format=q.FileFormat.FBX7400ASCII)": "ctor_000_FbxLoadOptions",
    "f.FbxSaveOptions(q.FileContentType.ASCII)": "ctor_001_FbxSaveOptions",
    "f.FbxSaveOptions(content_type=1)": "ctor_001_FbxSaveOptions",
    "f.FbxSaveOptions(q.FileFormat.FBX7400ASCII)": "ctor_000_FbxSaveOptions",
    "f.GltfSaveOptions(1.9)": "ctor_000_GltfSaveOptions",
    "f.GltfSaveOptions(None)": "ctor_001_GltfSaveOptions",
    "f.GltfSaveOptions(format=q.FileFormat.GLTF2)": "ctor_001_GltfSaveOptions",
    "f.UsdSaveOptions()": "ctor_000_UsdSaveOptions",
    "f.UsdSaveOptions(None)": "ctor_001_UsdSaveOptions",
    "f.UsdSaveOptions(file_format=q.FileFormat.USD)": "ctor_001_UsdSaveOptions",
    "f.RvmLoadOptions()": "ctor_001_RvmLoadOptions",
    "f.RvmLoadOptions(q.FileContentType.ASCII)": "ctor_000_RvmLoadOptions",
    "f.RvmSaveOptions()": "ctor_000_RvmSaveOptions",
    "f.RvmSaveOptions(content_type=0)": "ctor_001_RvmSaveOptions",
    "f.StlLoadOptions()": "ctor_000_StlLoadOptions",
    "f.StlLoadOptions(content_type=q.FileContentType.BINARY)": "ctor_001_StlLoadOptions",
    "f.StlSaveOptions(1.5)": "ctor_001_StlSaveOptions",
    "f.PlySaveOptions()": "ctor_000_PlySaveOptions",
    "f.PlySaveOptions(2.9)": "ctor_001_PlySaveOptions",
    "f.XLoadOptions(q.FileContentType.ASCII)": "ctor_000_XLoadOptions",
}


def test_each_call_reaches_its_constructor(run_python, tmp_path):
    reached = entries_reached(run_python, {call: call for call in CONSTRUCTORS}, tmp_path)
    assert {step: entries for step, (_, entries) in reached.items()} == \
        {step: [entry] for step, entry in CONSTRUCTORS.items()}
    assert {outcome for outcome, _ in reached.values()} == {
        expression.split("(")[0][2:] for expression in CONSTRUCTORS}


# (class, property, values that read back as given, a refused value and its error)
PROPERTIES = [
    ("ColladaSaveOptions", "indented", [True, False], 1, "can't build bool from 'int'"),
    ("ColladaSaveOptions", "transform_style", [f.ColladaTransformStyle.MATRIX, 7, -1], True,
     "can't build 'Int32' from 'bool'"),
    ("OrvowSaveOptions", "meta_data_prefix", ["meta:", "", None], b"x", "can't build String from 'bytes'"),
    ("Discreet3dsSaveOptions", "master_scale", [2.5, float("inf")], True, "can't build 'Double' from 'bool'"),
    ("Discreet3dsSaveOptions", "duplicated_name_counter_base", [0, 2 ** 31 - 1, -2 ** 31], "1",
     "can't build 'Int32' from 'str'"),
    ("FbxSaveOptions", "fold_repeated_curve_data", [True, False, None], 1, "can't build bool from 'int'"),
    ("GltfSaveOptions", "image_format", [f.GltfEmbeddedImageFormat.PNG, 99], True, "can't build 'Int32'"),
    ("GltfSaveOptions", "external_draco_encoder", ["encoder", None], 3, "can't build String from 'int'"),
    ("DracoSaveOptions", "compression_level", [f.DracoCompressionLevel.OPTIMAL], None, "can't build 'Int32'"),
    ("Html5SaveOptions", "field_of_view", [45.0, -0.5], "45", "can't build 'Double' from 'str'"),
    ("Html5SaveOptions", "up_vector", ["Y", None], u.Vector3(0, 1, 0), "can't build String from"),
    ("ObjLoadOptions", "scale", [0.01], True, "can't build 'Double' from 'bool'"),
    ("PdfSaveOptions", "render_mode", [f.PdfRenderMode.SHADED_ILLUSTRATION, 2 ** 31 - 1], 2.0 ** 31,
     "Int32"),
    ("PlySaveOptions", "vertex_element", ["vertex", None], b"vertex", "can't build String from 'bytes'"),
    ("RvmSaveOptions", "creation_time", ["2026-12-18"], __import__("datetime").datetime.now(),
     "can't build String from 'datetime.datetime'"),
    ("RvmLoadOptions", "cylinder_radial_segments", [16], True, "can't build 'Int32' from 'bool'"),
    ("U3dSaveOptions", "embed_textures", [False, True], None, "can't build bool from 'NoneType'"),
]


@pytest.mark.parametrize("name, prop, values, refused, error", PROPERTIES)
def test_properties_keep_their_values_and_refuse_others(name, prop, values, refused, error):
    options = getattr(f, name)(*(() if name not in ("FbxSaveOptions", "GltfSaveOptions") else (0,)))
    for value in values:
        setattr(options, prop, value)
        read = getattr(options, prop)
        # An enumeration member reads back as its plain int.
        assert read == value and type(read) is (int if isinstance(value, enum.IntEnum) else type(value))
    with pytest.raises((TypeError, OverflowError), match=error):
        setattr(options, prop, refused)
    assert getattr(options, prop) == values[-1]
    with pytest.raises(AttributeError):
        delattr(options, prop)


@pytest.mark.parametrize("prop", ["image_format", "transform_style", "compression_level", "render_mode"])
def test_enumeration_values_read_back_as_plain_ints(prop):
    owner = {"image_format": f.GltfSaveOptions(0), "transform_style": f.ColladaSaveOptions(),
             "compression_level": f.DracoSaveOptions(), "render_mode": f.PdfSaveOptions()}[prop]
    setattr(owner, prop, 1)
    assert type(getattr(owner, prop)) is int


@pytest.mark.parametrize("owner, prop, value, stored", [
    (f.ObjLoadOptions, "scale", 2, 2.0),
    (f.Html5SaveOptions, "far_plane", 2 ** 64 - 1, float(2 ** 64)),
    (f.DracoSaveOptions, "position_bits", 11.7, 11),
    (f.RvmLoadOptions, "torus_tubular_segments", -3.9, -3),
])
def test_numbers_cross_between_int_and_float_as_the_converters_say(owner, prop, value, stored):
    options = owner()
    setattr(options, prop, value)
    read = getattr(options, prop)
    assert read == stored and type(read) is type(stored)


def test_password_crosses_as_bytes():
    options = f.PdfLoadOptions()
    assert options.password is None
    for value in (b"", bytearray(b"secret"), memoryview(b"pw")):
        options.password = value
        assert type(options.password) is bytearray and options.password == bytes(value)
    with pytest.raises(TypeError, match="can't build byte\\[\\] from 'str'"):
        options.password = "secret"
    assert options.password == b"pw"
    options.password = None
    assert options.password is None


@pytest.mark.parametrize("owner, prop, nullable", [
    (lambda: f.GltfSaveOptions(0), "fallback_normal", True),
    (f.Html5SaveOptions, "look_at", False),
    (f.Html5SaveOptions, "camera_position", False),
    (f.PdfSaveOptions, "face_color", False),
])
def test_vector_properties_hand_out_a_new_vector_each_read(owner, prop, nullable):
    options = owner()
    assert getattr(options, prop) is None
    setattr(options, prop, u.Vector3(1, 2, 3))
    first, second = getattr(options, prop), getattr(options, prop)
    assert type(first) is u.Vector3 and first is not second and first == second == u.Vector3(1, 2, 3)
    for refused in ((1, 2, 3), u.Vector2(1, 2)) + (() if nullable else (None,)):
        with pytest.raises(TypeError, match="can't build Vector3 value from"):
            setattr(options, prop, refused)
    assert getattr(options, prop) == u.Vector3(1, 2, 3)
    if nullable:
        setattr(options, prop, None)
        assert getattr(options, prop) is None


# ---- What every option shares ---------------------------------------------------------------------

def test_the_format_is_read_only_and_plain():
    options = f.PlySaveOptions()
    # Exactly FileFormat, while the static PLY is a PlyFormat: the two types never compare equal.
    ply = FileFormat.get_format_by_extension("ply")
    assert type(options.file_format) is FileFormat and options.file_format == ply
    assert options.file_format != FileFormat.PLY
    with pytest.raises(AttributeError):
        options.file_format = FileFormat.PLY
    # The format it was made for, when a constructor takes one.
    assert f.GltfSaveOptions(FileFormat.GLTF2_BINARY).file_format == FileFormat.GLTF2_BINARY
    assert f.FbxLoadOptions(format=FileFormat.FBX7700ASCII).file_format == FileFormat.FBX7700ASCII


@pytest.mark.parametrize("prop", ["encoding", "file_name"])
def test_texts_shared_by_every_option(prop):
    options = f.StlLoadOptions()
    assert getattr(options, prop) is None
    setattr(options, prop, "utf-8")
    assert getattr(options, prop) == "utf-8"
    setattr(options, prop, None)
    assert getattr(options, prop) is None
    with pytest.raises(TypeError, match="can't build String from 'int'"):
        setattr(options, prop, 1)


def test_the_file_system_comes_back_as_its_base_type():
    options = f.ObjSaveOptions()
    memory = u.MemoryFileSystem()
    options.file_system = memory
    assert type(options.file_system) is u.FileSystem
    assert u.MemoryFileSystem._cast_to(options.file_system).item == memory
    for refused in (1, "folder", f.ObjLoadOptions()):
        with pytest.raises(TypeError, match="can't build FileSystem value from"):
            options.file_system = refused
    options.file_system = None
    assert options.file_system is None


def test_lookup_paths_are_a_live_list_of_str():
    options = f.RvmLoadOptions()
    assert options.lookup_paths is None
    options.lookup_paths = ["textures", "models"]
    paths = options.lookup_paths
    assert type(paths).__name__ == "_ListWrapper_CBE911FC" and list(paths) == ["textures", "models"]
    paths.append("more")
    paths.append(None)
    del paths[0]
    assert list(options.lookup_paths) == ["models", "more", None]
    with pytest.raises(TypeError, match="can't build String from 'int'"):
        paths.append(5)
    options.lookup_paths = ("a",)
    assert list(options.lookup_paths) == ["a"] and list(paths) == ["models", "more", None]
    other = f.ObjLoadOptions()
    other.lookup_paths = paths
    assert list(other.lookup_paths) == ["models", "more", None]
    with pytest.raises(TypeError, match="can't build List value from 'int'"):
        options.lookup_paths = 5
    with pytest.raises(TypeError, match="can't build List value from 'generator'"):
        options.lookup_paths = (p for p in "ab")
    assert list(options.lookup_paths) == ["a"]
    options.lookup_paths = None
    assert options.lookup_paths is None


def test_options_compare_only_with_their_own_exact_type():
    options = quorvel.FileFormat.WAVEFRONT_OBJ.create_load_options()
    specific = f.ObjLoadOptions._cast_to(options).item
    again = f.ObjLoadOptions._cast_to(options).item
    assert specific == again and specific is not again
    assert specific != options and options != specific  # the same object under two types
    assert f.StlLoadOptions() != f.StlSaveOptions()
    assert f.ObjLoadOptions() != f.ObjLoadOptions()
    with pytest.raises(TypeError):
        assert specific < again
