"""Scenes saved to files and streams and opened again: the overload each argument takes, the
round trip of the node tree and properties compared node by node, format detection, and files that
are truncated or corrupt, which raise the managed import exception and never crash."""
import datetime
import decimal
import io
import uuid

import pytest

import case_paths  # noqa: F401
from deep_chains import chain_file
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
    for view in (memoryview(buffer)[:written], buffer):  # the unused tail is not read
        opened = q.Scene()
        opened.open(BufferStream(view))
        same(scene, opened)
        assert q.FileFormat.detect(BufferStream(view), None) == q.FileFormat.GLTF2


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
        scene.open(io.BytesIO(data[:cut]))
    assert len(scene.root_node.child_nodes) == 0


@pytest.mark.parametrize("length", [0, 15, 2**40], ids=["zero", "in the header", "beyond the data"])
def test_a_recorded_length_outside_the_data_is_refused(length):
    stream = io.BytesIO()
    sample().save(stream, None)
    data = bytearray(stream.getvalue())
    data[8:16] = length.to_bytes(8, "little")
    with pytest.raises(RuntimeError, match="ImportException"):
        q.Scene().open(io.BytesIO(bytes(data)))


def test_corrupt_counts_are_refused():
    stream = io.BytesIO()
    sample().save(stream, None)
    data = bytearray(stream.getvalue())
    data[-4:] = b"\xff\xff\xff\x7f"  # a child count far beyond the data
    with pytest.raises(RuntimeError, match="ImportException"):
        q.Scene().open(io.BytesIO(bytes(data)))


@pytest.mark.parametrize("depth, opens", [(1024, True), (1025, False)])
def test_a_file_nested_deeper_than_a_file_keeps_is_refused(depth, opens):
    scene = q.Scene()
    if opens:
        scene.open(io.BytesIO(chain_file(depth)))
        assert depth_of(scene) == depth
    else:
        with pytest.raises(RuntimeError, match="ImportException"):
            scene.open(io.BytesIO(chain_file(depth)))


def chain_of(depth):
    scene = q.Scene()
    node = scene.root_node
    for _ in range(depth):
        node = node.create_child_node("n")
    return scene


def depth_of(scene):
    node, depth = scene.root_node, 0
    while len(node.child_nodes):
        node, depth = node.child_nodes[0], depth + 1
    return depth


def test_whatever_save_writes_opens_again_and_deeper_trees_are_refused():
    stream = io.BytesIO()
    chain_of(1024).save(stream, None)
    stream.seek(0)
    opened = q.Scene()
    opened.open(stream)
    assert depth_of(opened) == 1024
    with pytest.raises(RuntimeError, match="ExportException.*nested deeper"):
        chain_of(1025).save(io.BytesIO(), None)


def test_data_after_the_recorded_length_is_not_read():
    stream = io.BytesIO()
    sample().save(stream, None)
    opened = q.Scene()
    opened.open(io.BytesIO(stream.getvalue() + b"tail"))
    same(sample(), opened)


def test_properties_with_empty_names_and_no_value_at_the_end_open_again():
    scene = q.Scene()
    root = scene.root_node
    for name in "abcdefgh":
        root.set_property(name, None)
        root.find_property(name).name = ""
    stream = io.BytesIO()
    scene.save(stream, None)
    stream.seek(0)
    opened = q.Scene()
    opened.open(stream)
    assert [(p.name, p.value) for p in opened.root_node.properties] == [("", None)] * 8


KEPT = [
    datetime.datetime(2020, 1, 2, 3, 4, 5, 6),
    datetime.datetime(2020, 1, 2, 3, 4, tzinfo=datetime.timezone(datetime.timedelta(hours=-3))),
    datetime.timedelta(days=3, microseconds=-1),
    bytearray(b"\x00\xffdata"),
    decimal.Decimal("-12.340"),
    uuid.UUID("12345678-1234-5678-1234-567812345678"),
    q.utilities.Vector3(1.5, -2, 3),
    q.utilities.Quaternion(0.5, 0.5, 0.5, 0.5),
    q.utilities.Matrix4([float(i) for i in range(16)]),
]


def reopened(scene):
    stream = io.BytesIO()
    scene.save(stream, None)
    stream.seek(0)
    opened = q.Scene()
    opened.open(stream)
    return opened


def test_every_kept_value_kind_and_the_transforms_survive_a_file():
    scene = q.Scene()
    node = scene.root_node.create_child_node("n")
    for i, value in enumerate(KEPT):
        node.set_property(f"p{i}", value)
    node.transform.set_translation(1, 2, 3).set_scale(2, 3, 4).set_euler_angles(0.1, 0.2, 0.3)
    node.transform.set_pre_rotation(5, 6, 7)
    other = reopened(scene).root_node.child_nodes[0]
    assert [other.get_property(f"p{i}") for i in range(len(KEPT))] == KEPT
    for part in ("translation", "scale", "rotation", "pre_rotation"):
        assert getattr(other.transform, part) == getattr(node.transform, part), part
    assert other.transform.transform_matrix == node.transform.transform_matrix


def test_a_value_the_file_cannot_keep_is_refused_on_save():
    scene = q.Scene()
    scene.root_node.set_property("object", q.CustomObject("inner"))
    with pytest.raises(RuntimeError, match="ExportException.*CustomObject"):
        scene.save(io.BytesIO(), None)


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
