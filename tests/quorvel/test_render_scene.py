"""Scene.render through a camera: an image of the size asked, in the background colour of the
render options, written to a file (BMP only) or copied into a bitmap. It needs the entities
namespace's Camera: until that namespace is built these tests are skipped."""
import pytest

from render_support import colour, limnar, quorvel  # noqa: I001  (first: the paths)
from live_handles import handles_return_to_baseline  # noqa: F401  (no handle leaks)

pytestmark = pytest.mark.skipif(not hasattr(quorvel.entities, "Camera") or not hasattr(quorvel.Scene, "render"),
                                reason="Scene.render waits for the entities namespace's Camera")


def scene_and_camera():
    scene = quorvel.Scene()
    camera = quorvel.entities.Camera("camera")
    scene.root_node.create_child_node("camera", camera)
    return scene, camera


def options_of(argb):
    options = quorvel.ImageRenderOptions()
    options.background_color = colour(*argb)
    return options


def test_a_render_is_a_bmp_file_of_the_size_asked(tmp_path):
    scene, camera = scene_and_camera()
    path = tmp_path / "scene.bmp"
    scene.render(camera, str(path), limnar.Size(16, 9), limnar.imaging.ImageFormat.bmp,
                 options_of((255, 30, 60, 90)))
    with limnar.Bitmap(str(path)) as image:
        assert (image.width, image.height) == (16, 9)
        assert image.get_pixel(15, 8).to_argb() == colour(255, 30, 60, 90).to_argb()
    scene.render(camera, file_name=str(path))
    with limnar.Bitmap(str(path)) as image:
        assert (image.width, image.height) == (640, 480)


def test_other_formats_raise_a_managed_exception(tmp_path):
    scene, camera = scene_and_camera()
    with pytest.raises(RuntimeError, match=r"^Proxy error\(System.NotSupportedException\)"):
        scene.render(camera, str(tmp_path / "scene.png"), limnar.Size(4, 4), limnar.imaging.ImageFormat.png)
    assert not (tmp_path / "scene.png").exists()


def test_a_render_into_a_bitmap_fills_it():
    scene, camera = scene_and_camera()
    bitmap = limnar.Bitmap(5, 3)
    scene.render(camera, bitmap, options_of((255, 1, 2, 3)))
    assert bitmap.get_pixel(4, 2).to_argb() == colour(255, 1, 2, 3).to_argb()
    with pytest.raises(TypeError):
        scene.render(camera, 5)


def test_an_image_larger_than_memory_is_refused_before_anything_is_written(tmp_path):
    scene, camera = scene_and_camera()
    path = tmp_path / "scene.bmp"
    with pytest.raises(RuntimeError, match=r"^Proxy error\(System.OutOfMemoryException\)"):
        scene.render(camera, str(path), limnar.Size(2 ** 31 - 1, 2 ** 31 - 1), limnar.imaging.ImageFormat.bmp)
    assert not path.exists()
