"""What the formats namespace switches on in the root and utilities namespaces, and the operations
of the four derived formats: the static formats as their own classes, the options that a format
creates (exactly the base type, cast to the format's own class), a scene saved and opened with
options (through their file system when they have one), the file systems taking options, and the
derived formats' overloads, results and refusals."""
import io

import pytest

import brevon.quorvel as quorvel

import case_paths  # noqa: F401  (before the shared helpers)
from formats_calls import entries_reached
from live_handles import handles_return_to_baseline  # noqa: F401  (fails the module on leaks)
from managed_3d_objects import managed

f = quorvel.formats
u = quorvel.utilities
FileFormat = quorvel.FileFormat
Scene = quorvel.Scene


def sample():
    scene = Scene()
    scene.name = "sample"
    scene.root_node.create_child_node("child").create_child_node("grandchild")
    return scene


def shape(scene):
    child = scene.root_node.child_nodes[0]
    return scene.name, child.name, child.child_nodes[0].name


# ---- Static formats and the options a format creates -----------------------------------------------

@pytest.mark.parametrize("name, cls, extension", [
    ("PDF", f.PdfFormat, "pdf"), ("PLY", f.PlyFormat, "ply"), ("DRACO", f.DracoFormat, "drc"),
    ("RVM_TEXT", f.RvmFormat, "rvm"), ("RVM_BINARY", f.RvmFormat, None), ("GLTF2", FileFormat, None),
])
def test_static_formats_are_their_own_classes(name, cls, extension):
    fmt = getattr(FileFormat, name)
    assert type(fmt) is cls and isinstance(fmt, FileFormat)
    assert fmt == getattr(FileFormat, name) and fmt is not getattr(FileFormat, name)
    if extension is not None:
        # Every other result is a plain FileFormat, which the derived class's cast turns into its own.
        plain = FileFormat.get_format_by_extension(extension)
        assert type(plain) is FileFormat and plain != fmt
        cast = cls._cast_to(plain)
        assert cast.success and type(cast.item) is cls and cast.item == fmt


def test_a_derived_cast_refuses_other_formats():
    assert not f.DracoFormat._cast_to(FileFormat.GLTF2).success
    assert not f.PdfFormat._cast_as(FileFormat.PLY).success
    assert f.PlyFormat._is_assignable(FileFormat.PLY) and not f.PlyFormat._is_assignable(FileFormat.PDF)


# The options class that each format's create_load_options and create_save_options make.
CREATED = [
    ("FBX7400ASCII", "FbxLoadOptions", "FbxSaveOptions"),
    ("STLASCII", "StlLoadOptions", "StlSaveOptions"),
    ("WAVEFRONT_OBJ", "ObjLoadOptions", "ObjSaveOptions"),
    ("DISCREET_3DS", "Discreet3dsLoadOptions", "Discreet3dsSaveOptions"),
    ("COLLADA", None, "ColladaSaveOptions"),
    ("UNIVERSAL_3D", "U3dLoadOptions", "U3dSaveOptions"),
    ("GLTF2_BINARY", "GltfLoadOptions", "GltfSaveOptions"),
    ("PDF", "PdfLoadOptions", "PdfSaveOptions"),
    ("PLY", "PlyLoadOptions", "PlySaveOptions"),
    ("X_TEXT", "XLoadOptions", None),
    ("DRACO", None, "DracoSaveOptions"),
    ("RVM_BINARY", "RvmLoadOptions", "RvmSaveOptions"),
    ("AMF", None, "AmfSaveOptions"),
    ("BREVON_3D_WEB", None, "OrvowSaveOptions"),
    ("HTML5", None, "Html5SaveOptions"),
    ("USDZ", None, "UsdSaveOptions"),
    ("MAYA_ASCII", None, None),
]


@pytest.mark.parametrize("name, load, save", CREATED)
def test_a_format_creates_options_of_its_class_as_the_base_type(name, load, save):
    fmt = getattr(FileFormat, name)
    for create, base, specific in ((fmt.create_load_options, f.LoadOptions, load),
                                   (fmt.create_save_options, f.SaveOptions, save)):
        if specific is None:
            with pytest.raises(RuntimeError, match=r"NotSupportedException.*has no (load|save) options"):
                create()
            continue
        options = create()
        assert type(options) is base
        cls = getattr(f, specific)
        for cast in (cls._cast_to, cls._cast_as):
            result = cast(options)
            assert result.success and type(result.item) is cls
        assert options.file_format == FileFormat._cast_to(fmt).item
        assert f.IOConfig._cast_to(options).item.file_format == options.file_format
        assert not (f.ObjSaveOptions if specific != "ObjSaveOptions" else f.ObjLoadOptions)._cast_to(options).success


def test_created_options_belong_to_their_format_and_keep_values():
    options = FileFormat.PLY.create_save_options()
    assert type(options.file_format) is FileFormat
    assert f.PlyFormat._cast_to(options.file_format).item == FileFormat.PLY
    ply = f.PlySaveOptions._cast_to(options).item
    ply.vertex_element = "vertex"
    assert f.PlySaveOptions._cast_as(options).item.vertex_element == "vertex"


# ---- Scenes saved and opened with options ---------------------------------------------------------

def test_a_scene_round_trips_through_a_memory_file_system():
    memory = u.MemoryFileSystem()
    save = f.ObjSaveOptions()
    save.file_system = memory
    sample().save("scenes/sample.obj", save)
    assert list(memory.file_names) == ["scenes/sample.obj"]
    assert FileFormat.detect(io.BytesIO(memory.get_file_content("scenes/sample.obj")), None) == \
        FileFormat.get_format_by_extension(".obj")
    load = FileFormat.WAVEFRONT_OBJ.create_load_options()
    load.file_system = memory
    scene = Scene()
    scene.open("scenes/sample.obj", load)
    assert shape(scene) == ("sample", "child", "grandchild")
    with pytest.raises(RuntimeError, match="FileNotFoundException"):
        Scene().open("missing.obj", load)
    with pytest.raises(RuntimeError, match="ArgumentNullException"):
        Scene().open(None, load)


def test_without_a_file_system_the_local_file_is_used(tmp_path):
    path = str(tmp_path / "sample.stl")
    sample().save(path, f.StlSaveOptions())
    assert FileFormat.detect(path) == FileFormat.get_format_by_extension("stl")
    scene = Scene()
    scene.open(path, None)
    assert shape(scene) == ("sample", "child", "grandchild")
    scene = Scene()
    scene.open(file_name=path, options=f.StlLoadOptions())
    assert shape(scene) == ("sample", "child", "grandchild")


def test_saving_into_a_stream_names_the_options_format():
    stream = io.BytesIO()
    sample().save(stream, FileFormat.GLTF2.create_save_options())
    assert FileFormat.detect(io.BytesIO(stream.getvalue()), None) == FileFormat.GLTF2
    scene = Scene()
    scene.open(io.BytesIO(stream.getvalue()))
    assert shape(scene) == ("sample", "child", "grandchild")


@pytest.mark.parametrize("options", [f.PdfSaveOptions, f.Html5SaveOptions, f.DracoSaveOptions,
                                     lambda: FileFormat.PDF.create_save_options()])
def test_formats_the_stand_in_does_not_write_raise(options):
    memory = u.MemoryFileSystem()
    chosen = options()
    chosen.file_system = memory
    with pytest.raises(RuntimeError, match=r"NotSupportedException\): Saving a scene as \w+ is not supported"):
        sample().save("out.bin", chosen)
    with pytest.raises(RuntimeError, match="NotSupportedException"):
        sample().save(io.BytesIO(), chosen)
    assert list(memory.file_names) == []


@pytest.mark.parametrize("call, texts", [
    (lambda: Scene().save("x", f.ObjLoadOptions()),
     ["can't build SaveOptions value from 'brevon.quorvel.formats.ObjLoadOptions'"]),
    (lambda: Scene().save(io.BytesIO(), u.MemoryFileSystem()),
     ["can't build SaveOptions value from 'brevon.quorvel.utilities.MemoryFileSystem'"]),
    (lambda: Scene().open("x", f.ObjSaveOptions()),
     ["can't build LoadOptions value from 'brevon.quorvel.formats.ObjSaveOptions'"]),
    (lambda: Scene().open("x", options=1), ["can't build LoadOptions value from 'int'"]),
])
def test_options_of_the_other_direction_are_refused(call, texts):
    with pytest.raises(TypeError) as raised:
        call()
    for text in texts:
        assert text in raised.value.args[0]


def test_file_systems_take_options():
    memory = u.MemoryFileSystem()
    with memory.write_file("a.txt", f.ObjSaveOptions()) as stream:
        stream.write(b"data")
    with memory.read_file(file_name="a.txt", options=FileFormat.PLY.create_load_options()) as stream:
        assert stream.read() == b"data"
    with pytest.raises(TypeError, match="can't build IOConfig value from 'brevon.quorvel.Scene'"):
        memory.read_file("a.txt", Scene())


# ---- The derived formats' operations --------------------------------------------------------------

def test_draco_encodes_into_bytes_a_stream_or_a_file(tmp_path):
    entity = managed(quorvel.Entity)
    options = f.DracoSaveOptions()
    data = FileFormat.DRACO.encode(entity, options)
    assert type(data) is bytearray and data.startswith(b"DRACO")
    stream = io.BytesIO()
    FileFormat.DRACO.encode(entity, stream, None)
    assert stream.getvalue() == data
    path = tmp_path / "entity.drc"
    FileFormat.DRACO.encode(entity=entity, file_name=str(path), options=options)
    assert path.read_bytes() == data
    # None in the second place is the stream form's null stream.
    with pytest.raises(RuntimeError, match="ArgumentNullException.*'stream'"):
        FileFormat.DRACO.encode(entity, None, options)
    with pytest.raises(RuntimeError, match="ArgumentNullException.*'entity'"):
        FileFormat.DRACO.encode(None, options)


def test_ply_encodes_with_its_own_save_options():
    entity = managed(quorvel.Entity)
    stream = io.BytesIO()
    FileFormat.PLY.encode(entity, stream, f.PlySaveOptions())
    assert stream.getvalue().startswith(b"PLY")
    for refused, name in ((f.PlyLoadOptions(), "brevon.quorvel.formats.PlyLoadOptions"),
                          (u.Vector3(), "brevon.quorvel.utilities.Vector3")):
        with pytest.raises(TypeError) as raised:
            FileFormat.PLY.encode(entity, io.BytesIO(), refused)
        assert raised.value.args[0] == [f"can't build PlySaveOptions value from '{name}'",
                                        "can't build String from '_io.BytesIO'"]


@pytest.mark.parametrize("call, count, text", [
    (lambda d, e: d.encode(e, 1), 3, "can't build"),
    (lambda d, e: d.encode(e, f.GltfSaveOptions(0)), 3,
     "can't build DracoSaveOptions value from 'brevon.quorvel.formats.GltfSaveOptions'"),
    (lambda d, e: d.encode(e, "name"), 3, "can't build DracoSaveOptions value from 'str'"),
])
def test_draco_encode_lists_each_forms_error(call, count, text):
    with pytest.raises(TypeError) as raised:
        call(FileFormat.DRACO, managed(quorvel.Entity))
    assert len(raised.value.args[0]) == count and any(text in t for t in raised.value.args[0])


def test_pdf_extracts_lists_of_contents_and_scenes(tmp_path):
    path = tmp_path / "document.pdf"
    sample().save(str(path), FileFormat.FBX7400_BINARY)
    pdf = FileFormat.PDF
    contents = pdf.extract(str(path), None)
    assert type(contents).__name__ == "_ListWrapper_8A028265"
    assert len(contents) == 1 and contents[0] == path.read_bytes() and type(contents[0]) is bytearray
    assert list(pdf.extract(io.BytesIO(b"abc"), password=b"secret")) == [b"abc"]
    for scenes in (pdf.extract_scene(str(path)), pdf.extract_scene(str(path), bytearray(b"pw")),
                   pdf.extract_scene(io.BytesIO(path.read_bytes()), None)):
        assert type(scenes).__name__ == "_ListWrapper_B2322C55" and len(scenes) == 1
        assert type(scenes[0]) is Scene and shape(scenes[0]) == ("sample", "child", "grandchild")
        scenes.append(Scene())
        assert len(scenes) == 2 and scenes[1:] != []
    with pytest.raises(RuntimeError, match="ImportException"):
        pdf.extract_scene(io.BytesIO(b"not a scene"), None)


@pytest.mark.parametrize("call, count, text", [
    (lambda pdf: pdf.extract("name", "password"), 2, "can't build byte[] from 'str'"),
    (lambda pdf: pdf.extract_scene(io.BytesIO()), 3, "missing required argument 'password'"),
    (lambda pdf: pdf.extract_scene(1), 3, "can't build String from 'int'"),
])
def test_pdf_lists_each_forms_error(call, count, text):
    with pytest.raises(TypeError) as raised:
        call(FileFormat.PDF)
    assert len(raised.value.args[0]) == count and any(text in t for t in raised.value.args[0])


# Each call and the managed entry it reaches (None goes to the first form that takes it).
OVERLOADS = {
    "q.FileFormat.DRACO.encode(entity, None, None)": "call_000_Encode",
    "q.FileFormat.DRACO.encode(entity, tmp + '/x.drc', None)": "call_001_Encode",
    "q.FileFormat.DRACO.encode(entity, f.DracoSaveOptions())": "call_002_Encode",
    "q.FileFormat.PLY.encode(entity, None, None)": "call_000_Encode",
    "q.FileFormat.PLY.encode(entity, file_name=tmp + '/x.ply', opt=None)": "call_001_Encode",
    "q.FileFormat.PDF.extract(None, None)": "call_000_Extract",
    "q.FileFormat.PDF.extract(stream=io.BytesIO(), password=None)": "call_001_Extract",
    "q.FileFormat.PDF.extract_scene(None)": "call_000_ExtractScene",
    "q.FileFormat.PDF.extract_scene(None, None)": "call_001_ExtractScene",
    "q.FileFormat.PDF.extract_scene(io.BytesIO(), None)": "call_002_ExtractScene",
    "q.FileFormat.RVM_TEXT.load_attributes(q.Scene(), None, 'p')": "call_000_LoadAttributes",
    "q.FileFormat.RVM_BINARY.load_attributes(None, io.BytesIO(), None)": "call_001_LoadAttributes",
    "q.Scene().open('x', None)": "call_001_Open",
    "q.Scene().save(io.BytesIO(), None)": "call_000_Save",
    "q.Scene().save(io.BytesIO(), f.ObjSaveOptions())": "call_001_Save",
    "q.Scene().save(tmp + '/a.fbx', None)": "call_003_Save",
    "q.Scene().save(tmp + '/b.obj', f.ObjSaveOptions())": "call_004_Save",
}


def test_each_call_reaches_its_overload(run_python, tmp_path):
    reached = entries_reached(run_python, {call: call for call in OVERLOADS}, tmp_path)
    for call, (_, entries) in reached.items():
        assert entries[-1:] == [OVERLOADS[call]], call
