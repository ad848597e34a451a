"""Scenes saved to files and streams and opened again: the overload each argument takes, the
round trip of the node tree and properties compared node by node, format detection, and files that
are truncated or corrupt, which raise the managed import exception and never crash."""
import io

import pytest

import case_paths  # noqa: F401
import brevon.quorvel as q
from brevon.fluxet import BufferStream
from live_handles import handles_return_to_baseline  # noqa: F401  (fails the module on leaks)


def sample():
    scene = q.Scene()
    scene.set_property("title", "sample")
    root = scene.root_node
    a = root.create_child_node("a")
    a.set_property("count", 3)
    a.set_property("ratio", 0.5)
    a.set_property("flag", True)
    b = a.create_child_node("b")
    b.visible = False
    b.excluded = True
    root.create_child_node("c").set_property("none", None)
    return scene


def walk(node):
    props = [(p.name, p.value) for p in node.properties]
    return (node.name, node.visible, node.excluded, props, [walk(child) for child in node.child_nodes])


def same(first, second):
    assert walk(first.root_node) == walk(second.root_node)
    assert first.find_property("title").value == second.find_property("title").value


def test_a_scene_round_trips_through_a_stream():
    scene, stream = sample(), io.BytesIO()
    scene.save(stream, q.FileFormat.GLTF2)
    stream.seek(0)
    assert q.FileFormat.detect(stream, None) == q.FileFormat.GLTF2
    stream.seek(0)
    opened = q.Scene()
    opened.open(stream)
    same(scene, opened)


def test_a_scene_round_trips_through_a_buffer_stream():
    scene, buffer = sample(), bytearray(4096)
    out = BufferStream(buffer, "w")
    scene.save(out, q.FileFormat.GLTF2)
    written = out.tell()
    assert 0 < written < len(buffer)
    opened = q.Scene()
    opened.open(BufferStream(memoryview(buffer)[:written]))
    same(scene, opened)
    assert q.FileFormat.detect(BufferStream(memoryview(buffer)[:written]), None) == q.FileFormat.GLTF2


def test_saving_into_a_buffer_stream_too_small_fails():
    with pytest.raises(RuntimeError, match="Proxy error"):
        sample().save(BufferStream(bytearray(8), "w"), None)


@pytest.mark.parametrize("save", [
    lambda s, path: s.save(path),
    lambda s, path: s.save(path, None),
    lambda s, path: s.save(file_name=path, format=q.FileFormat.FBX7400ASCII),
])
@pytest.mark.parametrize("open_", [
    lambda path: q.Scene.from_file(path),
    lambda path: q.Scene(path),
    lambda path: q.Scene(file_name=path),
    lambda path: q.Scene().from_file(path),
])
def test_a_scene_round_trips_through_a_file(tmp_path, save, open_):
    path = str(tmp_path / "scene.fbx")
    scene = sample()
    save(scene, path)
    opened = open_(path)
    assert type(opened) is q.Scene
    same(scene, opened)
    assert q.FileFormat.detect(path).extension == ".fbx"


def test_open_by_file_name_replaces_the_content(tmp_path):
    path = str(tmp_path / "scene.glb")
    sample().save(path)
    scene = q.Scene()
    scene.open(path)
    same(sample(), scene)
    assert q.FileFormat.detect(None, path) == q.FileFormat.GLTF_BINARY


@pytest.mark.parametrize("argument", [1, io.StringIO()])
def test_open_refuses_what_is_neither_stream_nor_name(argument):
    with pytest.raises(TypeError) as caught:
        q.Scene().open(argument)
    # The stream form, the load-options form (its options missing) and the file-name form.
    assert len(caught.value.args[0]) == 3
    assert any("can't build Stream from" in text for text in caught.value.args[0])


def test_open_and_save_with_none_take_the_stream_form():
    with pytest.raises(RuntimeError, match="ArgumentNullException"):
        q.Scene().open(None)
    with pytest.raises(RuntimeError, match="ArgumentNullException"):
        q.Scene().save(None, None)


def test_save_with_an_int_lists_each_form():
    with pytest.raises(TypeError) as caught:
        q.Scene().save(1)
    assert len(caught.value.args[0]) == 5


@pytest.mark.parametrize("cut", [0, 5, 9, 20, -1])
def test_truncated_data_raises_the_import_exception(cut):
    stream = io.BytesIO()
    sample().save(stream, None)
    data = stream.getvalue()
    scene = q.Scene()
    with pytest.raises(RuntimeError, match=r"Proxy error\(Brevon.Quorvel.ImportException\)"):
        scene.open(io.BytesIO(data[:cut] if cut >= 0 else data + b"x"))
    assert len(scene.root_node.child_nodes) == 0


def test_corrupt_counts_and_deep_nesting_are_refused():
    stream = io.BytesIO()
    sample().save(stream, None)
    data = bytearray(stream.getvalue())
    data[-4:] = b"\xff\xff\xff\x7f"  # a child count far beyond the data
    with pytest.raises(RuntimeError, match="ImportException"):
        q.Scene().open(io.BytesIO(bytes(data)))
    deep = q.Scene()
    node = deep.root_node
    for _ in range(600):
        node = node.create_child_node("n")
    stream = io.BytesIO()
    deep.save(stream, None)
    with pytest.raises(RuntimeError, match="ImportException"):
        q.Scene().open(io.BytesIO(stream.getvalue()))


def test_a_missing_file_is_a_managed_exception(tmp_path):
    with pytest.raises(RuntimeError, match="FileNotFoundException"):
        q.Scene.from_file(str(tmp_path / "missing.fbx"))


def test_detect_forms_and_unknown_data(tmp_path):
    path = tmp_path / "other.bin"
    path.write_bytes(b"not a scene")
    assert q.FileFormat.detect(str(path)) is None
    with pytest.raises(TypeError) as caught:
        q.FileFormat.detect(io.BytesIO())
    assert len(caught.value.args[0]) == 2
    with pytest.raises(TypeError) as caught:
        q.FileFormat.detect(1)
    assert len(caught.value.args[0]) == 2


def test_static_formats_and_extension_lookup():
    assert type(q.FileFormat.GLTF2) is q.FileFormat and q.FileFormat.GLTF2 is not q.FileFormat.GLTF2
    assert q.FileFormat.GLTF2 == q.FileFormat.GLTF2 and q.FileFormat.STLASCII.extension == ".stl"
    assert not hasattr(q.FileFormat, "STL_ASCII")
    assert q.FileFormat.get_format_by_extension("glb") == q.FileFormat.GLTF_BINARY
    assert q.FileFormat.get_format_by_extension(".nothing") is None
    assert isinstance(q.FileFormat.GLTF2.content_type, int)
    with pytest.raises(TypeError, match="type has no available constructor"):
        q.FileFormat()
