"""Image.save(filename) chooses the format by the file name's extension: BMP for .bmp and .dib, and
for a name whose extension names no image format; an extension of another image format (which the
stand-in cannot write) raises as an ImageFormat without an encoder does, and writes no file."""
import pytest

import brevon.limnar as limnar

GENERIC_ERROR = r"^Proxy error\(System.Runtime.InteropServices.ExternalException\): A generic error occurred in GDI\+\.$"


@pytest.mark.parametrize("name", ["y.png", "y.PNG", "y.jpg", "y.jpeg", "y.gif", "y.tiff", "y.ico", "a.b.webp"])
def test_an_extension_of_another_image_format_raises_and_writes_nothing(tmp_path, name):
    with pytest.raises(RuntimeError, match=GENERIC_ERROR):
        limnar.Bitmap(2, 2).save(str(tmp_path / name))
    assert list(tmp_path.iterdir()) == []


@pytest.mark.parametrize("name", ["y.bmp", "y.DIB", "y.dat", "y", "folder.png/y"], ids=["bmp", "dib", "other",
                                                                                         "none", "dotted folder"])
def test_other_names_are_written_as_bmp(tmp_path, name):
    path = tmp_path / name
    path.parent.mkdir(exist_ok=True)
    limnar.Bitmap(2, 2).save(str(path))
    assert path.read_bytes()[:2] == b"BM"
