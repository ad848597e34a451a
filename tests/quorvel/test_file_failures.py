"""Every entry that opens a file turns each way of failing into a managed exception instead of
ending the process: a folder where a file is expected, a missing file, a missing folder on the way,
a name no file system can hold, and memory that runs out. Each case runs in a child process, so a
failure that aborts fails its case instead of the whole run."""
import os

import pytest

import brevon.limnar as limnar
import brevon.quorvel as quorvel

from conftest import limits_address_space

CALLS = {
    "Bitmap": "import brevon.limnar as l; l.Bitmap(PATH)",
    "Image.from_file": "import brevon.limnar as l; l.Image.from_file(PATH)",
    "Scene.from_file": "import brevon.quorvel as q; q.Scene.from_file(PATH)",
    "Scene.open": "import brevon.quorvel as q; q.Scene().open(PATH)",
    "FileFormat.detect": "import brevon.quorvel as q; q.FileFormat.detect(PATH)",
    "LocalFileSystem.read_file": ("import brevon.quorvel as q, os\n"
                                  "q.utilities.LocalFileSystem(os.path.dirname(PATH))"
                                  ".read_file(os.path.basename(PATH), None)"),
    "TextureData.from_file": "import brevon.quorvel as q; q.render.TextureData.from_file(PATH)",
}

REPORT = """
PATH = {path!r}
try:
{call}
except Exception as error:
    print(type(error).__name__, error)
else:
    print("no error")
"""


def run_call(run_python, call, path):
    body = "\n".join("    " + line for line in call.splitlines())
    return run_python(REPORT.format(path=str(path), call=body))


@pytest.mark.parametrize("call", CALLS)
@pytest.mark.parametrize("target, expected", [
    ("folder", "System.UnauthorizedAccessException): Access to the path '{path}' is denied."),
    ("missing", "System.IO.FileNotFoundException): Could not find file '{path}'."),
])
def test_a_file_that_cannot_be_read_raises(run_python, tmp_path, call, target, expected):
    path = tmp_path / "given"
    if target == "folder":
        path.mkdir()
    result = run_call(run_python, CALLS[call], path)
    assert result.returncode == 0, result.stderr
    name = os.path.basename(path) if call == "LocalFileSystem.read_file" else path
    assert result.stdout.startswith("RuntimeError"), result.stdout
    assert expected.format(path=name) in result.stdout


@pytest.mark.parametrize("save", [
    "import brevon.limnar as l; l.Bitmap(2, 2).save(PATH)",
    "import brevon.quorvel as q; q.Scene().save(PATH)",
])
def test_a_file_that_cannot_be_written_raises(run_python, tmp_path, save):
    for path in (tmp_path, tmp_path / "no-folder" / "out.bin"):
        result = run_call(run_python, save, path)
        assert result.returncode == 0, result.stderr
        assert result.stdout.startswith("RuntimeError"), result.stdout


@limits_address_space
def test_memory_that_runs_out_raises(run_python):
    result = run_python("""
        import resource
        import brevon.limnar as l
        limit = 2 << 30
        resource.setrlimit(resource.RLIMIT_AS, (limit, limit))
        try:
            l.Bitmap(32768, 32768)
        except Exception as error:
            print(type(error).__name__, error)
        small = l.Bitmap(4, 4)
        print(small.width)
    """)
    assert result.returncode == 0, result.stderr
    assert result.stdout.splitlines() == [
        "RuntimeError Proxy error(System.OutOfMemoryException): "
        "Insufficient memory to continue the execution of the program.", "4"]


SAVES = {
    "Bitmap.save": lambda path: limnar.Bitmap(2, 2).save(path),
    "Scene.save": lambda path: quorvel.Scene().save(path),
    "LocalFileSystem.write_file": lambda path: quorvel.utilities.LocalFileSystem(
        os.path.dirname(path)).write_file(os.path.basename(path), None).close(),
    "PlyFormat.encode": lambda path: quorvel.FileFormat.PLY.encode(quorvel.entities.Mesh(), path, None),
    "DracoFormat.encode": lambda path: quorvel.FileFormat.DRACO.encode(quorvel.entities.Mesh(), path, None),
    "ITexture2D.save": lambda path: quorvel.render.ITexture2D._cast_to(
        quorvel.render.Renderer.create_renderer().render_factory.create_texture_unit()).item.save(
            path, limnar.imaging.ImageFormat.bmp),
}


@pytest.mark.parametrize("save", SAVES)
@pytest.mark.parametrize("suffix", ["\udc80", "\ud83d", "\ud83d\ude00", "\x00"])
def test_a_name_no_file_can_have_is_refused(tmp_path, save, suffix):
    """Python keeps surrogates as code points of their own: none may reach the file system as
    U+FFFD (two names would share one file), nor a pair of them as the character it would form;
    nor may a null character end a name early (two names would again share one file)."""
    with pytest.raises(RuntimeError, match=r"ArgumentException\): Illegal characters in path"):
        SAVES[save](str(tmp_path / "a-") + suffix)
    assert os.listdir(tmp_path) == []
