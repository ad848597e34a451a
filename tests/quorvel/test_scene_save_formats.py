"""A scene is not saved as a PDF document, an HTML5 page or a Draco geometry by any form of save:
the format named, the one a file name's extension gives and the one of save options alike raise
NotSupportedException and write nothing. Naming a scene format (or none) writes the stand-in's scene
file under any name, which PDF extraction reads back."""
import io

import pytest

import brevon.quorvel as quorvel

import case_paths  # noqa: F401  (before the shared helpers)
from live_handles import handles_return_to_baseline  # noqa: F401  (fails the module on leaks)

FileFormat = quorvel.FileFormat
Scene = quorvel.Scene
REFUSED = r"^Proxy error\(System.NotSupportedException\): Saving a scene as (PDF|HTML5|Draco) is not supported\.$"


def sample():
    scene = Scene()
    scene.root_node.create_child_node("child")
    return scene


# (how the scene is saved into a folder, the file name it would write)
REFUSED_SAVES = {
    "PDF named": (lambda scene, folder: scene.save(str(folder / "a.pdf"), FileFormat.PDF), "a.pdf"),
    "PDF by name": (lambda scene, folder: scene.save(str(folder / "a.PDF")), "a.PDF"),
    "HTML5 named": (lambda scene, folder: scene.save(str(folder / "a.bin"), FileFormat.HTML5), "a.bin"),
    "HTML5 by name": (lambda scene, folder: scene.save(str(folder / "a.html")), "a.html"),
    "Draco named": (lambda scene, folder: scene.save(str(folder / "a.drc"), FileFormat.DRACO), "a.drc"),
    "Draco by name": (lambda scene, folder: scene.save(str(folder / "a.drc")), "a.drc"),
}


@pytest.mark.parametrize("save, name", REFUSED_SAVES.values(), ids=REFUSED_SAVES.keys())
def test_a_scene_is_not_saved_as_pdf_html5_or_draco(tmp_path, save, name):
    with pytest.raises(RuntimeError, match=REFUSED):
        save(sample(), tmp_path)
    assert not (tmp_path / name).exists()


@pytest.mark.parametrize("file_format", [FileFormat.PDF, FileFormat.HTML5, FileFormat.DRACO], ids=["PDF", "HTML5", "Draco"])
def test_a_stream_receives_nothing_for_those_formats(file_format):
    stream = io.BytesIO()
    with pytest.raises(RuntimeError, match=REFUSED):
        sample().save(stream, file_format)
    assert stream.getvalue() == b""


@pytest.mark.parametrize("save", [
    lambda scene, path: scene.save(str(path), FileFormat.FBX7400_BINARY),
    lambda scene, path: scene.save(str(path), FileFormat.WAVEFRONT_OBJ),
], ids=["FBX", "OBJ"])
def test_a_scene_format_under_a_pdf_name_is_written_and_extracted(tmp_path, save):
    path = tmp_path / "document.pdf"
    save(sample(), path)
    scenes = FileFormat.PDF.extract_scene(str(path))
    assert len(scenes) == 1 and scenes[0].root_node.child_nodes[0].name == "child"
