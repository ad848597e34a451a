"""The file systems of brevon.quorvel.utilities: a file written and read back through the memory
file system and through a local one over a temporary folder, names that would leave the local
folder refused, the context manager, the zip archive's three constructor overloads, the options
argument's refusals (options objects themselves: test_formats_in_root.py), and IOUtils' fixed
answers."""
import io
import os

import pytest

import brevon.quorvel as quorvel

import case_paths  # noqa: F401  (before the shared helpers)
from live_handles import handles_return_to_baseline  # noqa: F401  (fails the module on leaks)

u = quorvel.utilities
STREAM = "brevon.quorvel._tamblo._interop._StreamWrapper"


def write(fs, name, data):
    with fs.write_file(name, None) as stream:
        assert type(stream).__module__ + "." + type(stream).__name__ == STREAM
        stream.write(data)


def read(fs, name):
    with fs.read_file(file_name=name, options=None) as stream:
        return stream.read()


# A maker rather than the file system itself: pytest keeps a fixture's value until after the
# teardown of the module's last test, where the module's handle count is taken.
@pytest.fixture(params=["memory", "local"])
def make_file_system(request, tmp_path):
    return lambda: u.MemoryFileSystem() if request.param == "memory" else u.LocalFileSystem(str(tmp_path))


@pytest.mark.parametrize("name, data", [("scene.bin", b"\x00\x01binary\xff"), ("empty.txt", b""),
                                        ("sub-ünïcode.obj", b"v 1 2 3\n" * 1000)])
def test_a_file_written_reads_back(make_file_system, name, data):
    file_system = make_file_system()
    write(file_system, name, data)
    assert read(file_system, name) == data
    write(file_system, name, b"shorter")
    assert read(file_system, name) == b"shorter"


def test_memory_content_and_names():
    fs = u.MemoryFileSystem()
    assert list(fs.file_names) == []
    write(fs, "b.txt", b"bee")
    write(fs, "a.txt", b"ay")
    names = fs.file_names
    assert type(names).__name__ == "_IListWrapper_CBE911FC" and sorted(names) == ["a.txt", "b.txt"]
    content = fs.get_file_content("b.txt")
    assert type(content) is bytearray and content == b"bee"
    with pytest.raises(RuntimeError, match="FileNotFoundException"):
        fs.get_file_content("c.txt")
    with pytest.raises(RuntimeError, match="ArgumentNullException"):
        fs.get_file_content(None)


def test_an_unclosed_write_is_not_a_file_yet():
    fs = u.MemoryFileSystem()
    stream = fs.write_file("draft", None)
    stream.write(b"partial")
    assert list(fs.file_names) == []
    stream.close()
    assert read(fs, "draft") == b"partial"


def test_local_files_land_in_the_folder(tmp_path):
    (tmp_path / "given.bin").write_bytes(b"from disk")
    (tmp_path / "inner").mkdir()
    fs = u.LocalFileSystem(directory=str(tmp_path))
    assert read(fs, "given.bin") == b"from disk"
    write(fs, "inner/out.bin", b"to disk")
    assert (tmp_path / "inner" / "out.bin").read_bytes() == b"to disk"
    with pytest.raises(RuntimeError, match="FileNotFoundException"):
        fs.read_file("missing.bin", None)


@pytest.mark.parametrize("name", ["../escape.bin", "inner/../../escape.bin", "/etc/passwd", "", "a\x00b",
                                  "link/escape.bin", "inner/.."])
@pytest.mark.parametrize("opening", ["read_file", "write_file"])
def test_local_names_never_leave_the_folder(tmp_path, name, opening):
    folder = tmp_path / "root"
    (folder / "inner").mkdir(parents=True)
    os.symlink(tmp_path, folder / "link")
    fs = u.LocalFileSystem(str(folder))
    with pytest.raises(RuntimeError, match="ArgumentException"):
        getattr(fs, opening)(name, None)
    assert sorted(os.listdir(tmp_path)) == ["root"]


def test_a_dangling_link_out_of_the_folder_is_refused(tmp_path):
    folder = tmp_path / "root"
    folder.mkdir()
    os.symlink(tmp_path / "outside.bin", folder / "dangling")
    fs = u.LocalFileSystem(str(folder))
    for opening in ("write_file", "read_file"):
        with pytest.raises(RuntimeError, match="ArgumentException"):
            getattr(fs, opening)("dangling", None)
    assert sorted(os.listdir(tmp_path)) == ["root"]


@pytest.mark.parametrize("replaced", ["out.bin", "inner"])
def test_a_link_made_after_opening_cannot_redirect_the_write(tmp_path, replaced):
    """The file is opened when write_file is called and written through that opening at close: a
    link put in place of the file (or of a folder on its way) meanwhile changes nothing outside."""
    folder = tmp_path / "root"
    (folder / "inner").mkdir(parents=True)
    fs = u.LocalFileSystem(str(folder))
    stream = fs.write_file("inner/out.bin", None)
    stream.write(b"kept inside")
    moved = tmp_path / "moved"
    os.rename(folder / "inner" if replaced == "inner" else folder / "inner" / "out.bin", moved)
    os.symlink(tmp_path / "outside", folder / "inner" if replaced == "inner" else folder / "inner" / "out.bin")
    stream.close()
    assert not (tmp_path / "outside").exists()
    written = moved / "out.bin" if replaced == "inner" else moved
    assert written.read_bytes() == b"kept inside"


def test_dummy_reads_empty_files_and_forgets_writes():
    fs = u.DummyFileSystem()
    write(fs, "x", b"gone")
    assert read(fs, "x") == b""


@pytest.mark.parametrize("kind", [u.DummyFileSystem, u.MemoryFileSystem])
def test_context_manager_disposes_once_and_lets_errors_through(kind):
    fs = kind()
    with pytest.raises(KeyError):
        with fs as entered:
            assert entered is fs
            raise KeyError("inside")
    with pytest.raises(RuntimeError, match="ObjectDisposedException"):
        fs.read_file("x", None)


@pytest.mark.parametrize("call, error", [
    (lambda: u.MemoryFileSystem().read_file("x"), "options"),
    (lambda: u.MemoryFileSystem().read_file("x", 1), "can't build IOConfig value from 'int'"),
    (lambda: u.MemoryFileSystem().write_file(3, None), "can't build"),
    (lambda: u.MemoryFileSystem(1), None),
    (lambda: u.DummyFileSystem(x=1), None),
    (lambda: u.LocalFileSystem(), "directory"),
    (lambda: u.FileSystem(), "type has no available constructor"),
    (lambda: u.IOUtils(), "type has no available constructor"),
])
def test_argument_errors(call, error):
    with pytest.raises(TypeError) as raised:
        call()
    if error is not None:
        assert error in str(raised.value)


def test_local_without_a_folder_is_a_managed_error():
    with pytest.raises(RuntimeError, match="ArgumentNullException"):
        u.LocalFileSystem(None)


@pytest.mark.parametrize("argument", ["archive.zip", io.BytesIO(b"PK"), None])
def test_zip_archive_overloads(argument):
    assert type(u.ZipArchiveFileSystem(argument)) is u.ZipArchiveFileSystem
    assert type(u.ZipArchiveFileSystem(io.BytesIO(), "base")) is u.ZipArchiveFileSystem


def test_zip_archive_with_no_overload_lists_three_texts():
    with pytest.raises(TypeError) as raised:
        u.ZipArchiveFileSystem(5)
    texts = raised.value.args[0]
    assert len(texts) == 3 and texts[0].startswith("can't build Stream from")


def test_file_system_views_and_casts():
    memory = u.MemoryFileSystem()
    view = u.FileSystem._cast_to(memory)
    assert view.success and type(view.item) is u.FileSystem and not hasattr(view.item, "get_file_content")
    write(view.item, "through-base", b"base")
    assert memory.get_file_content("through-base") == b"base"
    assert view.item != memory and memory.__eq__(view.item) is NotImplemented
    back = u.MemoryFileSystem._cast_to(view.item)
    assert back.success and type(back.item) is u.MemoryFileSystem
    assert u.FileSystem._is_assignable(memory) and not u.LocalFileSystem._is_assignable(memory)
    assert u.MemoryFileSystem._additional_interfaces == {quorvel._tamblo._interop._IDisposableWrapper}


def test_io_utils_fixed_answers():
    anything = u.MemoryFileSystem()
    assert not u.IOUtils._is_assignable(anything)
    assert not u.IOUtils._cast_to(anything).success and not u.IOUtils._cast_as(anything).success
    assert u.IOUtils._type_of() is not None
    with pytest.raises(TypeError, match="cannot convert from  'int' to 'brevon.quorvel.utilities.IOUtils'"):
        u.IOUtils._reinterpret_obj(3)
